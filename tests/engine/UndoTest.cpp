// Putting an erase back from the Trash.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <random>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <utime.h>

#include "FakeShellUi.h"
#include "MountNamespace.h"
#include "Mutate.h"
#include "TEngine.h"
#include "TUndoJournal.h"
#include "TempTree.h"
#include "TextFormat.h"
#include "TrashContents.h"
#include "XdgFolders.h"
#include "platform/Clock.h"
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
        std::vector<TResultRow> rows;
        for (const std::string& path : paths) {
            platform::FileInfo info;
            EXPECT_TRUE(platform::queryFileInfo(path, info)) << path;
            rows.push_back({.path = path,
                            .size = info.size,
                            .device = info.device,
                            .inode = info.inode,
                            .checked = true});
        }
        k.Scan.Rows.assign(std::move(rows));
    }
    int erase() {
        FakeShellUi yes(true);
        return int(k.DeleteCheckedFiles(yes, log).FileCount);
    }
    TempTree tree;
    TLog log{"/nonexistent/log"};
    TEngine k;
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

// An erase is dated when its files move, after the user's answer, not when the question was
// asked: the Restore window shows the time the log and the Trash give it.
TEST_F(Undo, AnEraseIsDatedWhenItsFilesMove) {
    const std::string a = tree.file("a.tmp", 1);
    tick({a});
    k.Journal = &journal;
    FakeShellUi slowAnswer(true);
    int64_t answered = 0;
    slowAnswer.onConfirm = [&answered] { // the user thinks a while: until the clock's next second
        const int64_t asked = platform::nowUnixSeconds();
        while (platform::nowUnixSeconds() == asked)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        answered = platform::nowUnixSeconds();
    };
    ASSERT_EQ(k.DeleteCheckedFiles(slowAnswer, log).FileCount, 1);
    ASSERT_EQ(slowAnswer.questions.size(), 1u); // "Move 1 file to the Trash?"
    const std::vector<TUndoBatch> batches = journal.Batches();
    ASSERT_EQ(batches.size(), 1u);
    EXPECT_GE(batches[0].time, answered);
}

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

// Emptying the Trash marks the erases whose files all went with it; those are no longer put back,
// and the others are, whatever their order.
TEST_F(Undo, ErasesEmptiedFromTheTrashAreMarkedAndNotOffered) {
    k.Journal = &journal;
    const std::string a = tree.file("one/a.tmp", 1), b = tree.file("two/b.tmp", 2),
                      c = tree.file("one/c.tmp", 3);
    for (const std::string& path : {a, b, c}) {
        tick({path});
        ASSERT_EQ(erase(), 1);
    }
    FakeShellUi yes(true);
    EXPECT_TRUE(journal.MarkEmptied({tree.path("elsewhere/.Trash-1000")}, yes));
    for (const TUndoBatchSummary& batch : journal.Summaries())
        EXPECT_FALSE(batch.emptied); // another volume's trash was emptied: these are still there
    EXPECT_TRUE(journal.MarkEmptied({homeTrash()}, yes));
    std::ofstream(journal.FilePath(), std::ios::app)
        << "B\t1700000000\n" // a batch recorded before the mark
        << "F\t%2Fx\t%2Ft\tx\t1\t1\t1\t448\t32768\t1\t0\t0\t0\t0\n";

    const std::vector<TUndoBatchSummary> batches = journal.Summaries();
    ASSERT_EQ(batches.size(), 4u);
    EXPECT_EQ(
        (std::vector<bool>{batches[0].emptied, batches[1].emptied, batches[2].emptied, batches[3].emptied}),
        (std::vector<bool>{true, true, true, false}));
    EXPECT_EQ(batches[1].folders, std::vector<std::string>{tree.path("two")});
    const TRestoreReport report = journal.Restore(1, yes); // c's erase: marked, so not even tried
    EXPECT_TRUE(report.emptied);
    EXPECT_EQ(report.restored, 0);
    EXPECT_TRUE(yes.questions.empty());
    EXPECT_FALSE(platform::fileExists(c));
    EXPECT_EQ(journal.Summaries().size(), 4u); // the record stays, marked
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
        const std::map<std::string, std::string> inTrash = TrashedByPath(homeTrash());
        for (const std::string& path : paths)
            EXPECT_NE(platform::fileExists(path), inTrash.contains(path))
                << path << " after a kill at " << delayMs << " ms";
        // Put the ones back in the Trash for the next round.
        std::vector<std::string> again;
        for (const std::string& p : paths)
            if (platform::fileExists(p))
                again.push_back(p);
        tick(again);
        erase();
    }
}

