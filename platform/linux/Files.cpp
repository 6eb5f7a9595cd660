#include "platform/Files.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include "platform/Volumes.h"

namespace platform {
namespace {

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
    const char* slash = std::strrchr(path, '/');
    info.attributes = attributesFor(slash ? slash + 1 : path, info.kind, info.mode);
    return true;
}

} // namespace

uint32_t attributesFor(std::string_view name, EntryKind kind, uint32_t mode) {
    uint32_t attributes = 0;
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

bool queryFileInfo(const std::string& path, FileInfo& info) {
    return !path.empty() && fillFromStatx(AT_FDCWD, path.c_str(), info);
}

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

bool replaceFileAtomically(const std::string& path, std::string_view content) {
    std::string temp = path + ".XXXXXX";
    int fd = mkstemp(temp.data());
    if (fd < 0)
        return false;
    struct stat st;
    fchmod(fd, ::stat(path.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0600);
    bool ok = writeAll(fd, content) && fsync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
    if (!ok || std::rename(temp.c_str(), path.c_str()) != 0) {
        ::unlink(temp.c_str());
        return false;
    }
    return true;
}

bool readWholeFile(const std::string& path, std::string& content) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    std::stringstream text;
    text << in.rdbuf();
    content = text.str();
    return !in.bad();
}

bool fileExists(const std::string& path) {
    struct stat st;
    return !path.empty() && lstat(path.c_str(), &st) == 0;
}

bool removeDirectory(const std::string& path) {
    return !path.empty() && rmdir(path.c_str()) == 0;
}

bool directoryExists(const std::string& path) {
    struct stat st;
    return !path.empty() && lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

DirectoryReader::~DirectoryReader() {
    close();
}

void DirectoryReader::close() {
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
    entries_.clear();
}

bool DirectoryReader::open(const DirectoryReader* parent, const std::string& nameOrPath) {
    close();
    const int flags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;
    fd_ = ::openat(parent && parent->fd_ >= 0 ? parent->fd_ : AT_FDCWD, nameOrPath.c_str(), flags);
    if (fd_ < 0)
        return false;
    if (buffer_.empty())
        buffer_.resize(64 * 1024);
    size_t used = 0;
    for (;;) {
        if (buffer_.size() - used < 16 * 1024)
            buffer_.resize(buffer_.size() * 2);
        long n = syscall(SYS_getdents64, fd_, buffer_.data() + used, buffer_.size() - used);
        if (n <= 0)
            break; // end of folder, or a folder that vanished or cannot be read: what was read stands
        used += static_cast<size_t>(n);
    }
    for (size_t offset = 0; offset < used;) {
        auto* d = reinterpret_cast<LinuxDirent64*>(buffer_.data() + offset);
        offset += d->d_reclen;
        std::string_view name(d->d_name);
        if (name == "." || name == "..")
            continue;
        EntryKind kind = kindFromDirentType(d->d_type);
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
    return name.data();
}
} // namespace

bool DirectoryReader::query(std::string_view name, FileInfo& info) const {
    return fd_ >= 0 && fillFromStatx(fd_, terminated(name), info);
}

int64_t DirectoryReader::querySize(std::string_view name) const {
    struct stat st;
    if (fd_ < 0 || fstatat(fd_, terminated(name), &st, AT_SYMLINK_NOFOLLOW) != 0)
        return 0;
    return static_cast<int64_t>(st.st_size);
}

VirtualMounts VirtualMounts::fromMountInfo(std::string_view mountInfoText) {
    VirtualMounts result;
    for (const MountEntry& mount : parseMountInfo(mountInfoText))
        if (isVirtualFileSystem(mount.fsType) && mount.mountPoint != "/")
            result.points_.push_back(mount.mountPoint);
    std::sort(result.points_.begin(), result.points_.end());
    result.points_.erase(std::unique(result.points_.begin(), result.points_.end()), result.points_.end());
    return result;
}

VirtualMounts VirtualMounts::current() {
    std::string text;
    readWholeFile(SystemRoots{}.procMountInfo, text);
    return fromMountInfo(text);
}

bool VirtualMounts::contains(const std::string& folder) const {
    return std::binary_search(points_.begin(), points_.end(), folder);
}

} // namespace platform
