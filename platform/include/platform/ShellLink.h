#pragma once
// Shortcuts in the shape of the shell link object: load a shortcut, resolve it, read its target.
// On Linux a shortcut is a ".desktop" launcher (Type=Link with a file URL, or Type=Application whose
// Exec program is an absolute path), a symbolic link, or a ".lnk" file inside a Wine prefix whose
// dosdevices folder maps the target's drive letter.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/Volumes.h"

namespace platform {

// A ".desktop" file's target: the local path of a Type=Link file URL, or the absolute program of a
// Type=Application Exec line. Nothing for anything else.
std::optional<std::string> parseDesktopEntryTarget(std::string_view text);

// Whether a name is a shortcut file by its name (".lnk", ".desktop", any case).
bool isShortcutName(std::string_view name);

// The drive type of the volume holding a path (or its nearest existing parent).
DriveType driveTypeOf(const std::string& path);

class ShellLink {
public:
    // Reads the shortcut; false when the file cannot be read as one (the previous target is dropped).
    [[nodiscard]] bool Load(const std::string& path);
    // Finding a moved target: nothing moves on Linux, so this returns at once.
    bool Resolve(int timeoutMs) { return true; }
    // The target's absolute path, or empty when the shortcut names none that can be checked here
    // (a relative path, a bare command, a network or unmapped Windows path).
    const std::string& GetPath() const { return target_; }
    // The drive type of the target as the shortcut describes it; Fixed when it says nothing.
    DriveType TargetDriveType() const { return driveType_; }

private:
    std::string target_;
    DriveType driveType_ = DriveType::Fixed;
};

} // namespace platform
