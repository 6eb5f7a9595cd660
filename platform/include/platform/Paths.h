#pragma once
// The system folders the program asks for by name.
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

std::string currentFolder();    // the process's working folder; empty when it cannot be known
uint32_t currentUserId();       // the user the program runs as
std::string tempPath();         // $TMPDIR, else /tmp; with a trailing "/", as the system call gives it
std::string themesFolder();     // the desktop themes folder
std::string executableFolder(); // folder of the running program, trailing "/" included
// Where the program's own libraries and plug-in live: beside the program in its build folder and
// in an unpacked portable folder, <prefix>/<libdir>/ashvale when it is installed.
std::string privateLibraryFolder(const std::string& programFolder);
// A program runs portable when its plug-in sits beside it (the build folder, an unpacked portable
// folder): it keeps its settings and log beside itself. An installed program keeps them in
// $XDG_CONFIG_HOME/ashvale/ and $XDG_STATE_HOME/ashvale/, and never writes beside itself.
struct ProgramDataFolders {
    std::string settings; // trailing "/" included
    std::string log;
};
ProgramDataFolders programDataFolders(const std::string& programFolder);
std::string homeFolder();
// The folder tree's top folders: the root and the home folder; on Windows each fixed drive and the
// user's profile folder.
std::vector<std::string> folderTreeRoots();
// Where programs keep what they must remember between runs but is not a setting (the undo
// journal): $XDG_STATE_HOME; on Windows the local application data folder. No trailing "/".
std::string userStateFolder();
// Folders a cleaner never removes even when empty: HOME, the temporary folder, the XDG base folders
// the user folders (configured or at their usual names) and the runtime folder. Without a trailing "/".
std::vector<std::string> protectedUserFolders();
// The user's folders of keys, secrets and browser profiles that exist: never junk, so excluded from
// scans by default. Without a trailing "/".
std::vector<std::string> privateDataFolders();
// The names of those key and secret folders, as the Options tab shows them.
std::string privateStoreNames();
// Whether the system keeps a cache of thumbnails per file that a search for stale ones can read.
bool keepsThumbnailCache();
// The folders of the freedesktop thumbnail cache that exist: each size's, and each program's
// folder of failed thumbnails. None on Windows, whose thumbnail cache is no folder of files.
std::vector<std::string> thumbnailFolders();

// Where programs keep their caches, a folder each, all of it data they can make again:
// $XDG_CACHE_HOME. Empty on Windows, whose application data folders mix caches with settings.
std::string applicationCacheFolder();

// The canonical form of a path (links and "." / ".." resolved); the input when it cannot be resolved.
std::string longPathName(const std::string& path);
// %NAME% replaced by the environment variable's value; unknown names stay as written.
std::string expandEnvironmentStrings(const std::string& text);

} // namespace platform
