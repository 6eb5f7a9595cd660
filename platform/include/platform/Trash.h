#pragma once
// The freedesktop Trash in the shape of the shell's file operations: a batch of paths moved to the
// Trash after one confirmation, with progress for long batches, and emptying every trash folder of
// the user. A file that cannot be moved to a trash stays where it is: nothing is ever deleted in
// its place.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Result.h"

namespace platform {

// The name the user knows the bin by, in what the programs say.
#ifdef _WIN32
inline constexpr std::string_view kTrashName = "Recycle Bin";
#else
inline constexpr std::string_view kTrashName = "Trash";
#endif
// The same name in the user's language, where a translation is loaded (the window; the command
// line loads none and stays English).
std::string translatedTrashName();

// What the shell shows the user during an operation; the program supplies it (a dialog owned by
// the main window, or the terminal).
class ShellUi {
public:
    virtual ~ShellUi() = default;
    virtual bool confirm(const std::string& question) = 0;
    // The one question of a batch that moves `files` entries to the bin; a run that does more
    // after the moves may say so in the same question.
    virtual bool confirmMove(int files, const std::string& question) { return confirm(question); }
    // Called as a long operation goes; returns false when the user cancels the rest.
    virtual bool progress(int done, int total) { return true; }
    // Called often during work that shows no progress (checking a batch before its question), so
    // a window can stay alive.
    virtual void keepAlive() {}
    // Says why the work waits (another run holds what it needs); the work goes on by itself.
    virtual void notice(const std::string& text) {}
};

// An entry to move to the Trash: its path as it was listed and, when the listing recorded them, the
// device and inode it had then (inode 0: not recorded). An entry that is no longer that one stays.
// A folder moves whole only when asked for (a cache), and never while a program holds anything in it.
struct TrashItem {
    std::string path;
    uint64_t device = 0;
    uint64_t inode = 0;
    bool wholeFolder = false;
};

// What became of one entry of a batch.
enum class TrashStatus : uint8_t {
    Ready,       // probed: may be moved
    Moved,       // in the Trash now
    InUse,       // another process holds it open, or that cannot be checked
    OtherUser,   // another user's entry: never moved
    NotMovable,  // a socket, FIFO, device, or a folder not listed as one: files and links are moved
    Vanished,    // nothing at that path any more: already gone, which is no failure
    Changed,     // another entry stands at that path now
    LinkOnPath,  // a folder on its path is a link now
    NoTrash,     // no trash folder of its volume can be used
    Permission,  // the folder does not let us move it
    Failed,      // the move itself failed (disk full, ...)
    NotAsked,    // the confirmation was declined or the batch was cancelled
    InsideTrash, // in a trash folder already: moving it would orphan its info file
    NotRecorded, // the batch's record could not be written: the batch stopped before it
    NameTooLong, // its path or name is longer than the system allows
};

// Words for the reason an entry stayed, for the command line and the log.
std::string trashStatusText(TrashStatus status);

// What tells a file from another that later gets its inode number: its type, size, modification
// time to the nanosecond, and its birth time or inode generation where the file system keeps them.
struct FileIdentity {
    uint32_t type = 0; // the S_IFMT bits of its mode
    int64_t size = 0;
    int64_t modifiedSeconds = 0;
    uint32_t modifiedNanoseconds = 0;
    int64_t bornSeconds = 0; // 0 with 0 nanoseconds: not kept
    uint32_t bornNanoseconds = 0;
    uint64_t generation = 0; // 0: not kept, or the birth time is known
    bool operator==(const FileIdentity&) const = default;
};

// What a move recorded: enough to put the entry back where it was.
struct TrashedEntry {
    std::string originalPath;
    std::string trashFolder; // the trash folder (its files/ holds the entry)
    std::string trashName;   // the entry's name in files/, and of its info file in info/
    int64_t size = 0;
    uint64_t device = 0;
    uint64_t inode = 0;
    uint32_t folderMode = 0700; // the mode of the folder it was in, for recreating that folder
    FileIdentity identity;
};

struct TrashBatchResult {
    static constexpr size_t kFirst = size_t(-1);
    bool declined = false;
    int moved = 0;                   // entries moved, each once however often it was listed
    std::vector<TrashStatus> status; // one per item, in order
    // For an item listed again (the same entry under another path, or twice): the index of its
    // first listing, whose status it shares; kFirst otherwise.
    std::vector<size_t> duplicateOf;
    std::vector<std::string> trashedAs; // the new path of each moved item
    std::string recordError;            // why the record stopped the batch; empty when it did not
};

// The caller's record of a batch, written before anything moves so that every entry in the trash
// can be found again, whenever the batch is cut short. Told of each chunk of entries before they
// move and of what became of them after; a false answer stops the batch before its next move, and
// the entries not moved yet stay where they are (TrashStatus::NotRecorded).
class TrashRecord {
public:
    virtual ~TrashRecord() = default;
    // The entries about to move, as they will be in the trash. Where the system names an entry only
    // once it is there (the Recycle Bin), its trashName is empty here.
    virtual Result willMove(const std::vector<TrashedEntry>& entries) = 0;
    // After the chunk: the entries that moved whose record differs from the one told before (the
    // name the system gave, or the file changed in between), and the ones told that did not move.
    virtual Result moved(const std::vector<TrashedEntry>& corrected,
                         const std::vector<TrashedEntry>& unmoved) = 0;
};

// The trash folder for a file: the home trash for files on its volume, else the volume's own trash
// ($topdir/.Trash/$uid when valid, else $topdir/.Trash-$uid), created when missing. Empty when
// none can be used.
std::string trashFolderFor(const std::string& path);

// Moves one entry (a link as a link) into the trash; false, with the entry untouched, when it
// cannot. `trashedAs` receives the entry's new path.
[[nodiscard]] bool moveToTrash(const std::string& path, std::string* trashedAs = nullptr);

// SHFileOperation(FO_DELETE, FOF_ALLOWUNDO): every item probed, one confirmation for the ones that
// may go, then each moved from its folder opened without following links, only while it is still
// the entry that was listed. With a record, each chunk is recorded before it moves.
TrashBatchResult trashItems(const std::vector<TrashItem>& items, ShellUi& ui, TrashRecord* record = nullptr);
// The same for paths without a recorded identity; returns how many were moved.
int trashFiles(const std::vector<std::string>& paths, ShellUi& ui);

// Every trash folder of the user that exists and may be used: the home trash, then for each mounted
// volume (fixed, removable, loop, tmpfs; not kernel or network file systems) "$topdir/.Trash/$uid"
// (when ".Trash" is a real folder with the sticky bit) and "$topdir/.Trash-$uid", each owned by the
// user and each listed once however often its volume is mounted.
std::vector<std::string> existingTrashFolders();

struct EmptyTrashResult {
    bool declined = false;
    int64_t removed = 0; // entries removed, at every depth
    int64_t stayed = 0;  // items left in the trash folders' files/ (a mount point inside, no permission)
    std::vector<std::string> emptied;                      // the trash folders left empty
    std::vector<std::pair<std::string, std::string>> left; // each item that stayed, and why
    bool wasEmpty = false; // nothing was there to delete: no question was asked
};

// Deletes the content of one trash folder (files/, info/, expunged/, the directorysizes cache),
// never following links and never entering another file system mounted inside; keeps the folder
// with files/ and info/.
EmptyTrashResult emptyTrashFolder(const std::string& trashFolder);

// The items at the top of one trash folder (a trashed folder counts once); 0 when it does not
// exist, -1 when it cannot be read.
int64_t trashItemCount(const std::string& trashFolder);
// The items of all the given trash folders; -1 when any of them cannot be read.
int64_t trashItemCount(const std::vector<std::string>& trashFolders);

// The question before emptying: how many items go for good, when that is known.
std::string emptyingQuestion(int64_t items);

// SHEmptyRecycleBin: one confirmation naming how many items go, then the given trash folders
// (existingTrashFolders()) emptied. Nothing is asked or done when they hold nothing.
EmptyTrashResult emptyTrash(ShellUi& ui, const std::vector<std::string>& trashFolders);

// The open probe of a file about to be trashed: it still exists, is a regular file or a link of
// the user's, can be opened without following a link, and no other process holds it open (a write
// lease where the file system grants one; a file that cannot be checked counts as in use). A whole
// folder is in use while a running program holds anything in it open.
TrashStatus probeForTrash(const TrashItem& item);
bool canTrashExclusively(const std::string& path);

// Putting an entry back from the trash.
enum class RestoreStatus : uint8_t {
    Restored,
    Gone,        // the trash no longer holds it: emptied, or restored by someone else
    NotMoved,    // the recorded file stands at its original place: its move never happened (or it is back)
    Replaced,    // another entry holds that trash name now (its identity differs from the record)
    NotATrash,   // the record names a folder that is not one of the user's trash folders
    VolumeAway,  // the record names a volume's trash, and that volume is not mounted now
    InfoDiffers, // the entry's info file no longer names the recorded original path
    BadPath,     // the recorded original path is not absolute, or has "." or ".." in it
    Taken,       // something stands at the original path again: nothing is overwritten
    LinkOnPath,  // a folder on the original path is a link
    Permission,
    Failed,
};
std::string restoreStatusText(RestoreStatus status);

// Whether `folder` is one of the user's trash folders: the home trash, or on a mounted volume
// "$topdir/.Trash/$uid" or "$topdir/.Trash-$uid".
bool isUserTrashFolder(const std::string& folder);

// Puts entries back from the Trash; the mount table it judges trash folders by is read once, when
// it is made, for all the entries of one restore.
class TrashRestorer {
public:
    TrashRestorer();
    // Moves the entry back to its original path (folders missing on the way are made, with the
    // recorded mode for the last one and 0700 above it), by handles and never through a link, never
    // over an existing entry, and only while the trash entry is the one recorded (same device, inode
    // and identity) and its info file still names the recorded path; then its info file goes.
    RestoreStatus restore(const TrashedEntry& entry) const;

private:
    std::vector<std::string> mountPoints_;
};

// Decodes a Path value written by encodeTrashPath.
std::string decodeTrashPath(const std::string& encoded);

// Percent-encoding of a trash Path value: every byte but unreserved characters and "/".
std::string encodeTrashPath(const std::string& path);

} // namespace platform
