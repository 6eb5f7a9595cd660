#include "platform/Files.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <fstream>
#include <linux/magic.h>
#include <linux/openat2.h>
#include <sstream>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/syscall.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include "Leases.h"
#include "Mounts.h"
#include "platform/Paths.h"

namespace platform {
namespace {

// The record getdents64 writes, declared for the raw system call. Records vary in length: d_reclen
// is the distance to the next one.
struct LinuxDirent64 {
    uint64_t d_ino;
    int64_t d_off;
    unsigned short d_reclen;
    unsigned char d_type;
    char d_name[];
};

EntryKind kindFromMode(uint32_t mode) {
    if (S_ISREG(mode))
        return EntryKind::File;
    if (S_ISDIR(mode))
        return EntryKind::Directory;
    if (S_ISLNK(mode))
        return EntryKind::SymLink;
    return EntryKind::Special;
}

EntryKind kindFromDirentType(unsigned char type) {
    switch (type) {
    case DT_REG:
        return EntryKind::File;
    case DT_DIR:
        return EntryKind::Directory;
    case DT_LNK:
        return EntryKind::SymLink;
    // Some file systems give no type in a listing; Unknown makes readAll query that one entry.
    case DT_UNKNOWN:
        return EntryKind::Unknown;
    default:
        return EntryKind::Special;
    }
}

bool fillFromStatx(int dirFd, const char* path, FileInfo& info) {
    struct statx sx;
    if (statx(dirFd, path, AT_SYMLINK_NOFOLLOW | AT_NO_AUTOMOUNT, STATX_BASIC_STATS | STATX_BTIME, &sx) != 0)
        return false;
    info.mode = sx.stx_mode;
    info.kind = kindFromMode(sx.stx_mode);
    info.size = static_cast<int64_t>(sx.stx_size);
    info.lastWrite = sx.stx_mtime.tv_sec;
    info.lastAccess = sx.stx_atime.tv_sec;
    info.creation = (sx.stx_mask & STATX_BTIME) ? sx.stx_btime.tv_sec : sx.stx_ctime.tv_sec;
    info.ownerUid = sx.stx_uid;
    info.device = makedev(sx.stx_dev_major, sx.stx_dev_minor);
    info.inode = sx.stx_ino;
    info.allocated = static_cast<int64_t>(sx.stx_blocks) * 512;
    info.links = sx.stx_nlink;
    const char* slash = std::strrchr(path, '/');
    info.attributes = attributesFor(slash ? slash + 1 : path, info.kind, info.mode);
    return true;
}

} // namespace

uint32_t attributesFor(std::string_view name, EntryKind kind, uint32_t mode) {
    uint32_t attributes = 0;
    // Only the owner's write bit counts: mode 0464 is read-only here although the group may write.
    if (!(mode & S_IWUSR))
        attributes |= faReadOnly;
    if (!name.empty() && name.front() == '.')
        attributes |= faHidden;
    switch (kind) {
    case EntryKind::Directory:
        attributes |= faDirectory;
        break;
    case EntryKind::SymLink:
        attributes |= faSymLink;
        break;
    case EntryKind::Special:
        attributes |= faSysFile;
        break;
    default:
        break;
    }
    return attributes;
}

bool isOwnedByCurrentUser(const FileInfo& info) {
    static const uid_t me = getuid();
    return info.ownerUid == me;
}

bool queryFileInfo(const std::string& path, FileInfo& info) {
    return !path.empty() && fillFromStatx(AT_FDCWD, path.c_str(), info);
}

// A write may take only part of the text, so the loop resumes where it stopped: of 10 bytes with 4
// taken, the next call offers 6. On failure some of the text may already be written.
bool writeAll(int fd, std::string_view text) {
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += size_t(n);
    }
    return true;
}

bool readWholeFile(const std::string& path, std::string& content) {
    // O_NONBLOCK keeps the open from waiting on a pipe without a writer. The type is checked
    // afterwards on the descriptor, so it concerns the very file that is read.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return false;
    struct stat st;
    bool ok = fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    content.clear();
    char buffer[65536];
    while (ok) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            // Zero is the end of the file and the only success; after an error, content holds what
            // was read before it.
            ok = n == 0;
            break;
        }
        content.append(buffer, size_t(n));
    }
    ::close(fd);
    return ok;
}

bool fileExists(const std::string& path) {
    struct stat st;
    return !path.empty() && lstat(path.c_str(), &st) == 0;
}