namespace {

// The journal's file lines with one field replaced, as a hand edit or a stale record would leave them.
void editJournal(const std::string& journal, const std::vector<std::pair<size_t, std::string>>& changes) {
    std::string text = ReadWholeFile(journal), edited;
    size_t start = 0;
    for (size_t end = text.find('\n'); end != std::string::npos; end = text.find('\n', start)) {
        std::string line = text.substr(start, end - start);
        start = end + 1;
        if (line.starts_with("F\t")) {
            std::vector<std::string> fields;
            for (size_t from = 0, tab = 0; tab != std::string::npos; from = tab + 1) {
                tab = line.find('\t', from);
                fields.push_back(line.substr(from, tab == std::string::npos ? tab : tab - from));
            }
            for (const auto& [field, value] : changes)
                fields[field] = value;
            line.clear();
            for (size_t i = 0; i < fields.size(); ++i)
                line += (i ? "\t" : "") + fields[i];
        }
        edited += line + "\n";
    }
    std::ofstream(journal, std::ios::binary | std::ios::trunc) << edited;
}

} // namespace

// Only the very file that went comes back: an entry of the same device, inode and size that differs
// in its modification time or birth (a reused inode number) stays in the Trash.
TEST_F(Undo, OnlyTheFileThatWentComesBack) {
    k.Journal = &journal;
    struct Case {
        const char* name;
        size_t field; // 0: change the trash entry itself instead
        std::string value;
    } cases[] = {{"touched.tmp", 0, ""},
                 {"reborn.tmp", 11, "12345"},
                 {"regenerated.tmp", 13, "77"},
                 {"retyped.tmp", 8, std::to_string(S_IFLNK)}};
    for (const Case& c : cases) {
        const std::string path = tree.file(c.name, 7, 1000000000);
        tick({path});
        ASSERT_EQ(erase(), 1) << c.name;
        const std::string inTrash = homeTrash() + "/files/" + c.name;
        if (c.field == 0) {
            const utimbuf times{1000000000, 1000000001}; // same size and inode, other content time
            ASSERT_EQ(utime(inTrash.c_str(), &times), 0);
        } else {
            editJournal(journal.FilePath(), {{c.field, c.value}});
        }
        FakeShellUi yes(true);
        const TRestoreReport report = journal.Restore(0, yes);
        EXPECT_EQ(report.restored, 0) << c.name;
        EXPECT_EQ(report.left, (std::vector<std::pair<std::string, std::string>>{
                                   {path, "the Trash holds another file under that name now"}}))
            << c.name;
        EXPECT_TRUE(platform::fileExists(inTrash) && !platform::fileExists(path)) << c.name;
    }
}

// A hand-edited journal is no way to move files: the trash folder must be one of the user's Trash
// folders, the entry's info file must still name the recorded place, and that place must be a plain
// absolute path.
TEST_F(Undo, AnEditedJournalMovesNothing) {
    k.Journal = &journal;
    const std::string decoy = tree.file("decoy/files/secret.txt", 3);
    platform::FileInfo decoyInfo;
    ASSERT_TRUE(platform::queryFileInfo(decoy, decoyInfo));
    struct Case {
        std::vector<std::pair<size_t, std::string>> changes;
        std::string why;
    } cases[] = {
        // Any folder of the user's, with the device, inode and size of a file in its files/.
        {{{2, platform::encodeTrashPath(tree.path("decoy"))},
          {3, "secret.txt"},
          {4, "3"},
          {5, std::to_string(decoyInfo.device)},
          {6, std::to_string(decoyInfo.inode)}},
         "the record names a folder that is not a Trash"},
        {{{1, platform::encodeTrashPath(tree.path("a/../../planted.tmp"))}},
         "the recorded original place is not a plain absolute path"},
        {{{1, platform::encodeTrashPath(tree.path("elsewhere.tmp"))}},
         "the Trash records another original place for it"},
    };
    for (const Case& c : cases) {
        const std::string path = tree.file("a/f.tmp", 2);
        tick({path});
        ASSERT_EQ(erase(), 1);
        editJournal(journal.FilePath(), c.changes);
        FakeShellUi yes(true);
        const TRestoreReport report = journal.Restore(0, yes);
        EXPECT_EQ(report.restored, 0) << c.why;
        ASSERT_EQ(report.left.size(), 1u) << c.why;
        EXPECT_EQ(report.left[0].second, c.why);
        EXPECT_FALSE(platform::fileExists(tree.path("../planted.tmp")));
        EXPECT_FALSE(platform::fileExists(tree.path("elsewhere.tmp")));
        EXPECT_TRUE(journal.Batches().empty()) << "an untrusted record is not kept to be tried again";
        std::filesystem::remove_all(homeTrash());
    }
    EXPECT_EQ(ReadWholeFile(decoy), std::string(3, '\0'));
}

