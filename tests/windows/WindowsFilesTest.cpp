// The Windows backend's files, streams, folders and clock, on a Wine drive.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "TempTree.h"
#include "platform/Clock.h"
#include "platform/FileStreams.h"
#include "platform/Files.h"
#include "platform/Modules.h"
#include "platform/Paths.h"
#include "platform/Volumes.h"

namespace {

// Checks the platform layer's folder reading, file identity, atomic replacement, line reading,
// locking, volumes and time conversion against the running system. Tests that need files build
// them in a TempTree of their own, so they share no state and can run in any order; the path,
// volume and clock tests ask the system directly. ASSERT guards the steps whose result later lines
// use, EXPECT the rest. The helper here picks the names of one kind out of a folder's listing and
// sorts them, so comparisons don't depend on the order in which the folder lists its entries.
std::vector<std::string> namesOf(const platform::DirectoryReader& reader, platform::EntryKind kind) {
    std::vector<std::string> names;
    for (const auto& entry : reader.entries())
        if (entry.kind == kind)
            names.emplace_back(entry.name);
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace

TEST(WindowsFiles, AFolderIsReadByHandleAndItsEntriesQueried) {
    TempTree tree;
    tree.file("a.tmp", 5, 1262401446);
    tree.file("b.log", 0);
    tree.file("sub/c.tmp", 7);
    platform::DirectoryReader folder;
    ASSERT_TRUE(folder.openWithoutLinks(tree.root()));
    // The listing covers one level only: c.tmp lies in sub and must not appear here, while sub
    // itself is listed as a directory.
    EXPECT_EQ(namesOf(folder, platform::EntryKind::File), (std::vector<std::string>{"a.tmp", "b.log"}));
    EXPECT_EQ(namesOf(folder, platform::EntryKind::Directory), (std::vector<std::string>{"sub"}));
    platform::FileInfo info;
    ASSERT_TRUE(folder.query("a.tmp", info));
    EXPECT_EQ(info.kind, platform::EntryKind::File);
    EXPECT_EQ(info.size, 5);
    EXPECT_EQ(info.lastWrite, 1262401446);
    EXPECT_EQ(folder.querySize("a.tmp"), 5);
    EXPECT_FALSE(folder.query("missing", info));
    EXPECT_NE(folder.volumeId(), 0u);

    const auto sub = std::find_if(folder.entries().begin(), folder.entries().end(),
                                  [](const auto& e) { return e.name == "sub"; });
    platform::DirectoryReader child;
    // The subfolder is opened through its parent's reader and the listed entry, not through a
    // path. Finding c.tmp shows that the right folder was reached, and the equal volume id that
    // the child reports its parent's drive.
    ASSERT_TRUE(child.openEntry(folder, *sub, true));
    EXPECT_EQ(namesOf(child, platform::EntryKind::File), (std::vector<std::string>{"c.tmp"}));
    EXPECT_EQ(child.volumeId(), folder.volumeId());
    EXPECT_FALSE(platform::DirectoryReader().open(&folder, "a.tmp")); // a file is no folder
}

// An entry named as the listing gave it is answered from the listing; that answer is the one an
// open of the file gives, identity included, or an erase would take the row for another file.
TEST(WindowsFiles, TheListingsAnswerIsTheOpenedFilesAnswer) {
    TempTree tree;
    tree.file("a.tmp", 5, 1262401446);
    tree.file("sub/b.tmp", 1);
    platform::DirectoryReader folder;
    ASSERT_TRUE(folder.openWithoutLinks(tree.root()));
    for (const platform::DirectoryReader::Entry& entry : folder.entries()) {
        platform::FileInfo listed, opened;
        ASSERT_TRUE(folder.query(entry.name, listed));
        ASSERT_TRUE(platform::queryFileInfo(tree.path(std::string(entry.name)), opened));
        EXPECT_EQ(listed.kind, opened.kind) << entry.name;
        EXPECT_EQ(listed.attributes, opened.attributes) << entry.name;
        EXPECT_EQ(listed.lastWrite, opened.lastWrite) << entry.name;
        EXPECT_EQ(listed.device, opened.device) << entry.name;
        EXPECT_EQ(listed.inode, opened.inode) << entry.name;
        // The loop also visits the folder sub, whose size is left out of the comparison; kind,
        // attributes, time and identity must match for both kinds.
        if (entry.kind == platform::EntryKind::File) {
            EXPECT_EQ(listed.size, opened.size) << entry.name;
        }
    }
}

TEST(WindowsFiles, AnEntryKeepsItsIdentityWhenRenamed) {
    TempTree tree;
    const std::string before = tree.file("x.tmp", 3);
    platform::FileInfo first, second;
    ASSERT_TRUE(platform::queryFileInfo(before, first));
    // The new name is in the same folder, so the file stays on its volume; device and inode
    // together are what must survive the move.
    std::filesystem::rename(before, tree.path("y.tmp"));
    ASSERT_TRUE(platform::queryFileInfo(tree.path("y.tmp"), second));
    EXPECT_EQ(first.device, second.device);
    EXPECT_EQ(first.inode, second.inode);
    EXPECT_NE(first.inode, 0u);
    // The old path must now fail. The query reuses first as its output, so it has to come after
    // the identity comparisons.
    EXPECT_FALSE(platform::queryFileInfo(before, first));
}

TEST(WindowsFiles, ReplacementIsAllOrNothing) {
    TempTree tree;
    const std::string target = tree.file("settings.ini");
    ASSERT_TRUE(platform::replaceFileAtomically(target, "new"));
    EXPECT_EQ(ReadWholeFile(target), "new");
    {
        // The inner block matters: the writer's destructor has to run before the checks below, as
        // it is what discards the uncommitted "half".
        platform::AtomicFileWriter dropped;
        ASSERT_TRUE(dropped.begin(target, 0600));
        ASSERT_TRUE(dropped.write("half"));
    } // no commit: the file stays as it was, and no temporary file is left beside it
    EXPECT_EQ(ReadWholeFile(target), "new");
    // Exactly one entry, settings.ini, may remain; a leftover temporary file would make it 2. The
    // count has to precede the creation of "folder" further down, which adds an entry.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(tree.root()), {}), 1);

    // Leaving only the read permission makes the file read-only on Windows, and the replacement
    // must then fail with the old content intact.
    std::filesystem::permissions(target, std::filesystem::perms::owner_read);
    EXPECT_FALSE(platform::replaceFileAtomically(target, "over a read-only file"));
    EXPECT_EQ(ReadWholeFile(target), "new");
    EXPECT_FALSE(platform::replaceFileAtomically(tree.folder("folder"), "over a folder"));
}

TEST(WindowsFiles, AppendedLinesReadBackOneByOne) {
    TempTree tree;
    const std::string log = tree.path("a.log");
    // Nothing has created a.log yet, so the first append also makes the file; the second must add
    // to it, not overwrite it.
    ASSERT_TRUE(platform::appendToRegularFile(log, "one\n", 0600));
    ASSERT_TRUE(platform::appendToRegularFile(log, "two\r\nlast", 0600));
    platform::LineReader reader;
    ASSERT_TRUE(reader.open(log));
    std::vector<std::string> lines;
    for (std::string line; reader.next(line);)
        lines.push_back(line);
    // The file holds "one\ntwo\r\nlast". Lines end at \n alone, so the \r stays part of "two\r",
    // and "last" is returned although no newline ends it.
    EXPECT_EQ(lines, (std::vector<std::string>{"one", "two\r", "last"}));
    // next() returns false at the end of the file, and failed() tells that apart from a read
    // error.
    EXPECT_FALSE(reader.failed());
    EXPECT_FALSE(platform::appendToRegularFile(tree.folder("dir"), "x", 0600));
    EXPECT_FALSE(platform::LineReader().open(tree.path("missing")));
}

TEST(WindowsFiles, ASecondLockWaitsUntilTheFirstIsReleased) {
    TempTree tree;
    platform::FolderLock first, second;
    ASSERT_TRUE(first.lock(tree.root(), {}));
    bool waited = false;
    // The second taker is told it waits; releasing the first then lets it through.
    ASSERT_TRUE(second.lock(tree.root(), [&](int) {
        // Both locks are taken in this one test body, so the release has to happen inside the
        // callback: second.lock() has not returned yet, and no later line could free the first.
        // The flag proves that the second lock did not simply succeed at once.
        waited = true;
        first.unlock();
    }));
    EXPECT_TRUE(waited);
    EXPECT_TRUE(second.held());
    EXPECT_FALSE(first.held());
}

TEST(WindowsFiles, ListsAreReadFromFilesNotFolders) {
    TempTree tree;
    const std::string list = tree.file("list.txt");
    ASSERT_TRUE(platform::replaceFileAtomically(list, "C:\\a.tmp\nC:\\b.tmp\n"));
    std::string content;
    const platform::Result read = platform::readListFile(list, content);
    ASSERT_TRUE(read) << read.text();
    // The content comes back unsplit, with its newlines and backslashes as written.
    EXPECT_EQ(content, "C:\\a.tmp\nC:\\b.tmp\n");
    EXPECT_EQ(platform::readListFile(tree.root(), content).text(), "a folder, not a list");
    const platform::Result missing = platform::readListFile(tree.path("missing"), content);
    // Only the presence of a message is checked, since its wording is not fixed here; the code
    // below is.
    EXPECT_FALSE(missing.text().empty());
    EXPECT_EQ(missing.code(), 2); // ERROR_FILE_NOT_FOUND: the system's own code comes back
}

TEST(WindowsFiles, EmptyFoldersAloneAreRemoved) {
    TempTree tree;
    tree.file("full/x");
    const std::string empty = tree.folder("empty");
    EXPECT_FALSE(platform::removeOwnEmptyFolder(tree.path("full")));
    EXPECT_TRUE(platform::removeOwnEmptyFolder(empty));
    EXPECT_FALSE(platform::directoryExists(empty));
    EXPECT_TRUE(platform::directoryExists(tree.path("full")));
    // Two calls with the same prefix must give two different folders, both already created.
    const std::string a = platform::makeTemporaryFolder("t-"), b = platform::makeTemporaryFolder("t-");
    EXPECT_FALSE(a.empty());
    EXPECT_NE(a, b);
    EXPECT_TRUE(platform::directoryExists(a) && platform::directoryExists(b));
}

TEST(WindowsPaths, SystemFoldersAndEnvironment) {
    const std::string temp = platform::tempPath();
    ASSERT_FALSE(temp.empty());
    // The trailing backslash lets a file name be appended directly; executableFolder() keeps the
    // same rule below.
    EXPECT_EQ(temp.back(), '\\');
    EXPECT_TRUE(platform::directoryExists(temp));
    EXPECT_FALSE(platform::userStateFolder().empty());
    EXPECT_FALSE(platform::homeFolder().empty());
    // An unknown name stays in the text with its percent signs. The first half needs TZ set to UTC
    // in the environment of the run.
    EXPECT_EQ(platform::expandEnvironmentStrings("%TZ% %NO_SUCH_NAME_HERE%"), "UTC %NO_SUCH_NAME_HERE%");
    EXPECT_EQ(platform::executableFolder().back(), '\\');
    EXPECT_EQ(platform::moduleFileName("Morvane"), "Morvane.dll");
}

TEST(WindowsVolumes, FixedDrivesHaveSpace) {
    const std::vector<platform::Volume> volumes = platform::fixedVolumes();
    ASSERT_FALSE(volumes.empty());
    EXPECT_EQ(volumes.front().root, "C:\\");
    platform::DiskSpace space;
    ASSERT_TRUE(platform::diskFreeSpace(volumes.front().root, space));
    EXPECT_GT(space.totalBytes, 0);
    // Free space may equal the total but never exceed it.
    EXPECT_GE(space.totalBytes, space.freeBytes);
}

TEST(WindowsClock, MomentsTheRuntimeCannotConvertAreSaidSo) {
    platform::CivilTime time;
    // 1262401446 is 2 January 2010, 03:04:06 UTC, so the expected hour 3 holds only where the
    // local zone is at UTC.
    ASSERT_TRUE(platform::localTimeOf(1262401446, time));
    EXPECT_EQ(time.year, 2010);
    EXPECT_EQ(time.hour, 3);
    // One day before the epoch must be reported as a failure, not turned into some date.
    EXPECT_FALSE(platform::localTimeOf(-86400, time)); // 31 December 1969
}
