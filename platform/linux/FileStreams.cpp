#include "platform/FileStreams.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "StreamBuffers.h"
#include "UniqueFd.h"
#include "platform/Files.h"

namespace platform {
namespace {

// Where writing `path` really lands: a link's target (relative targets against the link's folder),
// followed a bounded number of times.
std::string writeTarget(const std::string& path) {
    std::string target = path;
    for (int hops = 0; hops < 40; ++hops) {
        char buffer[PATH_MAX];
        const ssize_t n = readlink(target.c_str(), buffer, sizeof buffer - 1);
        if (n < 0)
            return target;
        std::string next(buffer, size_t(n));
        if (next.front() != '/') {
            const size_t slash = target.rfind('/');
            next = (slash == std::string::npos ? std::string() : target.substr(0, slash + 1)) + next;
        }
        target = next;
    }
    return target;
}

// O_NONBLOCK keeps a FIFO from stopping us at open; after the check the descriptor blocks again.
// O_NOFOLLOW: the program's own files are never reached through a link.
// `code` is the system's error when the refusal was the system's, else 0.
int openRegular(const std::string& path, int flags, unsigned mode, std::string& error, int& code) {
    code = 0;
    const int fd = ::open(path.c_str(), flags | O_NONBLOCK | O_CLOEXEC | O_NOCTTY | O_NOFOLLOW, mode);
    if (fd < 0) {
        if (errno == ELOOP) {
            error = "a link, not a file of the program's own";
        } else {
            code = errno;
            error = errorText(code);
        }
        return -1;
    }
    struct stat st;
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        error = S_ISDIR(st.st_mode) ? "a folder, not a file" : "not a regular file";
        ::close(fd);
        return -1;
    }
    if (st.st_uid != getuid()) {
        error = "another user's file";
        ::close(fd);
        return -1;
    }
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

} // namespace

AppendFile::~AppendFile() {
    (void)close(); // a caller that cares closes first and hears how it went
}

Result AppendFile::open(const std::string& path, unsigned newFileMode) {
    (void)close(); // a file still open was done with
    error_.clear();
    fd_ = openRegular(path, O_WRONLY | O_APPEND | O_CREAT, newFileMode, error_, errorCode_);
    return fd_ >= 0 ? Result() : failure();
}

Result AppendFile::append(std::string_view text) {
    if (fd_ < 0)
        return failure();
    const off_t before = lseek(fd_, 0, SEEK_END);
    if (before >= 0 && writeAll(fd_, text))
        return {};
    errorCode_ = errno;
    error_ = errorText(errorCode_);
    if (before >= 0 && ftruncate(fd_, before) != 0)
        return failure(); // the cut line stays: a reader skips it, and the next batch starts on a line of its
                          // own
    return failure();
}

Result AppendFile::sync() {
    if (fd_ >= 0 && fsync(fd_) == 0)
        return {};
    errorCode_ = errno;
    error_ = errorText(errorCode_);
    return failure();
}

Result AppendFile::close() {
    if (fd_ < 0)
        return failure();
    const bool closed = ::close(fd_) == 0; // a full disk or quota may show only here
    if (!closed) {
        errorCode_ = errno;
        error_ = errorText(errorCode_);
    }
    fd_ = -1;
    return closed ? Result() : failure();
}

LineReader::~LineReader() {
    close();
}

void LineReader::close() {
    if (fd_ >= 0)
        (void)::close(fd_); // only read: nothing is lost when closing fails
    fd_ = -1;
}

Result LineReader::open(const std::string& path) {
    error_.clear();
    struct stat st;
    if (::lstat(path.c_str(), &st) != 0 && errno == ENOENT)
        return failure();
    int code = 0; // the reader says only the text
    fd_ = openRegular(path, O_RDONLY, 0, error_, code);
    return fd_ >= 0 ? Result() : failure();
}

bool LineReader::fill() {
    buffer_.erase(0, pos_);
    pos_ = 0;
    const size_t used = buffer_.size();
    buffer_.resize(used + kReadChunk);
    ssize_t n;
    do
        n = ::read(fd_, buffer_.data() + used, kReadChunk);
    while (n < 0 && errno == EINTR);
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
    ::close(fd_);
    (void)::unlink(temp_.c_str()); // our own temporary file: if it cannot go, the target is untouched
    fd_ = -1;
}

Result AtomicFileWriter::begin(const std::string& path, unsigned newFileMode, LinkAtPath atLink) {
    abandon();
    ok_ = false;
    pending_.clear();
    error_.clear();
    errorCode_ = 0;
    if (path.empty())
        return failure();
    struct stat st;
    if (atLink == LinkAtPath::Refuse && ::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
        error_ = "a link, not a file of the program's own";
        return failure();
    }
    target_ = atLink == LinkAtPath::Refuse ? path : writeTarget(path);
    const bool exists = ::stat(target_.c_str(), &st) == 0;
    if (exists && (!S_ISREG(st.st_mode) || (st.st_mode & 0222) == 0 || access(target_.c_str(), W_OK) != 0)) {
        error_ = S_ISREG(st.st_mode) ? "read-only" : "not a regular file";
        return failure(); // a read-only file stays as it is, as it would for an ordinary write
    }
    for (int attempt = 0; attempt < 100 && fd_ < 0; ++attempt) {
        temp_ = target_ + ".tmp" + std::to_string(getpid()) + "-" + std::to_string(attempt);
        fd_ = ::open(temp_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW,
                     exists ? 0600 : newFileMode);
        if (fd_ < 0 && errno != EEXIST) {
            errorCode_ = errno;
            error_ = errorText(errorCode_);
            return failure();
        }
    }
    if (fd_ < 0)
        return failure();
    // Keeping the mode is a courtesy: the content is what counts, so a refusal is not an error.
    if (exists)
        (void)fchmod(fd_, st.st_mode & 07777);
    ok_ = true;
    return {};
}

Result AtomicFileWriter::commit() {
    if (fd_ < 0)
        return failure();
    bool ok = ok_ && writeAll(fd_, pending_) && fsync(fd_) == 0;
    ok = ::close(fd_) == 0 && ok;
    fd_ = -1;
    if (!ok || std::rename(temp_.c_str(), target_.c_str()) != 0) {
        errorCode_ = errno;
        error_ = errorText(errorCode_);
        (void)::unlink(temp_.c_str()); // as in abandon(): the target is untouched either way
        return failure();
    }
    return {};
}

FolderLock::~FolderLock() {
    unlock();
}

void FolderLock::unlock() {
    if (fd_ >= 0)
        ::close(fd_); // closing the last descriptor releases the lock
    fd_ = -1;
}

bool FolderLock::lock(const std::string& folder, const std::function<void(int waitedMs)>& waiting) {
    unlock();
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC | O_NOFOLLOW);
    struct stat st;
    if (fd >= 0 && (fstat(fd, &st) != 0 || st.st_uid != getuid())) {
        ::close(fd);
        return false;
    }
    if (fd < 0)
        return false;
    constexpr int kPollMs = 20;
    for (int waited = 0;; waited += kPollMs) {
        if (flock(fd, LOCK_EX | LOCK_NB) == 0)
            break;
        if (errno != EWOULDBLOCK && errno != EINTR) {
            ::close(fd);
            return false;
        }
        if (waiting)
            waiting(waited);
        usleep(kPollMs * 1000);
    }
    fd_ = fd;
    return true;
}

Result readListFile(const std::string& path, std::string& content) {
    struct stat st;
    if (::stat(path.c_str(), &st) != 0)
        return Result::Failure(errorText(errno), errno);
    if (!S_ISREG(st.st_mode) && !S_ISFIFO(st.st_mode))
        return Result::Failure(S_ISDIR(st.st_mode) ? "a folder, not a list" : "not a file, pipe or FIFO");
    // A FIFO given by name is what the user asked to read: waiting for its writer is right here
    // (opened without waiting, a FIFO whose writer comes later would read as empty).
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return Result::Failure(errorText(errno), errno);
    if (fstat(fd, &st) != 0 || !(S_ISREG(st.st_mode) || S_ISFIFO(st.st_mode))) {
        ::close(fd);
        return Result::Failure("not a file, pipe or FIFO");
    }
    content.clear();
    char buffer[kReadChunk];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            const int code = errno;
            ::close(fd);
            return Result::Failure(errorText(code), code);
        }
        if (n == 0) {
            ::close(fd);
            return {};
        }
        content.append(buffer, size_t(n));
    }
}

} // namespace platform
