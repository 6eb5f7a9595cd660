#include "platform/OpenFiles.h"

#include <climits>
#include <fcntl.h>
#include <unistd.h>

#include "platform/Files.h"

namespace platform {
namespace {

bool isNumber(std::string_view name) {
    return !name.empty() && name.find_first_not_of("0123456789") == std::string_view::npos;
}

// What a /proc link names; empty for what is no file (a socket, a pipe, a file deleted since).
std::string linkTarget(int folderFd, const std::string& name) {
    char target[PATH_MAX];
    const ssize_t n = readlinkat(folderFd, name.c_str(), target, sizeof target);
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
void addHeldBy(const DirectoryReader& proc, const std::string& pid, std::vector<OpenFiles::Held>& held) {
    DirectoryReader process, descriptors;
    if (!process.open(&proc, pid) || !descriptors.open(&process, "fd"))
        return; // gone, or not ours to look at
    const std::string program = programName(process.fd());
    if (std::string cwd = linkTarget(process.fd(), "cwd"); !cwd.empty())
        held.push_back({std::move(cwd), program});
    for (const auto& entry : descriptors.entries())
        if (isNumber(entry.name))
            if (std::string path = linkTarget(descriptors.fd(), std::string(entry.name)); !path.empty())
                held.push_back({std::move(path), program});
}

} // namespace

OpenFiles OpenFiles::ofUser() {
    std::vector<Held> held;
    DirectoryReader proc;
    if (proc.open(nullptr, "/proc")) {
        const std::string self = std::to_string(getpid());
        for (const auto& entry : proc.entries())
            if (isNumber(entry.name) && entry.name != self)
                addHeldBy(proc, std::string(entry.name), held);
    }
    return of(std::move(held));
}

} // namespace platform
