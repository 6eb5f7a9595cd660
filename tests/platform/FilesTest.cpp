/*
 * Exercises directory reading, attribute mapping, existence checks and whole-file helpers against
 * real files, links and processes. Tests that need files build them in their own TempTree, call
 * the platform functions on its paths and compare the results with what was just created. Reader
 * tests open a folder by path first, then use that open reader as the parent for opening or
 * querying names inside it. ASSERT macros guard steps on which later lines depend, while EXPECT
 * macros let the remaining checks run.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <linux/magic.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/wait.h>
#include <unistd.h>

#include "TempTree.h"
#include "platform/FileStreams.h"
#include "platform/Files.h"

TEST(DirectoryReader, ReadsEntriesWithTheirKindsAndQueriesWithoutFollowingLinks) {
    TempTree tree;
    tree.file("f.txt", 5, 1071163867, 0444);
    tree.folder("dir");
    tree.symlink("link", tree.path("dir"));
    // The target is never created, so this entry can be classified only by looking at the link
    // itself.
    tree.symlink("dangling", tree.path("none"));
    mkfifo(tree.path("fifo").c_str(), 0644);
    platform::DirectoryReader reader;
    ASSERT_TRUE(reader.open(nullptr, tree.root()));
    std::vector<std::pair<std::string, platform::EntryKind>> entries;
    for (const auto& e : reader.entries())
        entries.emplace_back(std::string(e.name), e.kind);
    // Directory order is unspecified, so the pairs are sorted by name before the comparison.
    // "f.txt" comes before "fifo" because '.' sorts below 'i'.
    std::sort(entries.begin(), entries.end());
    using K = platform::EntryKind;
    EXPECT_EQ(entries, (std::vector<std::pair<std::string, K>>{{"dangling", K::SymLink},
                                                               {"dir", K::Directory},
                                                               {"f.txt", K::File},
                                                               {"fifo", K::Special},
                                                               {"link", K::SymLink}}));

    platform::FileInfo info;
    ASSERT_TRUE(reader.query("f.txt", info));
    EXPECT_EQ(info.size, 5);
    EXPECT_EQ(info.lastWrite, 1071163867);
    // Mode 0444 has no write bit, which gives read-only. The exact comparison also proves that no
    // other attribute is set.
    EXPECT_EQ(info.attributes, uint32_t(platform::faReadOnly));
    ASSERT_TRUE(reader.query("fifo", info));
    EXPECT_EQ(info.attributes & platform::faSysFile, uint32_t(platform::faSysFile));
    ASSERT_TRUE(reader.query("link", info));
    EXPECT_EQ(info.kind, K::SymLink);
    EXPECT_FALSE(reader.query("vanished", info));

    platform::DirectoryReader child;
    EXPECT_TRUE(child.open(&reader, "dir"));
    EXPECT_TRUE(child.entries().empty());
    // The same reader object is reused after a successful open, so this also checks that an
    // earlier success does not leak into the result.
    EXPECT_FALSE(child.open(&reader, "link")); // a link to a folder is not followed
    EXPECT_FALSE(child.open(nullptr, tree.path("missing")));
}

TEST(FileAttributes, MapTheWindowsBits) {
    using K = platform::EntryKind;
    EXPECT_EQ(platform::attributesFor("a", K::File, 0644), 0u);
    // The leading dot gives hidden and the missing write bits in 0444 give read-only; the two
    // flags combine. With 0644 and no dot, the case above yields 0.
    EXPECT_EQ(platform::attributesFor(".a", K::File, 0444),
              uint32_t(platform::faHidden | platform::faReadOnly));
    EXPECT_EQ(platform::attributesFor("s", K::Special, 0600), uint32_t(platform::faSysFile));
    EXPECT_EQ(platform::attributesFor("d", K::Directory, 0755), uint32_t(platform::faDirectory));
}

TEST(FileExistence, LinksAreEntriesButNotFolders) {
    TempTree tree;
    tree.folder("d");
    tree.symlink("l", tree.path("d"));
    tree.symlink("dangling", tree.path("none"));
    EXPECT_TRUE(platform::directoryExists(tree.path("d")));
    EXPECT_FALSE(platform::directoryExists(tree.path("l")));
    // Existence is judged on the link, not its target: "dangling" exists although "none", where it
    // points, does not.
    EXPECT_TRUE(platform::fileExists(tree.path("dangling")));
    EXPECT_FALSE(platform::fileExists(tree.path("none")));
    EXPECT_FALSE(platform::fileExists(""));
}

// A folder the kernel opens but then refuses to list (here /proc/PID/net of a process that has
// ended and not been reaped) is one that cannot be read, not an empty one.
TEST(DirectoryReader, AListingThatFailsIsNoListing) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    // _exit ends the child without running exit handlers or flushing stdio buffers copied from the
    // test process, which could otherwise print output twice.
    if (child == 0)
        _exit(0);
    siginfo_t info{};
    // WEXITED blocks until the child has ended, and WNOWAIT leaves it unreaped, so its /proc entry
    // remains for the open below.
    ASSERT_EQ(waitid(P_PID, id_t(child), &info, WEXITED | WNOWAIT), 0); // ended, still there
    const std::string folder = "/proc/" + std::to_string(child) + "/net";
    platform::DirectoryReader reader;
    const bool opened = reader.openWithoutLinks(folder);
    const bool listable = reader.entries().size() > 0;
    // Reaping comes before the skip and the checks, since GTEST_SKIP returns from the test and
    // would leave the zombie behind. The outcomes are already held in locals.
    waitpid(child, nullptr, 0);
    if (listable)
        GTEST_SKIP() << "this kernel lists " << folder << " of an ended process";
    EXPECT_FALSE(opened);
    EXPECT_FALSE(reader.isOpen());
}

// Only a folder with no folder inside may be left unread, and only where the file system counts
// the folders inside in its links (ext4, XFS, tmpfs); read later, it lists what it holds.
TEST(DirectoryReader, OnlyAFolderWithNoFolderInsideIsLeftUnreadAndItReadsLater) {
    TempTree tree;
    tree.file("parent/leaf/a.txt");
    tree.file("parent/branch/sub/b.txt");
    struct statfs fs {};
    ASSERT_EQ(statfs(tree.root().c_str(), &fs), 0);
    // On these file systems a folder has two links plus one for each folder directly inside:
    // "leaf" has 2 and "branch" has 3, because of "sub". Elsewhere the count proves nothing, so
    // even "leaf" must be read at once.
    const bool linksCountFolders =
        fs.f_type == EXT4_SUPER_MAGIC || fs.f_type == XFS_SUPER_MAGIC || fs.f_type == TMPFS_MAGIC;
    platform::DirectoryReader parent;
    ASSERT_TRUE(parent.openWithoutLinks(tree.path("parent")));
    ASSERT_EQ(parent.entries().size(), 2u);
    for (const auto& entry : parent.entries()) {
        platform::DirectoryReader child;
        ASSERT_TRUE(child.openEntryLeafUnread(parent, entry, true)) << entry.name;
        const bool leaf = entry.name == "leaf";
        EXPECT_EQ(child.isUnread(), leaf && linksCountFolders) << entry.name;
        EXPECT_TRUE(child.readNow());
        EXPECT_FALSE(child.isUnread());
        ASSERT_EQ(child.entries().size(), 1u) << entry.name;
        EXPECT_EQ(child.entries()[0].name, leaf ? "a.txt" : "sub");
        // A repeated call must succeed without appending the entries again, so the size stays 1.
        EXPECT_TRUE(child.readNow()); // read once
        EXPECT_EQ(child.entries().size(), 1u);
    }
}

// A failure of the program's own files says the system's code with its text, or, when the refusal
// is ours, the reason alone.
TEST(OwnFiles, FailuresCarryTheSystemsCodeAndText) {
    TempTree tree;
    const std::string folder = tree.folder("dir");
    std::string content;
    // All four calls run while this table is being built; the loop only inspects their stored
    // results. Code 0 marks a refusal by the program itself, with no errno behind it.
    const struct {
        const char* what;
        platform::Result result;
        int code;
        std::string text;
    } cases[] = {
        {"append in a missing folder", platform::appendToRegularFile(tree.path("none/log"), "x", 0600),
         ENOENT, std::strerror(ENOENT)},
        {"read a missing list", platform::readListFile(tree.path("missing"), content), ENOENT,
         std::strerror(ENOENT)},
        {"read a folder as a list", platform::readListFile(folder, content), 0, "a folder, not a list"},
        {"replace a folder", platform::replaceOwnFileAtomically(folder, "x", 0600), 0, "not a regular file"},
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(c.result) << c.what;
        EXPECT_EQ(c.result.code(), c.code) << c.what;
        // Only a substring is required, so the message may carry further context around the
        // expected reason.
        EXPECT_NE(c.result.text().find(c.text), std::string::npos) << c.what << ": " << c.result.text();
    }
    // The same append succeeds once the parent folder exists, even though "log" does not yet,
    // which ties the first failure to the missing folder.
    EXPECT_TRUE(platform::appendToRegularFile(tree.path("log"), "x", 0600));
}
