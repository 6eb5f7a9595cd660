#include "Leases.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>

namespace platform::linux_leases {

namespace {

// A lease break is announced by a signal, SIGIO unless told otherwise, and SIGIO's default action
// ends the process. Breaks are announced with a real-time signal whose handler does nothing instead:
// the probe asks the kernel itself whether its lease is being broken.
int leaseBreakSignal() {
    static const int signal = [] {
        const int chosen = SIGRTMIN + 3;
        struct sigaction current {};
        if (sigaction(chosen, nullptr, &current) == 0 && current.sa_handler == SIG_DFL) {
            struct sigaction quiet {};
            quiet.sa_handler = [](int) {};
            sigemptyset(&quiet.sa_mask);
            quiet.sa_flags = SA_RESTART;
            sigaction(chosen, &quiet, nullptr);
        }
        return chosen;
    }();
    return signal;
}

} // namespace

// A write lease is granted only when nobody else has the file open, and a lease that is being
// broken means somebody opened it meanwhile.
bool openElsewhere(int fd) {
    if (fcntl(fd, F_SETSIG, leaseBreakSignal()) != 0)
        return true; // without it, a break would end the program
    if (fcntl(fd, F_SETLEASE, F_WRLCK) == 0) {
        const int held = fcntl(fd, F_GETLEASE);
        fcntl(fd, F_SETLEASE, F_UNLCK);
        return held != F_WRLCK;
    }
    if (errno == EAGAIN || errno == EBUSY || errno == EACCES || errno == EPERM)
        return true; // another process has it open, or we may not ask
    // Other errors mean the file system grants no leases at all: nothing more can be learnt there.
    return false;
}

} // namespace platform::linux_leases
