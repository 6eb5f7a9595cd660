#pragma once
// Mounted volumes in the shape of the Windows drive calls: a fixed drive is a local block-device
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

struct Volume {
    std::string root; // mount point with a trailing "/"
    std::string device;
    std::string fsType;
};

// In mount-path order; a folder of a file system mounted again below a volume's root (a bind
// mount) is not listed again, another root of the same device (a btrfs subvolume) is.
std::vector<Volume> fixedVolumesFrom(const std::vector<MountEntry>& mounts, const SystemRoots& roots);
std::vector<Volume> fixedVolumes(const SystemRoots& roots = {});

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
