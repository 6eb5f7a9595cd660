#include "platform/OpenFiles.h"

#include <cctype>
#include <climits>
#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include "UniqueFd.h"

namespace platform {
namespace {

bool isNumber(const char* name) {
    if (!*name)
        return false;
    for (; *name; ++name)
        if (!std::isdigit(static_cast<unsigned char>(*name)))
            return false;
    return true;
}

// What a /proc link names; empty for what is no file (a socket, a pipe, a file deleted since).
std::string linkTarget(int folderFd, const char* name) {
    char target[PATH_MAX];
    const ssize_t n = readlinkat(folderFd, name, target, sizeof target);
    if (n <= 0 || target[0] != '/')
        return {};
    std::string path(target, size_t(n));
    return path.ends_with(" (deleted)") ? std::string() : path;
}

std::string programName(int processFd) {
    char name[64];
    const int fd = openat(processFd, "comm", O_RDONLY | O_CLOEXEC);
    ssize_t n = fd >= 0 ? read(fd, name, sizeof name) : -1;
    if (fd >= 0)
        ::close(fd);
    while (n > 0 && name[n - 1] == '\n')
        --n;
    return n > 0 ? std::string(name, size_t(n)) : std::string("?");
}

// The files one process holds: its working folder and its descriptors. A process of another user,
// or one that ended meanwhile, shows nothing.
void addHeldBy(int procFd, const char* pid, std::vector<OpenFiles::Held>& held) {
    UniqueFd process(openat(procFd, pid, O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (process.get() < 0)
        return;
    UniqueFd descriptors(openat(process.get(), "fd", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (descriptors.get() < 0)
        return; // not ours to look at
    const std::string program = programName(process.get());
    if (std::string cwd = linkTarget(process.get(), "cwd"); !cwd.empty())
        held.push_back({std::move(cwd), program});
    DIR* list = fdopendir(dup(descriptors.get()));
    if (!list)
        return;
    while (const dirent* entry = readdir(list))
        if (isNumber(entry->d_name))
            if (std::string path = linkTarget(descriptors.get(), entry->d_name); !path.empty())
                held.push_back({std::move(path), program});
    closedir(list);
}

} // namespace

OpenFiles OpenFiles::ofUser() {
    std::vector<Held> held;
    UniqueFd proc(open("/proc", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    DIR* list = proc.get() >= 0 ? fdopendir(dup(proc.get())) : nullptr;
    if (!list)
        return of(std::move(held));
    const std::string self = std::to_string(getpid());
    while (const dirent* entry = readdir(list))
        if (isNumber(entry->d_name) && self != entry->d_name)
            addHeldBy(proc.get(), entry->d_name, held);
    closedir(list);
    return of(std::move(held));
}

} // namespace platform
