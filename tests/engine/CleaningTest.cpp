/*
 * Drives TEngine through an erase without a scan: the tests fill Scan.Rows by hand, let
 * DeleteCheckedFiles move the ticked rows to the Trash and read the outcome from LastErase, the
 * remaining rows and the log. RemoveEmptyFolders then works from LastErase.FoldersMovedFrom, which
 * some tests set directly, and uses Scan.Roots as the limit for climbing to emptied parents.
 * FakeShellUi answers the confirmation and records the question. The files, links, owners and
 * sockets are real, so the checks meet a real file system. The last test covers only the wording
 * of the result of emptying the Trash.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <filesystem>
#include <set>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include "FakeShellUi.h"
#include "TEngine.h"
#include "TempTree.h"
#include "TextFormat.h"
#include "XdgFolders.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/Trash.h"

namespace {

// Leaves device and inode at their defaults, so such a row says nothing about which file the scan
// saw. Tests about replaced files fill them in afterwards.
TResultRow rowFor(const std::string& path, int64_t size, bool checked) {
    return {.path = path, .size = size, .checked = checked};
}

// Marks ticked rows with " [x]", so one comparison covers which rows stay, their order and their
// ticks.
std::vector<std::string> remainingPaths(const TEngine& k) {
    std::vector<std::string> out;
    for (const TResultRow& r : k.Scan.Rows)
        out.push_back(r.path.string() + (r.checked ? " [x]" : ""));
    return out;
}

// GoogleTest builds a new fixture for each test, so rows, choices and log lines never carry over;
// the Trash on disk does, hence the TearDown.
class Cleaning : public ::testing::Test {
protected:
    void TearDown() override { std::filesystem::remove_all(platform::xdgDataHome() + "/Trash"); }
    TempTree tree;
    // The tests read the entries from log.Lines and do not need a log file.
    TLog log{"/nonexistent/log"};
    TEngine k;
};

} // namespace

TEST_F(Cleaning, TrashesTheTickedFilesAndCountsOnlyWhatThisRunMoved) {
    const std::string a = tree.file("T/a.tmp", 100), b = tree.file("T/b.tmp", 200),
                      c = tree.file("T/c.tmp", 400);
    const std::string held = tree.file("U/held.tmp", 800), vanished = tree.file("V/gone.tmp", 1600);
    const std::string folderNow = tree.file("W/was-file.tmp", 5);
    // The sizes differ so that a wrong total points to the row behind it. With a listed twice they
    // add up to 100 + 400 + 800 + 200 + 1600 + 5 + 100 = 3205 in 7 rows.
    k.Scan.Rows.assign({rowFor(a, 100, true), rowFor(c, 400, false), rowFor(held, 800, true),
                        rowFor(b, 200, true), rowFor(vanished, 1600, true), rowFor(folderNow, 5, true),
                        rowFor(a, 100, true)});
    k.Scan.FileCount = 7;
    k.Scan.TotalSize = 3205;
    std::filesystem::remove(vanished);
    std::filesystem::remove(folderNow);
    tree.folder("W/was-file.tmp"); // replaced by a folder after the scan: never trashed
    // An open descriptor is what makes the file count as in use; it has to stay open until the
    // deletion has returned.
    int fd = open(held.c_str(), O_RDONLY);
    FakeShellUi ui(true);
    const TScanTotals deleted = k.DeleteCheckedFiles(ui, log);
    close(fd);

    // a is listed twice but moved and asked for once, and its second row goes as done; what someone
    // else removed was not deleted by this run, but its row goes and it is no failure. The question
    // says that the held file and the folder stay, so its count and the ticks agree.
    EXPECT_EQ(ui.questions,
              (std::vector<std::string>{
                  "Move 2 files to the Trash? 2 ticked files cannot be moved: they stay where they are."}));
    EXPECT_EQ(deleted.FileCount, 2);
    EXPECT_EQ(deleted.TotalSize, 300);
    // Of 7 rows, both rows of a, the one of b and the vanished one go, which leaves 3. Their sizes
    // are 400 + 800 + 5 = 1205.
    EXPECT_EQ(k.Scan.FileCount, 3);
    EXPECT_EQ(k.Scan.TotalSize, 1205);
    // U and W kept their files and V lost its file to someone else, so only T is handed on to the
    // removal of empty folders.
    EXPECT_EQ(k.LastErase.FoldersMovedFrom, (std::set<std::string>{tree.path("T")}));
    EXPECT_EQ(remainingPaths(k), (std::vector<std::string>{c, held + " [x]", folderNow + " [x]"}));
    EXPECT_EQ(k.LastErase.AlreadyGone, (std::vector<std::string>{vanished}));
    std::vector<std::string> reasons;
    for (const TLeftInPlace& left : k.LastErase.LeftInPlace)
        reasons.push_back(left.reason);
    EXPECT_EQ(reasons,
              (std::vector<std::string>{"in use (or cannot be checked)", "not a regular file or link"}));
    EXPECT_FALSE(platform::fileExists(a) || platform::fileExists(b));
    EXPECT_TRUE(platform::fileExists(c) && platform::fileExists(held));
    // The summary is the line before the last; the reasons for what stayed follow it, counted by
    // kind.
    EXPECT_TRUE(log.Lines[log.Lines.size() - 2].ends_with(
        ":Delete files completely. Total 300 Bytes, 2 files were moved to the Trash."));
    EXPECT_TRUE(log.Lines.back().ends_with(":2 files were left in place (in use (or cannot be checked): 1, "
                                           "not a regular file or link: 1)."))
        << log.Lines.back();
}

// A second user of the machine may own files in a shared folder, or replace a folder on a listed path
// by a link to somebody else's folder: none of that is ever moved.
TEST_F(Cleaning, LeavesWhatIsNotTheListedFileOfTheUser) {
    const std::string fifo = tree.path("pipe.tmp"), socketPath = tree.path("sock.tmp");
    // A pipe has to be recognised without being opened for reading, which would block as long as
    // nobody writes to it.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const int sock = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // sun_path is an array of fixed size, so the copy is bounded and ends in a zero byte.
    std::snprintf(address.sun_path, sizeof address.sun_path, "%s", socketPath.c_str());
    // Binding is what creates the socket's entry in the folder.
    ASSERT_EQ(bind(sock, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    const std::string foreign = tree.file("shared/other.tmp", 3);
    // Giving a file to another user needs root, so the test stops here without it.
    ASSERT_EQ(chown(foreign.c_str(), 65534, 65534), 0) << "the tests run as root";
    // The scan saw victim/x.tmp; afterwards "victim" becomes a link to another folder with x.tmp.
    const std::string listed = tree.file("victim/x.tmp", 4);
    platform::FileInfo seen;
    // The identity has to be taken before the rename: afterwards the same path leads through the
    // link to the other x.tmp.
    ASSERT_TRUE(platform::queryFileInfo(listed, seen));
    const std::string elsewhere = tree.file("elsewhere/x.tmp", 5);
    std::filesystem::rename(tree.path("victim"), tree.path("victim-moved"));
    tree.symlink("victim", tree.path("elsewhere"));
    // A file replaced by another of the same name after the scan.
    const std::string replaced = tree.file("r/same.tmp", 6);
    platform::FileInfo before;
    ASSERT_TRUE(platform::queryFileInfo(replaced, before));
    // Renamed and not deleted, so the old file keeps its inode and the new one cannot be given the
    // same number. Name and size are equal too, which leaves only the identity to tell them apart.
    std::filesystem::rename(replaced, tree.path("r/old.tmp"));
    tree.file("r/same.tmp", 6);

    TResultRow viaLink = rowFor(listed, 4, true);
    viaLink.device = seen.device;
    viaLink.inode = seen.inode;
    TResultRow swapped = rowFor(replaced, 6, true);
    swapped.device = before.device;
    swapped.inode = before.inode;
    k.Scan.Rows.assign(
        {rowFor(fifo, 0, true), rowFor(socketPath, 0, true), rowFor(foreign, 3, true), viaLink, swapped});
    FakeShellUi ui(true);
    EXPECT_EQ(k.DeleteCheckedFiles(ui, log).FileCount, 0);
    close(sock);
    // With nothing left that could be moved, there is nothing to confirm.
    EXPECT_TRUE(ui.questions.empty());
    std::vector<std::string> reasons;
    for (const TLeftInPlace& left : k.LastErase.LeftInPlace)
        reasons.push_back(left.reason);
    // The reasons come in row order. The file behind the link also has another inode, but the link
    // on the path is what gets reported.
    EXPECT_EQ(reasons, (std::vector<std::string>{"not a regular file or link", "not a regular file or link",
                                                 "another user's", "a folder on its path is a link",
                                                 "another file stands there since the scan"}));
    for (const std::string& path : {fifo, socketPath, foreign, elsewhere, replaced})
        EXPECT_TRUE(platform::fileExists(path)) << path;
    EXPECT_EQ(k.Scan.Rows.count(), 5);
}

TEST_F(Cleaning, DeclinedConfirmationKeepsEveryTickedRow) {
    const std::string a = tree.file("a.tmp", 10);
    k.Scan.Rows.assign({rowFor(a, 10, true)});
    FakeShellUi ui(false);
    EXPECT_EQ(k.DeleteCheckedFiles(ui, log).FileCount, 0);
    EXPECT_EQ(remainingPaths(k), (std::vector<std::string>{a + " [x]"}));
    EXPECT_TRUE(k.LastErase.Declined);
    // A refusal is logged as well: a summary with zero files, then the reason for the ticked one.
    EXPECT_TRUE(log.Lines[log.Lines.size() - 2].ends_with(
        ":Delete files completely. Total 0 Bytes, 0 files were moved to the Trash."));
    EXPECT_TRUE(log.Lines.back().ends_with(
        ":1 files were left in place (not asked for (declined or cancelled): 1)."));
}

TEST_F(Cleaning, NothingTickedAsksNothingAndLogsNothing) {
    k.Scan.Rows.assign({rowFor(tree.file("a.tmp"), 0, false)});
    FakeShellUi ui(true);
    EXPECT_EQ(k.DeleteCheckedFiles(ui, log).FileCount, 0);
    EXPECT_TRUE(ui.questions.empty());
    EXPECT_TRUE(log.Lines.empty());
    // No folder was noted by the erase above, so nothing is removed and no line about 0 folders is
    // written.
    EXPECT_EQ(k.RemoveEmptyFolders(log), 0);
    EXPECT_TRUE(log.Lines.empty());
}

TEST_F(Cleaning, LinkInPlaceOfTheFileIsTrashedAsALink) {
    const std::string target = tree.file("keep/target.txt", 7);
    const std::string path = tree.file("x.tmp", 1);
    k.Scan.Rows.assign({rowFor(path, 1, true)});
    // The path stays the same while the file becomes a link. Since the row holds no identity, the
    // link is taken in its place, and the target must survive.
    std::filesystem::remove(path);
    tree.symlink("x.tmp", target);
    FakeShellUi ui(true);
    EXPECT_EQ(k.DeleteCheckedFiles(ui, log).FileCount, 1);
    EXPECT_TRUE(platform::fileExists(target));
}

TEST_F(Cleaning, EmptyFoldersAreRemovedDeepestFirstWithoutWalkingUp) {
    tree.folder("A/B/C");
    // The set sorts a parent before its children: A, A/B, A/B/C. Removal has to run the other way,
    // because A is empty only after B has gone, and B only after C.
    k.LastErase.FoldersMovedFrom = {tree.path("A"), tree.path("A/B/C"), tree.path("A/B")};
    EXPECT_EQ(k.RemoveEmptyFolders(log), 3);
    EXPECT_TRUE(log.Lines.back().ends_with(":Removed empty folders, Total 3 folders removed."));
    EXPECT_TRUE(platform::directoryExists(tree.root())); // the parent is never walked up to
    tree.file("full/file.txt");
    k.LastErase.FoldersMovedFrom = {tree.path("full")};
    // A folder that still holds a file is left and not counted.
    EXPECT_EQ(k.RemoveEmptyFolders(log), 0);
}

// A folder whose last entry was its removed child is empty now too: it goes, up to the folder the
// user ticked, which stays however empty it is.
TEST_F(Cleaning, EmptiedParentsGoUpToTheTickedFolder) {
    tree.folder("ticked/a/b/c");
    tree.folder("ticked/a/other");
    tree.folder("ticked/x/y");
    // The ticked folder is where climbing ends. From c it reaches b and stops at a, which still
    // holds "other"; from y it takes x and stops at "ticked".
    k.Scan.Roots = {tree.path("ticked")};
    k.LastErase.FoldersMovedFrom = {tree.path("ticked/a/b/c"), tree.path("ticked/x/y")};
    EXPECT_EQ(k.RemoveEmptyFolders(log), 4); // c, b; y, x
    EXPECT_FALSE(platform::fileExists(tree.path("ticked/a/b")) ||
                 platform::fileExists(tree.path("ticked/x")));
    EXPECT_TRUE(platform::directoryExists(tree.path("ticked/a/other")));
    EXPECT_TRUE(platform::directoryExists(tree.path("ticked")));
    // Empties the ticked folder, so that listing it directly can be told apart from reaching it by
    // climbing.
    std::filesystem::remove_all(tree.path("ticked/a"));
    k.LastErase.FoldersMovedFrom = {tree.path("ticked")};
    EXPECT_EQ(k.RemoveEmptyFolders(log), 1); // a listed folder itself may go; its parent never
    EXPECT_TRUE(platform::directoryExists(tree.root()));
}

TEST_F(Cleaning, EmptyFoldersOfTheSystemOrOfOthersStay) {
    const std::string home = platform::homeFolder();
    const std::string downloads = home + "/Downloads", foreign = tree.folder("foreign"),
                      own = tree.folder("own"), temp = k.Choices.TempFolder;
    std::filesystem::create_directories(downloads);
    std::filesystem::create_directories(temp);
    std::filesystem::create_directories(platform::xdgDataHome());
    // A mode that can be recognised later: a folder removed and created anew would hardly come
    // back with 0750.
    chmod(downloads.c_str(), 0750);
    ASSERT_EQ(chown(foreign.c_str(), 65534, 65534), 0);
    tree.folder("target");
    tree.symlink("link-to-folder", tree.path("target"));
    const std::string runtime = tree.folder("runtime");
    // Copied into a string, because setenv may invalidate the text getenv points to.
    const std::string testRuntime = getenv("XDG_RUNTIME_DIR");
    setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
    TEngine withRuntime; // the protected folders are asked for when the folders are removed
    withRuntime.LastErase.FoldersMovedFrom = {
        downloads, foreign, own, temp, tree.path("link-to-folder"), platform::xdgDataHome(), runtime};
    // All folders on the list but one are system folders, another user's, or a link; only "own"
    // may go, hence 1.
    EXPECT_EQ(withRuntime.RemoveEmptyFolders(log), 1);
    // Put back before the checks, so that later tests find the runtime folder they were started
    // with.
    setenv("XDG_RUNTIME_DIR", testRuntime.c_str(), 1);
    EXPECT_FALSE(platform::fileExists(own));
    for (const std::string& kept :
         {downloads, foreign, temp, tree.path("target"), tree.path("link-to-folder"), runtime})
        EXPECT_TRUE(platform::fileExists(kept)) << kept;
    struct stat st;
    ASSERT_EQ(stat(downloads.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0750u);
    std::filesystem::remove(downloads);
}

TEST(EmptyTrashText, SaysWhatEmptyingDid) {
    // Pairs a result with its exact text. Folders are named by where their Trash lies:
    // /media/u/STICK/.Trash-1000 becomes /media/u/STICK, and /.Trash/1000 becomes "/". The "2
    // items" come from the count, not from the list of details, which holds one entry in that
    // case.
    struct Case {
        platform::EmptyTrashResult result;
        std::string text;
    } cases[] = {
        {{true, 0, 0, {}, {}}, "Emptying the Trash was declined."},
        {{false, 0, 0, {}, {}}, "Cleared Trash."},
        {{false, 12, 0, {"/home/u/.local/share/Trash", "/media/u/STICK/.Trash-1000", "/.Trash/1000"}, {}},
         "Cleared Trash: home folder, /media/u/STICK, /."},
        {{false, 12, 2, {}, {{"/x/.Trash-1000/files/a", "a mount point, left alone"}}},
         "The Trash was emptied, but 2 items stayed (a mount point inside, or no permission)."},
        {{false, 0, 0, {"/home/u/.local/share/Trash"}, {}, true}, "The Trash was already empty."},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TEngine::EmptyTrashText(c.result), c.text);
}
