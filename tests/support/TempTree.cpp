#include "TempTree.h"

#include <QLocale>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/Files.h"

std::string ReadWholeFile(const std::string& path) {
    std::string content;
    platform::readWholeFile(path, content);
    return content;
}

TDateFormat TestDateFormat() {
    return TDateFormat("M/d/yy", "h:mm:ss AP t", QLocale(QLocale::English, QLocale::UnitedStates));
}

TempTree::TempTree() {
    std::string base = std::string(std::getenv("HOME")) + "/trees";
    std::filesystem::create_directories(base);
    std::string pattern = base + "/t-XXXXXX";
    root_ = mkdtemp(pattern.data()) ? pattern : base;
}

TempTree::~TempTree() {
    std::error_code ignored;
    // Read-only folders made by a test must not stop the clean-up.
    for (auto it = std::filesystem::recursive_directory_iterator(root_, ignored);
         it != std::filesystem::recursive_directory_iterator(); it.increment(ignored))
        if (it->is_directory(ignored) && !it->is_symlink(ignored))
            chmod(it->path().c_str(), 0755);
    std::filesystem::remove_all(root_, ignored);
}

std::string TempTree::path(const std::string& relative) const {
    return relative.empty() ? root_ : root_ + "/" + relative;
}

std::string TempTree::folder(const std::string& relative) {
    std::filesystem::create_directories(path(relative));
    return path(relative);
}

std::string TempTree::file(const std::string& relative, int64_t size, int64_t mtime, unsigned mode) {
    std::string p = path(relative);
    std::filesystem::create_directories(std::filesystem::path(p).parent_path());
    int fd = ::open(p.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd >= 0) {
        if (size > 0 && ftruncate(fd, size) != 0)
            size = 0;
        ::close(fd);
    }
    if (mtime != 0) {
        struct timespec times[2] = {{mtime, 0}, {mtime, 0}};
        utimensat(AT_FDCWD, p.c_str(), times, 0);
    }
    chmod(p.c_str(), mode);
    return p;
}

std::string TempTree::symlink(const std::string& relative, const std::string& target) {
    std::string p = path(relative);
    std::filesystem::create_directories(std::filesystem::path(p).parent_path());
    ::symlink(target.c_str(), p.c_str());
    return p;
}
