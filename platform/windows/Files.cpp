/*
 * Queries, opens, lists and removes files and folders through Win32 handles. At its core is
 * openBelow, which takes a name relative to an open folder's handle and opens a link itself rather
 * than its target, so that callers can test what they got and refuse it. A DirectoryReader reads
 * the whole listing when it is opened and then answers query() for the listed names from that
 * snapshot. Readers for subfolders are opened through their parent, which must still be open at
 * that moment. A descriptor made here owns its handle and is closed with _close.
 */
#include "platform/Files.h"

#include <windows.h>
#include <winternl.h>

#include <algorithm>
#include <fcntl.h>
#include <io.h>

#include "WinText.h"
#include "platform/Paths.h"

namespace platform {
namespace {

using win::nativePath;
using win::UniqueHandle;

constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

// The handle is only lent: the descriptor keeps owning it. A negative descriptor gives
// INVALID_HANDLE_VALUE, which openBelow takes as no folder, so the name is then used as a plain
// path.
HANDLE handleOf(int fd) {
    return fd < 0 ? INVALID_HANDLE_VALUE : reinterpret_cast<HANDLE>(_get_osfhandle(fd));
}

// A descriptor of the C runtime that owns the handle (closing it closes the handle).
int descriptorFor(UniqueHandle handle) {
    if (!handle.valid())
        return -1;
    const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(handle.get()), _O_RDONLY);
    if (fd >= 0)
        handle.release();
    return fd;
}

// The reparse bit is tested first because a link to a folder carries the directory bit as well.
EntryKind kindOf(DWORD attributes) {
    if (attributes & FILE_ATTRIBUTE_REPARSE_POINT)
        return EntryKind::SymLink;
    return (attributes & FILE_ATTRIBUTE_DIRECTORY) ? EntryKind::Directory : EntryKind::File;
}

// The attributes the program uses, from the file system's own; a link reads as a link.
uint32_t programAttributes(DWORD attributes) {
    // Relies on the fa constants having the same bits as the Windows attributes, since they are
    // masked out without conversion. A link to a folder then loses faDirectory, which agrees with
    // kindOf.
    uint32_t result = attributes & (faReadOnly | faHidden | faSysFile | faDirectory | faArchive);
    if (attributes & FILE_ATTRIBUTE_REPARSE_POINT)
        result = (result & ~uint32_t(faDirectory)) | faSymLink;
    return result;
}

// Opens a name below an open folder (or a path with no folder), never following a link in the
// last component: NtCreateFile relative to the folder's handle, so a renamed parent cannot redirect
// it.
UniqueHandle openBelow(HANDLE folder, std::wstring_view name, bool wantFolder, ACCESS_MASK access,
                       ULONG share = kShareAll) {
    std::wstring path(name);
    // wantFolder has no effect on this branch, so callers that need a folder check the handle
    // afterwards with isPlainFolder.
    if (!folder || folder == INVALID_HANDLE_VALUE) {
        HANDLE h = CreateFileW(path.c_str(), access, share, nullptr, OPEN_EXISTING,
                               FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
        return UniqueHandle(h);
    }
    UNICODE_STRING unicodeName;
    unicodeName.Buffer = path.data();
    unicodeName.Length = USHORT(path.size() * sizeof(wchar_t));
    unicodeName.MaximumLength = unicodeName.Length;
    OBJECT_ATTRIBUTES attributes;
    InitializeObjectAttributes(&attributes, &unicodeName, OBJ_CASE_INSENSITIVE, folder, nullptr);
    IO_STATUS_BLOCK status{};
    HANDLE h = INVALID_HANDLE_VALUE;
    const ULONG options = FILE_OPEN_REPARSE_POINT | FILE_SYNCHRONOUS_IO_NONALERT | 0x00004000 /* backup */ |
                          (wantFolder ? FILE_DIRECTORY_FILE : 0);
    // SYNCHRONIZE is added because FILE_SYNCHRONOUS_IO_NONALERT requires it; without it the call
    // is refused.
    const NTSTATUS result = NtCreateFile(&h, access | SYNCHRONIZE, &attributes, &status, nullptr, 0, share,
                                         FILE_OPEN, options, nullptr, 0);
    if (result < 0)
        SetLastError(RtlNtStatusToDosError(result)); // as the Win32 calls on the other path say it
    return UniqueHandle(result >= 0 ? h : INVALID_HANDLE_VALUE);
}

bool fillFromHandle(HANDLE h, FileInfo& info) {
    BY_HANDLE_FILE_INFORMATION data;
    if (!GetFileInformationByHandle(h, &data))
        return false;
    info = FileInfo{};
    info.kind = kindOf(data.dwFileAttributes);
    info.attributes = programAttributes(data.dwFileAttributes);
    info.size = int64_t((uint64_t(data.nFileSizeHigh) << 32) | data.nFileSizeLow);
    info.lastWrite = win::unixSeconds(data.ftLastWriteTime);
    info.lastAccess = win::unixSeconds(data.ftLastAccessTime);
    info.creation = win::unixSeconds(data.ftCreationTime);
    info.mode = (data.dwFileAttributes & FILE_ATTRIBUTE_READONLY) ? 0444 : 0644;
    info.device = data.dwVolumeSerialNumber;
    info.inode = (uint64_t(data.nFileIndexHigh) << 32) | data.nFileIndexLow;
    info.allocated = info.size;
    info.links = data.nNumberOfLinks;
    return true;
}

// The attributes alone: GetFileInformationByHandle would also ask the volume for its serial number.
bool isPlainFolder(HANDLE h) {
    FILE_BASIC_INFO data;
    return GetFileInformationByHandleEx(h, FileBasicInfo, &data, sizeof data) &&
           (data.FileAttributes & FILE_ATTRIBUTE_DIRECTORY) &&
           !(data.FileAttributes & FILE_ATTRIBUTE_REPARSE_POINT);
}

int64_t unixSecondsOf(const LARGE_INTEGER& ticks) {
    FILETIME time;
    time.dwLowDateTime = DWORD(uint64_t(ticks.QuadPart) & 0xffffffffu);
    time.dwHighDateTime = DWORD(uint64_t(ticks.QuadPart) >> 32);
    return win::unixSeconds(time);
}

// An entry as the folder's listing describes it: all that fillFromHandle gives but the volume.
FileInfo listedInfoOf(const FILE_ID_BOTH_DIR_INFO& entry) {
    FileInfo info;
    info.kind = kindOf(entry.FileAttributes);
    info.attributes = programAttributes(entry.FileAttributes);
    info.size = entry.EndOfFile.QuadPart;
    info.lastWrite = unixSecondsOf(entry.LastWriteTime);
    info.lastAccess = unixSecondsOf(entry.LastAccessTime);
    info.creation = unixSecondsOf(entry.CreationTime);
    info.mode = (entry.FileAttributes & FILE_ATTRIBUTE_READONLY) ? 0444 : 0644;
    info.inode = uint64_t(entry.FileId.QuadPart);
    info.allocated = entry.AllocationSize.QuadPart;
    return info;
}

// Whether the handle's final path is the path asked for: no link or junction on the way.
bool reachedWithoutLinks(HANDLE h, const std::wstring& asked) {
    std::wstring final(MAX_PATH, L'\0');
    DWORD n = GetFinalPathNameByHandleW(h, final.data(), DWORD(final.size()), FILE_NAME_NORMALIZED);
    // When the buffer is too small the call returns the length it needs, so an n that is not below
    // the size means a second try.
    if (n >= final.size()) {
        final.resize(n + 1);
        n = GetFinalPathNameByHandleW(h, final.data(), DWORD(final.size()), FILE_NAME_NORMALIZED);
    }
    if (n == 0)
        return false;
    final.resize(n);
    if (final.rfind(L"\\\\?\\", 0) == 0)
        final.erase(0, 4);
    std::wstring wanted = asked;
    while (wanted.size() > 3 && wanted.back() == L'\\')
        wanted.pop_back();
    // The whole path must match, apart from case, so a link or junction among the parents shows up
    // as a different final path.
    return CompareStringOrdinal(final.c_str(), int(final.size()), wanted.c_str(), int(wanted.size()), TRUE) ==
           CSTR_EQUAL;
}

} // namespace

// Builds the attributes from a name and Unix mode bits rather than from the file system. A file
// named .profile with mode 0444 gets faReadOnly, faHidden and faArchive, because 0200, the owner's
// write bit, is missing.
uint32_t attributesFor(std::string_view name, EntryKind kind, uint32_t mode) {
    uint32_t a = 0;
    if (!(mode & 0200))
        a |= faReadOnly;
    if (!name.empty() && name.front() == '.')
        a |= faHidden;
    if (kind == EntryKind::Directory)
        a |= faDirectory;
    else if (kind == EntryKind::SymLink)
        a |= faSymLink;
    else if (kind == EntryKind::Special)
        a |= faSysFile;
    else
        a |= faArchive;
    return a;
}

// Each user has a temporary folder of their own: what is in it is the user's.
bool isOwnedByCurrentUser(const FileInfo&) {
    return true;
}

// Describes a link itself, not its target. Asking for FILE_READ_ATTRIBUTES alone lets this work on
// a file that another program has open without sharing.
bool queryFileInfo(const std::string& path, FileInfo& info) {
    UniqueHandle h = openBelow(nullptr, nativePath(path), false, FILE_READ_ATTRIBUTES);
    return h.valid() && fillFromHandle(h.get(), info);
}

// Goes on after a partial write until nothing is left; empty text succeeds without a call. A piece
// is at most 1 GiB, since _write takes an unsigned count but reports the bytes written as an int.
bool writeAll(int fd, std::string_view text) {
    while (!text.empty()) {
        const int n = _write(fd, text.data(), unsigned(std::min<size_t>(text.size(), 1u << 30)));
        if (n <= 0)
            return false;
        text.remove_prefix(size_t(n));
    }
    return true;
}

bool readWholeFile(const std::string& path, std::string& content) {
    UniqueHandle h(CreateFileW(nativePath(path).c_str(), GENERIC_READ, kShareAll, nullptr, OPEN_EXISTING,
                               FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!h.valid() || GetFileType(h.get()) != FILE_TYPE_DISK)
        return false;
    content.clear();
    char buffer[65536];
    DWORD n = 0;
    while (ReadFile(h.get(), buffer, sizeof buffer, &n, nullptr)) {
        if (n == 0)
            return true;
        content.append(buffer, n);
    }
    return false;
}

bool fileExists(const std::string& path) {
    return GetFileAttributesW(nativePath(path).c_str()) != INVALID_FILE_ATTRIBUTES;
}

// Not the opposite of fileExists: when access is denied, for example, both return false, as
// nothing is known about the path.
bool isKnownAbsent(const std::string& path) {
    if (GetFileAttributesW(nativePath(path).c_str()) != INVALID_FILE_ATTRIBUTES)
        return false;
    const DWORD error = GetLastError();
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
}

bool directoryExists(const std::string& path) {
    const DWORD a = GetFileAttributesW(nativePath(path).c_str());
    return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY) &&
           !(a & FILE_ATTRIBUTE_REPARSE_POINT);
}

bool makePrivateFolders(const std::string& path) {
    if (directoryExists(path))
        return true;
    const size_t cut = path.find_last_of("/\\");
    // The recursion ends at a folder that exists or at the drive: C:\a\b leads to C:\a, whose last
    // separator is at index 2 behind the colon, so C: itself is not tried.
    if (cut != std::string::npos && cut > 0 && !(cut == 2 && path[1] == ':'))
        (void)makePrivateFolders(path.substr(0, cut)); // a parent that cannot be made fails the folder below
    // The folder takes the user profile's own access rules, which keep other users out.
    return CreateDirectoryW(nativePath(path).c_str(), nullptr) || directoryExists(path);
}

// CreateDirectoryW fails on a name that exists, so success means that this call made the folder.
// Only a taken name leads to another attempt; other errors give an empty string at once. prefix
// follows tempPath() directly, with no separator added.
std::string makeTemporaryFolder(const std::string& prefix) {
    const std::string base = tempPath() + prefix;
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string path = base + std::to_string(GetCurrentProcessId()) + "-" +
                                 std::to_string(GetTickCount64()) + "-" + std::to_string(attempt);
        if (CreateDirectoryW(nativePath(path).c_str(), nullptr))
            return path;
        if (GetLastError() != ERROR_ALREADY_EXISTS)
            return {};
    }
    return {};
}

