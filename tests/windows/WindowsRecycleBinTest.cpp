// The Recycle Bin through the backend: files the test makes go in, come back and are emptied. Wine
// keeps its bin in the freedesktop Trash of $XDG_DATA_HOME, which tools/test-windows points into a
// folder of its own; run elsewhere, these tests would touch the user's bin, and skip.
#include <gtest/gtest.h>

#include <windows.h>

#include <shellapi.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "FakeShellUi.h"
#include "RecordedMoves.h"
#include "TEngine.h"
#include "TLog.h"
#include "TUndoJournal.h"
#include "TempTree.h"
#include "TestsOwnBin.h"
#include "TextFormat.h"
#include "WinText.h"
#include "platform/Files.h"
#include "platform/Trash.h"

namespace {

int64_t itemsInBin() {
    SHQUERYRBINFO info{};
    info.cbSize = sizeof info;
    return SUCCEEDED(SHQueryRecycleBinW(nullptr, &info)) ? info.i64NumItems : -1;
}

class WindowsRecycleBin : public ::testing::Test {
protected:
    void SetUp() override {
        if (!binIsTheTestsOwn())
            GTEST_SKIP() << "the Recycle Bin here is the user's own: run by tools/test-windows";
    }
    void TearDown() override {
        if (binIsTheTestsOwn())
            SHEmptyRecycleBinW(nullptr, nullptr, SHERB_NOCONFIRMATION | SHERB_NOPROGRESSUI | SHERB_NOSOUND);
    }
    std::vector<platform::TrashedEntry> trash(const std::vector<platform::TrashItem>& items,
                                              platform::TrashBatchResult* result = nullptr) {
        RecordedMoves record;
        FakeShellUi yes(true);
        platform::TrashBatchResult batch = platform::trashItems(items, yes, &record);
        if (result)
            *result = batch;
        return record.recorded;
    }
    TempTree tree;
};

// A file held open by another handle, one from a folder the probe did not see, a folder: each
// stays with its reason; the others are in the bin under names the listing gives back.
TEST_F(WindowsRecycleBin, EachFileGoesInOrStaysWithItsReason) {
    const std::string first = tree.file("a.tmp", 3);
    const std::string second = tree.file("sub\\a.tmp", 5); // the same name from another folder
    const std::string held = tree.file("held.tmp", 1);
    const std::string replaced = tree.file("replaced.tmp", 1);
    const std::string folder = tree.folder("folder.tmp");
    platform::FileInfo info;
    ASSERT_TRUE(platform::queryFileInfo(replaced, info));
    HANDLE holder = CreateFileW(platform::win::nativePath(held).c_str(), GENERIC_READ, FILE_SHARE_READ,
                                nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(holder, INVALID_HANDLE_VALUE);
    const struct {
        platform::TrashItem item;
        platform::TrashStatus status;
    } cases[] = {
        {{first}, platform::TrashStatus::Moved},
        {{second}, platform::TrashStatus::Moved},
        {{held}, platform::TrashStatus::InUse},
        {{replaced, info.device, info.inode + 1}, platform::TrashStatus::Changed},
        {{folder}, platform::TrashStatus::NotMovable},
        {{tree.path("missing.tmp")}, platform::TrashStatus::Vanished},
        {{first}, platform::TrashStatus::Moved}, // listed twice: moved once
    };
    std::vector<platform::TrashItem> items;
    for (const auto& c : cases)
        items.push_back(c.item);
    platform::TrashBatchResult result;
    const std::vector<platform::TrashedEntry> moved = trash(items, &result);
    CloseHandle(holder);
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(result.status[i], cases[i].status) << cases[i].item.path;
    EXPECT_EQ(result.moved, 2);
    EXPECT_EQ(result.duplicateOf.back(), 0u);
    ASSERT_EQ(moved.size(), 2u);
    EXPECT_EQ(moved[0].originalPath, first);
    EXPECT_EQ(moved[1].originalPath, second);
    EXPECT_EQ(moved[1].size, 5);
    for (const std::string& path : {first, second})
        EXPECT_FALSE(platform::fileExists(path)) << path;
    for (const std::string& path : {held, replaced, folder})
        EXPECT_TRUE(platform::fileExists(path)) << path;
}

// Each file comes back to its own folder with its content, never over a file that stands there
// again, and a record the bin no longer holds brings nothing.
TEST_F(WindowsRecycleBin, FilesComeBackToTheirOwnPlaceAndNeverOverAnother) {
    const std::string first = tree.file("a.tmp", 3);
    const std::string second = tree.file("sub\\a.tmp", 5);
    const std::string taken = tree.file("taken.tmp", 2);
    std::vector<platform::TrashedEntry> moved = trash({{first}, {second}, {taken}});
    ASSERT_EQ(moved.size(), 3u);
    std::ofstream(taken) << "new";
    platform::TrashedEntry unknown = moved[0];
    unknown.trashName = "not-in-the-bin.tmp";
    platform::TrashedEntry elsewhere = moved[1];
    elsewhere.originalPath = tree.path("elsewhere.tmp");

    const platform::TrashRestorer restorer;
    EXPECT_EQ(restorer.restore(unknown), platform::RestoreStatus::Gone);
    EXPECT_NE(restorer.restore(elsewhere), platform::RestoreStatus::Restored); // the bin's record differs
    EXPECT_FALSE(platform::fileExists(elsewhere.originalPath));
    EXPECT_EQ(restorer.restore(moved[2]), platform::RestoreStatus::Taken);
    EXPECT_EQ(ReadWholeFile(taken), "new");
    EXPECT_EQ(restorer.restore(moved[1]), platform::RestoreStatus::Restored);
    EXPECT_EQ(restorer.restore(moved[0]), platform::RestoreStatus::Restored);
    EXPECT_EQ(ReadWholeFile(first).size(), 3u);
    EXPECT_EQ(ReadWholeFile(second).size(), 5u);
    // Back in its place already: nothing to do, and no failure.
    EXPECT_EQ(restorer.restore(moved[0]), platform::RestoreStatus::NotMoved);
}

// A folder listed whole (a cache) goes in as one item and comes back with what it held; one with a
// file held open stays, the move itself refusing it.
TEST_F(WindowsRecycleBin, ACacheFolderGoesInWholeAndComesBackWhole) {
    const std::string cache = tree.folder("cache");
    const std::string object = tree.file("cache\\deep\\a.o", 7);
    const std::string busy = tree.folder("busy");
    const std::string open = tree.file("busy\\open.o", 2);
    HANDLE holder = CreateFileW(platform::win::nativePath(open).c_str(), GENERIC_READ, FILE_SHARE_READ,
                                nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(holder, INVALID_HANDLE_VALUE);
    platform::TrashBatchResult result;
    platform::TrashItem whole{cache}, held{busy};
    whole.wholeFolder = held.wholeFolder = true;
    const std::vector<platform::TrashedEntry> moved = trash({whole, held}, &result);
    CloseHandle(holder);
    EXPECT_EQ(result.status[0], platform::TrashStatus::Moved);
    EXPECT_EQ(result.status[1], platform::TrashStatus::InUse);
    EXPECT_TRUE(platform::fileExists(open));
    ASSERT_EQ(moved.size(), 1u);
    EXPECT_FALSE(platform::fileExists(cache));
    EXPECT_EQ(platform::TrashRestorer().restore(moved[0]), platform::RestoreStatus::Restored);
    EXPECT_EQ(ReadWholeFile(object).size(), 7u);
}

// A file trashed twice from one place: where the bin cannot tell the two apart, neither comes back
// in the other's stead.
TEST_F(WindowsRecycleBin, TwoItemsFromOnePlaceAreNeverMixedUp) {
    const std::string path = tree.file("twice.tmp", 1);
    std::vector<platform::TrashedEntry> moved = trash({{path}});
    tree.file("twice.tmp", 2);
    const std::vector<platform::TrashedEntry> again = trash({{path}});
    ASSERT_EQ(moved.size(), 1u);
    ASSERT_EQ(again.size(), 1u);
    moved.push_back(again.front());
    const platform::TrashRestorer restorer;
    const platform::RestoreStatus second = restorer.restore(moved[1]);
    if (second == platform::RestoreStatus::Restored) { // a bin that names its items apart
        EXPECT_EQ(ReadWholeFile(path).size(), 2u);
        EXPECT_EQ(restorer.restore(moved[0]), platform::RestoreStatus::Taken);
    } else {
        EXPECT_EQ(second, platform::RestoreStatus::Replaced);
        EXPECT_EQ(restorer.restore(moved[0]), platform::RestoreStatus::Replaced);
        EXPECT_FALSE(platform::fileExists(path));
    }
}

// A batch longer than one file operation: every file is recorded once, with progress between.
TEST_F(WindowsRecycleBin, ALongBatchRecordsEveryFileOnce) {
    struct CountingUi : FakeShellUi {
        bool progress(int done, int total) override {
            calls.push_back({done, total});
            return true;
        }
        std::vector<std::pair<int, int>> calls;
    } ui;
    std::vector<platform::TrashItem> items;
    for (int i = 0; i < 150; ++i)
        items.push_back({tree.file("many\\f" + std::to_string(i) + ".tmp", 1)});
    RecordedMoves record;
    const platform::TrashBatchResult result = platform::trashItems(items, ui, &record);
    EXPECT_EQ(result.moved, 150);
    std::set<std::string> recorded;
    for (const platform::TrashedEntry& e : record.recorded) {
        recorded.insert(e.originalPath);
        EXPECT_FALSE(e.trashName.empty()) << e.originalPath; // named as the bin named it
    }
    EXPECT_EQ(recorded.size(), 150u);
    EXPECT_EQ(ui.calls.front(), std::make_pair(0, 150));
    EXPECT_GT(ui.calls.size(), 2u);
    EXPECT_EQ(ui.calls.back(), std::make_pair(150, 150));
}

// Declined or cancelled, a batch moves nothing.
TEST_F(WindowsRecycleBin, ADeclinedOrCancelledBatchMovesNothing) {
    struct CancelAtOnce : FakeShellUi {
        bool progress(int, int) override { return false; }
    };
    const std::string file = tree.file("a.tmp", 1);
    FakeShellUi no(false);
    CancelAtOnce cancel;
    for (FakeShellUi* ui : {&no, static_cast<FakeShellUi*>(&cancel)}) {
        const platform::TrashBatchResult result = platform::trashItems({{file}}, *ui);
        EXPECT_EQ(result.moved, 0);
        EXPECT_EQ(result.status[0], platform::TrashStatus::NotAsked);
        EXPECT_TRUE(platform::fileExists(file));
    }
    EXPECT_EQ(no.questions, std::vector<std::string>{"Move \"a.tmp\" to the Recycle Bin?"});
}

// Emptying asks once, then removes what the bins held and says which drives are empty.
TEST_F(WindowsRecycleBin, EmptyingCountsWhatTheBinsHeld) {
    ASSERT_EQ(trash({{tree.file("a.tmp", 1)}, {tree.file("b.tmp", 1)}}).size(), 2u);
    FakeShellUi no(false);
    EXPECT_TRUE(platform::emptyTrash(no, platform::existingTrashFolders()).declined);
    EXPECT_EQ(itemsInBin(), 2);
    EXPECT_EQ(no.questions, std::vector<std::string>{
                                "Permanently delete all 2 items in the Recycle Bin? This cannot be undone."});
    FakeShellUi yes(true);
    const platform::EmptyTrashResult result = platform::emptyTrash(yes, platform::existingTrashFolders());
    EXPECT_EQ(result.removed, 2);
    EXPECT_EQ(result.stayed, 0);
    EXPECT_FALSE(result.emptied.empty());
    EXPECT_EQ(itemsInBin(), 0);
    EXPECT_TRUE(platform::emptyTrash(yes, platform::existingTrashFolders()).wasEmpty);
    EXPECT_EQ(yes.questions.size(), 1u); // nothing asked about an empty bin
}

// Wine's trash folder as a Windows path: the freedesktop Trash of $XDG_DATA_HOME.
std::wstring wineTrashFiles() {
    std::wstring path = L"\\\\?\\unix" + platform::win::wide(std::getenv("XDG_DATA_HOME")) + L"/Trash/files";
    std::replace(path.begin(), path.end(), L'/', L'\\');
    return path;
}

// A bin that takes no file while it looks usable: the trash's folder of files is a file for a
// while. The shell then wants to delete each file for good; each stays, and its reason says why.
TEST_F(WindowsRecycleBin, AFileTheBinCannotTakeStaysWhereItIs) {
    ASSERT_EQ(trash({{tree.file("first.tmp", 1)}}).size(), 1u); // the trash's folders exist now
    const std::wstring files = wineTrashFiles();
    ASSERT_TRUE(MoveFileW(files.c_str(), (files + L".away").c_str()));
    { std::ofstream(files.c_str()) << "not a folder"; }
    const std::vector<std::string> paths = {tree.file("a.tmp", 3), tree.file("b.tmp", 4)};
    platform::TrashBatchResult result;
    RecordedMoves record;
    FakeShellUi yes(true);
    result = platform::trashItems({{paths[0]}, {paths[1]}}, yes, &record);
    EXPECT_TRUE(DeleteFileW(files.c_str()));
    EXPECT_TRUE(MoveFileW((files + L".away").c_str(), files.c_str()));
    EXPECT_EQ(yes.questions, std::vector<std::string>{"Move 2 files to the Recycle Bin?"});
    EXPECT_EQ(result.moved, 0);
    for (size_t i = 0; i < paths.size(); ++i) {
        EXPECT_EQ(result.status[i], platform::TrashStatus::NoTrash) << paths[i];
        EXPECT_TRUE(platform::fileExists(paths[i])) << paths[i];
    }
    EXPECT_EQ(platform::trashStatusText(platform::TrashStatus::NoTrash), "the Recycle Bin cannot take it");
}

// Wine's bin unusable from the start (tools/test-windows runs this with $XDG_DATA_HOME where no
// trash can be made): nothing is handed to the shell, nothing is asked, and neither the listing
// nor a restore brings the program down.
TEST(WindowsUnusableBin, NothingIsHandedToABinThatCannotTakeIt) {
    if (!std::getenv("ASHVALE_TEST_UNUSABLE_BIN"))
        GTEST_SKIP() << "run by tools/test-windows with a bin that cannot be used";
    TempTree tree;
    const std::string file = tree.file("junk\\old.tmp", 4);
    platform::FileInfo info;
    ASSERT_TRUE(platform::queryFileInfo(file, info));
    TEngine k;
    TUndoJournal journal(tree.path("undo.journal"));
    k.Journal = &journal;
    k.Scan.Rows.assign(
        {{.path = file, .size = info.size, .device = info.device, .inode = info.inode, .checked = true}});
    TLog log(tree.path("log.txt"));
    FakeShellUi yes(true);
    EXPECT_EQ(k.DeleteCheckedFiles(yes, log).FileCount, 0);
    EXPECT_TRUE(yes.questions.empty());
    EXPECT_EQ(ReadWholeFile(file).size(), 4u);
    ASSERT_EQ(k.LastErase.LeftInPlace.size(), 1u);
    EXPECT_EQ(k.LastErase.LeftInPlace.front().reason, "the Recycle Bin cannot take it");
    platform::TrashedEntry recorded;
    recorded.originalPath = tree.path("junk\\gone.tmp");
    recorded.trashName = "gone.tmp";
    EXPECT_NE(platform::TrashRestorer().restore(recorded), platform::RestoreStatus::Restored);
    EXPECT_EQ(platform::trashItemCount(platform::existingTrashFolders()), -1);
}

class WindowsUndoList : public WindowsRecycleBin {
protected:
    // Erases one file of 4 bytes as the program does, recorded in the test's journal.
    std::string erase(TEngine& k) {
        const std::string file = tree.file("junk\\old.tmp", 4);
        platform::FileInfo info;
        EXPECT_TRUE(platform::queryFileInfo(file, info));
        k.Journal = &journal;
        k.Scan.Rows.assign(
            {{.path = file, .size = info.size, .device = info.device, .inode = info.inode, .checked = true}});
        EXPECT_EQ(k.DeleteCheckedFiles(yes, log).FileCount, 1);
        EXPECT_FALSE(platform::fileExists(file));
        return file;
    }
    TUndoJournal journal{tree.path("undo.journal")};
    TLog log{tree.path("log.txt")};
    FakeShellUi yes{true};
};

// The erase and its undo as the program does them: the journal records what the bin holds, the
// restore puts it back, and the batch leaves the list; a second restore of it finds nothing to do.
TEST_F(WindowsUndoList, ARestoredEraseLeavesTheList) {
    TEngine k;
    const std::string file = erase(k);
    ASSERT_EQ(journal.Summaries().size(), 1u);
    const TUndoBatchSummary shown = journal.Summaries().front();
    const TRestoreReport report = journal.Restore(shown, yes);
    EXPECT_EQ(report.restored, 1);
    EXPECT_TRUE(report.left.empty());
    EXPECT_EQ(report.journalError, "");
    EXPECT_EQ(ReadWholeFile(file).size(), 4u);
    EXPECT_TRUE(journal.Summaries().empty());
    const TRestoreReport again = journal.Restore(shown, yes);
    EXPECT_TRUE(again.takenElsewhere);
    EXPECT_EQ(again.restored, 0);
}

// Emptying the bin marks the batch gone for good: it is no longer offered for putting back.
TEST_F(WindowsUndoList, AnEmptiedEraseIsMarkedGone) {
    TEngine k;
    (void)erase(k);
    const platform::EmptyTrashResult emptied = k.EmptyRecycleBin(yes);
    EXPECT_TRUE(emptied.left.empty());
    const std::vector<TUndoBatchSummary> batches = journal.Summaries();
    ASSERT_EQ(batches.size(), 1u);
    EXPECT_TRUE(batches.front().emptied);
    const TRestoreReport report = journal.Restore(batches.front(), yes);
    EXPECT_TRUE(report.emptied);
    EXPECT_EQ(report.restored, 0);
}

} // namespace
