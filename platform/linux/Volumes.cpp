#include "Mounts.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include "XdgFolders.h"
#include "platform/Files.h"
#include "platform/Paths.h"

namespace platform {
namespace {

// Runs of spaces give no empty fields, and the views point into `line`, so they last only as long
// as its text.
std::vector<std::string_view> splitFields(std::string_view line) {
    std::vector<std::string_view> fields;
    size_t pos = 0;
    while (pos < line.size()) {
        size_t end = line.find(' ', pos);
        if (end == std::string_view::npos)
            end = line.size();
        if (end > pos)
            fields.push_back(line.substr(pos, end - pos));
        pos = end + 1;
    }
    return fields;
}

// mountinfo writes space, tab, newline and backslash as three octal digits after a backslash.
std::string unescapeMountPath(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 3 < text.size() &&
            std::all_of(text.begin() + i + 1, text.begin() + i + 4,
                        [](char c) { return c >= '0' && c <= '7'; })) {
            // "\040" gives 0 * 64 + 4 * 8 + 0 = 32, a space. A backslash without three octal
            // digits after it is copied as it stands.
            out +=
                static_cast<char>((text[i + 1] - '0') * 64 + (text[i + 2] - '0') * 8 + (text[i + 3] - '0'));
            i += 3;
        } else {
            out += text[i];
        }
    }
    return out;
}

// A missing or unreadable file gives an empty string, so classifyMount's test for "1" simply
// fails.
std::string readFirstLine(const std::string& path) {
    std::ifstream in(path);
    std::string line;
    std::getline(in, line);
    return line;
}

bool isOneOf(std::string_view value, std::initializer_list<std::string_view> list) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

// Accepts "//server/share" and "host:/export": in the second the colon is at 4 and a slash follows
// at 5. A source that begins with a single slash is a local path even if it holds ":/".
bool isNetworkSource(std::string_view source) {
    if (source.starts_with("//"))
        return true;
    size_t colon = source.find(':');
    return colon != std::string_view::npos && colon > 0 && colon + 1 < source.size() &&
           source[colon + 1] == '/' && !source.starts_with("/");
}

// The first device of a source: bcachefs names all of a multi-device file system's members,
// joined by ':'.
std::string firstSourceDevice(const std::string& source) {
    return source.substr(0, source.find(':'));
}

// The sysfs folder of a block device by its major:minor; btrfs and bcachefs report an anonymous
// 0:N device, so their source device's name is looked up instead.
std::string deviceFolderFor(const MountEntry& mount, const SystemRoots& roots) {
    std::string link = roots.sys + "/dev/block/" + mount.device;
    if (mount.device.starts_with("0:")) {
        const std::string device = firstSourceDevice(mount.source);
        if (!device.starts_with("/dev/"))
            return {};
        struct stat st;
        // stat follows links, so a name under /dev/mapper yields the numbers of the device node
        // itself.
        if (stat(device.c_str(), &st) == 0 && S_ISBLK(st.st_mode))
            link = roots.sys + "/dev/block/" + std::to_string(major(st.st_rdev)) + ":" +
                   std::to_string(minor(st.st_rdev));
        else // a name under /dev/mapper needs the node; a plain name is enough in sysfs
            link = roots.sys + "/class/block/" + device.substr(device.rfind('/') + 1);
    }
    char resolved[PATH_MAX];
    // realpath turns the sysfs link into the full device path: diskFolderFor needs the real parent
    // folder, and classifyMount searches the path for the bus. A device without an entry in sysfs
    // gives an empty result.
    if (!realpath(link.c_str(), resolved))
        return {};
    return resolved;
}

// The whole-disk folder in sysfs of a block device, or empty.
std::string diskFolderFor(const MountEntry& mount, const SystemRoots& roots) {
    std::string folder = deviceFolderFor(mount, roots);
    // A partition's folder holds a file named "partition" and lies inside its disk's folder:
    // .../block/sda/sda1 becomes .../block/sda. A whole disk has no such file and stays.
    if (!folder.empty() && access((folder + "/partition").c_str(), F_OK) == 0)
        folder = folder.substr(0, folder.rfind('/'));
    return folder;
}

