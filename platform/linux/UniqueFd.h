#pragma once
// The Linux backend's one owner of a file descriptor, and its one reading of an errno.
#include <cerrno>
#include <string>
#include <system_error>
#include <unistd.h>
#include <utility>

namespace platform {

class UniqueFd {
public:
    explicit UniqueFd(int fd = -1) : fd_(fd) {}
    ~UniqueFd() { reset(); }
    UniqueFd(UniqueFd&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    UniqueFd& operator=(UniqueFd&& other) noexcept {
        if (this != &other)
            reset(std::exchange(other.fd_, -1));
        return *this;
    }
    UniqueFd(const UniqueFd&) = delete;
    UniqueFd& operator=(const UniqueFd&) = delete;

    int get() const { return fd_; }
    bool valid() const { return fd_ >= 0; }
    // Closes what it holds (a close error of a descriptor only read from tells nothing) and takes fd.
    void reset(int fd = -1) {
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = fd;
    }

private:
    int fd_;
};

// What a failed file-system call's errno means for the entry it was about.
enum class FsError { Missing, Exists, LinkOnPath, Permission, OtherVolume, Other };

inline FsError fsErrorOf(int error) {
    switch (error) {
    case ENOENT:
    case ENOTDIR:
        return FsError::Missing;
    case EEXIST:
    case ENOTEMPTY:
        return FsError::Exists;
    case ELOOP:
        return FsError::LinkOnPath;
    case EACCES:
    case EPERM:
    case EROFS:
        return FsError::Permission;
    case EXDEV:
        return FsError::OtherVolume;
    default:
        return FsError::Other;
    }
}

// The words for an errno, safe on any thread (strerror is not).
inline std::string errorText(int error) {
    return std::generic_category().message(error);
}

} // namespace platform
