#pragma once
// Volumes in the shape of the Windows drive calls: on Linux a fixed drive is a local block-device
// file system that is neither removable, optical, network nor a pseudo or virtual file system.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class DriveType {
    Unknown = 0,
    NoRootDir = 1,
    Removable = 2,
    Fixed = 3,
    Remote = 4,
    CdRom = 5,
    RamDisk = 6
};

struct Volume {
    std::string root; // mount point or drive root, with a trailing separator
    std::string device;
    std::string fsType;
};

// The fixed volumes, each once: mount points on Linux, drive roots on Windows.
std::vector<Volume> fixedVolumes();

struct DiskSpace {
    int64_t totalBytes = -1;
    int64_t freeBytes = -1; // available to the user
};
bool diskFreeSpace(const std::string& root, DiskSpace& space);

// The user's trash folders: the home trash first, then for each fixed volume (other than the one
// holding the home trash) its ".Trash-$uid" and ".Trash" folders, whether they exist yet or not.
std::vector<std::string> userTrashFolders(const std::vector<Volume>& volumes);
std::string homeTrashFolder();

} // namespace platform
