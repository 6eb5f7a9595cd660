#include "platform/Trash.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/Volumes.h"

namespace platform {
namespace {

bool makeFolder(const std::string& path, mode_t mode) {
    return mkdir(path.c_str(), mode) == 0 || errno == EEXIST;
}

bool makeFolders(const std::string& path, mode_t mode) {
    for (size_t slash = path.find('/', 1); slash != std::string::npos; slash = path.find('/', slash + 1))
        makeFolder(path.substr(0, slash), 0700);
    return makeFolder(path, mode);
}

// A folder of ours: a real folder (not a link) owned by the user.
bool isOwnFolder(const std::string& path) {
    struct stat st;
    return lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == getuid();
}

// A trash folder ready for use: itself, files/ and info/ present and ours.
bool prepareTrash(const std::string& trash) {
    makeFolder(trash, 0700);
    makeFolder(trash + "/files", 0700);
    makeFolder(trash + "/info", 0700);
    return isOwnFolder(trash) && isOwnFolder(trash + "/files") && isOwnFolder(trash + "/info");
}

std::string uidText() {
    return std::to_string(getuid());
}

// $topdir/.Trash is usable only as a real folder with the sticky bit.
bool isSharedTrashRoot(const std::string& topdir) {
    struct stat st;
    return lstat((topdir + ".Trash").c_str(), &st) == 0 && S_ISDIR(st.st_mode) && (st.st_mode & S_ISVTX);
}

dev_t deviceOf(const std::string& path) {
    struct stat st;
    return lstat(path.c_str(), &st) == 0 ? st.st_dev : dev_t(-1);
}

// The device of the home trash's data folder, or of its nearest existing parent.
dev_t homeTrashDevice() {
    std::string folder = xdgDataHome();
    while (!folder.empty()) {
        struct stat st;
        if (stat(folder.c_str(), &st) == 0)
            return st.st_dev;
        folder = folder.substr(0, folder.rfind('/'));
    }
    return deviceOf("/");
}

// The mount point (with a trailing "/") of the file system that holds `path`.
std::string topdirOf(const std::string& path) {
    std::string folder = path.substr(0, path.rfind('/'));
    char resolved[PATH_MAX];
    if (!realpath(folder.empty() ? "/" : folder.c_str(), resolved))
        return {};
    const dev_t device = deviceOf(resolved);
    std::string text;
    readWholeFile("/proc/self/mountinfo", text);
    std::string best;
    const std::string canonical = resolved;
    for (const MountEntry& m : parseMountInfo(text)) {
        const std::string& point = m.mountPoint;
        const bool covers = point == "/" || canonical == point || canonical.starts_with(point + "/");
        if (covers && point.size() >= best.size() && deviceOf(point) == device)
            best = point;
    }
    if (best.empty())
        return {};
    return best.back() == '/' ? best : best + "/";
}

std::string deletionDate() {
    time_t now = time(nullptr);
    struct tm tm {};
    localtime_r(&now, &tm);
    char buf[32];
    strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%S", &tm);
    return buf;
}

// Claims a name: info/NAME.trashinfo created with O_EXCL and no files/NAME present.
int claimInfoFile(const std::string& trash, const std::string& base, std::string& name) {
    for (int attempt = 1; attempt < 100000; ++attempt) {
        name = attempt == 1 ? base : base + "." + std::to_string(attempt);
        const std::string info = trash + "/info/" + name + ".trashinfo";
        int fd = open(info.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (fd < 0) {
            if (errno == EEXIST)
                continue;
            return -1;
        }
        if (fileExists(trash + "/files/" + name)) { // an orphan entry holds the name
            close(fd);
            unlink(info.c_str());
            continue;
        }
        return fd;
    }
    return -1;
}

int renameNoReplace(const std::string& from, const std::string& to) {
    return int(syscall(SYS_renameat2, AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE));
}

// Removes everything inside an open folder, never following links; returns entries removed.
int64_t removeContent(int dirFd) {
    int64_t removed = 0;
    DIR* dir = fdopendir(dup(dirFd));
    if (!dir)
        return 0;
    std::vector<std::string> names;
    while (dirent* d = readdir(dir)) {
        std::string name = d->d_name;
        if (name != "." && name != "..")
            names.push_back(name);
    }
    closedir(dir);
    for (const std::string& name : names) {
        struct stat st;
        if (fstatat(dirFd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0)
            continue;
        if (S_ISDIR(st.st_mode)) {
            fchmodat(dirFd, name.c_str(), (st.st_mode & 07777) | S_IRWXU, 0); // read-only folders too
            int child = openat(dirFd, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
            if (child >= 0) {
                struct stat cst;
                // Never cross into another file system mounted inside the trash.
                if (fstat(child, &cst) == 0 && cst.st_dev == st.st_dev)
                    removed += removeContent(child);
                close(child);
            }
            if (unlinkat(dirFd, name.c_str(), AT_REMOVEDIR) == 0)
                ++removed;
        } else if (unlinkat(dirFd, name.c_str(), 0) == 0) {
            ++removed;
        }
    }
    return removed;
}

int64_t emptySubfolder(const std::string& folder) {
    int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return 0;
    int64_t removed = removeContent(fd);
    close(fd);
    return removed;
}

} // namespace

std::string encodeTrashPath(const std::string& path) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : path) {
        const bool keep = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                          c == '-' || c == '_' || c == '.' || c == '~' || c == '/';
        if (keep) {
            out += char(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

std::string trashFolderFor(const std::string& path) {
    const dev_t device = deviceOf(path);
    if (device == dev_t(-1))
        return {};
    if (device == homeTrashDevice()) {
        const std::string home = homeTrashFolder();
        makeFolders(xdgDataHome(), 0700);
        return prepareTrash(home) ? home : std::string();
    }
    const std::string topdir = topdirOf(path);
    if (topdir.empty())
        return {};
    if (isSharedTrashRoot(topdir)) {
        const std::string shared = topdir + ".Trash/" + uidText();
        if (prepareTrash(shared))
            return shared;
    }
    const std::string own = topdir + ".Trash-" + uidText();
    return prepareTrash(own) ? own : std::string();
}

namespace {

// Where the entries of one device go: the trash folder, and the volume's top folder that relative
// Path values start from (empty for the home trash, which records absolute paths).
struct TrashTarget {
    std::string trash;
    std::string topdir;
};

TrashTarget targetFor(const std::string& path) {
    TrashTarget target{trashFolderFor(path), {}};
    if (!target.trash.empty() && target.trash != homeTrashFolder())
        target.topdir = topdirOf(path);
    return target;
}

bool moveInto(const std::string& path, const TrashTarget& target, std::string* trashedAs) {
    if (target.trash.empty())
        return false;
    const std::string base = path.substr(path.rfind('/') + 1);
    if (base.empty())
        return false;
    std::string name;
    int fd = claimInfoFile(target.trash, base, name);
    if (fd < 0)
        return false;
    std::string recorded = path;
    if (!target.topdir.empty() && path.starts_with(target.topdir))
        recorded = path.substr(target.topdir.size());
    const std::string info = target.trash + "/info/" + name + ".trashinfo";
    const std::string text =
        "[Trash Info]\nPath=" + encodeTrashPath(recorded) + "\nDeletionDate=" + deletionDate() + "\n";
    const bool written = writeAll(fd, text);
    close(fd);
    const std::string moved = target.trash + "/files/" + name;
    if (!written || renameNoReplace(path, moved) != 0) {
        unlink(info.c_str()); // roll back: the entry stays where it was
        return false;
    }
    if (trashedAs)
        *trashedAs = moved;
    return true;
}

} // namespace

bool moveToTrash(const std::string& path, std::string* trashedAs) {
    if (path.empty() || path.front() != '/' || !fileExists(path))
        return false;
    return moveInto(path, targetFor(path), trashedAs);
}

int trashFiles(const std::vector<std::string>& paths, ShellUi& ui) {
    if (paths.empty())
        return 0;
    const std::string question =
        paths.size() == 1
            ? "Move \"" + paths.front().substr(paths.front().rfind('/') + 1) + "\" to the Trash?"
            : "Move " + std::to_string(paths.size()) + " files to the Trash?";
    if (!ui.confirm(question))
        return 0;
    std::vector<std::pair<dev_t, TrashTarget>> targets; // one lookup per device for the whole batch
    int moved = 0;
    for (size_t i = 0; i < paths.size(); ++i) {
        if (!ui.progress(int(i), int(paths.size())))
            break;
        const std::string& path = paths[i];
        const dev_t device = deviceOf(path);
        if (path.empty() || path.front() != '/' || device == dev_t(-1))
            continue;
        auto known = std::find_if(targets.begin(), targets.end(),
                                  [device](const auto& t) { return t.first == device; });
        if (known == targets.end())
            known = targets.insert(targets.end(), {device, targetFor(path)});
        moved += moveInto(path, known->second, nullptr) ? 1 : 0;
    }
    ui.progress(int(paths.size()), int(paths.size()));
    return moved;
}

std::vector<std::string> existingTrashFolders() {
    std::vector<std::string> folders;
    if (isOwnFolder(homeTrashFolder()))
        folders.push_back(homeTrashFolder());
    for (const Volume& v : fixedVolumes()) {
        const std::string shared = v.root + ".Trash/" + uidText();
        if (isSharedTrashRoot(v.root) && isOwnFolder(shared))
            folders.push_back(shared);
        const std::string own = v.root + ".Trash-" + uidText();
        if (isOwnFolder(own))
            folders.push_back(own);
    }
    return folders;
}

int64_t emptyTrashFolder(const std::string& trash) {
    if (!isOwnFolder(trash))
        return 0;
    int64_t removed = emptySubfolder(trash + "/files") + emptySubfolder(trash + "/info");
    removed += emptySubfolder(trash + "/expunged");
    rmdir((trash + "/expunged").c_str());
    // The size cache describes what is gone now; an absent cache is valid.
    unlink((trash + "/directorysizes").c_str());
    return removed;
}

bool emptyTrash(ShellUi& ui, const std::vector<std::string>& trashFolders) {
    if (!ui.confirm("Permanently delete all items in the Trash?"))
        return false;
    for (const std::string& trash : trashFolders)
        emptyTrashFolder(trash);
    return true;
}

bool canTrashExclusively(const std::string& path) {
    struct stat st;
    if (lstat(path.c_str(), &st) != 0 || S_ISDIR(st.st_mode))
        return false;
    if (S_ISLNK(st.st_mode))
        return true; // a link is trashed as a link; its target is never opened
    if (!S_ISREG(st.st_mode))
        return true; // FIFOs, sockets and devices are not opened: opening may block or act
    int fd = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return false;
    bool free = true;
    if (fcntl(fd, F_SETLEASE, F_WRLCK) == 0)
        fcntl(fd, F_SETLEASE, F_UNLCK);
    else if (errno == EAGAIN || errno == EBUSY)
        free = false; // another process has it open
    close(fd);
    return free;
}

} // namespace platform
