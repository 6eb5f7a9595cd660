#pragma once
// The freedesktop Trash in the shape of the shell's file operations: a batch of paths moved to the
// Trash after one confirmation, with progress for long batches, and emptying every trash folder of
// the user. A file that cannot be moved to a trash stays where it is: nothing is ever deleted in
// its place.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace platform {

// What the shell shows the user during an operation; the program supplies it (a dialog owned by
// the main window, or the terminal).
class ShellUi {
public:
    virtual ~ShellUi() = default;
    virtual bool confirm(const std::string& question) = 0;
    // Called as a long operation goes; returns false when the user cancels the rest.
    virtual bool progress(int done, int total) { return true; }
};

// The trash folder for a file: the home trash for files on its volume, else the volume's own trash
// ($topdir/.Trash/$uid when valid, else $topdir/.Trash-$uid), created when missing. Empty when
// none can be used.
std::string trashFolderFor(const std::string& path);

// Moves one entry (a link as a link) into the trash; false, with the entry untouched, when it
// cannot. `trashedAs` receives the entry's new path.
bool moveToTrash(const std::string& path, std::string* trashedAs = nullptr);

// SHFileOperation(FO_DELETE, FOF_ALLOWUNDO): one confirmation for the whole batch, then each path to
// the Trash. Returns how many were moved; a declined confirmation moves nothing.
int trashFiles(const std::vector<std::string>& paths, ShellUi& ui);

// Every trash folder of the user that exists and may be used: the home trash, then for each fixed
// volume "$topdir/.Trash/$uid" (when ".Trash" is a real folder with the sticky bit) and
// "$topdir/.Trash-$uid", each owned by the user.
std::vector<std::string> existingTrashFolders();

// Deletes the content of one trash folder (files/, info/, expunged/, the directorysizes cache),
// never following links; keeps the folder with empty files/ and info/. Returns the entries removed.
int64_t emptyTrashFolder(const std::string& trashFolder);

// SHEmptyRecycleBin: one confirmation, then the given trash folders (existingTrashFolders()) emptied.
// False when declined.
bool emptyTrash(ShellUi& ui, const std::vector<std::string>& trashFolders);

// The open probe of a file about to be trashed: it still exists, is not a folder, can be opened
// without following a link (a link itself passes, it is trashed as a link), and no other process
// holds it open (a write lease, where the file system grants one).
bool canTrashExclusively(const std::string& path);

// Percent-encoding of a trash Path value: every byte but unreserved characters and "/".
std::string encodeTrashPath(const std::string& path);

} // namespace platform