bool removeDirectory(const std::string& path) {
    return RemoveDirectoryW(nativePath(path).c_str());
}

// Links are followed here, unlike in openBelow, to learn where the folder really lies. If a step
// fails the path comes back as it was given, so the result does not tell whether it was resolved.
std::string realFolderPath(const std::string& path) {
    HANDLE h = CreateFileW(nativePath(path).c_str(), FILE_READ_ATTRIBUTES,
                           FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                           FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return path;
    std::wstring final(32768, L'\0');
    const DWORD n = GetFinalPathNameByHandleW(h, final.data(), DWORD(final.size()), FILE_NAME_NORMALIZED);
    CloseHandle(h);
    if (n == 0 || n >= final.size())
        return path;
    final.resize(n);
    // "\\?\C:\..." for a drive, "\\?\UNC\server\..." for a share.
    if (final.starts_with(L"\\\\?\\UNC\\"))
        return "\\\\" + win::utf8(std::wstring_view(final).substr(8));
    if (final.starts_with(L"\\\\?\\"))
        return win::utf8(std::wstring_view(final).substr(4));
    return win::utf8(final);
}

bool removeFile(const std::string& path) {
    return DeleteFileW(nativePath(path).c_str()) || GetLastError() == ERROR_FILE_NOT_FOUND;
}

// openBelow guards the last component alone, so the final path is compared as well to catch a link
// among the parents. The caller owns the descriptor and can give it back through closeFolder.
int openFolderNoLinks(const std::string& path) {
    const std::wstring native = nativePath(path);
    UniqueHandle h = openBelow(nullptr, native, true, FILE_LIST_DIRECTORY | FILE_READ_ATTRIBUTES);
    if (!h.valid() || !isPlainFolder(h.get()) || !reachedWithoutLinks(h.get(), native))
        return -1;
    return descriptorFor(std::move(h));
}

bool removeOwnEmptyFolder(const std::string& path) {
    const DWORD a = GetFileAttributesW(nativePath(path).c_str());
    if (a == INVALID_FILE_ATTRIBUTES || !(a & FILE_ATTRIBUTE_DIRECTORY) || (a & FILE_ATTRIBUTE_REPARSE_POINT))
        return false;
    return RemoveDirectoryW(nativePath(path).c_str());
}

// Windows counts no reads per thread: the read-ahead that depends on it stays off.
uint64_t diskBlocksReadByThisThread() {
    return 0;
}

DirectoryReader::~DirectoryReader() {
    close();
}

// Keeps buffer_ and capacity_, so a reader used again for another folder allocates a new buffer
// only when the names take more room.
void DirectoryReader::close() {
    if (fd_ >= 0)
        _close(fd_);
    fd_ = -1;
    unreadable_ = false;
    entries_.clear();
    listed_.clear();
    volume_ = 0;
}

// Opens the folder below parent, or by path when parent is null. parent has to be another reader
// than this one, because close() comes first and would drop its handle. unreadable_ is set for
// denied access or a failed listing, but not for a missing folder or a link.
bool DirectoryReader::open(const DirectoryReader* parent, const std::string& nameOrPath) {
    close();
    const HANDLE folder = parent ? handleOf(parent->fd_) : nullptr;
    UniqueHandle h =
        openBelow(folder, nativePath(nameOrPath), true, FILE_LIST_DIRECTORY | FILE_READ_ATTRIBUTES);
    if (!h.valid()) {
        unreadable_ = GetLastError() == ERROR_ACCESS_DENIED;
        return false;
    }
    if (!isPlainFolder(h.get()))
        return false;
    fd_ = descriptorFor(std::move(h));
    return readOpened();
}

bool DirectoryReader::readOpened() {
    if (fd_ >= 0 && readAll())
        return true;
    // Set after readAll(), whose close() on failure resets it.
    unreadable_ = true;
    return false;
}

bool DirectoryReader::openEntry(const DirectoryReader& parent, const Entry& entry, bool sameMount) {
    if (!open(&parent, std::string(entry.name)))
        return false;
    // The folder has been listed by the time the volumes are compared. close() leaves unreadable_
    // false, so a folder on another volume is turned down without counting as unreadable.
    if (sameMount && volumeId() != parent.volumeId()) {
        close();
        return false;
    }
    return true;
}

// Windows gives folders no count of the folders inside, so every folder is read when opened.
bool DirectoryReader::openEntryLeafUnread(const DirectoryReader& parent, const Entry& entry, bool sameMount) {
    return openEntry(parent, entry, sameMount);
}

bool DirectoryReader::readNow() {
    return fd_ >= 0;
}

bool DirectoryReader::openWithoutLinks(const std::string& path) {
    close();
    fd_ = openFolderNoLinks(path);
    if (fd_ < 0)
        return false;
    return readOpened();
}

// One pass over the folder's entries; names are kept in the reader's buffer as UTF-8.
bool DirectoryReader::readAll() {
    const HANDLE h = handleOf(fd_);
    std::vector<std::string> found;
    listed_.clear();
    // One chunk per thread, shared by the readers on it: what is needed is copied out before
    // readAll() returns, so a reader opened while another is in use does not disturb it. The
    // entries hold 64-bit fields, hence the alignment.
    alignas(8) static thread_local char chunk[64 * 1024];
    FILE_INFO_BY_HANDLE_CLASS kind = FileIdBothDirectoryRestartInfo;
    for (;;) {
        if (!GetFileInformationByHandleEx(h, kind, chunk, sizeof chunk)) {
            if (GetLastError() == ERROR_NO_MORE_FILES)
                break;
            close();
            return false;
        }
        // The first call restarts the listing and the later ones continue it; left at the restart
        // class, the loop would get the first chunk again and again.
        kind = FileIdBothDirectoryInfo;
        for (size_t offset = 0;;) {
            const auto* info = reinterpret_cast<const FILE_ID_BOTH_DIR_INFO*>(chunk + offset);
            const std::wstring_view name(info->FileName, info->FileNameLength / sizeof(wchar_t));
            if (name != L"." && name != L"..") {
                found.push_back(win::utf8(name));
                listed_.push_back(listedInfoOf(*info));
            }
            if (info->NextEntryOffset == 0)
                break;
            offset += info->NextEntryOffset;
        }
    }
    // The total is needed before a name is placed: entries_ holds views into buffer_, which must
    // not move once they point there. Each name takes one byte more for its terminator, so a.txt
    // and bc need 9.
    size_t total = 0;
    for (const std::string& name : found)
        total += name.size() + 1;
    if (total > capacity_) {
        buffer_.reset(new char[total]);
        capacity_ = total;
    }
    entries_.clear();
    entries_.reserve(found.size());
    char* at = buffer_.get();
    for (size_t i = 0; i < found.size(); ++i) {
        const std::string& name = found[i];
        std::copy(name.begin(), name.end(), at);
        at[name.size()] = '\0';
        entries_.push_back({std::string_view(at, name.size()), listed_[i].kind});
        at += name.size() + 1;
    }
    return true;
}

// The listing's own description of an entry named by the view entries() gave (its text lies in
// the reader's buffer, in the entries' order); null for any other name.
const FileInfo* DirectoryReader::listedInfo(std::string_view name) const {
    // Compares addresses, not text: readAll() laid the names out at rising addresses, so the
    // pointer can be found by binary search. An equal name held elsewhere is not found, and
    // query() then opens the file instead.
    const auto byPlace = [](const Entry& entry, const char* at) { return entry.name.data() < at; };
    const auto found = std::lower_bound(entries_.begin(), entries_.end(), name.data(), byPlace);
    if (found == entries_.end() || found->name.data() != name.data() || found->name.size() != name.size())
        return nullptr;
    return &listed_[size_t(found - entries_.begin())];
}

// An entry of the listing is answered from it, as the folder's read saw it; any other name is
// opened (links not followed) and asked.
bool DirectoryReader::query(std::string_view name, FileInfo& info) const {
    if (const FileInfo* listed = listedInfo(name)) {
        info = *listed;
        info.device = volumeId();
        return true;
    }
    UniqueHandle h = openBelow(handleOf(fd_), win::wide(name), false, FILE_READ_ATTRIBUTES);
    return h.valid() && fillFromHandle(h.get(), info);
}

// Returns 0 alike for a failure, a folder or link, and an empty file. The new handle starts
// reading at offset 0.
size_t DirectoryReader::readStart(std::string_view name, char* buffer, size_t size) const {
    UniqueHandle h = openBelow(handleOf(fd_), win::wide(name), false, GENERIC_READ);
    FileInfo info;
    if (!h.valid() || !fillFromHandle(h.get(), info) || info.kind != EntryKind::File)
        return 0;
    DWORD read = 0;
    return ReadFile(h.get(), buffer, DWORD(size), &read, nullptr) ? size_t(read) : 0;
}

// A file that someone else has open cannot be opened without sharing it.
bool DirectoryReader::isOpenElsewhere(std::string_view name) const {
    // GENERIC_READ is what makes Windows check the sharing; a request for attributes alone would
    // pass. With no sharing offered, a reader or writer elsewhere causes the violation, and so
    // does a handle of this program's own. Other errors count as not open.
    UniqueHandle h = openBelow(handleOf(fd_), win::wide(name), false, FILE_READ_ATTRIBUTES | GENERIC_READ, 0);
    return !h.valid() && GetLastError() == ERROR_SHARING_VIOLATION;
}

int64_t DirectoryReader::querySize(std::string_view name) const {
    FileInfo info;
    return query(name, info) ? info.size : 0;
}

// The serial number is kept in volume_, where 0 means not known yet, so a failed query is repeated
// at the next call.
uint64_t DirectoryReader::volumeId() const {
    DWORD serial = 0;
    if (volume_ == 0 && fd_ >= 0 &&
        GetVolumeInformationByHandleW(handleOf(fd_), nullptr, 0, &serial, nullptr, nullptr, nullptr, 0))
        volume_ = serial;
    return volume_;
}

// Windows has no kernel file systems mounted in its folders.
VirtualMounts VirtualMounts::fromMountInfo(std::string_view) {
    return {};
}

VirtualMounts VirtualMounts::current() {
    return {};
}

// binary_search needs points_ in sorted order. Both makers above return an empty set, for which
// the answer is false.
bool VirtualMounts::contains(const std::string& folder) const {
    return std::binary_search(points_.begin(), points_.end(), folder);
}

} // namespace platform