// Not the opposite of fileExists: when a folder above may not be searched, both return false,
// since the name may still be there.
bool isKnownAbsent(const std::string& path) {
    struct stat st;
    return lstat(path.c_str(), &st) != 0 && (errno == ENOENT || errno == ENOTDIR);
}

std::string makeTemporaryFolder(const std::string& prefix) {
    // mkdtemp replaces the six X's in this string's own storage, so pattern holds the real name
    // afterwards. An empty result means failure.
    std::string pattern = tempPath() + prefix + "XXXXXX";
    return mkdtemp(pattern.data()) ? pattern : std::string();
}

bool removeDirectory(const std::string& path) {
    return !path.empty() && rmdir(path.c_str()) == 0;
}

std::string realFolderPath(const std::string& path) {
    char resolved[PATH_MAX];
    return realpath(path.c_str(), resolved) ? std::string(resolved) : path;
}

bool removeFile(const std::string& path) {
    // A file already gone counts as removed. A link is removed itself, not its target.
    return !path.empty() && (unlink(path.c_str()) == 0 || errno == ENOENT);
}

namespace {
// One component at a time, each opened without following a link: for kernels without openat2.
int openFolderStepwise(const std::string& path) {
    int fd = ::open("/", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    size_t start = 1;
    while (fd >= 0 && start < path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string::npos)
            end = path.size();
        const std::string part = path.substr(start, end - start);
        start = end + 1;
        if (part.empty() || part == ".")
            continue;
        // O_NOFOLLOW guards only the last component of a path, hence one call per component.
        // "/a//b" opens "/", "a" and "b", skipping the empty part.
        const int next = ::openat(fd, part.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        // close may change errno, which readOpened later uses to tell why the open failed.
        const int saved = errno;
        ::close(fd);
        errno = saved;
        fd = next;
    }
    return fd;
}
} // namespace

// Takes absolute paths only and refuses a link anywhere in them. The caller owns the returned
// descriptor.
int openFolderNoLinks(const std::string& path) {
    if (path.empty() || path.front() != '/') {
        errno = EINVAL;
        return -1;
    }
    open_how how{};
    how.flags = O_RDONLY | O_DIRECTORY | O_CLOEXEC;
    how.resolve = RESOLVE_NO_SYMLINKS | RESOLVE_NO_MAGICLINKS;
    const long fd = syscall(SYS_openat2, AT_FDCWD, path.c_str(), &how, sizeof how);
    // Only ENOSYS means the kernel lacks openat2. Any other error is the answer for this path and
    // is not tried again stepwise.
    if (fd >= 0 || errno != ENOSYS)
        return int(fd);
    return openFolderStepwise(path);
}

// The check and the removal both go by name below one open parent, so a path changed meanwhile
// cannot lead them to different parents. "/a/b" splits into "/a" and "b"; a path ending in a slash
// has no name and is refused. rmdir semantics leave a folder with content in place.
bool removeOwnEmptyFolder(const std::string& path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos || slash + 1 >= path.size())
        return false;
    const int parent = openFolderNoLinks(slash == 0 ? "/" : path.substr(0, slash));
    if (parent < 0)
        return false;
    const std::string name = path.substr(slash + 1);
    struct stat st;
    const bool ours = fstatat(parent, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(st.st_mode) &&
                      st.st_uid == getuid();
    const bool removed = ours && unlinkat(parent, name.c_str(), AT_REMOVEDIR) == 0;
    ::close(parent);
    return removed;
}

bool makePrivateFolders(const std::string& path) {
    // The search starts past the leading slash: for "/a/b/c" the loop makes "/a" and "/a/b", and
    // the call after it makes the whole path.
    for (size_t slash = path.find('/', 1); slash != std::string::npos; slash = path.find('/', slash + 1))
        (void)mkdir(path.substr(0, slash).c_str(), 0700); // most exist already; the check below decides
    (void)mkdir(path.c_str(), 0700);
    return directoryExists(path);
}

bool directoryExists(const std::string& path) {
    struct stat st;
    return !path.empty() && lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

DirectoryReader::~DirectoryReader() {
    close();
}

namespace {
// Each thread lists its folders into one buffer of its own, big enough for most folders in one call,
// and a reader keeps a copy of about the listing's size: most folders list in a few hundred bytes,
// and a walk on two threads holds a few hundred read folders at once. The odd big folder's listing
// goes when its folder closes, and a thread keeps no huge buffer after the folder that needed it.
constexpr size_t kScratchSize = size_t{32} * 1024;
// Scratch grows fourfold, from 32 KiB to 128 KiB, which is still kept, then to 512 KiB, which the
// thread's next listing replaces with a fresh 32 KiB.
constexpr size_t kScratchKept = size_t{128} * 1024;
constexpr size_t kLeastFree = 1024; // room for a few entries at least: getdents refuses less than one
constexpr size_t kListingKept = size_t{8} * 1024;
constexpr size_t kListingSlack = 512; // a kept listing this much too big is used again as it is
constexpr size_t kEntriesKept = 64;

struct ListingScratch {
    std::unique_ptr<char[]> data;
    size_t capacity = 0;
};

ListingScratch& threadScratch() {
    thread_local ListingScratch scratch;
    if (!scratch.data || scratch.capacity > kScratchKept) {
        scratch.data.reset(new char[kScratchSize]);
        scratch.capacity = kScratchSize;
    }
    return scratch;
}
} // namespace

// Returns the reader to its unopened state and may be called repeatedly. A small buffer stays for
// the next folder.
void DirectoryReader::close() {
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
    unreadable_ = false;
    unread_ = false;
    if (capacity_ > kListingKept) {
        buffer_.reset();
        capacity_ = 0;
    }
    // clear() alone keeps a vector's capacity; the swap gives the memory back.
    if (entries_.capacity() > kEntriesKept)
        std::vector<Entry>().swap(entries_);
    entries_.clear();
}

bool DirectoryReader::open(const DirectoryReader* parent, const std::string& nameOrPath) {
    close();
    const int flags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;
    fd_ = ::openat(parent && parent->fd_ >= 0 ? parent->fd_ : AT_FDCWD, nameOrPath.c_str(), flags);
    return readOpened();
}

// After the open call: the entries read. A failure other than the folder being gone, a link or on
// another mount marks it as a folder that could not be read.
bool DirectoryReader::readOpened() {
    if (fd_ < 0) {
        // Reads the errno of the open itself, so callers must let nothing else run between the
        // open and readOpened.
        unreadable_ = errno != ENOENT && errno != ENOTDIR && errno != ELOOP && errno != EXDEV;
        return false;
    }
    unread_ = true; // open, not listed yet: listed now, unless it leads nowhere and may wait
    if (mayLeaveUnread_ && leadsNowhere())
        return true;
    return readNow();
}

namespace {
// File systems whose folders' link counts are 2 plus the folders inside, always.
bool countsFoldersInLinks(int fd, dev_t device) {
    thread_local std::vector<std::pair<dev_t, bool>> known;
    // One answer per device and thread, so fstatfs runs once for each; a failed call is remembered
    // as false.
    for (const auto& [seen, counts] : known)
        if (seen == device)
            return counts;
    struct statfs fs;
    const bool counts = fstatfs(fd, &fs) == 0 && (fs.f_type == EXT4_SUPER_MAGIC ||
                                                  fs.f_type == XFS_SUPER_MAGIC || fs.f_type == TMPFS_MAGIC);
    known.emplace_back(device, counts);
    return counts;
}
} // namespace

// A folder with no folder inside: the link counts of its own "." and its name in the parent.
bool DirectoryReader::leadsNowhere() const {
    struct stat st;
    // Each folder inside adds a link through its "..": three subfolders make 5. The cheap count
    // comes first, so the file system is asked about only when it is 2.
    return fstat(fd_, &st) == 0 && S_ISDIR(st.st_mode) && st.st_nlink == 2 &&
           countsFoldersInLinks(fd_, st.st_dev);
}

bool DirectoryReader::openEntryLeafUnread(const DirectoryReader& parent, const Entry& entry, bool sameMount) {
    // Set for this one open only, so that the other ways of opening list at once. Until readNow
    // runs, a folder left unread has no entries.
    mayLeaveUnread_ = true;
    const bool opened = openEntry(parent, entry, sameMount);
    mayLeaveUnread_ = false;
    return opened;
}

bool DirectoryReader::readNow() {
    if (!unread_)
        return fd_ >= 0;
    unread_ = false;
    if (readAll())
        return true;
    // Set after readAll, whose close() has just cleared the flag.
    unreadable_ = true;
    return false;
}

// An entry's name ends with a NUL in the parent's buffer, so it goes to the kernel as it is. On one
// mount, the kernel refuses to cross into another while it opens the folder, so staying on a
// volume costs no call of its own; without openat2 the mounts are compared after the open.
bool DirectoryReader::openEntry(const DirectoryReader& parent, const Entry& entry, bool sameMount) {
    // The parent must be another reader: this close would drop the descriptor and the listing that
    // entry.name points into.
    close();
    if (parent.fd_ < 0)
        return false;
    if (!sameMount) {
        fd_ = ::openat(parent.fd_, entry.name.data(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        return readOpened();
    }
    open_how how{};
    how.flags = O_RDONLY | O_DIRECTORY | O_CLOEXEC;
    how.resolve = RESOLVE_NO_XDEV | RESOLVE_NO_SYMLINKS;
    const long fd = syscall(SYS_openat2, parent.fd_, entry.name.data(), &how, sizeof how);
    if (fd < 0 && errno == ENOSYS) {
        if (!openEntry(parent, entry, false))
            return false;
        if (volumeId() == parent.volumeId())
            return true;
        // close() also clears unreadable_, so a folder on another mount is not counted as
        // unreadable, just as with EXDEV.
        close();
        return false;
    }
    fd_ = int(fd);
    return readOpened();
}

bool DirectoryReader::openWithoutLinks(const std::string& path) {
    close();
    fd_ = openFolderNoLinks(path);
    return readOpened();
}

bool DirectoryReader::readAll() {
    ListingScratch& scratch = threadScratch();
    size_t used = 0;
    for (;;) {
        // At 32768 bytes the buffer grows once more than 31744 are used. What was read is copied
        // before the old block is released.
        if (scratch.capacity - used < kLeastFree) {
            std::unique_ptr<char[]> larger(new char[scratch.capacity * 4]);
            std::memcpy(larger.get(), scratch.data.get(), used);
            scratch.data = std::move(larger);
            scratch.capacity *= 4;
        }
        long n = syscall(SYS_getdents64, fd_, scratch.data.get() + used, scratch.capacity - used);
        if (n < 0) {
            close(); // a listing cut short is no listing: the folder counts as one that cannot be read
            return false;
        }
        // One call may return only part of a folder; zero alone marks the end.
        if (n == 0)
            break;
        used += static_cast<size_t>(n);
    }
    // A kept buffer is reused when it fits with at most 512 bytes to spare: a 600-byte listing
    // accepts 600 to 1112.
    if (used > capacity_ || capacity_ > used + kListingSlack) {
        buffer_.reset(new char[used]);
        capacity_ = used;
    }
    if (used > 0)
        std::memcpy(buffer_.get(), scratch.data.get(), used);
    for (size_t offset = 0; offset < used;) {
        auto* d = reinterpret_cast<LinuxDirent64*>(buffer_.get() + offset);
        // Advanced before the skip of "." and "..", or the loop would never leave them.
        offset += d->d_reclen;
        if (d->d_name[0] == '.' && (d->d_name[1] == '\0' || (d->d_name[1] == '.' && d->d_name[2] == '\0')))
            continue;
        std::string_view name(d->d_name);
        EntryKind kind = kindFromDirentType(d->d_type);
        // If the query fails too, the entry is still listed, with kind Unknown.
        if (kind == EntryKind::Unknown) {
            FileInfo info;
            if (query(name, info))
                kind = info.kind;
        }
        entries_.push_back({name, kind});
    }
    return true;
}

namespace {
// Names from getdents are NUL-terminated in the reader's buffer.
const char* terminated(std::string_view name) {
    // Holds for names taken from entries; a view cut from the middle of a longer string would be
    // read past its end.
    return name.data();
}

// An entry of an open folder opened for reading: a regular file only, no link followed, no wait.
int openRegularEntry(int folderFd, std::string_view name) {
    const int fd =
        ::openat(folderFd, terminated(name), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    struct stat st;
    if (fd >= 0 && (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))) {
        ::close(fd);
        return -1;
    }
    return fd;
}

} // namespace

// Returns how many bytes were read. Fewer than size means a short file or an error, and 0 also
// covers an entry that cannot be opened.
size_t DirectoryReader::readStart(std::string_view name, char* buffer, size_t size) const {
    const int fd = openRegularEntry(fd_, name);
    if (fd < 0)
        return 0;
    size_t done = 0;
    while (done < size) {
        const ssize_t n = ::read(fd, buffer + done, size - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        done += size_t(n);
    }
    ::close(fd);
    return done;
}

bool DirectoryReader::isOpenElsewhere(std::string_view name) const {
    const int fd = openRegularEntry(fd_, name);
    if (fd < 0)
        return false;
    const bool open = linux_leases::openElsewhere(fd);
    ::close(fd);
    return open;
}

bool DirectoryReader::query(std::string_view name, FileInfo& info) const {
    return fd_ >= 0 && fillFromStatx(fd_, terminated(name), info);
}

int64_t DirectoryReader::querySize(std::string_view name) const {
    struct stat st;
    // Zero also stands for a failed query, so it does not prove a file empty.
    if (fd_ < 0 || fstatat(fd_, terminated(name), &st, AT_SYMLINK_NOFOLLOW) != 0)
        return 0;
    return static_cast<int64_t>(st.st_size);
}

// Identifies the mount, not the device, so two mounts of one file system differ. Zero means
// unknown.
uint64_t DirectoryReader::volumeId() const {
    struct statx sx;
    if (fd_ < 0 || statx(fd_, "", AT_EMPTY_PATH, STATX_MNT_ID, &sx) != 0 || !(sx.stx_mask & STATX_MNT_ID))
        return 0;
    return sx.stx_mnt_id;
}

VirtualMounts VirtualMounts::fromMountInfo(std::string_view mountInfoText) {
    VirtualMounts result;
    for (const MountEntry& mount : parseMountInfo(mountInfoText))
        if (isVirtualFileSystem(mount.fsType) && mount.mountPoint != "/")
            result.points_.push_back(mount.mountPoint);
    // contains() searches by halves and needs this order. Mounts stacked on one point would
    // otherwise appear twice.
    std::sort(result.points_.begin(), result.points_.end());
    result.points_.erase(std::unique(result.points_.begin(), result.points_.end()), result.points_.end());
    return result;
}

VirtualMounts VirtualMounts::current() {
    std::string text;
    // Without the mount table no kernel file system is known by its place: that happens only where
    // /proc itself is not mounted.
    (void)readWholeFile(SystemRoots{}.procMountInfo, text);
    return fromMountInfo(text);
}

bool VirtualMounts::contains(const std::string& folder) const {
    // Matches the mount point itself, not folders below it.
    return std::binary_search(points_.begin(), points_.end(), folder);
}

uint64_t diskBlocksReadByThisThread() {
    struct rusage usage {};
    // A running total for the calling thread: a caller measures work by the difference of two
    // readings on the same thread.
    return getrusage(RUSAGE_THREAD, &usage) == 0 ? uint64_t(usage.ru_inblock) : 0;
}

} // namespace platform

namespace platform {

// A negative folderFd means the current folder. Afterwards fd_ is a regular file or -1, which the
// other methods rely on.
FileBelow::FileBelow(int folderFd, const std::string& name)
    : fd_(openat(folderFd < 0 ? AT_FDCWD : folderFd, name.c_str(),
                 O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK)) {
    struct stat st;
    if (fd_ >= 0 && (fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode))) {
        ::close(fd_);
        fd_ = -1;
    }
}

FileBelow::~FileBelow() {
    if (fd_ >= 0)
        ::close(fd_);
}

int64_t FileBelow::size() const {
    struct stat st;
    return fd_ >= 0 && fstat(fd_, &st) == 0 ? int64_t(st.st_size) : -1;
}

bool FileBelow::readAt(int64_t offset, void* into, size_t size) const {
    // All or nothing: 4 bytes at offset 8 of a 10-byte file yield 2 and return false, though the
    // buffer may have changed. pread leaves the file position alone.
    return fd_ >= 0 && offset >= 0 && pread(fd_, into, size, off_t(offset)) == ssize_t(size);
}

void closeFolder(int folderFd) {
    if (folderFd >= 0)
        ::close(folderFd);
}

RemoveResult removeFileBelow(int folderFd, const std::string& name) {
    // Without AT_REMOVEDIR a folder is not removed and gives Failed.
    if (unlinkat(folderFd < 0 ? AT_FDCWD : folderFd, name.c_str(), 0) == 0)
        return RemoveResult::Removed;
    return errno == ENOENT ? RemoveResult::Absent : RemoveResult::Failed;
}

} // namespace platform