// A restore that runs while an erase appends must not replace the journal under it: the erase's
// record survives whichever runs first.
TEST_F(Undo, AnEraseAndARestoreAtOnceKeepEveryRecord) {
    k.Journal = &journal;
    tick({tree.file("first.tmp", 1)});
    ASSERT_EQ(erase(), 1);
    std::vector<std::string> paths;
    for (int i = 0; i < 2000; ++i)
        paths.push_back(tree.file("many/f" + std::to_string(i) + ".tmp", 1));
    tick(paths);
    int pipeFds[2];
    ASSERT_EQ(pipe(pipeFds), 0);
    const pid_t restorer = fork();
    ASSERT_GE(restorer, 0);
    if (restorer == 0) {
        char go;
        if (read(pipeFds[0], &go, 1) != 1) // starts once the erase holds the journal
            _exit(3);
        FakeShellUi yes(true);
        TUndoJournal other(journal.FilePath());
        _exit(other.Restore(0, yes).restored == 2000 ? 0 : 1);
    }
    FakeShellUi yes(true);
    yes.onConfirm = [&] { ASSERT_EQ(write(pipeFds[1], "g", 1), 1); };
    ASSERT_EQ(int(k.DeleteCheckedFiles(yes, log).FileCount), 2000);
    int status = 0;
    waitpid(restorer, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    // The restorer waited for the erase, then put back the newest batch: the 2000 files.
    EXPECT_TRUE(platform::fileExists(paths.front()) && platform::fileExists(paths.back()));
    const std::vector<TUndoBatch> batches = journal.Batches();
    ASSERT_EQ(batches.size(), 1u);
    EXPECT_EQ(batches[0].files.size(), 1u);
    EXPECT_EQ(batches[0].files[0].originalPath, tree.path("first.tmp"));
}

// A journal that is a FIFO, a folder, a link to nothing or a link to a file of the user's cannot
// record: the erase says so before anything moves and goes on only when the user agrees, and the
// file a link names is never written.
TEST_F(Undo, AJournalThatCannotRecordIsToldBeforeTheFirstMove) {
    const std::string folder = platform::xdgStateHome() + "/ashvale";
    const std::string userFile = tree.file("notes.txt", 0);
    std::ofstream(userFile) << "the user's own words\n";
    struct Case {
        const char* what;
        std::function<void(const std::string&)> make;
    } cases[] = {
        {"fifo", [](const std::string& p) { mkfifo(p.c_str(), 0600); }},
        {"folder", [](const std::string& p) { std::filesystem::create_directories(p); }},
        {"dangling link",
         [](const std::string& p) { ASSERT_EQ(symlink("/nonexistent/dir/j", p.c_str()), 0); }},
        {"link to a user's file",
         [&](const std::string& p) { ASSERT_EQ(symlink(userFile.c_str(), p.c_str()), 0); }},
    };
    for (const Case& c : cases) {
        std::filesystem::create_directories(folder);
        TUndoJournal odd(folder + "/odd.journal");
        c.make(odd.FilePath());
        k.Journal = &odd;
        const std::string path = tree.file("keep.tmp", 1);
        tick({path});
        FakeShellUi no(false);
        EXPECT_EQ(int(k.DeleteCheckedFiles(no, log).FileCount), 0) << c.what;
        ASSERT_FALSE(no.questions.empty()) << c.what;
        EXPECT_EQ(no.questions[0], "The erase cannot be recorded for undo: erase anyway?") << c.what;
        EXPECT_TRUE(platform::fileExists(path)) << c.what;
        EXPECT_FALSE(k.LastErase.JournalError.empty()) << c.what;
        k.WhenUnrecorded = TEngine::UnrecordedErase::Refuse;
        FakeShellUi yes(true);
        EXPECT_EQ(int(k.DeleteCheckedFiles(yes, log).FileCount), 0) << c.what;
        EXPECT_TRUE(yes.questions.empty()) << c.what;
        k.WhenUnrecorded = TEngine::UnrecordedErase::Ask;
        EXPECT_EQ(int(k.DeleteCheckedFiles(yes, log).FileCount), 1) << c.what; // agreed: moved unrecorded
        std::filesystem::remove_all(folder);
    }
    EXPECT_EQ(ReadWholeFile(userFile), "the user's own words\n");
}

// A large journal is read a line at a time: listing and trimming it keep to the batches they need.
TEST_F(Undo, ALargeJournalIsTrimmedByBatches) {
    k.Journal = &journal;
    tick({tree.file("one.tmp", 1)});
    ASSERT_EQ(erase(), 1);
    const std::string line = ReadWholeFile(journal.FilePath());
    const std::string fileLine = line.substr(line.find("\nF\t") + 1);
    {
        std::ofstream out(journal.FilePath(), std::ios::binary | std::ios::trunc);
        for (int batch = 0; batch < 25; ++batch) {
            out << "B\t" << 1000 + batch << "\n";
            for (int i = 0; i < 2000; ++i)
                out << fileLine;
        }
    }
    const std::vector<TUndoBatchSummary> summaries = journal.Summaries();
    ASSERT_EQ(summaries.size(), 25u);
    EXPECT_EQ(summaries[0].files, 2000u);
    EXPECT_EQ(summaries[0].size, 2000);
    tick({tree.file("two.tmp", 1)});
    ASSERT_EQ(erase(), 1);
    const std::vector<TUndoBatchSummary> trimmed = journal.Summaries();
    ASSERT_EQ(trimmed.size(), 20u);
    EXPECT_EQ(trimmed.front().time, 1006);
    EXPECT_EQ(trimmed.back().files, 1u);
}

// A journal is a file anyone of the user's programs may have written: whatever it holds, reading it
// never breaks, and what it yields is only ever absolute places.
TEST_F(Undo, FuzzedJournalsNeverBreakTheReader) {
    k.Journal = &journal;
    tick({tree.file("a.tmp", 3), tree.file("b c.tmp", 4)});
    ASSERT_EQ(erase(), 2);
    const std::string seed = ReadWholeFile(journal.FilePath());
    std::mt19937 rng(3434);
    for (int round = 0; round < 3000; ++round) {
        std::ofstream(journal.FilePath(), std::ios::binary | std::ios::trunc)
            << Mutated(seed, rng, "\tF\t%2F..%2F");
        for (const TUndoBatch& batch : journal.Batches())
            for (const platform::TrashedEntry& e : batch.files)
                ASSERT_EQ(e.originalPath.front(), '/');
        const std::vector<TUndoBatchSummary> summaries = journal.Summaries();
        for (const TUndoBatchSummary& summary : summaries)
            ASSERT_GT(summary.files, 0u);
    }
    EXPECT_FALSE(platform::fileExists(tree.path("a.tmp")));
}

// A stick pulled out between the erase and the restore: its files stay recorded, and come back once
// it is there again.
TEST_F(Undo, AVolumeThatIsAwayKeepsItsRecord) {
    const std::string stick = tree.folder("stick"), parked = tree.folder("parked");
    EXPECT_HOLDS_WITH_PRIVATE_MOUNTS([&] {
        k.Journal = &journal;
        if (mount("tmpfs", stick.c_str(), "tmpfs", 0, "size=1m") != 0 || !write(stick + "/a.tmp", "on it", 1))
            return 1;
        tick({stick + "/a.tmp"});
        if (erase() != 1 || mount(stick.c_str(), parked.c_str(), nullptr, MS_MOVE, nullptr) != 0)
            return 2;
        FakeShellUi yes(true);
        const TRestoreReport away = journal.Restore(0, yes);
        if (away.restored != 0 || away.left.size() != 1 || away.left[0].second != "its volume is not mounted")
            return 3;
        if (journal.Batches().size() != 1)
            return 4;
        if (mount(parked.c_str(), stick.c_str(), nullptr, MS_MOVE, nullptr) != 0)
            return 5;
        if (journal.Restore(0, yes).restored != 1 || !sameFile(stick + "/a.tmp", "on it", 1))
            return 6;
        return 0;
    });
}

namespace {

std::vector<std::string> makeFiles(TempTree& tree, const std::string& folder, int count) {
    std::vector<std::string> paths;
    for (int i = 0; i < count; ++i)
        paths.push_back(tree.file(folder + "/f" + std::to_string(i) + ".tmp", 1));
    return paths;
}

} // namespace

// A journal whose disk fills part way stops the erase before the next move: every file that went is
// recorded and comes back, the rest stay where they are, and one line says why and how many.
TEST_F(Undo, AJournalThatFillsItsDiskStopsTheEraseBeforeTheNextMove) {
    const std::vector<std::string> paths = makeFiles(tree, "many", 2000);
    tick(paths);
    const std::string state = platform::xdgStateHome() + "/ashvale";
    std::filesystem::create_directories(state);
    EXPECT_HOLDS_WITH_PRIVATE_MOUNTS([&] {
        if (mount("tmpfs", state.c_str(), "tmpfs", 0, "size=64k,mode=0700") != 0)
            return 1;
        k.Journal = &journal;
        const int moved = erase();
        if (moved <= 0 || moved >= 2000)
            return 2;
        const std::string expected = "the undo journal could not be written: No space left on device; " +
                                     std::to_string(2000 - moved) + " files were not moved";
        const bool logged = std::any_of(log.Lines.begin(), log.Lines.end(), [&](const std::string& line) {
            return line.ends_with("The erase stopped: " + expected + ".");
        });
        if (k.LastErase.JournalStop != expected || !logged)
            return 3;
        if (EntriesIn(homeTrash() + "/files") != size_t(moved) ||
            k.LastErase.LeftInPlace.size() != size_t(2000 - moved))
            return 4;
        const auto inPlace = std::count_if(paths.begin(), paths.end(), platform::fileExists);
        if (inPlace != 2000 - moved)
            return 5;
        FakeShellUi yes(true);
        const TRestoreReport report = journal.Restore(0, yes);
        if (report.restored != moved || !report.left.empty() ||
            std::count_if(paths.begin(), paths.end(), platform::fileExists) != 2000)
            return 6;
        return EntriesIn(homeTrash() + "/info") == 0 ? 0 : 7;
    });
}

// An erase killed at any moment leaves every file it moved recorded: a restore brings back each one
// and skips the ones recorded but never moved. (A kill while a chunk claims its names, before its
// record, can leave info files with no entry: readers ignore those and the emptying removes them.)
TEST_F(Undo, AnEraseKilledAtAnyMomentCanBePutBackWhole) {
    std::mt19937 rng(4141);
    for (int round = 0; round < 4; ++round) {
        const std::vector<std::string> paths = makeFiles(tree, "round" + std::to_string(round), 3000);
        tick(paths);
        const size_t killAt = std::uniform_int_distribution<size_t>(1, 2900)(rng);
        const pid_t eraser = fork();
        ASSERT_GE(eraser, 0);
        if (eraser == 0) {
            k.Journal = &journal;
            erase();
            _exit(0);
        }
        while (EntriesIn(homeTrash() + "/files") < killAt && waitpid(eraser, nullptr, WNOHANG) == 0)
            std::this_thread::yield();
        kill(eraser, SIGKILL);
        waitpid(eraser, nullptr, 0);
        const size_t inTrash = EntriesIn(homeTrash() + "/files");
        FakeShellUi yes(true);
        const TRestoreReport report = journal.Restore(0, yes);
        EXPECT_EQ(size_t(report.restored), inTrash) << "round " << round << ", killed at " << killAt;
        EXPECT_TRUE(report.left.empty()) << report.left.front().first << ": " << report.left.front().second;
        EXPECT_EQ(std::count_if(paths.begin(), paths.end(), platform::fileExists), 3000) << "round " << round;
        EXPECT_EQ(EntriesIn(homeTrash() + "/files"), 0u) << "round " << round;
        EXPECT_TRUE(journal.Batches().empty()) << "round " << round;
    }
}

// A journal turned into a link to a user's file after an erase: the restore refuses it and the
// user's file keeps every byte.
TEST_F(Undo, ARestoreNeverWritesThroughALinkedJournal) {
    k.Journal = &journal;
    tick({tree.file("a.tmp", 1)});
    ASSERT_EQ(erase(), 1);
    const std::string usersFile = tree.file("notes.txt");
    std::ofstream(usersFile) << "the user's own words\n";
    std::filesystem::remove(journal.FilePath());
    ASSERT_EQ(symlink(usersFile.c_str(), journal.FilePath().c_str()), 0);
    std::string problem;
    EXPECT_TRUE(journal.Summaries(&problem).empty());
    EXPECT_EQ(problem, journal.FilePath() + ": a link, not a file of the program's own");
    FakeShellUi yes(true);
    const TRestoreReport report = journal.Restore(0, yes);
    EXPECT_EQ(report.error, problem);
    EXPECT_EQ(report.restored, 0);
    EXPECT_EQ(ReadWholeFile(usersFile), "the user's own words\n");
}

// An emptying that took part of a batch: the list says how many went for good, a restore brings
// back the rest and names the gone ones.
TEST_F(Undo, APartlyEmptiedBatchGivesBackWhatIsLeft) {
    const std::string volume = tree.folder("usb");
    const std::string local = tree.file("docs/a.tmp", 2);
    EXPECT_HOLDS_WITH_PRIVATE_MOUNTS([&] {
        k.Journal = &journal;
        if (mount("tmpfs", volume.c_str(), "tmpfs", 0, "size=1m") != 0 ||
            !write(volume + "/b.tmp", "on it", 7))
            return 1;
        tick({local, volume + "/b.tmp"});
        if (erase() != 2)
            return 2;
        FakeShellUi yes(true);
        const platform::EmptyTrashResult emptied = platform::emptyTrash(yes, {homeTrash()});
        if (emptied.emptied != std::vector<std::string>{homeTrash()} ||
            !journal.MarkEmptied(emptied.emptied, yes))
            return 3;
        const std::vector<TUndoBatchSummary> summaries = journal.Summaries();
        if (summaries.size() != 1 || summaries[0].files != 2 || summaries[0].gone != 1 ||
            summaries[0].emptied)
            return 4;
        const TRestoreReport report = journal.Restore(0, yes);
        if (report.restored != 1 || !report.left.empty() || report.gone != std::vector<std::string>{local})
            return 5;
        return sameFile(volume + "/b.tmp", "on it", 7) && journal.Batches().empty() ? 0 : 6;
    });
}

// Two restores of the batch a list showed: the second finds it taken and tries nothing.
TEST_F(Undo, ASecondRestoreOfOneBatchSaysAnotherRunTookIt) {
    k.Journal = &journal;
    tick({tree.file("old.tmp", 1)});
    ASSERT_EQ(erase(), 1);
    tick({tree.file("a.tmp", 1), tree.file("b.tmp", 1)});
    ASSERT_EQ(erase(), 2);
    TUndoJournal first(journal.FilePath()), second(journal.FilePath());
    const TUndoBatchSummary shown = first.Summaries().back();
    ASSERT_EQ(second.Summaries().back().key, shown.key);
    FakeShellUi yes(true);
    EXPECT_EQ(first.Restore(shown, yes).restored, 2);
    const TRestoreReport late = second.Restore(shown, yes);
    EXPECT_TRUE(late.takenElsewhere);
    EXPECT_EQ(late.restored, 0);
    EXPECT_EQ(yes.questions.size(), 1u); // the late one asked nothing
    ASSERT_EQ(journal.Batches().size(), 1u);
    EXPECT_EQ(journal.Batches()[0].files[0].originalPath,
              tree.path("old.tmp")); // the older batch is untouched
}
