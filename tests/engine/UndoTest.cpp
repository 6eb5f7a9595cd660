// Putting an erase back from the Trash.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <utime.h>

#include "FakeShellUi.h"
#include "MountNamespace.h"
#include "TKestrin.h"
#include "TUndoJournal.h"
#include "TempTree.h"
#include "TextFormat.h"
#include "platform/Files.h"
#include "platform/Paths.h"

namespace {

std::string homeTrash() {
    return platform::xdgDataHome() + "/Trash";
}

class Undo : public ::testing::Test {
protected:
    void TearDown() override {
        std::filesystem::remove_all(homeTrash());
        std::filesystem::remove_all(platform::xdgStateHome());
    }
    // Ticked rows for the files, each with the identity a scan records.
    void tick(const std::vector<std::string>& paths) {
        std::vector<ResultRow> rows;
        for (const std::string& path : paths) {
            platform::FileInfo info;
            platform::queryFileInfo(path, info);
            rows.push_back({path, SizeText(info.size), "", info.size, true, info.device, info.inode});
        }
        k.Results.assign(std::move(rows));
    }
    int erase() {
        FakeShellUi yes(true);
        return int(k.DeleteCheckedFiles(yes, log).FileCount);
    }
    TempTree tree;
    TLog log{"/nonexistent/log"};
    TKestrin k;
    TUndoJournal journal;
};

bool write(const std::string& path, const std::string& text, time_t mtime) {
    std::ofstream(path, std::ios::binary) << text;
    const utimbuf times{mtime, mtime};
    return utime(path.c_str(), &times) == 0;
}

bool sameFile(const std::string& path, const std::string& text, time_t mtime) {
    struct stat st;
    return ReadWholeFile(path) == text && stat(path.c_str(), &st) == 0 && st.st_mtime == mtime;
}

} // namespace

// Files of two volumes, each in its own volume's trash, come back byte for byte with their times, and
// the folders that "Remove empty folders" removed are made again with their modes.
TEST_F(Undo, ABatchFromTwoVolumesComesBackExactly) {
    const std::string volume = tree.folder("usb");
    const std::string local = tree.file("docs/old/a.tmp"), folder = tree.path("docs/old");
    EXPECT_HOLDS_WITH_PRIVATE_MOUNTS([&] {
        k.Journal = &journal;
        if (mount("tmpfs", volume.c_str(), "tmpfs", 0, "size=1m") != 0 ||
            mkdir((volume + "/sub").c_str(), 0750) != 0 ||
            !write(local, std::string("local\0bytes", 11), 1000000000) ||
            !write(volume + "/sub/b.tmp", "on the stick", 1100000000))
            return 1;
        chmod(folder.c_str(), 0751);
        tick({local, volume + "/sub/b.tmp"});
        if (erase() != 2 || k.RemoveEmptyFolders(log) != 2 || platform::fileExists(folder))
            return 2;
        const std::vector<TUndoBatch> batches = journal.Batches();
        if (batches.size() != 1 || batches[0].files.size() != 2 ||
            batches[0].files[1].trashFolder != volume + "/.Trash-" + std::to_string(getuid()))
            return 3;
        FakeShellUi yes(true);
        const TRestoreReport report = journal.Restore(0, yes);
        if (report.restored != 2 || !report.left.empty() || yes.questions.size() != 1)
            return 4;
        if (!sameFile(local, std::string("local\0bytes", 11), 1000000000) ||
            !sameFile(volume + "/sub/b.tmp", "on the stick", 1100000000))
            return 5;
        struct stat st;
        if (stat(folder.c_str(), &st) != 0 || (st.st_mode & 07777) != 0751)
            return 6;
        if (platform::fileExists(homeTrash() + "/info/a.tmp.trashinfo") || !journal.Batches().empty())
            return 7;
        return 0;
    });
}

