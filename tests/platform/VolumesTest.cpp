/*
 * Checks how a mount table is turned into drive types, volumes and trash folders, independent of
 * the disks in the machine. The tests write mountinfo lines as text and lay out a small sysfs in a
 * TempTree. parseMountInfo turns the text into mounts, and classifyMount or fixedVolumesFrom then
 * looks up their devices in that tree. An ordinary disk has to be added with addBlockDevice before
 * its mount is classified, or it counts as unknown.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "Mounts.h"
#include "TempTree.h"
#include "platform/Files.h"

namespace {

// A sysfs tree with one block device: /sys/dev/block/MAJ:MIN -> devices/.../DISK[/PART].
void addBlockDevice(TempTree& sys, const std::string& majMin, const std::string& diskPath,
                    const std::string& part, bool removable) {
    std::string disk = sys.folder("devices/" + diskPath);
    // The removable flag sits on the disk, not on the partition, so the code under test has to
    // climb from sda1 to sda to read it. A second partition of a disk writes the flag again.
    std::ofstream(disk + "/removable") << (removable ? "1\n" : "0\n");
    std::string target = disk;
    if (!part.empty()) {
        target = sys.folder("devices/" + diskPath + "/" + part);
        std::ofstream(target + "/partition") << "1\n";
    }
    sys.folder("dev/block");
    sys.symlink("dev/block/" + majMin, target);
    // dev/block finds a device by number, class/block by name. A btrfs mount needs the name, since
    // its number, such as 0:23, belongs to no block device.
    sys.folder("class/block");
    // A whole disk has no partition name, so the end of its path is used: pci0/ata3/block/sr0
    // gives sr0.
    sys.symlink("class/block/" + (part.empty() ? diskPath.substr(diskPath.rfind('/') + 1) : part), target);
}

// A mount point with a space must be passed in already escaped, as \040. root is the folder of the
// file system that the mount shows, with / for all of it.
std::string line(int id, const std::string& majMin, const std::string& mountPoint, const std::string& fs,
                 const std::string& source, const std::string& root = "/") {
    return std::to_string(id) + " 1 " + majMin + " " + root + " " + mountPoint + " rw,relatime shared:1 - " +
           fs + " " + source + " rw\n";
}

} // namespace

TEST(Volumes, ParsesMountInfoWithEscapes) {
    // \040 is an octal escape for a space and \134 for a backslash. The second line lacks the
    // needed columns and is dropped without harm to the first.
    auto mounts =
        platform::parseMountInfo("36 35 98:0 /mnt1 /mnt/with\\040space\\134x rw,noatime master:1 - ext3 "
                                 "/dev/root rw,errors=continue\nbroken line\n");
    ASSERT_EQ(mounts.size(), 1u);
    EXPECT_EQ(mounts[0].device, "98:0");
    EXPECT_EQ(mounts[0].root, "/mnt1");
    EXPECT_EQ(mounts[0].mountPoint, "/mnt/with space\\x");
    EXPECT_EQ(mounts[0].fsType, "ext3");
    EXPECT_EQ(mounts[0].source, "/dev/root");
}

TEST(Volumes, ClassifiesMountsLikeDriveTypes) {
    TempTree sys;
    addBlockDevice(sys, "8:1", "pci0/host0/block/sda", "sda1", false);
    addBlockDevice(sys, "8:2", "pci0/host0/block/sda", "sda2", false);
    addBlockDevice(sys, "8:17", "pci0/host1/block/sdb", "sdb1", true);
    addBlockDevice(sys, "8:33", "pci0/usb1/1-1/host2/block/sdc", "sdc1", false);
    addBlockDevice(sys, "11:0", "pci0/ata3/block/sr0", "", true);
    addBlockDevice(sys, "7:0", "virtual/block/loop0", "", false);
    addBlockDevice(sys, "259:2", "pci0/nvme/block/nvme0n1", "nvme0n1p2", false);
    platform::SystemRoots roots{sys.root(), "/nonexistent"};
    // sdb is removable by its flag; sdc has the flag at 0 but lies below usb1, which is enough.
    // Both bcachefs rows mix a fixed and a removable disk, and the expected type is that of the
    // device listed first.
    struct Case {
        std::string mountLine;
        platform::DriveType type;
    } cases[] = {
        {line(1, "8:1", "/", "ext4", "/dev/sda1"), platform::DriveType::Fixed},
        {line(2, "8:17", "/media/stick", "vfat", "/dev/sdb1"), platform::DriveType::Removable},
        {line(3, "8:33", "/media/usbdisk", "ext4", "/dev/sdc1"), platform::DriveType::Removable},
        {line(4, "11:0", "/media/cd", "iso9660", "/dev/sr0"), platform::DriveType::CdRom},
        {line(5, "0:45", "/mnt/nfs", "nfs4", "srv:/export"), platform::DriveType::Remote},
        {line(6, "0:46", "/mnt/smb", "cifs", "//host/share"), platform::DriveType::Remote},
        {line(7, "0:50", "/mnt/ssh", "fuse.sshfs", "me@host:/"), platform::DriveType::Remote},
        {line(8, "0:5", "/proc", "proc", "proc"), platform::DriveType::NoRootDir},
        {line(9, "0:30", "/run", "tmpfs", "tmpfs"), platform::DriveType::RamDisk},
        {line(10, "7:0", "/snap/core", "ext4", "/dev/loop0"), platform::DriveType::Unknown},
        {line(11, "0:60", "/", "overlay", "overlay"), platform::DriveType::Unknown},
        {line(12, "9:9", "/mnt/gone", "ext4", "/dev/nothing"), platform::DriveType::Unknown},
        // ZFS datasets, btrfs subvolumes and bcachefs multi-device roots as their machines list them
        {line(13, "0:25", "/", "zfs", "rpool/ROOT/debian"), platform::DriveType::Fixed},
        {line(14, "0:46", "/home", "zfs", "rpool/home"), platform::DriveType::Fixed},
        {line(15, "0:23", "/", "btrfs", "/dev/nvme0n1p2", "/@"), platform::DriveType::Fixed},
        {line(16, "0:23", "/home", "btrfs", "/dev/nvme0n1p2", "/@home"), platform::DriveType::Fixed},
        {line(17, "0:24", "/data", "bcachefs", "/dev/sda2:/dev/sdb1"), platform::DriveType::Fixed},
        {line(18, "0:26", "/media/usb", "bcachefs", "/dev/sdc1:/dev/sda2"), platform::DriveType::Removable},
    };
    for (const Case& c : cases) {
        auto mounts = platform::parseMountInfo(c.mountLine);
        ASSERT_EQ(mounts.size(), 1u) << c.mountLine;
        EXPECT_EQ(platform::classifyMount(mounts[0], roots), c.type) << c.mountLine;
    }
}

TEST(Volumes, FixedVolumesAreEachFileSystemRootOnceInMountPathOrder) {
    TempTree sys;
    addBlockDevice(sys, "8:1", "pci0/host0/block/sda", "sda1", false);
    addBlockDevice(sys, "8:2", "pci0/host0/block/sda", "sda2", false);
    addBlockDevice(sys, "8:17", "pci0/host1/block/sdb", "sdb1", true);
    platform::SystemRoots roots{sys.root(), "/nonexistent"};
    // Two of these five mounts remain. /home shows a folder of 8:1, whose root is already mounted
    // at /, the stick is removable, and proc has no disk. /data disk is listed first here, so the
    // sorting by path is tested too.
    std::string text =
        line(1, "8:2", "/data\\040disk", "ext4", "/dev/sda2") + line(2, "8:1", "/", "ext4", "/dev/sda1") +
        line(3, "8:1", "/home", "ext4", "/dev/sda1", "/home") +
        line(4, "8:17", "/media/stick", "vfat", "/dev/sdb1") + line(5, "0:5", "/proc", "proc", "proc");
    auto volumes = platform::fixedVolumesFrom(platform::parseMountInfo(text), roots);
    ASSERT_EQ(volumes.size(), 2u);
    EXPECT_EQ(volumes[0].root, "/");
    EXPECT_EQ(volumes[1].root, "/data disk/");

    // btrfs: one device, a root and a home subvolume, and a bind mount of a folder of the root one
    addBlockDevice(sys, "259:2", "pci0/nvme/block/nvme0n1", "nvme0n1p2", false);
    // /@/var/www lies inside /@, so /srv/www is a repeat and drops out. /@home merely begins with
    // the same characters, so roots must be compared by whole path parts.
    std::string subvolumes = line(1, "0:23", "/", "btrfs", "/dev/nvme0n1p2", "/@") +
                             line(2, "0:23", "/home", "btrfs", "/dev/nvme0n1p2", "/@home") +
                             line(3, "0:23", "/srv/www", "btrfs", "/dev/nvme0n1p2", "/@/var/www") +
                             line(4, "0:25", "/tank", "zfs", "tank") +
                             line(5, "0:26", "/tank/vm", "zfs", "tank/vm");
    std::vector<std::string> roots2;
    for (const platform::Volume& v : platform::fixedVolumesFrom(platform::parseMountInfo(subvolumes), roots))
        roots2.push_back(v.root);
    EXPECT_EQ(roots2, (std::vector<std::string>{"/", "/home/", "/tank/", "/tank/vm/"}));

    std::string many;
    // Counting from 100 keeps the paths equally long, so text order is number order and d100 comes
    // first.
    for (int i = 0; i < 30; ++i) {
        std::string majMin = "259:" + std::to_string(i);
        addBlockDevice(sys, majMin, "pci0/nvme/block/nvme" + std::to_string(i) + "n1", "", false);
        many += line(100 + i, majMin, "/mnt/d" + std::to_string(100 + i), "xfs", "/dev/x");
    }
    auto all = platform::fixedVolumesFrom(platform::parseMountInfo(many), roots);
    ASSERT_EQ(all.size(), 30u); // no drive-letter limit
    EXPECT_EQ(all.front().root, "/mnt/d100/");
}

TEST(Volumes, TrashFoldersStartWithTheHomeTrash) {
    // For each volume, in the order given, the folder with the user id comes before the shared
    // .Trash.
    std::vector<platform::Volume> volumes{{"/", "8:1", "ext4"}, {"/data/", "8:2", "ext4"}};
    auto folders = platform::userTrashFolders(volumes);
    const std::string uid = std::to_string(getuid());
    EXPECT_EQ(folders,
              (std::vector<std::string>{std::string(getenv("HOME")) + "/.local/share/Trash", "/.Trash-" + uid,
                                        "/.Trash", "/data/.Trash-" + uid, "/data/.Trash"}));
}

TEST(Volumes, VirtualMountsAreTheKernelFileSystems) {
    auto mounts = platform::VirtualMounts::fromMountInfo(
        line(1, "0:5", "/proc", "proc", "proc") + line(2, "0:6", "/sys/fs/cgroup", "cgroup2", "cgroup2") +
        line(3, "0:30", "/run", "tmpfs", "tmpfs") + line(4, "8:1", "/", "ext4", "/dev/sda1"));
    EXPECT_TRUE(mounts.contains("/proc"));
    EXPECT_TRUE(mounts.contains("/sys/fs/cgroup"));
    EXPECT_FALSE(mounts.contains("/run"));
    EXPECT_FALSE(mounts.contains("/"));
    // Only the mount point itself matches, not a path below it.
    EXPECT_FALSE(mounts.contains("/proc/1"));
}