namespace platform {

// folderFd is only borrowed, and a negative one makes name a path of its own. When the file cannot
// be opened, or is a folder or a link, fd_ is not assigned.
FileBelow::FileBelow(int folderFd, const std::string& name) {
    UniqueHandle h = openBelow(folderFd < 0 ? nullptr : handleOf(folderFd), nativePath(name), false,
                               GENERIC_READ | FILE_READ_ATTRIBUTES);
    BY_HANDLE_FILE_INFORMATION data;
    if (!h.valid() || !GetFileInformationByHandle(h.get(), &data) ||
        (data.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)))
        return;
    fd_ = descriptorFor(std::move(h));
}

FileBelow::~FileBelow() {
    if (fd_ >= 0)
        _close(fd_);
}

int64_t FileBelow::size() const {
    LARGE_INTEGER size;
    return fd_ >= 0 && GetFileSizeEx(handleOf(fd_), &size) ? int64_t(size.QuadPart) : -1;
}

// All or nothing: asking for 20 bytes at offset 90 of a 100-byte file gets 10 and returns false.
// The offset goes with each call in two halves, so 0x100000002 becomes Offset 2 and OffsetHigh 1.
bool FileBelow::readAt(int64_t offset, void* into, size_t size) const {
    if (fd_ < 0 || offset < 0 || size > 0x7fffffff)
        return false;
    OVERLAPPED at{};
    at.Offset = DWORD(uint64_t(offset) & 0xffffffffu);
    at.OffsetHigh = DWORD(uint64_t(offset) >> 32);
    DWORD read = 0;
    return ReadFile(handleOf(fd_), into, DWORD(size), &read, &at) && read == size;
}

void closeFolder(int folderFd) {
    if (folderFd >= 0)
        _close(folderFd);
}

// Opened by the name below the folder, never through a link, and deleted by its handle.
RemoveResult removeFileBelow(int folderFd, const std::string& name) {
    UniqueHandle h = openBelow(folderFd < 0 ? nullptr : handleOf(folderFd), nativePath(name), false, DELETE);
    if (!h.valid()) {
        const DWORD error = GetLastError();
        return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ? RemoveResult::Absent
                                                                              : RemoveResult::Failed;
    }
    // This only marks the file; it goes away once its handles are closed, h among them. For a link
    // the mark is on the link, and its target stays.
    FILE_DISPOSITION_INFO disposition{TRUE};
    return SetFileInformationByHandle(h.get(), FileDispositionInfo, &disposition, sizeof disposition)
               ? RemoveResult::Removed
               : RemoveResult::Failed;
}

} // namespace platform
