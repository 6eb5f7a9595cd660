// Emptying the user's trash folders: everything inside is deleted for good, so nothing is reached
// through a link and nothing on another mount (a bind mount, a USB stick or sshfs carried into the
// trash with a folder) is entered, changed or deleted.
#include <cerrno>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include "TrashFolder.h"
#include "platform/Files.h"
#include "platform/Trash.h"
#include "platform/Volumes.h"

namespace platform {
namespace {

constexpr int kMaxDepth = 256;

// The mount an entry belongs to. A mount point reports the mounted root, so an entry whose mount
// differs from its folder's is a mount point, even for a bind mount of the same file system.
struct MountKey {
    uint64_t mountId = 0;
    dev_t device = 0;
    bool operator==(const MountKey&) const = default;
};

bool mountKeyAt(int dirFd, const char* name, MountKey& key) {
    struct statx sx;
    const int flags = AT_SYMLINK_NOFOLLOW | AT_NO_AUTOMOUNT | (*name ? 0 : AT_EMPTY_PATH);
    if (statx(dirFd, name, flags, STATX_TYPE | STATX_MNT_ID, &sx) != 0)
        return false;
    key.device = makedev(sx.stx_dev_major, sx.stx_dev_minor);
    key.mountId = (sx.stx_mask & STATX_MNT_ID) ? sx.stx_mnt_id : 0;
    return true;
}

std::vector<std::string> entryNames(int dirFd) {
    std::vector<std::string> names;
    DIR* dir = fdopendir(dup(dirFd));
    if (!dir)
        return names;
    rewinddir(dir);
    while (dirent* d = readdir(dir)) {
        const std::string name = d->d_name;
        if (name != "." && name != "..")
            names.push_back(name);
    }
    closedir(dir);
    return names;
}

// Opens a folder entry to empty it, never through a link; a folder without read or search permission
// for its owner (read-only trees are common in trashed downloads) gets them first.
int openFolderToEmpty(int dirFd, const std::string& name, const struct stat& st) {
    int fd = openat(dirFd, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0 && errno == EACCES) {
        const int pathFd = openat(dirFd, name.c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (pathFd < 0)
            return -1;
        const std::string viaProc = "/proc/self/fd/" + std::to_string(pathFd);
        chmod(viaProc.c_str(), (st.st_mode & 07777) | S_IRWXU);
        fd = openat(dirFd, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        ::close(pathFd);
    }
    struct stat opened;
    if (fd >= 0 && (fstat(fd, &opened) != 0 || opened.st_ino != st.st_ino || opened.st_dev != st.st_dev)) {
        ::close(fd);
        return -1;
    }
    if (fd >= 0 && (opened.st_mode & S_IRWXU) != S_IRWXU)
        fchmod(fd, (opened.st_mode & 07777) | S_IRWXU);
    return fd;
}

struct Tally {
    int64_t removed = 0;
    int64_t left = 0; // entries of this folder itself that stay
};

Tally removeContent(int dirFd, const MountKey& mount, int depth) {
    Tally tally;
    for (const std::string& name : entryNames(dirFd)) {
        MountKey key;
        struct stat st;
        if (!mountKeyAt(dirFd, name.c_str(), key) ||
            fstatat(dirFd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0)
            continue; // gone meanwhile
        if (!(key == mount)) {
            ++tally.left; // a mount point: neither entered nor changed
            continue;
        }
        if (S_ISDIR(st.st_mode)) {
            const int child = depth < kMaxDepth ? openFolderToEmpty(dirFd, name, st) : -1;
            if (child >= 0) {
                tally.removed += removeContent(child, mount, depth + 1).removed;
                ::close(child);
            }
            if (unlinkat(dirFd, name.c_str(), AT_REMOVEDIR) == 0)
                ++tally.removed;
            else
                ++tally.left;
        } else if (unlinkat(dirFd, name.c_str(), 0) == 0) {
            ++tally.removed;
        } else {
            ++tally.left;
        }
    }
    return tally;
}

Tally emptySubfolder(int trashFd, const char* name) {
    const int fd = openat(trashFd, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return {};
    MountKey mount;
    Tally tally;
    if (mountKeyAt(fd, "", mount))
        tally = removeContent(fd, mount, 0);
    ::close(fd);
    return tally;
}

// Info files go with their entries; the info of an entry that stayed is kept, so it can still be
// restored.
int64_t removeInfoOfRemovedEntries(int trashFd) {
    const int infoFd = openat(trashFd, "info", O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    const int filesFd = openat(trashFd, "files", O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    int64_t removed = 0;
    if (infoFd >= 0) {
        const std::string suffix = ".trashinfo";
        for (const std::string& name : entryNames(infoFd)) {
            struct stat st;
            const bool entryStays = filesFd >= 0 && name.ends_with(suffix) &&
                                    fstatat(filesFd, name.substr(0, name.size() - suffix.size()).c_str(), &st,
                                            AT_SYMLINK_NOFOLLOW) == 0;
            if (!entryStays && fstatat(infoFd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 &&
                !S_ISDIR(st.st_mode) && unlinkat(infoFd, name.c_str(), 0) == 0)
                ++removed;
        }
    }
    for (int fd : {infoFd, filesFd})
        if (fd >= 0)
            ::close(fd);
    return removed;
}

bool isOwnFolder(const std::string& path, bool followLink) {
    struct stat st;
    const int result = followLink ? stat(path.c_str(), &st) : lstat(path.c_str(), &st);
    return result == 0 && S_ISDIR(st.st_mode) && st.st_uid == getuid();
}

bool isSharedTrashRoot(const std::string& topdir) {
    struct stat st;
    return lstat((topdir + ".Trash").c_str(), &st) == 0 && S_ISDIR(st.st_mode) && (st.st_mode & S_ISVTX);
}

} // namespace

std::vector<std::string> existingTrashFolders() {
    std::vector<std::string> folders;
    if (isOwnFolder(homeTrashFolder(), true))
        folders.push_back(homeTrashFolder());
    const std::string uid = std::to_string(getuid());
    for (const Volume& v : fixedVolumes()) {
        const std::string shared = v.root + ".Trash/" + uid;
        if (isSharedTrashRoot(v.root) && isOwnFolder(shared, false))
            folders.push_back(shared);
        const std::string own = v.root + ".Trash-" + uid;
        if (isOwnFolder(own, false))
            folders.push_back(own);
    }
    return folders;
}

EmptyTrashResult emptyTrashFolder(const std::string& trash) {
    EmptyTrashResult result;
    const int trashFd = openExistingTrashFolder(trash);
    if (trashFd < 0)
        return result;
    const Tally files = emptySubfolder(trashFd, "files");
    result.removed = files.removed + removeInfoOfRemovedEntries(trashFd);
    result.stayed = files.left;
    const Tally expunged = emptySubfolder(trashFd, "expunged");
    result.removed += expunged.removed;
    unlinkat(trashFd, "expunged", AT_REMOVEDIR);
    // The size cache describes what is gone now; an absent cache is valid.
    unlinkat(trashFd, "directorysizes", 0);
    ::close(trashFd);
    return result;
}

EmptyTrashResult emptyTrash(ShellUi& ui, const std::vector<std::string>& trashFolders) {
    EmptyTrashResult total;
    if (!ui.confirm("Permanently delete all items in the Trash?")) {
        total.declined = true;
        return total;
    }
    for (const std::string& trash : trashFolders) {
        const EmptyTrashResult one = emptyTrashFolder(trash);
        total.removed += one.removed;
        total.stayed += one.stayed;
    }
    return total;
}

} // namespace platform
