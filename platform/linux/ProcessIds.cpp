#include "platform/WindowList.h"

#include <sys/syscall.h>
#include <unistd.h>

namespace platform {

uint32_t currentProcessId() {
    return uint32_t(getpid());
}

uint32_t currentThreadId() {
    return uint32_t(syscall(SYS_gettid));
}

} // namespace platform
