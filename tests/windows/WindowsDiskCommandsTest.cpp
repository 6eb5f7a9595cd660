// The statistics of the command line on Windows paths: a drive's root, a folder with or without its
// last separator, and a drive-relative path, which names no folder by itself.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "CliRun.h"
#include "TempTree.h"

namespace {

// The lines of the output, sorted: a folder's entries come in the order its file system keeps.
std::vector<std::string> sortedLines(const std::string& out) {
    std::vector<std::string> lines;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    std::sort(lines.begin(), lines.end());
    return lines;
}

TEST(WindowsStats, FoldersAreCountedAndNamedWithWindowsSeparators) {
    TempTree tree;
    (void)tree.file("a\\x.bin", 3);
    (void)tree.file("a\\sub\\y.bin", 4);
    (void)tree.folder("b");
    const std::vector<std::string> expected = {tree.path("a") + "\t1\t2\t7\t7 Bytes",
                                               tree.path("b") + "\t0\t0\t0\t0 Bytes"};
    for (const std::string& root : {tree.root(), tree.root() + "\\"}) {
        const CliRun stats = ashvale({"stats", root});
        EXPECT_EQ(stats.status, 0) << root << ": " << stats.err;
        EXPECT_EQ(sortedLines(stats.out), expected) << root;
    }
}

// The root of the test's own drive: each folder of it once, written as Windows writes it.
TEST(WindowsStats, ADrivesRootListsItsFolders) {
    const CliRun stats = ashvale({"stats", "C:\\"});
    ASSERT_EQ(stats.status, 0) << stats.err;
    EXPECT_NE(stats.out.find("C:\\users\t"), std::string::npos) << stats.out;
    EXPECT_EQ(stats.out.find('/'), std::string::npos) << stats.out;
    EXPECT_EQ(stats.out.find("C:\\users\t0\t0\t0\t"), std::string::npos) << stats.out; // it was counted
}

TEST(WindowsStats, ADriveRelativePathIsRefused) {
    for (const char* root : {"C:", "c:users"}) {
        const CliRun stats = ashvale({"stats", root});
        EXPECT_EQ(stats.status, 2) << root;
        EXPECT_EQ(stats.out, "") << root;
        EXPECT_EQ(stats.err, "ashvale: " + std::string(root) +
                                 ": relative to a drive's current folder: give its full path\n");
    }
}

} // namespace
