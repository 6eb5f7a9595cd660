// Putting an entry back from the Trash: by handles, never through a link, never over anything, and
// only while the trash still holds the very entry that was moved there.
#include <cerrno>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include "TrashFolder.h"
#include "platform/Files.h"
#include "platform/Trash.h"

namespace platform {
namespace {

class Fd {
public:
    explicit Fd(int fd = -1) : fd_(fd) {}
    ~Fd() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    Fd& operator=(int fd) {
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = fd;
        return *this;
    }
    int get() const { return fd_; }

private:
    int fd_;
};

RestoreStatus statusOf(int error) {
    switch (error) {
    case EEXIST:
    case ENOTEMPTY:
        return RestoreStatus::Taken;
    case ELOOP:
        return RestoreStatus::LinkOnPath;
    case EACCES:
    case EPERM:
    case EROFS:
        return RestoreStatus::Permission;
    default:
        return RestoreStatus::Failed;
    }
}

// The folder at `path`, made where missing: the last one with `lastMode`, the ones above it 0700.
// Every component is opened without following a link.
int openOrMakeFolder(const std::string& path, uint32_t lastMode, RestoreStatus& status) {
    const int existing = openFolderNoLinks(path);
    if (existing >= 0 || errno != ENOENT) {
        status = existing >= 0 ? RestoreStatus::Restored : statusOf(errno);
        return existing;
    }
    int fd = ::open("/", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    for (size_t start = 1; fd >= 0 && start < path.size();) {
        size_t end = path.find('/', start);
        if (end == std::string::npos)
            end = path.size();
        const std::string part = path.substr(start, end - start);
        const bool last = end == path.size();
        start = end + 1;
        if (part.empty() || part == ".")
            continue;
        const int flags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;
        int next = openat(fd, part.c_str(), flags);
        if (next < 0 && errno == ENOENT && mkdirat(fd, part.c_str(), last ? lastMode : 0700) == 0) {
            next = openat(fd, part.c_str(), flags);
            if (next >= 0 && last)
                fchmod(next, lastMode); // the mode it had, whatever the umask
        }
        const int error = errno;
        ::close(fd);
        fd = next;
        errno = error;
    }
    status = fd >= 0 ? RestoreStatus::Restored : statusOf(errno);
    return fd;
}

bool isRecorded(const struct stat& st, const TrashedEntry& entry) {
    return uint64_t(st.st_dev) == entry.device && uint64_t(st.st_ino) == entry.inode &&
           (!S_ISREG(st.st_mode) || st.st_size == entry.size);
}

} // namespace

const char* restoreStatusText(RestoreStatus status) {
    switch (status) {
    case RestoreStatus::Restored:
        return "restored";
    case RestoreStatus::Gone:
        return "no longer in the Trash";
    case RestoreStatus::Replaced:
        return "the Trash holds another file under that name now";
    case RestoreStatus::Taken:
        return "something stands at the original place again";
    case RestoreStatus::LinkOnPath:
        return "a folder on the original path is a link";
    case RestoreStatus::Permission:
        return "permission denied";
    case RestoreStatus::Failed:
        return "the move back failed";
    }
    return "";
}

std::string decodeTrashPath(const std::string& encoded) {
    auto hex = [](char c) {
        return c >= '0' && c <= '9'   ? c - '0'
               : c >= 'A' && c <= 'F' ? c - 'A' + 10
               : c >= 'a' && c <= 'f' ? c - 'a' + 10
                                      : -1;
    };
    std::string out;
    for (size_t i = 0; i < encoded.size(); ++i) {
        if (encoded[i] == '%' && i + 2 < encoded.size() && hex(encoded[i + 1]) >= 0 &&
            hex(encoded[i + 2]) >= 0) {
            out += char(hex(encoded[i + 1]) * 16 + hex(encoded[i + 2]));
            i += 2;
        } else {
            out += encoded[i];
        }
    }
    return out;
}

RestoreStatus restoreFromTrash(const TrashedEntry& entry) {
    const size_t slash = entry.originalPath.rfind('/');
    if (entry.originalPath.empty() || entry.originalPath.front() != '/' ||
        slash + 1 >= entry.originalPath.size())
        return RestoreStatus::Failed;
    Fd trash(openExistingTrashFolder(entry.trashFolder));
    Fd files(trash.get() < 0 ? -1
                             : openat(trash.get(), "files", O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    Fd info(trash.get() < 0 ? -1
                            : openat(trash.get(), "info", O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    struct stat st;
    if (files.get() < 0 || fstatat(files.get(), entry.trashName.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0)
        return RestoreStatus::Gone;
    if (!isRecorded(st, entry))
        return RestoreStatus::Replaced;
    RestoreStatus status;
    Fd parent(
        openOrMakeFolder(slash == 0 ? "/" : entry.originalPath.substr(0, slash), entry.folderMode, status));
    if (parent.get() < 0)
        return status;
    const std::string name = entry.originalPath.substr(slash + 1);
    if (syscall(SYS_renameat2, files.get(), entry.trashName.c_str(), parent.get(), name.c_str(),
                RENAME_NOREPLACE) != 0)
        return statusOf(errno);
    if (fstatat(parent.get(), name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 || !isRecorded(st, entry)) {
        // Swapped in the trash after the check: that one goes back where it was.
        syscall(SYS_renameat2, parent.get(), name.c_str(), files.get(), entry.trashName.c_str(),
                RENAME_NOREPLACE);
        return RestoreStatus::Replaced;
    }
    if (info.get() >= 0)
        unlinkat(info.get(), (entry.trashName + ".trashinfo").c_str(), 0);
    return RestoreStatus::Restored;
}

} // namespace platform
