#pragma once
// ".lnk" files on Linux: read without the shell's link object, and followed into the Wine prefix
// they lie in. For the Linux backend and its tests.
#include <optional>
#include <string>
#include <string_view>

#include "platform/Volumes.h"

namespace platform {

// What an MS-SHLLINK file says about its target.
struct LnkTarget {
    std::string windowsPath; // "C:\dir\file" or "\\server\share\file"
    DriveType driveType = DriveType::Unknown;
    bool network = false;
};
// Any bytes: nothing when they are not a shell link with a target path.
std::optional<LnkTarget> parseLnk(std::string_view bytes);

// The Linux path of a Windows path seen from a shortcut inside a Wine prefix; empty when the link is
// in no prefix or the prefix maps no folder to the drive letter.
std::string wineTargetPath(const std::string& linkPath, const std::string& windowsPath);

} // namespace platform
