#pragma once
// The freedesktop base folders and user folders: Linux only, for the Linux backend and its tests.
#include <string>

namespace platform {

std::string xdgDataHome();
std::string xdgCacheHome();
std::string xdgConfigHome();
std::string xdgStateHome();
std::string userDirectory(const std::string& xdgName); // "DESKTOP", "DOCUMENTS", ... from user-dirs.dirs

} // namespace platform
