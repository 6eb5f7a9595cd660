#pragma once
// One trash folder held open for a batch: the folder, its files/ and info/ by descriptor, so that
// nothing swapped in for them later is written into.
#include <string>
#include <sys/types.h>
#include <unordered_map>
#include <utility>
#include <vector>

#include "UniqueFd.h"
#include "platform/Trash.h"

namespace platform {

// The name an entry takes in the trash: `name` itself, or for attempt > 1 "name.N"; shortened,
// keeping the extension and whole UTF-8 characters, so that the info file's name fits NAME_MAX.
std::string trashEntryName(const std::string& name, int attempt);

// The identity of the entry `name` of the open folder `dirFd`, links not followed.
bool identityAt(int dirFd, const std::string& name, FileIdentity& identity, uint64_t& device,
                uint64_t& inode);

// What a failed call's errno means for an entry being moved to the Trash.
TrashStatus trashStatusOf(int error);

// The mount points of the mount table, unescaped, each once.
std::vector<std::string> mountPoints();

// An existing trash folder opened for emptying or restoring: owned by the user; the home trash may be
// a link to such a folder, no other trash folder may. -1 otherwise.
int openExistingTrashFolder(const std::string& trash);

class TrashFolder {
public:
    TrashFolder() = default;
    TrashFolder(TrashFolder&&) = default;
    TrashFolder& operator=(TrashFolder&&) = default;
    TrashFolder(const TrashFolder&) = delete;
    TrashFolder& operator=(const TrashFolder&) = delete;

    // The trash for entries on `device`: the home trash when it lives there, else the volume's own
    // trash below the top folder of the volume that holds `folderOnDevice`. Made when missing, and
    // checked before anything is made inside it.
    static TrashFolder forDevice(dev_t device, const std::string& folderOnDevice);
    // The home trash: a link to a folder of the user's is followed, as file managers do.
    static TrashFolder home();
    // Only the device the home trash keeps its files on; -1 when there is none yet.
    static dev_t homeDevice();

    bool usable() const { return files_.valid() && info_.valid(); }
    const std::string& path() const { return path_; }

    // The first half of a move: a free trash name claimed for `name` of the open folder `parentFd`,
    // its info file written (and closed), and `moved` filled in as the entry will be in the trash.
    // Ready, or why the entry cannot go (nothing is left behind then). When the entry is no longer
    // `expected` (inode 0: no check), it is Changed.
    TrashStatus claim(int parentFd, const std::string& name, const std::string& originalPath,
                      const TrashItem& expected, TrashedEntry& moved);
    // The second half: the claimed entry moved in. When what arrived is not `expected`, it is put back
    // (Changed); when it changed since the claim, `moved` takes its identity now and `corrected` is set.
    TrashStatus commit(int parentFd, const std::string& name, const TrashItem& expected, TrashedEntry& moved,
                       bool& corrected);
    // Gives up a claim that was not committed: its info file goes.
    void release(const TrashedEntry& claimed);
    // Makes the info files of the batch durable: one fsync of info/.
    bool syncInfo() const;

private:
    bool openInside(int trashFd, const std::string& shownPath);
    int claimInfoFile(const std::string& base, std::string& name);

    UniqueFd files_;
    UniqueFd info_;
    std::string path_;
    std::string topdir_; // empty for the home trash, which records absolute paths
    // The next number to try per name within this batch, so that many equal names stay linear.
    std::unordered_map<std::string, int> nextAttempt_;
};

} // namespace platform
