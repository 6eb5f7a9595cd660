#include "TrashFolder.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include "Mounts.h"
#include "UniqueFd.h"
#include "XdgFolders.h"
#include "platform/Files.h"
#include "platform/Paths.h"

namespace platform {
namespace {

constexpr size_t kInfoSuffixLength = 10; // ".trashinfo"

// A folder of ours, opened: made when missing, then opened without following a link (unless the
// caller allows one) and accepted only as a folder the user owns.
int openOwnFolderAt(int parentFd, const char* name, bool followLink) {
    // An existing name is no failure here: the open and the owner check below decide whether it
    // can be used.
    if (mkdirat(parentFd, name, 0700) != 0 && errno != EEXIST)
        return -1;
    const int fd = openat(parentFd, name, O_RDONLY | O_DIRECTORY | O_CLOEXEC | (followLink ? 0 : O_NOFOLLOW));
    struct stat st;
    if (fd >= 0 && (fstat(fd, &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != getuid())) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// The mount point (with a trailing "/") of the file system that holds `folder`.
std::string topdirOf(const std::string& folder, dev_t device) {
    char resolved[PATH_MAX];
    if (!realpath(folder.empty() ? "/" : folder.c_str(), resolved))
        return {};
    std::string text;
    // Without the mount table no mount point is known: no volume trash is made.
    (void)readWholeFile("/proc/self/mountinfo", text);
    std::string best;
    const std::string canonical = resolved;
    for (const MountEntry& m : parseMountInfo(text)) {
        const std::string& point = m.mountPoint;
        const bool covers = point == "/" || canonical == point || canonical.starts_with(point + "/");
        struct stat st;
        if (covers && point.size() >= best.size() && lstat(point.c_str(), &st) == 0 && st.st_dev == device)
            best = point;
    }
    if (best.empty())
        return {};
    return best.back() == '/' ? best : best + "/";
}

// Local time without a zone, the form the DeletionDate key takes.
std::string deletionDate() {
    time_t now = time(nullptr);
    struct tm tm {};
    localtime_r(&now, &tm);
    char buf[32];
    strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%S", &tm);
    return buf;
}

// An expected inode of 0 stands for no known identity and matches any entry.
bool sameEntry(uint64_t device, uint64_t inode, const TrashItem& expected) {
    return expected.inode == 0 || (device == expected.device && inode == expected.inode);
}

} // namespace

bool identityAt(int dirFd, const std::string& name, FileIdentity& identity, uint64_t& device,
                uint64_t& inode) {
    struct statx sx;
    if (statx(dirFd, name.c_str(), AT_SYMLINK_NOFOLLOW | AT_NO_AUTOMOUNT, STATX_BASIC_STATS | STATX_BTIME,
              &sx) != 0)
        return false;
    // Clears what an earlier use left, so a value the file system does not supply stays at its
    // default.
    identity = {};
    identity.type = sx.stx_mode & S_IFMT;
    identity.size = int64_t(sx.stx_size);
    identity.modifiedSeconds = sx.stx_mtime.tv_sec;
    identity.modifiedNanoseconds = sx.stx_mtime.tv_nsec;
    // Rebuilt with makedev so it can be compared with the st_dev values that the probe recorded.
    device = makedev(sx.stx_dev_major, sx.stx_dev_minor);
    inode = sx.stx_ino;
    // File systems without birth times leave this bit unset, and the fields would then mean
    // nothing.
    if (sx.stx_mask & STATX_BTIME) {
        identity.bornSeconds = sx.stx_btime.tv_sec;
        identity.bornNanoseconds = sx.stx_btime.tv_nsec;
        return true;
    }
    // Without a birth time, the inode generation tells a reused inode number apart where kept.
    if (S_ISREG(sx.stx_mode)) {
        const int fd = openat(dirFd, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
        int generation = 0;
        // A failed open or ioctl leaves the generation at its default; the identity still counts
        // as read.
        if (fd >= 0 && ioctl(fd, FS_IOC_GETVERSION, &generation) == 0)
            identity.generation = uint32_t(generation);
        if (fd >= 0)
            ::close(fd);
    }
    return true;
}

std::vector<std::string> mountPoints() {
    std::string text;
    // Without the mount table no mount point is known: no volume trash is made.
    (void)readWholeFile("/proc/self/mountinfo", text);
    std::vector<std::string> points;
    for (const MountEntry& m : parseMountInfo(text))
        if (std::find(points.begin(), points.end(), m.mountPoint) == points.end())
            points.push_back(m.mountPoint);
    return points;
}

TrashStatus trashStatusOf(int error) {
    switch (fsErrorOf(error)) {
    case FsError::Missing:
        return TrashStatus::Vanished;
    case FsError::LinkOnPath:
        return TrashStatus::LinkOnPath;
    case FsError::Permission:
        return TrashStatus::Permission;
    // The move is a rename, which cannot cross file systems, and nothing here copies instead; so
    // this counts as having no trash for the entry.
    case FsError::OtherVolume:
        return TrashStatus::NoTrash;
    default:
        return TrashStatus::Failed;
    }
}

// Creates nothing, unlike openOwnFolderAt. The home trash alone may be a link; in both cases the
// folder must belong to the user.
int openExistingTrashFolder(const std::string& trash) {
    const bool home = trash == homeTrashFolder();
    const int fd = open(trash.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC | (home ? 0 : O_NOFOLLOW));
    struct stat st;
    if (fd >= 0 && (fstat(fd, &st) != 0 || st.st_uid != getuid())) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// Attempt 1 keeps "a.txt" and attempt 2 gives "a.txt.2". A name that is too long loses bytes
// before its extension, so extension and number survive.
std::string trashEntryName(const std::string& name, int attempt) {
    const std::string suffix = attempt > 1 ? "." + std::to_string(attempt) : std::string();
    // Leaves room for the info file's suffix: 255 - 10 = 245 bytes.
    const size_t limit = NAME_MAX - kInfoSuffixLength;
    if (name.size() + suffix.size() <= limit)
        return name + suffix;
    size_t dot = name.rfind('.');
    // A leading dot marks a hidden file, not an extension, and a tail of more than 32 bytes with
    // its dot is treated as part of the name.
    if (dot == 0 || dot == std::string::npos || name.size() - dot > 32)
        dot = name.size(); // no extension worth keeping
    const std::string extension = name.substr(dot);
    // For a 250-byte name ending in ".txt" at attempt 2: 245 - 4 - 2 = 239 bytes of the stem
    // remain, and the result has 245.
    size_t cut = limit - extension.size() - suffix.size();
    while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80)
        --cut; // never split a UTF-8 character
    return name.substr(0, cut) + extension + suffix;
}

// Takes over trashFd and closes it whatever the outcome. Afterwards either both subfolders are
// open or neither is, and path_ is set only on success.
bool TrashFolder::openInside(int trashFd, const std::string& shownPath) {
    files_.reset(openOwnFolderAt(trashFd, "files", false));
    info_.reset(openOwnFolderAt(trashFd, "info", false));
    ::close(trashFd);
    if (!usable()) {
        files_.reset();
        info_.reset();
        return false;
    }
    path_ = shownPath;
    return true;
}

dev_t TrashFolder::homeDevice() {
    struct stat st;
    if (stat(homeTrashFolder().c_str(), &st) == 0 && S_ISDIR(st.st_mode))
        return st.st_dev;
    // Without a trash folder yet, the nearest existing ancestor tells where it would be made:
    // "/home/u/.local/share", then "/home/u/.local", then "/home/u".
    for (std::string folder = xdgDataHome(); !folder.empty(); folder = folder.substr(0, folder.rfind('/')))
        if (stat(folder.c_str(), &st) == 0)
            return st.st_dev;
    return stat("/", &st) == 0 ? st.st_dev : dev_t(-1);
}

TrashFolder TrashFolder::home() {
    TrashFolder folder;
    const std::string home = homeTrashFolder();
    (void)makePrivateFolders(xdgDataHome()); // openOwnFolderAt checks what is there
    const int trashFd = openOwnFolderAt(AT_FDCWD, home.c_str(), true);
    if (trashFd >= 0)
        folder.openInside(trashFd, home);
    return folder;
}

// The result may be unusable, so callers check usable() before moving. On other devices the shared
// .Trash is tried first, and .Trash-UID, made if missing, is the fallback.
TrashFolder TrashFolder::forDevice(dev_t device, const std::string& folderOnDevice) {
    if (device == homeDevice())
        return home();
    TrashFolder folder;
    const std::string topdir = topdirOf(folderOnDevice, device);
    const int topFd = topdir.empty() ? -1 : openFolderNoLinks(topdir);
    if (topFd < 0)
        return folder;
    const std::string uid = std::to_string(getuid());
    struct stat st;
    // $topdir/.Trash is used only as a real folder with the sticky bit; our folder inside it is checked
    // before anything is made in it.
    if (fstatat(topFd, ".Trash", &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(st.st_mode) &&
        (st.st_mode & S_ISVTX)) {
        const int sharedFd = openat(topFd, ".Trash", O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        const int userFd = sharedFd >= 0 ? openOwnFolderAt(sharedFd, uid.c_str(), false) : -1;
        if (sharedFd >= 0)
            ::close(sharedFd);
        // When the subfolders cannot be opened, control falls through to .Trash-UID, as it does
        // without a shared folder.
        if (userFd >= 0 && folder.openInside(userFd, topdir + ".Trash/" + uid)) {
            folder.topdir_ = topdir;
            ::close(topFd);
            return folder;
        }
    }
    const std::string own = ".Trash-" + uid;
    const int ownFd = openOwnFolderAt(topFd, own.c_str(), false);
    ::close(topFd);
    if (ownFd >= 0 && folder.openInside(ownFd, topdir + own))
        folder.topdir_ = topdir;
    return folder;
}

// Claims a name: info/NAME.trashinfo created with O_EXCL and no files/NAME present.
int TrashFolder::claimInfoFile(const std::string& base, std::string& name) {
    // The counter for a base name lives as long as this object, so a batch with many files called
    // "a.txt" does not try the taken numbers again from 1.
    int& next = nextAttempt_.try_emplace(base, 1).first->second;
    for (; next < 1000000; ++next) {
        name = trashEntryName(base, next);
        const std::string info = name + ".trashinfo";
        const int fd =
            openat(info_.get(), info.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (fd < 0) {
            // The name is taken in "info", so the next number is tried; another error would hit
            // the next number too and ends the search.
            if (errno == EEXIST)
                continue;
            return -1;
        }
        struct stat st;
        if (fstatat(files_.get(), name.c_str(), &st, AT_SYMLINK_NOFOLLOW) ==
            0) { // an orphan entry holds the name
            ::close(fd);
            (void)unlinkat(info_.get(), info.c_str(), 0); // our empty claim; a leftover only costs a name
            continue;
        }
        // The return skips the loop's own increment, so the used number is passed here.
        ++next;
        return fd;
    }
    errno = ENOSPC;
    return -1;
}

TrashStatus TrashFolder::claim(int parentFd, const std::string& name, const std::string& originalPath,
                               const TrashItem& expected, TrashedEntry& moved) {
    std::string trashName;
    const int fd = claimInfoFile(name, trashName);
    if (fd < 0)
        return TrashStatus::NoTrash;
    std::string recorded = originalPath;
    if (!topdir_.empty() && originalPath.starts_with(topdir_))
        recorded = originalPath.substr(topdir_.size());
    const std::string text =
        "[Trash Info]\nPath=" + encodeTrashPath(recorded) + "\nDeletionDate=" + deletionDate() + "\n";
    bool written = writeAll(fd, text);
    written = ::close(fd) == 0 && written; // ENOSPC and EDQUOT may show only here
    moved.originalPath = originalPath;
    moved.trashFolder = path_;
    moved.trashName = trashName;
    if (!written) {
        release(moved);
        return TrashStatus::Failed;
    }
    if (!identityAt(parentFd, name, moved.identity, moved.device, moved.inode)) {
        const int error = errno;
        release(moved);
        return trashStatusOf(error);
    }
    if (!sameEntry(moved.device, moved.inode, expected)) {
        release(moved);
        return TrashStatus::Changed;
    }
    moved.size = moved.identity.size;
    return TrashStatus::Ready;
}

void TrashFolder::release(const TrashedEntry& claimed) {
    // An info file without an entry is ignored by readers, and the emptying removes it.
    (void)unlinkat(info_.get(), (claimed.trashName + ".trashinfo").c_str(), 0);
}

TrashStatus TrashFolder::commit(int parentFd, const std::string& name, const TrashItem& expected,
                                TrashedEntry& moved, bool& corrected) {
    corrected = false;
    if (syscall(SYS_renameat2, parentFd, name.c_str(), files_.get(), moved.trashName.c_str(),
                RENAME_NOREPLACE) != 0) {
        const int error = errno;
        release(moved); // the entry stays where it was
        return trashStatusOf(error);
    }
    // One look at what arrived serves both the check and the record.
    FileIdentity identity;
    uint64_t device = 0, inode = 0;
    if (!identityAt(files_.get(), moved.trashName, identity, device, inode) ||
        !sameEntry(device, inode, expected)) {
        // Another entry was swapped in after the check: it goes back where it was.
        if (syscall(SYS_renameat2, files_.get(), moved.trashName.c_str(), parentFd, name.c_str(),
                    RENAME_NOREPLACE) == 0)
            release(moved); // put back: its info would name the wrong entry
        return TrashStatus::Changed;
    }
    if (identity != moved.identity || device != moved.device || inode != moved.inode) {
        corrected = true; // written to between the claim and the move
        moved.identity = identity;
        moved.size = identity.size;
        moved.device = device;
        moved.inode = inode;
    }
    return TrashStatus::Moved;
}

// Syncs the folder, which makes the new info names durable; it does not sync the contents of the
// info files. False as well when no folder is open.
bool TrashFolder::syncInfo() const {
    return info_.get() >= 0 && fsync(info_.get()) == 0;
}

} // namespace platform