// A ZFS dataset is named pool/path; its pool's disks are local (a pool is never a network share).
bool isZfsDataset(const MountEntry& mount) {
    return mount.fsType == "zfs" && !mount.source.empty() && mount.source.front() != '/';
}

// The same folder of a file system mounted again (a bind mount) is not another volume; a btrfs
// subvolume is another root of the same device and is.
bool isInside(const std::string& root, const std::string& outer) {
    // With outer "/@", root "/@home" is not inside, since the character at index 2 is 'h' and not
    // '/'; "/@/srv" is.
    return outer == "/" || root == outer || (root.starts_with(outer) && root[outer.size()] == '/');
}

} // namespace

std::vector<MountEntry> parseMountInfo(std::string_view text) {
    std::vector<MountEntry> mounts;
    size_t pos = 0;
    while (pos < text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string_view::npos)
            end = text.size();
        std::vector<std::string_view> f = splitFields(text.substr(pos, end - pos));
        pos = end + 1;
        // A varying number of optional fields comes before the "-", so type and source are counted
        // from the dash. In "29 1 8:2 / / rw - ext4 /dev/sda2 rw" the dash is at index 6, f[2] is
        // the device and dash[2] the source.
        auto dash = std::find(f.begin(), f.end(), std::string_view("-"));
        // These tests guard the indexing below: f[2] to f[4], dash[1] and dash[2] must exist. A
        // line that fails them is skipped and the rest still count.
        if (f.size() < 7 || dash == f.end() || dash - f.begin() < 6 || f.end() - dash < 3)
            continue;
        MountEntry m;
        m.device = std::string(f[2]);
        m.root = unescapeMountPath(f[3]);
        m.mountPoint = unescapeMountPath(f[4]);
        m.fsType = std::string(dash[1]);
        m.source = unescapeMountPath(dash[2]);
        mounts.push_back(std::move(m));
    }
    return mounts;
}

bool isVirtualFileSystem(std::string_view fsType) {
    return isOneOf(fsType,
                   {"proc",        "sysfs",           "devtmpfs",   "devpts",      "cgroup",   "cgroup2",
                    "debugfs",     "tracefs",         "securityfs", "pstore",      "bpf",      "configfs",
                    "fusectl",     "mqueue",          "hugetlbfs",  "binfmt_misc", "efivarfs", "nsfs",
                    "autofs",      "rpc_pipefs",      "selinuxfs",  "nfsd",        "usbfs",    "devfs",
                    "fuse.portal", "fuse.gvfsd-fuse", "rootfs"});
}

// The first match wins, so the order matters: fuse.sshfs has to be found Remote before the general
// "fuse." test makes it Unknown, and sysfs is asked only when type and source have not settled the
// matter.
DriveType classifyMount(const MountEntry& mount, const SystemRoots& roots) {
    const std::string& fs = mount.fsType;
    if (isVirtualFileSystem(fs))
        return DriveType::NoRootDir;
    if (isOneOf(fs, {"tmpfs", "ramfs"}))
        return DriveType::RamDisk;
    if (isOneOf(fs,
                {"nfs", "nfs4", "cifs", "smb3", "smbfs", "ncpfs", "9p", "afs", "ceph", "glusterfs", "lustre",
                 "gpfs", "beegfs", "davfs", "fuse.sshfs", "fuse.rclone", "fuse.davfs2", "fuse.glusterfs"}) ||
        isNetworkSource(mount.source))
        return DriveType::Remote;
    if (isOneOf(fs, {"iso9660", "udf"}))
        return DriveType::CdRom;
    // Decided here because such a source is no /dev path: the disk lookup below would come back
    // empty and answer Unknown.
    if (isZfsDataset(mount))
        return DriveType::Fixed;
    if (isOneOf(fs, {"overlay", "squashfs", "erofs"}) || (fs.starts_with("fuse.") && fs != "fuseblk"))
        return DriveType::Unknown;
    std::string disk = diskFolderFor(mount, roots);
    if (disk.empty())
        return DriveType::Unknown;
    std::string name = disk.substr(disk.rfind('/') + 1);
    if (name.starts_with("loop") || name.starts_with("ram") || name.starts_with("zram"))
        return DriveType::Unknown;
    if (name.starts_with("sr"))
        return DriveType::CdRom;
    // An external disk may report removable as 0, so the device path is searched too: a USB disk
    // lies under a folder such as /usb1, a memory card under /mmc_host/.
    if (readFirstLine(disk + "/removable") == "1" || disk.find("/usb") != std::string::npos ||
        disk.find("/mmc_host/") != std::string::npos)
        return DriveType::Removable;
    return DriveType::Fixed;
}

