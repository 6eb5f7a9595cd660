// Putting an entry back from the Trash: by handles, never through a link, never over anything, and
// only while the trash still holds the very entry that was moved there.
#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include "TrashFolder.h"
#include "UniqueFd.h"
#include "platform/Files.h"
#include "platform/Text.h"
#include "platform/Trash.h"
#include "platform/Volumes.h"

namespace platform {
namespace {

RestoreStatus statusOf(int error) {
    switch (fsErrorOf(error)) {
    case FsError::Exists:
        return RestoreStatus::Taken;
    case FsError::LinkOnPath:
        return RestoreStatus::LinkOnPath;
    case FsError::Permission:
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
                (void)fchmod(next, lastMode); // the mode it had, whatever the umask; a default one is no loss
        }
        const int error = errno;
        ::close(fd);
        fd = next;
        errno = error;
    }
    status = fd >= 0 ? RestoreStatus::Restored : statusOf(errno);
    return fd;
}

// The trash entry is the file that was moved there: same device, inode and identity.
bool isRecorded(int filesFd, const std::string& name, const TrashedEntry& entry) {
    FileIdentity identity;
    uint64_t device = 0, inode = 0;
    return identityAt(filesFd, name, identity, device, inode) && device == entry.device &&
           inode == entry.inode && identity == entry.identity;
}

// Absolute, and no "." or ".." to steer it out of the folder it names.
bool isPlainAbsolutePath(const std::string& path) {
    if (path.size() < 2 || path.front() != '/' || path.back() == '/')
        return false;
    for (size_t start = 1; start <= path.size();) {
        size_t end = path.find('/', start);
        if (end == std::string::npos)
            end = path.size();
        const std::string_view part(path.data() + start, end - start);
        if (part == "." || part == "..")
            return false;
        start = end + 1;
    }
    return true;
}

// The folder whose paths a volume's trash records relative to ("$topdir/"), empty for the home trash.
std::string topdirOfTrash(const std::string& trash) {
    if (trash == homeTrashFolder())
        return {};
    const std::string uid = std::to_string(getuid());
    const std::string own = "/.Trash-" + uid, shared = "/.Trash/" + uid;
    if (trash.ends_with(own))
        return trash.substr(0, trash.size() - own.size()) + "/";
    if (trash.ends_with(shared))
        return trash.substr(0, trash.size() - shared.size()) + "/";
    return {};
}

// The original path the entry's info file records, made absolute; empty when it cannot be read.
std::string infoFilePath(int infoFd, const std::string& trashName, const std::string& topdir) {
    const int fd = openat(infoFd, (trashName + ".trashinfo").c_str(),
                          O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return {};
    struct stat st;
    std::string text(size_t{64} * 1024, '\0');
    ssize_t n = -1;
    if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode))
        n = ::read(fd, text.data(), text.size());
    ::close(fd);
    text.resize(size_t(n > 0 ? n : 0));
    const size_t at = text.find("\nPath=");
    if (at == std::string::npos)
        return {};
    const size_t end = text.find('\n', at + 6);
    std::string path = decodeTrashPath(text.substr(at + 6, end == std::string::npos ? end : end - at - 6));
    if (path.empty() || path.front() == '/')
        return path;
    return topdir.empty() ? std::string() : topdir + path;
}

// The recorded file still stands at its original path: it was recorded for a move that never
// happened (the erase was stopped in between). The name it had claimed in the trash is given up.
bool isStillInPlace(const TrashedEntry& entry, int infoFd) {
    const size_t slash = entry.originalPath.rfind('/');
    UniqueFd parent(openFolderNoLinks(slash == 0 ? "/" : entry.originalPath.substr(0, slash)));
    FileIdentity identity;
    uint64_t device = 0, inode = 0;
    if (parent.get() < 0 ||
        !identityAt(parent.get(), entry.originalPath.substr(slash + 1), identity, device, inode) ||
        device != entry.device || inode != entry.inode)
        return false;
    if (infoFd >= 0 &&
        infoFilePath(infoFd, entry.trashName, topdirOfTrash(entry.trashFolder)) == entry.originalPath)
        (void)unlinkat(infoFd, (entry.trashName + ".trashinfo").c_str(),
                       0); // a leftover claim only costs a name
    return true;
}

} // namespace

