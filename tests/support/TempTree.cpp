/*
 * Builds file trees below the "trees" folder of the test home and deletes them when their TempTree
 * object ends. The constructor settles root_, path() joins names to it, and the makers of files,
 * folders and links go through path() and return what it gives. HOME must already point at the
 * test folder when a tree is made, or the tree lands in the real home.
 */
#include "TempTree.h"

#include <QLocale>
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/Files.h"
#include "platform/PathSyntax.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace fs = std::filesystem;

std::string ReadWholeFile(const std::string& path) {
    std::string content;
    (void)platform::readWholeFile(path, content); // a file that cannot be read reads as empty
    return content;
}

std::string NativePath(std::string path) {
    std::replace(path.begin(), path.end(), '/', platform::kPathSeparator);
    return path;
}

TDateFormat TestDateFormat() {
    return TDateFormat("M/d/yy", "h:mm:ss AP t", QLocale(QLocale::English, QLocale::UnitedStates));
}

namespace {

// The test home: $HOME on Linux, the temporary folder the test main made on Windows.
std::string testHome() {
    const char* home = std::getenv("HOME");
    return home ? std::string(home) : fs::temp_directory_path().string();
}

// Test paths are UTF-8 as the engine's are; on Windows a narrow std::filesystem path would be
// read in the ANSI code page instead.
fs::path fsPath(const std::string& utf8) {
    return fs::path(std::u8string(utf8.begin(), utf8.end()));
}

std::string utf8Of(const fs::path& path) {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

fs::file_time_type fileTimeOf(int64_t unixSeconds) {
    using namespace std::chrono;
    // The epoch of file_clock depends on the standard library, so Unix seconds are converted
    // rather than used as a raw count.
    return file_clock::from_sys(sys_seconds(seconds(unixSeconds)));
}

} // namespace

TempTree::TempTree() {
    const std::string base = (fs::path(testHome()) / "trees").make_preferred().string();
    fs::create_directories(base);
    // create_directory returns false without an error when the name is taken; the next attempt
    // then puts a higher number in the name.
    for (int attempt = 0; root_.empty(); ++attempt) {
        const std::string candidate =
            (fs::path(base) / ("t-" + std::to_string(std::rand()) + "-" + std::to_string(attempt))).string();
        std::error_code exists;
        if (fs::create_directory(candidate, exists))
            root_ = candidate;
        else if (exists || attempt > 1000)
            root_ = base;
    }
}

// Links are passed over because permissions() follows them and would change a folder outside the
// tree.
TempTree::~TempTree() {
    std::error_code ignored;
    // Read-only folders made by a test must not stop the clean-up.
    for (auto it = fs::recursive_directory_iterator(root_, ignored); it != fs::recursive_directory_iterator();
         it.increment(ignored))
        if (it->is_directory(ignored) && !it->is_symlink(ignored))
            fs::permissions(it->path(), fs::perms(0755), ignored);
    fs::remove_all(root_, ignored);
}

// The argument must not be absolute: operator/ would then drop root_.
std::string TempTree::path(const std::string& relative) const {
    // In the system's own form: "\" between the names on Windows.
    return relative.empty() ? root_ : utf8Of(fsPath(root_) / fsPath(relative).make_preferred());
}

std::string TempTree::folder(const std::string& relative) {
    fs::create_directories(fsPath(path(relative)));
    return path(relative);
}

// The order matters: resizing changes the modification time, so the time is set after it, and the
// mode comes last because a read-only one, such as 0444, could block the resize. A file already
// there is emptied first.
std::string TempTree::file(const std::string& relative, int64_t size, int64_t mtime, unsigned mode) {
    const std::string p = path(relative);
    const fs::path made = fsPath(p);
    fs::create_directories(made.parent_path());
    { std::ofstream(made, std::ios::binary | std::ios::trunc); }
    std::error_code ignored;
    if (size > 0)
        fs::resize_file(made, uintmax_t(size), ignored);
    if (mtime != 0)
        fs::last_write_time(made, fileTimeOf(mtime), ignored);
    fs::permissions(made, fs::perms(mode), ignored);
    return p;
}

std::string TempTree::deepFile(int depth, const std::string& name) {
    std::string relative;
    // Depth 3 and the name "x" give "d/d/d/x".
    for (int i = 0; i < depth; ++i)
        relative += "d/";
    return file(relative + name);
}

std::string TempTree::hiddenFile(const std::string& relative) {
    const std::string p = file(relative);
#ifdef _WIN32
    SetFileAttributesW(fsPath(p).wstring().c_str(), FILE_ATTRIBUTE_HIDDEN);
#endif
    return p;
}

std::string TempTree::symlink(const std::string& relative, const std::string& target) {
    const std::string p = path(relative);
    fs::create_directories(fsPath(p).parent_path());
    std::error_code ignored;
    // The target is stored as given, not joined to root_, so a relative one is resolved from the
    // link's own folder. It need not exist.
    fs::create_symlink(fsPath(target), fsPath(p), ignored);
    return p;
}
