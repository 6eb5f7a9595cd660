// Emptying the user's trash folders: everything inside is deleted for good, so nothing is reached
// through a link and nothing on another mount (a bind mount, a USB stick or sshfs carried into the
// trash with a folder) is entered, changed or deleted.
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include "FolderContent.h"
#include "Mounts.h"
#include "TrashFolder.h"
#include "UniqueFd.h"
#include "platform/Files.h"
#include "platform/Trash.h"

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
    const int own = fcntl(dirFd, F_DUPFD_CLOEXEC, 0);
    DIR* dir = own >= 0 ? fdopendir(own) : nullptr;
    if (!dir) {
        if (own >= 0)
            ::close(own); // fdopendir took no ownership
        return names;
    }
    rewinddir(dir);
    // A stream of this call's own: readdir's buffer is not shared with another thread.
    while (dirent* d = readdir(dir)) { // NOLINT(concurrency-mt-unsafe)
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
        (void)chmod(viaProc.c_str(), (st.st_mode & 07777) | S_IRWXU); // the open below says if it helped
        fd = openat(dirFd, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        ::close(pathFd);
    }
    struct stat opened;
    if (fd >= 0 && (fstat(fd, &opened) != 0 || opened.st_ino != st.st_ino || opened.st_dev != st.st_dev)) {
        ::close(fd);
        return -1;
    }
    if (fd >= 0 && (opened.st_mode & S_IRWXU) != S_IRWXU)
        (void)fchmod(fd, (opened.st_mode & 07777) | S_IRWXU); // what stays then is counted as it stays
    return fd;
}

struct Tally {
    int64_t removed = 0;
    int64_t left = 0;                                           // entries of this folder itself that stay
    std::string reason;                                         // why the first of them stayed
    std::vector<std::pair<std::string, std::string>> leftItems; // at the top: each entry that stayed, why
};

void keep(Tally& tally, int depth, const std::string& name, const std::string& reason) {
    ++tally.left;
    if (tally.reason.empty())
        tally.reason = reason;
    if (depth == 0)
        tally.leftItems.emplace_back(name, reason);
}

Tally removeContent(int dirFd, const MountKey& mount, int depth) {
    Tally tally;
    for (const std::string& name : entryNames(dirFd)) {
        MountKey key;
        struct stat st;
        if (!mountKeyAt(dirFd, name.c_str(), key) ||
            fstatat(dirFd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0)
            continue; // gone meanwhile
        if (!(key == mount)) {
            keep(tally, depth, name, "a mount point, left alone"); // neither entered nor changed
            continue;
        }
        if (S_ISDIR(st.st_mode)) {
            const int child = depth < kMaxDepth ? openFolderToEmpty(dirFd, name, st) : -1;
            std::string below = child < 0 ? "cannot be opened: " + errorText(errno) : "";
            if (child >= 0) {
                const Tally inside = removeContent(child, mount, depth + 1);
                tally.removed += inside.removed;
                below = inside.reason.empty() ? below : "holds " + inside.reason;
                ::close(child);
            }
            if (unlinkat(dirFd, name.c_str(), AT_REMOVEDIR) == 0)
                ++tally.removed;
            else
                keep(tally, depth, name, !below.empty() ? below : errorText(errno));
        } else if (unlinkat(dirFd, name.c_str(), 0) == 0) {
            ++tally.removed;
        } else {
            keep(tally, depth, name, errorText(errno));
        }
    }
    return tally;
}

// Everything inside the open folder, on its mount.
Tally emptyOpenFolder(int fd) {
    MountKey mount;
    Tally tally;
    if (fd >= 0 && mountKeyAt(fd, "", mount))
        tally = removeContent(fd, mount, 0);
    if (fd >= 0)
        ::close(fd);
    return tally;
}

Tally emptySubfolder(int trashFd, const char* name) {
    return emptyOpenFolder(openat(trashFd, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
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

bool removeFolderContent(const std::string& path) {
    const int fd = openFolderNoLinks(path);
    if (fd < 0)
        return false;
    return emptyOpenFolder(fd).left == 0;
}

std::vector<std::string> existingTrashFolders() {
    std::vector<std::string> folders;
    std::vector<std::pair<dev_t, ino_t>> seen; // a volume mounted twice has one trash
    auto add = [&](const std::string& folder, bool followLink) {
        struct stat st;
        if (!isOwnFolder(folder, followLink) || stat(folder.c_str(), &st) != 0)
            return;
        const std::pair<dev_t, ino_t> key{st.st_dev, st.st_ino};
        if (std::find(seen.begin(), seen.end(), key) != seen.end())
            return;
        seen.push_back(key);
        folders.push_back(folder);
    };
    add(homeTrashFolder(), true);
    const std::string uid = std::to_string(getuid());
    std::string text;
    // Without the mount table no mount is known: nothing is taken for a volume or its trash.
    (void)readWholeFile("/proc/self/mountinfo", text);
    for (const MountEntry& mount : parseMountInfo(text)) {
        // Kernel and network file systems hold no trash of ours, and looking could hang or mount.
        const DriveType type = classifyMount(mount, {});
        if (type == DriveType::NoRootDir || type == DriveType::Remote)
            continue;
        const std::string root = mount.mountPoint == "/" ? "/" : mount.mountPoint + "/";
        if (isSharedTrashRoot(root))
            add(root + ".Trash/" + uid, false);
        add(root + ".Trash-" + uid, false);
    }
    return folders;
}

int64_t trashItemCount(const std::string& trash) {
    struct stat st;
    if (lstat(trash.c_str(), &st) != 0 && errno == ENOENT)
        return 0;
    const int trashFd = openExistingTrashFolder(trash);
    if (trashFd < 0)
        return -1;
    const int filesFd = openat(trashFd, "files", O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    const int openError = errno;
    ::close(trashFd);
    if (filesFd < 0)
        return openError == ENOENT ? 0 : -1;
    const int64_t items = int64_t(entryNames(filesFd).size());
    ::close(filesFd);
    return items;
}

int64_t trashItemCount(const std::vector<std::string>& trashFolders) {
    int64_t total = 0;
    for (const std::string& trash : trashFolders) {
        const int64_t items = trashItemCount(trash);
        if (items < 0)
            return -1;
        total += items;
    }
    return total;
}

EmptyTrashResult emptyTrashFolder(const std::string& trash) {
    EmptyTrashResult result;
    const int trashFd = openExistingTrashFolder(trash);
    if (trashFd < 0)
        return result;
    const Tally files = emptySubfolder(trashFd, "files");
    result.removed = files.removed + removeInfoOfRemovedEntries(trashFd);
    result.stayed = files.left;
    for (const auto& [name, reason] : files.leftItems)
        result.left.emplace_back(trash + "/files/" + name, reason);
    if (files.left == 0)
        result.emptied.push_back(trash);
    const Tally expunged = emptySubfolder(trashFd, "expunged");
    result.removed += expunged.removed;
    (void)unlinkat(trashFd, "expunged", AT_REMOVEDIR); // absent, or holding what stayed: either is valid
    // The size cache describes what is gone now; an absent cache is valid.
    (void)unlinkat(trashFd, "directorysizes", 0);
    ::close(trashFd);
    return result;
}

} // namespace platform