namespace {
bool isUserTrashFolderAmong(const std::string& folder, const std::vector<std::string>& points) {
    if (folder == homeTrashFolder())
        return true;
    const std::string topdir = topdirOfTrash(folder);
    if (topdir.empty())
        return false;
    const std::string mountPoint = topdir == "/" ? topdir : topdir.substr(0, topdir.size() - 1);
    return std::find(points.begin(), points.end(), mountPoint) != points.end();
}
} // namespace

bool isUserTrashFolder(const std::string& folder) {
    return isUserTrashFolderAmong(folder, mountPoints());
}

TrashRestorer::TrashRestorer() : mountPoints_(mountPoints()) {}

RestoreStatus TrashRestorer::restore(const TrashedEntry& entry) const {
    if (!isPlainAbsolutePath(entry.originalPath) || entry.trashName.empty() ||
        entry.trashName.find('/') != std::string::npos || entry.trashName == "." || entry.trashName == "..")
        return RestoreStatus::BadPath;
    if (!isUserTrashFolderAmong(entry.trashFolder, mountPoints_)) {
        // A volume's trash whose folder is not there at all: the volume is not mounted now (a stick
        // that was pulled). What it holds can come back once it is.
        struct stat st;
        const bool volumeAway = !topdirOfTrash(entry.trashFolder).empty() &&
                                lstat(entry.trashFolder.c_str(), &st) != 0 && errno == ENOENT;
        return volumeAway ? RestoreStatus::VolumeAway : RestoreStatus::NotATrash;
    }
    const size_t slash = entry.originalPath.rfind('/');
    UniqueFd trash(openExistingTrashFolder(entry.trashFolder));
    UniqueFd files(
        trash.get() < 0 ? -1 : openat(trash.get(), "files", O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    UniqueFd info(
        trash.get() < 0 ? -1 : openat(trash.get(), "info", O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    struct stat st;
    if (files.get() < 0 || fstatat(files.get(), entry.trashName.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0)
        return isStillInPlace(entry, info.get()) ? RestoreStatus::NotMoved : RestoreStatus::Gone;
    if (!isRecorded(files.get(), entry.trashName, entry))
        return RestoreStatus::Replaced;
    if (info.get() < 0 ||
        infoFilePath(info.get(), entry.trashName, topdirOfTrash(entry.trashFolder)) != entry.originalPath)
        return RestoreStatus::InfoDiffers;
    RestoreStatus status;
    UniqueFd parent(
        openOrMakeFolder(slash == 0 ? "/" : entry.originalPath.substr(0, slash), entry.folderMode, status));
    if (parent.get() < 0)
        return status;
    const std::string name = entry.originalPath.substr(slash + 1);
    if (syscall(SYS_renameat2, files.get(), entry.trashName.c_str(), parent.get(), name.c_str(),
                RENAME_NOREPLACE) != 0)
        return statusOf(errno);
    if (!isRecorded(parent.get(), name, entry)) {
        // Swapped in the trash after the check: that one goes back where it was.
        // If this fails the swapped entry stays at the original place: nothing is lost, only misplaced.
        (void)syscall(SYS_renameat2, parent.get(), name.c_str(), files.get(), entry.trashName.c_str(),
                      RENAME_NOREPLACE);
        return RestoreStatus::Replaced;
    }
    if (info.get() >= 0)
        (void)unlinkat(info.get(), (entry.trashName + ".trashinfo").c_str(), 0); // an orphan info is ignored
    return RestoreStatus::Restored;
}

} // namespace platform
