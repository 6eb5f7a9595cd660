#pragma once
// The system folders the program asks for by name.
#include <string>
#include <vector>

namespace platform {

std::string tempPath();         // $TMPDIR, else /tmp; with a trailing "/", as the system call gives it
std::string themesFolder();     // the desktop themes folder
std::string executableFolder(); // folder of the running program, trailing "/" included
std::string homeFolder();
std::string xdgDataHome();
std::string xdgCacheHome();
std::string xdgConfigHome();
std::string userDirectory(const std::string& xdgName); // "DESKTOP", "DOCUMENTS", ... from user-dirs.dirs
std::string xdgStateHome();
// Folders a cleaner never removes even when empty: HOME, the temporary folder, the XDG base folders
// and the user folders (configured or at their usual names). Without a trailing "/".
std::vector<std::string> protectedUserFolders();

// The canonical form of a path (links and "." / ".." resolved); the input when it cannot be resolved.
std::string longPathName(const std::string& path);
// %NAME% replaced by the environment variable's value; unknown names stay as written.
std::string expandEnvironmentStrings(const std::string& text);

} // namespace platform
