/*
 * Puts C runtime descriptors over Win32 handles: CreateFileW settles sharing and link handling for
 * appending and line reading, and the descriptor then carries the reads, writes, flushes and the
 * close. AppendFile and LineReader get theirs from openRegular, while AtomicFileWriter fills a
 * temporary file beside the target on commit and moves it into place. In each class fd_ below zero
 * means that nothing is open, and an open fd_ owns its handle.
 */
#include "platform/FileStreams.h"

#include <windows.h>

#include <fcntl.h>
#include <io.h>
#include <share.h>
#include <sys/stat.h>

#include "StreamBuffers.h"
#include "WinText.h"
#include "platform/Files.h"

namespace platform {
namespace {

// Any reparse point counts, so a junction does as well as a symbolic link. A path that cannot be
// queried, such as one not there yet, is no link, which lets openRegular go on to create it.
bool isLink(const std::string& path) {
    const DWORD attributes = GetFileAttributesW(win::nativePath(path).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT);
}

// A descriptor of a file on a disk (not a folder, pipe, device or link), opened without inheriting.
// The link is refused by the handle itself (a link put in place after the check is not followed),
// and others may still read, write, rename or delete the file meanwhile, as on Linux.
int openRegular(const std::string& path, int flags, std::string& error) {
    if (isLink(path)) {
        error = "a link, not a file of the program's own";
        return -1;
    }
    const bool writing = (flags & (_O_WRONLY | _O_RDWR)) != 0;
    // OPEN_ALWAYS keeps the content of a file that exists, as appending needs.
    // FILE_FLAG_OPEN_REPARSE_POINT opens a link itself rather than its target, so the attribute
    // check below sees the link and refuses it.
    win::UniqueHandle h(CreateFileW(win::nativePath(path).c_str(), writing ? GENERIC_WRITE : GENERIC_READ,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    (flags & _O_CREAT) ? OPEN_ALWAYS : OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
    if (!h.valid()) {
        error = win::errorText(GetLastError());
        return -1;
    }
    BY_HANDLE_FILE_INFORMATION data;
    if (GetFileType(h.get()) != FILE_TYPE_DISK || !GetFileInformationByHandle(h.get(), &data) ||
        (data.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT))) {
        error = "not a regular file";
        return -1;
    }
    const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(h.get()), flags & (_O_RDONLY | _O_APPEND));
    if (fd < 0) {
        error = "cannot use the file";
        return -1;
    }
    h.release(); // the descriptor owns it now
    return fd;
}

} // namespace

AppendFile::~AppendFile() {
    (void)close(); // a caller that cares closes first and hears how it went
}

Result AppendFile::open(const std::string& path, unsigned) {
    (void)close(); // a file still open was done with
    // Cleared after close(), which may have left an error of the previous file here.
    error_.clear();
    errorCode_ = 0;
    fd_ = openRegular(path, _O_WRONLY | _O_APPEND | _O_CREAT, error_);
    return fd_ >= 0 ? Result() : failure();
}

// A failed write is undone by cutting the file back to the length found first. With 500 bytes in
// the file and a disk that fills 30 bytes into the text, the file goes back from 530 to 500.
Result AppendFile::append(std::string_view text) {
    if (fd_ < 0)
        return failure();
    const __int64 before = _lseeki64(fd_, 0, SEEK_END);
    if (before >= 0 && writeAll(fd_, text))
        return {};
    // Saved before _chsize_s, which can overwrite _doserrno with its own outcome.
    errorCode_ = int(_doserrno);
    error_ = win::errorText(_doserrno);
    if (before >= 0)
        (void)_chsize_s(fd_, before); // if this fails too, a reader skips the cut line
    return failure();
}

Result AppendFile::sync() {
    if (fd_ >= 0 && _commit(fd_) == 0)
        return {};
    errorCode_ = int(_doserrno);
    error_ = win::errorText(_doserrno);
    return failure();
}

Result AppendFile::close() {
    if (fd_ < 0)
        return failure();
    const bool closed = _close(fd_) == 0;
    if (!closed) {
        errorCode_ = int(_doserrno);
        error_ = win::errorText(_doserrno);
    }
    // Dropped even when _close failed, so that a number the runtime may since have given to
    // another file is not closed again.
    fd_ = -1;
    return closed ? Result() : failure();
}

LineReader::~LineReader() {
    close();
}

void LineReader::close() {
    if (fd_ >= 0)
        (void)_close(fd_); // only read: nothing is lost when closing fails
    fd_ = -1;
}

Result LineReader::open(const std::string& path) {
    error_.clear();
    // A missing file fails with error_ left empty, whereas openRegular sets a text for each of its
    // failures.
    if (GetFileAttributesW(win::nativePath(path).c_str()) == INVALID_FILE_ATTRIBUTES &&
        (GetLastError() == ERROR_FILE_NOT_FOUND || GetLastError() == ERROR_PATH_NOT_FOUND))
        return failure();
    fd_ = openRegular(path, _O_RDONLY, error_);
    return fd_ >= 0 ? Result() : failure();
}

// Drops the text before pos_, moves the rest to the front and reads up to kReadChunk bytes behind
// it. With 100 bytes buffered and pos_ at 60, the last 40 are kept and new bytes start at index
// 40. A read error also sets end_, so failed_ is what tells it from a normal end.
bool LineReader::fill() {
    buffer_.erase(0, pos_);
    pos_ = 0;
    const size_t used = buffer_.size();
    buffer_.resize(used + kReadChunk);
    const int n = _read(fd_, buffer_.data() + used, unsigned(kReadChunk));
    buffer_.resize(used + size_t(n > 0 ? n : 0));
    failed_ = failed_ || n < 0;
    end_ = n <= 0;
    return n > 0;
}

AtomicFileWriter::~AtomicFileWriter() {
    abandon();
}

void AtomicFileWriter::abandon() {
    if (fd_ < 0)
        return;
    _close(fd_);
    DeleteFileW(win::nativePath(temp_).c_str()); // our own temporary file: the target is untouched
    fd_ = -1;
}

Result AtomicFileWriter::begin(const std::string& path, unsigned, LinkAtPath atLink) {
    abandon();
    ok_ = false;
    pending_.clear();
    error_.clear();
    errorCode_ = 0;
    if (path.empty())
        return failure();
    if (atLink == LinkAtPath::Refuse && isLink(path)) {
        error_ = "a link, not a file of the program's own";
        return failure();
    }
    target_ = path;
    const DWORD existing = GetFileAttributesW(win::nativePath(target_).c_str());
    if (existing != INVALID_FILE_ATTRIBUTES &&
        (existing & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DEVICE)))
        return failure(); // a read-only file stays as it is, as it would for an ordinary write
    // _O_EXCL makes the open fail with EEXIST on a name already taken, and the next number is
    // tried for that error alone. The file lies in the target's own folder, so the final move need
    // not copy between volumes. For list.txt in process 812 the first name is list.txt.tmp812-0.
    for (int attempt = 0; attempt < 100 && fd_ < 0; ++attempt) {
        temp_ = target_ + ".tmp" + std::to_string(GetCurrentProcessId()) + "-" + std::to_string(attempt);
        const errno_t result = _wsopen_s(&fd_, win::nativePath(temp_).c_str(),
                                         _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY | _O_NOINHERIT,
                                         _SH_DENYRW, _S_IREAD | _S_IWRITE);
        if (result != 0) {
            fd_ = -1;
            if (result != EEXIST)
                return failure();
        }
    }
    ok_ = fd_ >= 0;
    return ok_ ? Result() : failure();
}

