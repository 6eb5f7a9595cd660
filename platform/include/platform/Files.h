#pragma once
// Directory enumeration and file attributes in the shape of the Windows find and attribute calls.
// Paths are UTF-8 byte strings as the file system holds them; nothing here converts them.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Result.h"

namespace platform {

// Attribute bits, Windows values: read-only = owner write bit clear, hidden = name begins with ".",
// system = neither a regular file, a folder nor a symbolic link (FIFO, socket, device).
enum FileAttribute : uint32_t {
    faReadOnly = 0x01,
    faHidden = 0x02,
    faSysFile = 0x04,
    faDirectory = 0x10,
    faArchive = 0x20,
    faSymLink = 0x400,
};

enum class EntryKind : uint8_t { Unknown, File, Directory, SymLink, Special };

// Times are Unix seconds (UTC).
struct FileInfo {
    EntryKind kind = EntryKind::Unknown;
    uint32_t attributes = 0;
    int64_t size = 0;
    int64_t lastWrite = 0;
    int64_t lastAccess = 0;
    int64_t creation = 0; // birth time where the file system keeps one, else the change time
    uint32_t mode = 0;
    uint32_t ownerUid = 0;
    uint64_t device = 0; // with the inode, what the entry is, whatever its name is later
    uint64_t inode = 0;
    int64_t allocated = 0; // bytes the entry takes on the disk; its size where the system does not say
    uint32_t links = 1;    // names the file has (hard links)
};

uint32_t attributesFor(std::string_view name, EntryKind kind, uint32_t mode);
// Whether the entry belongs to the user the program runs as.
bool isOwnedByCurrentUser(const FileInfo& info);

// lstat-like: a symbolic link describes itself.
[[nodiscard]] bool queryFileInfo(const std::string& path, FileInfo& info);
// Writes all of `text` to an open descriptor, going on after interruptions.
[[nodiscard]] bool writeAll(int fd, std::string_view text);
// Writes beside the file, syncs, and renames over it, keeping the old file's permissions; the old
// file stays untouched when anything fails. A link is written through: its target is replaced and
// the link stays. A target that is read-only or not a regular file is refused. A new file gets
// `newFileMode` less the umask.
Result replaceFileAtomically(const std::string& path, std::string_view content, unsigned newFileMode = 0600);
// The whole content of a regular file; false when it cannot be opened or read, or is a folder, a
// FIFO or a device (which could block or never end).
[[nodiscard]] bool readWholeFile(const std::string& path, std::string& content);
bool fileExists(const std::string& path);      // any entry, links not followed
bool isKnownAbsent(const std::string& path);   // the system says nothing is there (not: may not look)
bool directoryExists(const std::string& path); // a real folder, not a link to one
// Makes the folder and its missing parents, each readable by the user only; true when it exists.
[[nodiscard]] bool makePrivateFolders(const std::string& path);
// Makes a new folder, the user's only, in the temporary folder, named `prefix` and a random tail;
// its path, or empty when none could be made.
std::string makeTemporaryFolder(const std::string& prefix);
// RemoveDirectory: succeeds only on an empty folder.
[[nodiscard]] bool removeDirectory(const std::string& path);
// The folder a path leads to with every link on the way followed; the path itself when it cannot be
// told. Kept once, so later opens need follow no link.
std::string realFolderPath(const std::string& path);
// Removes one file (a link itself, never its target); true when it is gone now.
[[nodiscard]] bool removeFile(const std::string& path);
// Opens an absolute folder path without following a link in any component; -1 (errno set) when a
// component is a link (ELOOP), missing or not a folder. The caller closes the descriptor.
int openFolderNoLinks(const std::string& path);
// Removes an empty folder that the user owns, reached without following a link; false otherwise.
[[nodiscard]] bool removeOwnEmptyFolder(const std::string& path);

// A regular file of an open folder (a descriptor from openFolderNoLinks or DirectoryReader::fd();
// -1: `name` is a whole path), opened for reading without following a link in its name: for
// formats read at several places.
class FileBelow {
public:
    FileBelow(int folderFd, const std::string& name);
    ~FileBelow();
    FileBelow(const FileBelow&) = delete;
    FileBelow& operator=(const FileBelow&) = delete;
    bool isOpen() const { return fd_ >= 0; }
    int64_t size() const; // -1 when it cannot be told
    // Exactly `size` bytes from `offset`; false when fewer are there.
    bool readAt(int64_t offset, void* into, size_t size) const;

private:
    int fd_ = -1;
};

// Closes a descriptor from openFolderNoLinks.
void closeFolder(int folderFd);

enum class RemoveResult : uint8_t { Removed, Absent, Failed };
// Removes a file or link (never its target) of an open folder.
RemoveResult removeFileBelow(int folderFd, const std::string& name);

// How much the calling thread has read from disk so far (in 512-byte blocks): it grows only when
// what the thread reads is not cached.
uint64_t diskBlocksReadByThisThread();

// Reads one folder with a single pass of getdents. Entries come in the order the file system
// returns them; "." and ".." are left out. A folder whose reading fails part way is not open: it
// counts as a folder that cannot be read, never as a shorter one. Names point into the reader's buffer and
// stay valid until the next call of open().
class DirectoryReader {
public:
    struct Entry {
        std::string_view name;
        EntryKind kind;
    };

