/*
 * Moves listed files and links into the user's trash in two passes over the batch. The first
 * probes entries through an open handle on their folder and notes the device and inode seen.
 * trash_batch::askOnce then runs between the passes, and the second moves what is still Ready,
 * handing the noted identity to TrashFolder::moveIn so that an entry swapped in between is
 * noticed. Both passes share one FolderCursor, and BatchTargets keeps the trash folder found for a
 * device until the info folders are synced at the end.
 */
#include "platform/Trash.h"

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "Leases.h"
#include "TrashBatch.h"
#include "TrashFolder.h"
#include "UniqueFd.h"
#include "platform/Files.h"
#include "platform/Volumes.h"

namespace platform {
namespace {

struct SplitPath {
    std::string folder;
    std::string name;
};

// Expects an absolute path: "/home/u/a.txt" gives "/home/u" and "a.txt". With the slash at 0, as
// in "/a.txt", the folder would come out empty, so "/" is set instead.
SplitPath splitPath(const std::string& path) {
    const size_t slash = path.rfind('/');
    return {slash == 0 ? "/" : path.substr(0, slash), path.substr(slash + 1)};
}

// The folder of the entries being worked on, held open while consecutive entries share it.
class FolderCursor {
public:
    int open(const std::string& folder) {
        // A failed open leaves no valid handle, so the same folder is tried again on the next call
        // instead of repeating an old error.
        if (fd_.valid() && folder == folder_)
            return fd_.get();
        fd_.reset(openFolderNoLinks(folder));
        error_ = errno;
        folder_ = folder;
        return fd_.get();
    }
    // Meaningful only right after open() returned a negative handle; after a success it holds
    // whatever errno was left over.
    int error() const { return error_; }

private:
    UniqueFd fd_;
    int error_ = 0;
    std::string folder_;
};

// The user's trash folders as listed paths may name them: each as found and as resolved (the home
// trash may be a link).
std::vector<std::string> trashFolderPrefixes() {
    std::vector<std::string> prefixes;
    for (const std::string& folder : existingTrashFolders()) {
        // The trailing slash keeps a sibling such as "Trash2" from matching the prefix of "Trash".
        prefixes.push_back(folder + "/");
        char resolved[PATH_MAX];
        if (realpath(folder.c_str(), resolved) && folder != resolved)
            prefixes.push_back(std::string(resolved) + "/");
    }
    return prefixes;
}

bool isInsideAny(const std::string& path, const std::vector<std::string>& prefixes) {
    for (const std::string& prefix : prefixes)
        if (path.starts_with(prefix))
            return true;
    return false;
}

// Turns away "", "/", "docs/a" and "/docs/", so splitPath gets a leading slash and a name that is
// not empty.
bool isValidItemPath(const std::string& path) {
    return path.size() > 1 && path.front() == '/' && path.back() != '/';
}

// The probe by handle: what the entry `name` of the open folder is, and whether it may go.
TrashStatus probeAt(int parentFd, const std::string& name, const TrashItem& item, struct stat& st) {
    if (fstatat(parentFd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0)
        return errno == EACCES ? TrashStatus::Permission : TrashStatus::Vanished;
    // An inode of 0 means the caller has no earlier identity to compare, so whatever bears the
    // name now is accepted.
    if (item.inode != 0 && (uint64_t(st.st_dev) != item.device || uint64_t(st.st_ino) != item.inode))
        return TrashStatus::Changed;
    // Folders, sockets, FIFOs and devices are refused here; regular files and links go on.
    if (!S_ISREG(st.st_mode) && !S_ISLNK(st.st_mode))
        return TrashStatus::NotMovable;
    if (st.st_uid != getuid())
        return TrashStatus::OtherUser;
    if (S_ISLNK(st.st_mode))
        return TrashStatus::Ready; // a link is trashed as a link; its target is never opened
    // O_NONBLOCK keeps the open from waiting if a FIFO has taken the name since the fstatat above.
    const int fd = openat(parentFd, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return errno == ENOENT ? TrashStatus::Vanished : TrashStatus::InUse; // cannot be checked
    struct stat opened;
    TrashStatus status = TrashStatus::Ready;
    // The name was resolved a second time by openat, so the handle may belong to another file than
    // the one checked; device and inode together tell.
    if (fstat(fd, &opened) != 0 || opened.st_ino != st.st_ino || opened.st_dev != st.st_dev)
        status = TrashStatus::Changed;
    else
        status = linux_leases::openElsewhere(fd) ? TrashStatus::InUse : TrashStatus::Ready;
    ::close(fd);
    return status;
}

TrashStatus probeWith(FolderCursor& cursor, const TrashItem& item, TrashItem& seen) {
    if (!isValidItemPath(item.path))
        return TrashStatus::Vanished;
    const SplitPath parts = splitPath(item.path);
    const int parentFd = cursor.open(parts.folder);
    if (parentFd < 0)
        return trashStatusOf(cursor.error());
    struct stat st;
    const TrashStatus status = probeAt(parentFd, parts.name, item, st);
    seen = {item.path, uint64_t(st.st_dev), uint64_t(st.st_ino)};
    return status;
}

// The trash folders of one batch, one per device, looked up once.
class BatchTargets {
public:
    // The reference points into the vector and is valid until the next new device is added, so use
    // it before calling again. An unusable folder is kept too, which spares further lookups for
    // that device.
    TrashFolder& forDevice(dev_t device, const std::string& folder) {
        for (auto& [known, target] : targets_)
            if (known == device)
                return target;
        targets_.emplace_back(device, TrashFolder::forDevice(device, folder));
        return targets_.back().second;
    }
    void syncAll() const {
        for (const auto& entry : targets_)
            entry.second.syncInfo();
    }

private:
    std::vector<std::pair<dev_t, TrashFolder>> targets_;
};

// Second step for an entry that probeWith found Ready. The device is taken from the open parent
// folder, because the move is a rename and has to stay on that folder's file system.
TrashStatus moveOne(FolderCursor& cursor, BatchTargets& targets, const TrashItem& seen, TrashedEntry& moved) {
    const SplitPath parts = splitPath(seen.path);
    const int parentFd = cursor.open(parts.folder);
    if (parentFd < 0)
        return trashStatusOf(cursor.error());
    struct stat folder;
    if (fstat(parentFd, &folder) != 0)
        return TrashStatus::Vanished;
    TrashFolder& target = targets.forDevice(folder.st_dev, parts.folder);
    if (!target.usable())
        return TrashStatus::NoTrash;
    // Keeps the permission bits and drops the file type: 040755 becomes 0755.
    moved.folderMode = folder.st_mode & 07777;
    return target.moveIn(parentFd, parts.name, seen.path, seen, moved);
}

} // namespace

// Gives an empty string when the entry cannot be examined. TrashFolder::forDevice makes missing
// trash folders, so asking for the path can create them.
std::string trashFolderFor(const std::string& path) {
    struct stat st;
    if (lstat(path.c_str(), &st) != 0)
        return {};
    return TrashFolder::forDevice(st.st_dev, splitPath(path).folder).path();
}

// The identity seen is dropped here; trashItems probes again for itself.
TrashStatus probeForTrash(const TrashItem& item) {
    FolderCursor cursor;
    TrashItem seen;
    return probeWith(cursor, item, seen);
}

TrashBatchResult trashItems(const std::vector<TrashItem>& items, ShellUi& ui,
                            const TrashMoveObserver& onMoved) {
    TrashBatchResult result = trash_batch::started(items.size());
    std::vector<TrashItem> seen(items.size());
    FolderCursor cursor;
    const std::vector<std::string> trashPrefixes = trashFolderPrefixes();
    for (size_t i = 0; i < items.size(); ++i) {
        if (i % 64 == 0)
            ui.keepAlive();
        // An entry already in the trash is not probed, and its seen[i] stays empty.
        result.status[i] = isInsideAny(items[i].path, trashPrefixes) ? TrashStatus::InsideTrash
                                                                     : probeWith(cursor, items[i], seen[i]);
    }
    const int ready = trash_batch::askOnce(items, seen, result, ui);
    if (ready == 0)
        return result;
    BatchTargets targets;
    int done = 0;
    for (size_t i = 0; i < items.size(); ++i) {
        // A path listed more than once is moved through its first listing; the others would find
        // it gone.
        if (result.status[i] != TrashStatus::Ready || result.duplicateOf[i] != TrashBatchResult::kFirst)
            continue;
        // Stopping keeps what was moved so far, and the steps after the loop still run for it.
        if (!ui.progress(done, ready)) {
            trash_batch::markReadyAs(result, TrashStatus::NotAsked, i);
            break;
        }
        TrashedEntry moved;
        result.status[i] = moveOne(cursor, targets, seen[i], moved);
        if (result.status[i] == TrashStatus::Moved) {
            ++result.moved;
            result.trashedAs[i] = moved.trashFolder + "/files/" + moved.trashName;
            if (onMoved)
                onMoved(moved);
        }
        // Failed moves count as well, so the progress reaches `ready` even when some entries stay.
        ++done;
    }
    ui.progress(ready, ready);
    // One sync per trash folder after the whole batch, instead of one per entry.
    targets.syncAll();
    // Has to come after the loop, which skipped the repeated listings and left them without the
    // outcome of their first one.
    trash_batch::shareFirstListings(result);
    return result;
}

} // namespace platform