// Nothing is overwritten and nothing comes back that is not the file that went: those stay and are
// named; what is still in the Trash can be tried again.
TEST_F(Undo, TakenEmptiedAndReplacedEntriesAreReported) {
    k.Journal = &journal;
    const std::string taken = tree.file("taken.tmp", 1), emptied = tree.file("emptied.tmp", 2),
                      replaced = tree.file("replaced.tmp", 3), fine = tree.file("fine.tmp", 4);
    tick({taken, emptied, replaced, fine});
    ASSERT_EQ(erase(), 4);
    std::ofstream(taken) << "a new file at the old place";
    std::filesystem::remove(homeTrash() + "/files/emptied.tmp");
    std::filesystem::remove(homeTrash() + "/files/replaced.tmp");
    std::ofstream(homeTrash() + "/files/replaced.tmp") << "another file of that name";

    FakeShellUi yes(true);
    const TRestoreReport report = journal.Restore(0, yes);
    EXPECT_EQ(report.restored, 1);
    EXPECT_EQ(report.left, (std::vector<std::pair<std::string, std::string>>{
                               {taken, "something stands at the original place again"},
                               {emptied, "no longer in the Trash"},
                               {replaced, "the Trash holds another file under that name now"}}));
    EXPECT_EQ(ReadWholeFile(taken), "a new file at the old place");
    EXPECT_EQ(ReadWholeFile(fine), std::string(4, '\0'));
    EXPECT_EQ(ReadWholeFile(homeTrash() + "/files/replaced.tmp"), "another file of that name");
    ASSERT_EQ(journal.Batches().size(), 1u);
    EXPECT_EQ(journal.Batches()[0].files.size(), 1u); // only the one that can still come back

    std::filesystem::remove(taken);
    EXPECT_EQ(journal.Restore(0, yes).restored, 1);
    EXPECT_EQ(ReadWholeFile(taken), std::string(1, '\0'));
    EXPECT_TRUE(journal.Batches().empty());
}

TEST_F(Undo, TheJournalKeepsTheLastTwentyBatchesAndSkipsCutLines) {
    k.Journal = &journal;
    for (int i = 0; i < 22; ++i) {
        tick({tree.file("f" + std::to_string(i) + ".tmp", i)});
        ASSERT_EQ(erase(), 1);
    }
    std::ofstream(journal.FilePath(), std::ios::app) << "F\t%2Fcut\tshort";
    const std::vector<TUndoBatch> batches = journal.Batches();
    ASSERT_EQ(batches.size(), 20u);
    EXPECT_EQ(batches.front().files[0].originalPath, tree.path("f2.tmp"));
    EXPECT_EQ(batches.back().files[0].originalPath, tree.path("f21.tmp"));
    EXPECT_EQ(batches.back().TotalSize(), 21);
    FakeShellUi no(false);
    EXPECT_TRUE(journal.Restore(0, no).declined);
    EXPECT_FALSE(platform::fileExists(tree.path("f21.tmp")));
}

// Killed at any moment of a restore, every file is back at its place or still in the Trash with its
// info file.
TEST_F(Undo, KillDuringARestoreLosesNothing) {
    k.Journal = &journal;
    std::vector<std::string> paths;
    for (int i = 0; i < 3000; ++i)
        paths.push_back(tree.file("k/f" + std::to_string(i) + ".tmp", 1));
    tick(paths);
    ASSERT_EQ(erase(), 3000);
    const std::vector<TUndoBatch> recorded = journal.Batches();
    ASSERT_EQ(recorded.size(), 1u);
    for (int delayMs : {3, 30, 80}) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            FakeShellUi yes(true);
            TUndoJournal(journal.FilePath()).Restore(0, yes);
            _exit(0);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        int back = 0;
        for (const platform::TrashedEntry& e : recorded[0].files) {
            const bool inPlace = platform::fileExists(e.originalPath);
            const bool inTrash = platform::fileExists(e.trashFolder + "/files/" + e.trashName) &&
                                 platform::fileExists(e.trashFolder + "/info/" + e.trashName + ".trashinfo");
            EXPECT_NE(inPlace, inTrash) << e.originalPath << " after a kill at " << delayMs << " ms";
            back += inPlace ? 1 : 0;
        }
        // Put the ones back in the Trash for the next round.
        std::vector<std::string> again;
        for (const std::string& p : paths)
            if (platform::fileExists(p))
                again.push_back(p);
        tick(again);
        erase();
    }
}
