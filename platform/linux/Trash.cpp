#include "platform/Trash.h"

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <deque>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

#include "Leases.h"
#include "TrashBatch.h"
#include "TrashFolder.h"
#include "UniqueFd.h"
#include "platform/Files.h"
#include "platform/OpenFiles.h"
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

// The folder of the entries being worked on, held open while consecutive entries share it; a
// chunk of moves keeps each of its folders open from the claim to the move.
class FolderCursor {
public:
    int open(const std::string& folder) {
        if (fd_ && fd_->valid() && folder == folder_)
            return fd_->get();
        fd_ = std::make_shared<UniqueFd>(openFolderNoLinks(folder));
        error_ = errno;
        folder_ = folder;
        return fd_->get();
    }
    std::shared_ptr<UniqueFd> held() const { return fd_; }
    int error() const { return error_; }

private:
    std::shared_ptr<UniqueFd> fd_;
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

// A folder moves whole only while no running program holds anything in it.
TrashStatus folderStatus(const std::string& path) {
    return OpenFiles::ofUser().programHolding(path).empty() ? TrashStatus::Ready : TrashStatus::InUse;
}

// The probe by handle: what the entry `name` of the open folder is, and whether it may go.
TrashStatus probeAt(int parentFd, const std::string& name, const TrashItem& item, struct stat& st) {
    if (fstatat(parentFd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0)
        return errno == EACCES ? TrashStatus::Permission : trashStatusOf(errno);
    if (item.inode != 0 && (uint64_t(st.st_dev) != item.device || uint64_t(st.st_ino) != item.inode))
        return TrashStatus::Changed;
    if (S_ISDIR(st.st_mode) && item.wholeFolder)
        return st.st_uid != getuid() ? TrashStatus::OtherUser : folderStatus(item.path);
    if (!S_ISREG(st.st_mode) && !S_ISLNK(st.st_mode))
        return TrashStatus::NotMovable;
    if (st.st_uid != getuid())
        return TrashStatus::OtherUser;
    if (S_ISLNK(st.st_mode))
        return TrashStatus::Ready; // a link is trashed as a link; its target is never opened
    const int fd = openat(parentFd, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return errno == ENOENT ? TrashStatus::Vanished : TrashStatus::InUse; // cannot be checked
    struct stat opened;
    TrashStatus status = TrashStatus::Ready;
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
    if (item.path.size() >= PATH_MAX || parts.name.size() > NAME_MAX)
        return TrashStatus::NameTooLong;
    const int parentFd = cursor.open(parts.folder);
    if (parentFd < 0)
        return trashStatusOf(cursor.error());
    struct stat st;
    const TrashStatus status = probeAt(parentFd, parts.name, item, st);
    seen = {item.path, uint64_t(st.st_dev), uint64_t(st.st_ino), item.wholeFolder};
    return status;
}

// The trash folders of one batch, one per device, looked up once; a deque keeps each in place.
class BatchTargets {
public:
    TrashFolder& forDevice(dev_t device, const std::string& folder) {
        for (auto& [known, target] : targets_)
            if (known == device)
                return target;
        targets_.emplace_back(device, TrashFolder::forDevice(device, folder));
        return targets_.back().second;
    }
    void syncAll() const {
        for (const auto& entry : targets_)
            (void)entry.second.syncInfo(); // durability only: each info file was written and closed whole
    }

private:
    std::deque<std::pair<dev_t, TrashFolder>> targets_;
};

// An entry of a chunk between its claim and its move.
struct Claimed {
    size_t index;
    std::shared_ptr<UniqueFd> folder;
    std::string name;
    TrashFolder* target;
    TrashedEntry entry;
};

// Chunks grow so that a short batch syncs its record once and a long one a few dozen times; a
// chunk ends early once it holds many folders open.
constexpr size_t kFirstChunk = 64, kLargestChunk = 4096, kMostFoldersHeld = 128;

TrashStatus claimOne(FolderCursor& cursor, BatchTargets& targets, const TrashItem& seen, size_t index,
                     std::vector<Claimed>& chunk) {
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
    if (seen.wholeFolder && folderStatus(seen.path) != TrashStatus::Ready)
        return TrashStatus::InUse; // looked at again right before the move: a program may have started
    Claimed claimed{index, cursor.held(), parts.name, &target, {}};
    claimed.entry.folderMode = folder.st_mode & 07777;
    const TrashStatus status = target.claim(parentFd, parts.name, seen.path, seen, claimed.entry);
    if (status == TrashStatus::Ready)
        chunk.push_back(std::move(claimed));
    return status;
}

std::vector<TrashedEntry> entriesOf(const std::vector<Claimed>& chunk, size_t from = 0) {
    std::vector<TrashedEntry> entries;
    entries.reserve(chunk.size() - std::min(from, chunk.size()));
    for (size_t k = from; k < chunk.size(); ++k)
        entries.push_back(chunk[k].entry);
    return entries;
}

void releaseFrom(std::vector<Claimed>& chunk, size_t from, TrashBatchResult& result, TrashStatus status) {
    for (size_t k = from; k < chunk.size(); ++k) {
        chunk[k].target->release(chunk[k].entry);
        result.status[chunk[k].index] = status;
    }
}

// Moves the ready items to the trash a chunk at a time, each chunk recorded before it moves; the
// batch stops when the user cancels or the record cannot be written.
class BatchMover {
public:
    BatchMover(const std::vector<TrashItem>& seen, TrashBatchResult& result, ShellUi& ui, TrashRecord* record,
               int ready)
        : seen_(seen), result_(result), ui_(ui), record_(record), ready_(ready) {}

    void run() {
        size_t next = 0, chunkSize = kFirstChunk;
        while (next < seen_.size()) {
            std::vector<Claimed> chunk;
            next = claimChunk(next, chunkSize, chunk);
            chunkSize = std::min(chunkSize * 2, kLargestChunk);
            const TrashStatus stop = moveChunk(chunk);
            if (stop != TrashStatus::Ready) {
                trash_batch::markReadyAs(result_, stop, next);
                break;
            }
        }
        ui_.progress(ready_, ready_);
        targets_.syncAll();
    }

private:
    bool movable(size_t i) const {
        return result_.status[i] == TrashStatus::Ready && result_.duplicateOf[i] == TrashBatchResult::kFirst;
    }

    size_t claimChunk(size_t from, size_t size, std::vector<Claimed>& chunk) {
        size_t i = from, folders = 0;
        for (; i < seen_.size() && chunk.size() < size && folders < kMostFoldersHeld; ++i) {
            if (!movable(i))
                continue;
            const std::shared_ptr<UniqueFd> before = cursor_.held();
            const TrashStatus status = claimOne(cursor_, targets_, seen_[i], i, chunk);
            folders += cursor_.held() != before ? 1 : 0;
            if (status != TrashStatus::Ready) {
                result_.status[i] = status;
                ++done_;
            }
        }
        return i;
    }

    // Ready when the batch goes on; else what the items after the chunk become.
    TrashStatus moveChunk(std::vector<Claimed>& chunk) {
        if (chunk.empty())
            return TrashStatus::Ready;
        if (record_) {
            if (const Result recorded = record_->willMove(entriesOf(chunk)); !recorded) {
                result_.recordError = recorded.text();
                releaseFrom(chunk, 0, result_, TrashStatus::NotRecorded);
                return TrashStatus::NotRecorded;
            }
        }
        std::vector<TrashedEntry> corrected, unmoved;
        bool cancelled = false;
        for (size_t k = 0; k < chunk.size(); ++k) {
            Claimed& c = chunk[k];
            if (!ui_.progress(done_, ready_)) {
                unmoved = entriesOf(chunk, k);
                releaseFrom(chunk, k, result_, TrashStatus::NotAsked);
                cancelled = true;
                break;
            }
            bool changed = false;
            const TrashStatus status =
                c.target->commit(c.folder->get(), c.name, seen_[c.index], c.entry, changed);
            result_.status[c.index] = status;
            ++done_;
            if (status != TrashStatus::Moved) {
                unmoved.push_back(c.entry);
                continue;
            }
            ++result_.moved;
            result_.trashedAs[c.index] = c.entry.trashFolder + "/files/" + c.entry.trashName;
            if (changed)
                corrected.push_back(c.entry);
        }
        chunk.clear(); // the folders go as soon as the chunk is done
        bool recorded = true;
        if (record_ && !(corrected.empty() && unmoved.empty()))
            if (const Result told = record_->moved(corrected, unmoved); !told) {
                result_.recordError = told.text();
                recorded = false;
            }
        if (cancelled)
            return TrashStatus::NotAsked;
        return recorded ? TrashStatus::Ready : TrashStatus::NotRecorded;
    }

    const std::vector<TrashItem>& seen_;
    TrashBatchResult& result_;
    ShellUi& ui_;
    TrashRecord* record_;
    const int ready_;
    int done_ = 0;
    FolderCursor cursor_;
    BatchTargets targets_;
};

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

TrashBatchResult trashItems(const std::vector<TrashItem>& items, ShellUi& ui, TrashRecord* record) {
    TrashBatchResult result = trash_batch::started(items.size());
    std::vector<TrashItem> seen(items.size());
    FolderCursor cursor;
    const std::vector<std::string> trashPrefixes = trashFolderPrefixes();
    for (size_t i = 0; i < items.size(); ++i) {
        if (i % 64 == 0)
            ui.keepAlive();
        result.status[i] = isInsideAny(items[i].path, trashPrefixes) ? TrashStatus::InsideTrash
                                                                     : probeWith(cursor, items[i], seen[i]);
    }
    const int ready = trash_batch::askOnce(items, seen, result, ui);
    if (ready == 0)
        return result;
    BatchMover(seen, result, ui, record, ready).run();
    trash_batch::shareFirstListings(result);
    return result;
}

} // namespace platform