    DirectoryReader() = default;
    ~DirectoryReader();
    DirectoryReader(const DirectoryReader&) = delete;
    DirectoryReader& operator=(const DirectoryReader&) = delete;

    // Opens `name` below the folder of `parent` (or an absolute path with parent == nullptr),
    // never following a link in the last component, and reads every entry.
    bool open(const DirectoryReader* parent, const std::string& nameOrPath);
    // Opens a folder entry of the parent reader, never following a link; with sameMount only when
    // it is on the parent's mount (not a mount point). Reads every entry.
    bool openEntry(const DirectoryReader& parent, const Entry& entry, bool sameMount);
    // As openEntry, but a folder with no folder inside may be left open and unread, where the file
    // system's link counts tell so: isUnread() says whether it was, and readNow() reads it later.
    // So another thread can read the folders that lead nowhere while this one goes on.
    bool openEntryLeafUnread(const DirectoryReader& parent, const Entry& entry, bool sameMount);
    bool isUnread() const { return unread_; }
    // Reads a folder left unread, on whichever one thread uses it now; false (and closed, marked
    // unreadable) when it cannot be read. True at once for a folder already read.
    bool readNow();
    // Opens an absolute folder path without following a link in any component.
    bool openWithoutLinks(const std::string& path);
    void close();
    bool isOpen() const { return fd_ >= 0; }
    // After an open that failed: the folder is there but could not be read (no right, too many open
    // files, an I/O error), as against gone, a link, or on another mount.
    bool wasUnreadable() const { return unreadable_; }

    const std::vector<Entry>& entries() const { return entries_; }
    int fd() const { return fd_; }
    // Information on one entry of the open folder, links not followed.
    bool query(std::string_view name, FileInfo& info) const;
    // Up to `size` bytes from the start of a regular file entry (links not followed, never waiting
    // on a FIFO); how many were read, 0 when it cannot be read.
    size_t readStart(std::string_view name, char* buffer, size_t size) const;
    // Whether another process has the entry open (Linux: it refuses a write lease; Windows: it
    // refuses to share the file); false when nobody has or it cannot be told.
    bool isOpenElsewhere(std::string_view name) const;
    // Just the size of one entry (a link's own size); 0 when it is gone.
    int64_t querySize(std::string_view name) const;
    // The volume (mount) the open folder belongs to (0 when the system does not say): a folder whose
    // volume differs from its parent's is a mount point.
    uint64_t volumeId() const;

private:
    bool readAll();
    bool readOpened();
    bool leadsNowhere() const;
    int fd_ = -1;
    bool unreadable_ = false;
    bool unread_ = false;
    bool mayLeaveUnread_ = false; // during openEntryLeafUnread
    // Not zero-filled: a walk makes a reader per folder, and getdents writes what is read.
    std::unique_ptr<char[]> buffer_;
    size_t capacity_ = 0;
    std::vector<Entry> entries_;
    // What the listing itself told of each entry, in the order of entries_, where the system's
    // listing tells it (Windows): query() then needs no open per file. Empty elsewhere.
    std::vector<FileInfo> listed_;
    const FileInfo* listedInfo(std::string_view name) const;
    mutable uint64_t volume_ = 0; // asked once per open folder, where asking costs a call
};

// Mount points of kernel file systems (proc, sysfs, devpts, cgroup, ...) that no walk enters.
class VirtualMounts {
public:
    static VirtualMounts current();
    static VirtualMounts fromMountInfo(std::string_view mountInfoText);
    bool contains(const std::string& folder) const;
    bool empty() const { return points_.empty(); }

private:
    std::vector<std::string> points_; // sorted
};

} // namespace platform