std::vector<Volume> fixedVolumesFrom(const std::vector<MountEntry>& mounts, const SystemRoots& roots) {
    // Pointers into `mounts`, which stays unchanged while they are used.
    std::vector<const MountEntry*> fixed;
    for (const MountEntry& m : mounts)
        if (classifyMount(m, roots) == DriveType::Fixed)
            fixed.push_back(&m);
    // Sorted by mount point, "/" comes before "/mnt/data", so the main mount is taken first and
    // its bind mount is the one dropped. Equal mount points keep their table order.
    std::stable_sort(fixed.begin(), fixed.end(),
                     [](const MountEntry* a, const MountEntry* b) { return a->mountPoint < b->mountPoint; });
    std::vector<Volume> volumes;
    std::vector<const MountEntry*> taken;
    for (const MountEntry* m : fixed) {
        const bool seen = std::any_of(taken.begin(), taken.end(), [m](const MountEntry* t) {
            // With 8:2 taken at root "/", a later mount of 8:2 with root "/srv/data" is a repeat;
            // the same root on 8:3 is not.
            return t->device == m->device && isInside(m->root, t->root);
        });
        if (seen)
            continue;
        taken.push_back(m);
        // The result ends in '/', which userTrashFolders relies on when it appends a name.
        std::string root = m->mountPoint;
        if (root.empty() || root.back() != '/')
            root += '/';
        volumes.push_back({root, m->device, m->fsType});
    }
    return volumes;
}

std::vector<Volume> fixedVolumes(const SystemRoots& roots) {
    std::string text;
    // Without the mount table no mount is known: nothing is taken for a volume or its trash.
    (void)readWholeFile(roots.procMountInfo, text);
    return fixedVolumesFrom(parseMountInfo(text), roots);
}

std::vector<Volume> fixedVolumes() {
    return fixedVolumes(SystemRoots{});
}

bool diskFreeSpace(const std::string& root, DiskSpace& space) {
    struct statvfs vfs;
    if (root.empty() || statvfs(root.c_str(), &vfs) != 0)
        return false;
    // Both factors are widened first so that the product is worked out in 64 bits. f_frsize is the
    // unit: 1000 blocks of 4096 give 4096000 bytes.
    space.totalBytes = static_cast<int64_t>(vfs.f_blocks) * static_cast<int64_t>(vfs.f_frsize);
    // f_bavail leaves out the blocks reserved for root, so this is what an ordinary user can still
    // fill.
    space.freeBytes = static_cast<int64_t>(vfs.f_bavail) * static_cast<int64_t>(vfs.f_frsize);
    return true;
}

std::string homeTrashFolder() {
    return xdgDataHome() + "/Trash";
}

// For uid 1000 and the volume "/data/" this adds "/data/.Trash-1000" and "/data/.Trash". The names
// are built without looking whether the folders exist.
std::vector<std::string> userTrashFolders(const std::vector<Volume>& volumes) {
    std::vector<std::string> folders{homeTrashFolder()};
    const std::string uid = std::to_string(getuid());
    for (const Volume& v : volumes) {
        folders.push_back(v.root + ".Trash-" + uid);
        folders.push_back(v.root + ".Trash");
    }
    return folders;
}

} // namespace platform
