#pragma once
// The Linux mount table and sysfs as the volume calls read them: Linux only, for the Linux backend
// and its tests.
#include <string>
#include <string_view>
#include <vector>

#include "platform/Volumes.h"

namespace platform {

struct MountEntry {
    std::string device;     // major:minor
    std::string root;       // root of the mount inside its file system
    std::string mountPoint; // unescaped
    std::string fsType;
    std::string source;
};

std::vector<MountEntry> parseMountInfo(std::string_view text);

// Where the sysfs block-device tree is read; tests point it at a fake tree.
struct SystemRoots {
    std::string sys = "/sys";
    std::string procMountInfo = "/proc/self/mountinfo";
};

bool isVirtualFileSystem(std::string_view fsType);
DriveType classifyMount(const MountEntry& mount, const SystemRoots& roots);

// In mount-path order; a folder of a file system mounted again below a volume's root (a bind
// mount) is not listed again, another root of the same device (a btrfs subvolume) is.
std::vector<Volume> fixedVolumesFrom(const std::vector<MountEntry>& mounts, const SystemRoots& roots);
std::vector<Volume> fixedVolumes(const SystemRoots& roots);

} // namespace platform
