#include <gtest/gtest.h>

#include <fcntl.h>
#include <filesystem>
#include <unistd.h>

#include "FakeShellUi.h"
#include "TKestrin.h"
#include "TempTree.h"
#include "TextFormat.h"
#include "platform/Files.h"
#include "platform/Paths.h"

namespace {

ResultRow rowFor(const std::string& path, int64_t size, bool checked) {
    return {path, SizeText(size), "", size, checked};
}

std::vector<std::string> remainingPaths(const TKestrin& k) {
    std::vector<std::string> out;
    for (const ResultRow& r : k.Results)
        out.push_back(r.path + (r.checked ? " [x]" : ""));
    return out;
}

class Cleaning : public ::testing::Test {
protected:
    void TearDown() override { std::filesystem::remove_all(platform::xdgDataHome() + "/Trash"); }
    TempTree tree;
    TLog log{"/nonexistent/log"};
    TKestrin k;
};

} // namespace

TEST_F(Cleaning, TrashesTheTickedFilesAndCountsWhatIsGone) {
    const std::string a = tree.file("T/a.tmp", 100), b = tree.file("T/b.tmp", 200),
                      c = tree.file("T/c.tmp", 400);
    const std::string held = tree.file("U/held.tmp", 800), vanished = tree.file("V/gone.tmp", 1600);
    const std::string folderNow = tree.file("W/was-file.tmp", 5);
    k.Results.assign({rowFor(a, 100, true), rowFor(c, 400, false), rowFor(held, 800, true),
                      rowFor(b, 200, true), rowFor(vanished, 1600, true), rowFor(folderNow, 5, true)});
    k.FileCount = 6;
    k.TotalSize = 3105;
    std::filesystem::remove(vanished);
    std::filesystem::remove(folderNow);
    tree.folder("W/was-file.tmp"); // replaced by a folder after the scan: never trashed
    int fd = open(held.c_str(), O_RDONLY);
    FakeShellUi ui(true);
    const ScanTotals deleted = k.DeleteCheckedFiles(ui, log);
    close(fd);

    EXPECT_EQ(ui.questions, (std::vector<std::string>{"Move 2 files to the Trash?"}));
    EXPECT_EQ(deleted.FileCount, 3); // a, b, and the one someone else removed
    EXPECT_EQ(deleted.TotalSize, 1900);
    EXPECT_EQ(k.FileCount, 3);
    EXPECT_EQ(k.TotalSize, 1205);
    EXPECT_EQ(k.DeletedFolders, (std::vector<std::string>{tree.path("T/")}));
    EXPECT_EQ(remainingPaths(k), (std::vector<std::string>{c, held + " [x]", folderNow + " [x]"}));
    EXPECT_FALSE(platform::fileExists(a) || platform::fileExists(b));
    EXPECT_TRUE(platform::fileExists(c) && platform::fileExists(held));
    EXPECT_TRUE(log.Lines.back().ends_with(":Delete files completely. Total 1 KB, 3 files were deleted."));
}

TEST_F(Cleaning, DeclinedConfirmationKeepsEveryTickedRow) {
    const std::string a = tree.file("a.tmp", 10);
    k.Results.assign({rowFor(a, 10, true)});
    FakeShellUi ui(false);
    EXPECT_EQ(k.DeleteCheckedFiles(ui, log).FileCount, 0);
    EXPECT_EQ(remainingPaths(k), (std::vector<std::string>{a + " [x]"}));
    EXPECT_TRUE(log.Lines.back().ends_with(":Delete files completely. Total 0 Bytes, 0 files were deleted."));
}

TEST_F(Cleaning, NothingTickedAsksNothingAndLogsNothing) {
    k.Results.assign({rowFor(tree.file("a.tmp"), 0, false)});
    FakeShellUi ui(true);
    EXPECT_EQ(k.DeleteCheckedFiles(ui, log).FileCount, 0);
    EXPECT_TRUE(ui.questions.empty());
    EXPECT_TRUE(log.Lines.empty());
    EXPECT_EQ(k.RemoveEmptyFolders(log), 0);
    EXPECT_TRUE(log.Lines.empty());
}

TEST_F(Cleaning, LinkInPlaceOfTheFileIsTrashedAsALink) {
    const std::string target = tree.file("keep/target.txt", 7);
    const std::string path = tree.file("x.tmp", 1);
    k.Results.assign({rowFor(path, 1, true)});
    std::filesystem::remove(path);
    tree.symlink("x.tmp", target);
    FakeShellUi ui(true);
    EXPECT_EQ(k.DeleteCheckedFiles(ui, log).FileCount, 1);
    EXPECT_TRUE(platform::fileExists(target));
}

TEST_F(Cleaning, EmptyFoldersAreRemovedLastToFirstWithoutWalkingUp) {
    struct Case {
        std::vector<std::string> order;
        int removed;
    } cases[] = {{{"A/", "A/B/"}, 2}, {{"A/B/", "A/"}, 1}};
    for (const Case& c : cases) {
        tree.folder("A/B");
        k.DeletedFolders.clear();
        for (const std::string& f : c.order)
            k.DeletedFolders.push_back(tree.path(f));
        EXPECT_EQ(k.RemoveEmptyFolders(log), c.removed);
        EXPECT_TRUE(log.Lines.back().ends_with(":Removed empty folders, Total " + std::to_string(c.removed) +
                                               " folders removed."));
        EXPECT_TRUE(platform::directoryExists(tree.root())); // the parent is never walked up to
        std::filesystem::remove_all(tree.path("A"));
    }
    tree.file("full/file.txt");
    k.DeletedFolders = {tree.path("full/")};
    EXPECT_EQ(k.RemoveEmptyFolders(log), 0);
}
