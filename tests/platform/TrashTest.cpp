/*
 * Runs the trash functions of the platform layer on real files: single moves, confirmed batches,
 * emptying, and the check that nobody holds a file open. The move tests read the trash folder back
 * directly, so the layout on disk is checked as well as the return value. The home trash is shared
 * by the tests, so one that puts something there removes it at its end. FakeShellUi gives a fixed
 * yes or no and records what was asked.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sys/stat.h>
#include <unistd.h>

#include "FakeShellUi.h"
#include "TempTree.h"
#include "XdgFolders.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/Trash.h"

namespace {

std::string homeTrash() {
    return platform::xdgDataHome() + "/Trash";
}

// A folder of the test's own on the tmpfs at /dev/shm: a second volume with a trash of its own.
struct SecondVolume {
    // Leaves folder empty, which makes the test skip, unless /dev/shm exists and its device number
    // differs from that of the home folder. On one device a move would go to the home trash
    // instead. mkdtemp replaces the X characters in place, so it needs the string's own buffer.
    SecondVolume() {
        struct stat shm, home;
        if (stat("/dev/shm", &shm) != 0 || stat(std::getenv("HOME"), &home) != 0 || shm.st_dev == home.st_dev)
            return;
        std::string pattern = "/dev/shm/ashvale-test-XXXXXX";
        if (mkdtemp(pattern.data()))
            folder = pattern;
    }
    // Deletes only the trash entries recorded in trashed, each with its info file, because this
    // volume's trash may hold other things of the user's.
    ~SecondVolume() {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
        for (const std::string& entry : trashed) {
            std::filesystem::remove(entry, ignored);
            std::filesystem::remove(trashInfoOf(entry), ignored);
        }
    }
    // Cuts at the last /files/ to find the trash folder: /dev/shm/.Trash-1000/files/f.tmp becomes
    // /dev/shm/.Trash-1000/info/f.tmp.trashinfo.
    static std::string trashInfoOf(const std::string& trashedFile) {
        const std::string trash = trashedFile.substr(0, trashedFile.rfind("/files/"));
        return trash + "/info/" + trashedFile.substr(trashedFile.rfind('/') + 1) + ".trashinfo";
    }
    std::string folder;
    std::vector<std::string> trashed;
};

} // namespace

TEST(Trash, HomeTrashGetsTheFileAndAnInfoFileWithTheEncodedPath) {
    TempTree tree;
    const std::string file = tree.file("sp ace%25 é.txt", 3);
    std::string trashedAs;
    ASSERT_TRUE(platform::moveToTrash(file, &trashedAs));
    EXPECT_FALSE(platform::fileExists(file));
    EXPECT_EQ(trashedAs, homeTrash() + "/files/sp ace%25 é.txt");
    const std::string info = ReadWholeFile(homeTrash() + "/info/sp ace%25 é.txt.trashinfo");
    // The name contains a %25 that already looks like an escape. Its percent sign is encoded
    // again, giving %2525, so that decoding returns the same name; é becomes its UTF-8 bytes C3
    // A9.
    const std::string expectedPath = platform::encodeTrashPath(tree.root()) + "/sp%20ace%2525%20%C3%A9.txt";
    // The path is put into a pattern, so its dots and percent signs are escaped first. regex_match
    // has to cover the whole text, so an extra line fails; the date is checked for its shape only.
    EXPECT_TRUE(std::regex_match(
        info,
        std::regex("\\[Trash Info\\]\nPath=" + std::regex_replace(expectedPath, std::regex("[.%]"), "\\$&") +
                   "\nDeletionDate=\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d\n")))
        << info;
    struct stat st;
    ASSERT_EQ(stat(homeTrash().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    std::filesystem::remove_all(homeTrash());
}

TEST(Trash, NamesAreMadeUniqueAndOrphansAreNotOverwritten) {
    TempTree tree;
    ASSERT_TRUE(platform::moveToTrash(tree.file("a/dup.txt", 1)));
    // A search for a free name that looked only at the info folder would find .2 unused and
    // overwrite this file. The next move has to skip to .3.
    std::ofstream(homeTrash() + "/files/dup.txt.2") << "orphan without info";
    std::string second;
    ASSERT_TRUE(platform::moveToTrash(tree.file("b/dup.txt", 2), &second));
    EXPECT_EQ(second, homeTrash() + "/files/dup.txt.3");
    EXPECT_EQ(ReadWholeFile(homeTrash() + "/files/dup.txt.2"), "orphan without info");
    EXPECT_TRUE(platform::fileExists(homeTrash() + "/info/dup.txt.trashinfo"));
    EXPECT_TRUE(platform::fileExists(homeTrash() + "/info/dup.txt.3.trashinfo"));
    EXPECT_FALSE(platform::fileExists(homeTrash() + "/info/dup.txt.2.trashinfo"));
    std::filesystem::remove_all(homeTrash());
}

TEST(Trash, LinkIsTrashedAsALink) {
    TempTree tree;
    const std::string target = tree.file("target.txt", 5);
    const std::string link = tree.symlink("link.tmp", target);
    std::string trashedAs;
    ASSERT_TRUE(platform::moveToTrash(link, &trashedAs));
    struct stat st;
    ASSERT_EQ(lstat(trashedAs.c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    EXPECT_TRUE(platform::fileExists(target));
    std::filesystem::remove_all(homeTrash());
}

TEST(Trash, FileOnAnotherVolumeGoesToThatVolumesTrashWithARelativePath) {
    SecondVolume volume;
    if (volume.folder.empty())
        GTEST_SKIP() << "no second volume at /dev/shm";
    const std::string file = volume.folder + "/f.tmp";
    std::ofstream(file) << "x";
    std::string trashedAs;
    ASSERT_TRUE(platform::moveToTrash(file, &trashedAs));
    volume.trashed.push_back(trashedAs);
    const std::string trash = "/dev/shm/.Trash-" + std::to_string(getuid());
    // Only the start is compared, since an f.tmp already in this volume's trash gives the new one
    // a suffix.
    EXPECT_TRUE(trashedAs.starts_with(trash + "/files/f.tmp")) << trashedAs;
    const std::string info = ReadWholeFile(SecondVolume::trashInfoOf(trashedAs));
    // Path is relative to the top of the volume: /dev/shm/T/f.tmp is recorded as T/f.tmp.
    EXPECT_NE(info.find("\nPath=" + volume.folder.substr(std::string("/dev/shm/").size()) + "/f.tmp\n"),
              std::string::npos)
        << info;
    EXPECT_FALSE(platform::fileExists(file));
}

TEST(Trash, UnusableTrashLeavesTheFileInPlace) {
    TempTree tree;
    const std::string file = tree.file("stays.tmp", 1);
    // An ofstream creates no folders, so without this the blocking file would not be written.
    std::filesystem::create_directories(platform::xdgDataHome());
    std::ofstream(homeTrash()) << "a file where the trash folder belongs";
    EXPECT_FALSE(platform::moveToTrash(file));
    EXPECT_TRUE(platform::fileExists(file));
    // With the obstacle gone, the two refusals below come from the paths: one names nothing, the
    // other is not absolute.
    std::filesystem::remove(homeTrash());
    EXPECT_FALSE(platform::moveToTrash(tree.path("missing.tmp")));
    EXPECT_FALSE(platform::moveToTrash("relative/path"));
}

TEST(Trash, BatchAsksOnceAndADeclineMovesNothing) {
    TempTree tree;
    std::vector<std::string> files{tree.file("1.tmp"), tree.file("2.tmp")};
    FakeShellUi no(false);
    EXPECT_EQ(platform::trashFiles(files, no), 0);
    EXPECT_EQ(no.questions, (std::vector<std::string>{"Move 2 files to the Trash?"}));
    EXPECT_TRUE(platform::fileExists(files[0]) && platform::fileExists(files[1]));
    FakeShellUi yes(true);
    EXPECT_EQ(platform::trashFiles(files, yes), 2);
    EXPECT_EQ(yes.questions.size(), 1u);
    EXPECT_FALSE(platform::fileExists(files[0]) || platform::fileExists(files[1]));
    std::filesystem::remove_all(homeTrash());
}

// Checking a long batch before its question shows no progress: the window is kept alive meanwhile.
TEST(Trash, CheckingALongBatchKeepsTheWindowAlive) {
    TempTree tree;
    std::vector<std::string> files;
    for (int i = 0; i < 300; ++i)
        files.push_back(tree.file("f" + std::to_string(i) + ".tmp"));
    // Answering no ends the run before a file is moved, so the keep-alive calls come from the
    // checks alone. Four calls for 300 files are a lower bound, one per 75 files on average.
    FakeShellUi no(false);
    EXPECT_EQ(platform::trashFiles(files, no), 0);
    EXPECT_GE(no.keepAliveCalls, 4);
    EXPECT_EQ(no.questions.size(), 1u);
}

TEST(Trash, EmptyingRemovesEverythingInsideWithoutFollowingLinks) {
    TempTree tree;
    const std::string outside = tree.file("outside/keep.txt", 4);
    ASSERT_TRUE(platform::moveToTrash(tree.file("junk.tmp", 1)));
    ASSERT_TRUE(platform::moveToTrash(tree.symlink("link-to-outside", tree.path("outside"))));
    tree.file("dir/inner/deep.txt", 1);
    // Without write permission on dir/inner an ordinary user cannot delete deep.txt, so emptying
    // has to change the mode first.
    chmod(tree.path("dir/inner").c_str(), 0555);
    ASSERT_TRUE(std::filesystem::is_directory(tree.path("dir")));
    std::filesystem::rename(tree.path("dir"),
                            homeTrash() + "/files/dir"); // a trashed folder, read-only inside
    // The stray info file, directorysizes and expunged must go too, but do not count as items. The
    // 3 in the question are junk.tmp, link-to-outside and dir.
    std::ofstream(homeTrash() + "/info/orphan.trashinfo") << "[Trash Info]\n";
    std::ofstream(homeTrash() + "/directorysizes") << "4096 1 dir\n";
    std::filesystem::create_directories(homeTrash() + "/expunged/x");

    FakeShellUi no(false);
    EXPECT_TRUE(platform::emptyTrash(no, {homeTrash()}).declined);
    EXPECT_TRUE(platform::fileExists(homeTrash() + "/files/junk.tmp"));
    // The question counts what goes for good: a trashed folder is one item.
    EXPECT_EQ(no.questions, std::vector<std::string>{
                                "Permanently delete all 3 items in the Trash? This cannot be undone."});
    FakeShellUi yes(true);
    const platform::EmptyTrashResult emptied = platform::emptyTrash(yes, {homeTrash()});
    EXPECT_FALSE(emptied.declined);
    EXPECT_EQ(emptied.stayed, 0);
    EXPECT_TRUE(std::filesystem::is_empty(homeTrash() + "/files"));
    EXPECT_TRUE(std::filesystem::is_empty(homeTrash() + "/info"));
    EXPECT_FALSE(platform::fileExists(homeTrash() + "/directorysizes"));
    EXPECT_FALSE(platform::fileExists(homeTrash() + "/expunged"));
    EXPECT_EQ(ReadWholeFile(outside), std::string(4, '\0'));

    // An empty Trash (or none at all) asks nothing.
    FakeShellUi again(true);
    // The home trash is now an empty folder, while no-trash never existed. Both must give the same
    // result.
    for (const std::string& trash : {homeTrash(), tree.path("no-trash")}) {
        const platform::EmptyTrashResult nothing = platform::emptyTrash(again, {trash});
        EXPECT_TRUE(nothing.wasEmpty);
        EXPECT_FALSE(nothing.declined);
    }
    EXPECT_TRUE(again.questions.empty());
    std::filesystem::remove_all(homeTrash());
}

TEST(Trash, ExclusiveProbe) {
    TempTree tree;
    const std::string closed = tree.file("closed.tmp", 1);
    const std::string held = tree.file("held.tmp", 1);
    tree.folder("folder.tmp");
    tree.symlink("dangling.tmp", tree.path("none"));
    int fd = open(held.c_str(), O_RDONLY);
    ASSERT_GE(fd, 0);
    // The dangling link passes because the link itself would be trashed, whatever its target. One
    // read-only descriptor in this very process is enough to refuse held.tmp.
    struct Case {
        std::string path;
        bool result;
    } cases[] = {{closed, true},
                 {held, false},
                 {tree.path("folder.tmp"), false},
                 {tree.path("missing.tmp"), false},
                 {tree.path("dangling.tmp"), true}};
    for (const Case& c : cases)
        EXPECT_EQ(platform::canTrashExclusively(c.path), c.result) << c.path;
    close(fd);
    EXPECT_TRUE(platform::canTrashExclusively(held));
}