Result AtomicFileWriter::commit() {
    if (fd_ < 0)
        return failure();
    // _commit comes before the move, so that the new content is flushed before it takes the
    // target's name.
    bool ok = ok_ && writeAll(fd_, pending_) && _commit(fd_) == 0;
    // _close stands on the left so that it runs even when the writing failed; while open, the file
    // could not be deleted below.
    ok = _close(fd_) == 0 && ok;
    fd_ = -1;
    if (!ok || !MoveFileExW(win::nativePath(temp_).c_str(), win::nativePath(target_).c_str(),
                            MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        errorCode_ = int(ok ? GetLastError() : DWORD(_doserrno));
        error_ = win::errorText(DWORD(errorCode_));
        DeleteFileW(win::nativePath(temp_).c_str()); // as in abandon(): the target is untouched
        return failure();
    }
    return {};
}

FolderLock::~FolderLock() {
    unlock();
}

void FolderLock::unlock() {
    if (fd_ >= 0)
        _close(fd_); // closing the handle releases the lock
    fd_ = -1;
}

// Windows locks files, not folders: the lock is taken on a lock file in the folder.
bool FolderLock::lock(const std::string& folder, const std::function<void(int waitedMs)>& waiting) {
    unlock();
    if (isLink(folder) || isLink(folder + "/.ashvale-lock"))
        return false;
    win::UniqueHandle h(CreateFileW(win::nativePath(folder + "/.ashvale-lock").c_str(),
                                    GENERIC_READ | GENERIC_WRITE,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_ALWAYS, FILE_ATTRIBUTE_HIDDEN, nullptr));
    if (!h.valid())
        return false;
    constexpr int kPollMs = 20;
    // Polls without a time limit: the loop ends once the lock is held or on an error other than
    // the two below. waiting hears 0, 20, 40 and so on, the sum of the sleeps rather than measured
    // time.
    for (int waited = 0;; waited += kPollMs) {
        OVERLAPPED at{};
        if (LockFileEx(h.get(), LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &at))
            break;
        if (GetLastError() != ERROR_LOCK_VIOLATION && GetLastError() != ERROR_IO_PENDING)
            return false;
        if (waiting)
            waiting(waited);
        Sleep(kPollMs);
    }
    // The descriptor takes over the handle and with it the lock. If this fails, h still owns the
    // handle, and closing it lets the lock go.
    fd_ = _open_osfhandle(reinterpret_cast<intptr_t>(h.get()), _O_RDONLY);
    if (fd_ >= 0)
        h.release();
    return fd_ >= 0;
}

Result readListFile(const std::string& path, std::string& content) {
    // FILE_FLAG_BACKUP_SEMANTICS lets a folder be opened too, so that it can be reported as a
    // folder. Links are followed here, unlike in openRegular.
    win::UniqueHandle h(CreateFileW(win::nativePath(path).c_str(), GENERIC_READ,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    if (!h.valid()) {
        const DWORD code = GetLastError();
        return Result::Failure(win::errorText(code), int(code));
    }
    const DWORD type = GetFileType(h.get());
    BY_HANDLE_FILE_INFORMATION data;
    if (type == FILE_TYPE_DISK && GetFileInformationByHandle(h.get(), &data) &&
        (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
        return Result::Failure("a folder, not a list");
    if (type != FILE_TYPE_DISK && type != FILE_TYPE_PIPE)
        return Result::Failure("not a file or pipe");
    content.clear();
    char buffer[kReadChunk];
    for (;;) {
        DWORD n = 0;
        if (!ReadFile(h.get(), buffer, sizeof buffer, &n, nullptr)) {
            const DWORD code = GetLastError();
            if (code == ERROR_BROKEN_PIPE) // the writer is done
                return {};
            return Result::Failure(win::errorText(code), int(code));
        }
        if (n == 0)
            return {};
        content.append(buffer, n);
    }
}

} // namespace platform
