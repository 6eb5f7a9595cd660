#pragma once
// Small file trees for tests, made below the test HOME.
#include <cstdint>
#include <string>

#include "TDateFormat.h"

std::string ReadWholeFile(const std::string& path);
// A path written with "/" in the system's own form ("\" on Windows).
std::string NativePath(std::string path);

// Points HOME, every XDG folder and TMPDIR into a new temporary folder, pins the time zone and the
// date format; returns that folder.
std::string IsolateTestEnvironment();
void RemoveTestEnvironment(const std::string& home);

// United States English: 12/11/2003 5:31:07 PM.
TDateFormat TestDateFormat();

class TempTree {
public:
    TempTree();
    ~TempTree();
    TempTree(const TempTree&) = delete;
    TempTree& operator=(const TempTree&) = delete;

    const std::string& root() const { return root_; }
    std::string path(const std::string& relative) const;
    // Makes the file and its folders; mtime in Unix seconds (0 = leave as made).
    std::string file(const std::string& relative, int64_t size = 0, int64_t mtime = 0, unsigned mode = 0644);
    std::string folder(const std::string& relative);
    // An empty file `depth` folders down, each folder named "d".
    std::string deepFile(int depth, const std::string& name);
    // An empty file the system treats as hidden: the name's leading dot on POSIX, and on Windows,
    // where a dot means nothing, the hidden attribute too.
    std::string hiddenFile(const std::string& relative);
    std::string symlink(const std::string& relative, const std::string& target);

private:
    std::string root_;
};
