/*
 * Drives the cleaning window from its start tick to its last one and checks the stage lines, the
 * questions asked and what is left on disk, in the Trash and in the undo journal. A test fills the
 * engine's rows and choices, builds the window over that engine, then lets runToTheEnd give the
 * starting tick and process events until Finished is set. FakeShellUi gives the same answer to the
 * run's questions and records them, while real message boxes are answered by actions queued before
 * the call that opens them. The tests share one home folder, so they clear away journal files,
 * Trash contents and browser profiles that would change another test's counts.
 */
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QTreeView>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>

#include <QTreeWidget>

#include "BrowserFixtures.h"
#include "CleaningWindow.h"
#include "DialogDriver.h"
#include "ErasedFilesDialog.h"
#include "FakeShellUi.h"
#include "FormFixture.h"
#include "RestoreWindow.h"
#include "TUndoJournal.h"
#include "TextFormat.h"
#include "WaitFor.h"
#include "XdgFolders.h"
#include "platform/Files.h"
#include "platform/Paths.h"

namespace {

std::vector<std::string> linesOf(QListWidget* list) {
    std::vector<std::string> out;
    for (int i = 0; i < list->count(); ++i)
        out.push_back(list->item(i)->text().toStdString());
    return out;
}

// The newest erase put back on a run of its own, as the Log tab's Undo does.
int restoreNewest(TUndoJournal& journal, TLog& log) {
    // The run and the result live on this stack and the callback writes to the result by
    // reference, so the function must not return before the callback has come.
    TBackgroundRun run;
    // Zero is a real result, for an erase that cannot be put back, so -1 marks that no answer has
    // come yet.
    int restored = -1;
    RestoreWindow::RestoreInBackground(nullptr, run, journal, 0, log, true,
                                       [&](int files) { restored = files; });
    // ASSERT_TRUE cannot be used in a function that returns a value. After a timeout -1 goes back,
    // and the caller's own comparison fails too.
    EXPECT_TRUE(WaitFor([&] { return restored >= 0; }));
    return restored;
}

// The run's first tick starts it; its stages end on the run's own thread.
void runToTheEnd(CleaningWindow& form) {
    // Without this flag a tick starts nothing. Setting it again lets a test run the same window
    // twice.
    form.StartPending = true;
    form.TimerTick();
    // A failed assertion leaves only this helper, so after a timeout the calling test still goes
    // on to its own checks.
    ASSERT_TRUE(WaitFor([&] { return form.Finished; }));
}

// Gives each test a fresh engine with no rows ticked, so a test sets just the rows and choices it
// needs.
class CleaningRun : public FormFixture {
protected:
    // The Trash is deleted after each test because the files moved there would otherwise be
    // counted by the next one: the question in the first test names exactly 1 item.
    void TearDown() override {
        FormFixture::TearDown();
        std::filesystem::remove_all(platform::xdgDataHome() + "/Trash");
    }
    // Only the home trash is ever emptied by these tests.
    TEngine engine{[] {
        // The lambda is called on the spot, so the engine is constructed with the changed queries.
        // Just the Trash lookup is replaced; the other queries keep the platform's behaviour.
        TSystemQueries q = TSystemQueries::platformDefaults();
        q.existingTrashFolders = [] { return std::vector<std::string>{platform::xdgDataHome() + "/Trash"}; };
        return q;
    }()};
};

} // namespace

TEST_F(CleaningRun, StagesRunFromOneTickAndTheWindowClosesOnThe31stTickAfter) {
    std::filesystem::remove(TUndoJournal::DefaultPath()); // erases of other tests in this process
    TUndoJournal journal;
    // The engine is given a pointer, so the journal has to stay alive until the run has ended.
    engine.Journal = &journal;
    const std::string file = files.file("disk/d/a.tmp", 10);
    engine.Scan.Rows.assign({{.path = file, .size = 10, .checked = true}});
    engine.Scan.FileCount = 1;
    engine.Choices.RemoveFoldersLeftEmpty = true;
    engine.Choices.EmptyTrash = true;
    FakeShellUi ui(true);
    CleaningWindow form(engine, *log, ui, TTraceSources::Platform(), nullptr);
    form.findChild<QTimer*>("startTimer")->stop(); // only this test's ticks count, however long it takes
    EXPECT_EQ(form.windowTitle(), "Deleting...");
    EXPECT_EQ(form.stageLabel()->text(), "Start...");
    EXPECT_FALSE(form.closeButton()->isEnabled());
    form.TimerTick(); // nothing pending yet
    EXPECT_EQ(form.stageLines()->count(), 0);

    runToTheEnd(form);
    // One line per stage, in the order the stages ran. The 10 Bytes match the one ticked row, and
    // the folder removed is disk/d, which the erase left empty.
    EXPECT_EQ(linesOf(form.stageLines()),
              (std::vector<std::string>{"Moved 1 files (10 Bytes) to the Trash.",
                                        "Removed empty folders: 1 folders removed.",
                                        "Cleared Trash: home folder."}));
    // The current row follows the newest line: three lines, so index 2.
    EXPECT_EQ(form.stageLines()->currentRow(), 2);
    EXPECT_EQ(form.stageLabel()->text(), "Completely.");
    EXPECT_TRUE(form.closeButton()->isEnabled());
    EXPECT_TRUE(form.Finished);
    EXPECT_TRUE(form.UndoButton()->isHidden()); // the emptied Trash took the file for good
    // One question for the whole run, and the journal knows the erase cannot come back.
    EXPECT_EQ(ui.questions,
              (std::vector<std::string>{"Move \"a.tmp\" to the Trash and then permanently delete "
                                        "the 1 item in the Trash? This cannot be undone."}));
    // Asserted, not just expected, because back() on an empty list is undefined.
    ASSERT_EQ(journal.Summaries().size(), 1u);
    EXPECT_TRUE(journal.Summaries().back().emptied);
    RestoreWindow restore(journal, *log);
    ASSERT_EQ(restore.eraseList->topLevelItemCount(), 1);
    // Column 3 tells the state of an erase and column 4 the folder its files came from.
    EXPECT_EQ(restore.eraseList->topLevelItem(0)->text(3), "emptied");
    EXPECT_EQ(restore.eraseList->topLevelItem(0)->text(4), QString::fromStdString(files.path("disk/d")));
    EXPECT_FALSE(restore.restoreButton->isEnabled());
    // An emptied erase cannot be restored, but its list of files can still be looked at.
    EXPECT_TRUE(restore.filesButton->isEnabled());
    SeenMessage seen;
    // Queued before the restore is asked for, because the message box blocks in its own event loop
    // until something presses its button.
    AnswerMessage(seen, QMessageBox::Ok);
    EXPECT_EQ(restoreNewest(journal, *log), 0);
    EXPECT_EQ(seen.text, "The Trash was emptied after this erase: its files are gone for good and cannot be "
                         "put back.");
    EXPECT_FALSE(platform::fileExists(files.path("disk/d")));
    // This form of is_empty throws when the path does not exist, so the check also needs the
    // Trash's files folder to survive the emptying.
    EXPECT_TRUE(std::filesystem::is_empty(platform::xdgDataHome() + "/Trash/files"));

    // The window has not been shown until now, and isVisible means nothing before that. With its
    // timer stopped, the ticks below are the only ones it gets: 30 leave it open and the next one
    // accepts it.
    form.show();
    for (int tick = 0; tick < 30; ++tick)
        form.TimerTick();
    EXPECT_TRUE(form.isVisible());
    form.TimerTick();
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(form.result(), QDialog::Accepted);
}

// A No to the erase must not look like a finished run: the label differs, there is nothing to undo
// and the window does not close by itself.
TEST_F(CleaningRun, ADeclinedEraseSaysSoInsteadOfCompletely) {
    const std::string file = files.file("x/a.tmp", 10);
    engine.Scan.Rows.assign({{.path = file, .size = 10, .checked = true}});
    FakeShellUi ui(false);
    CleaningWindow form(engine, *log, ui, TTraceSources::Platform(), nullptr);
    runToTheEnd(form);
    EXPECT_EQ(linesOf(form.stageLines()),
              (std::vector<std::string>{"Declined: the 1 ticked files stay where they are."}));
    EXPECT_EQ(form.stageLabel()->text(), "Declined.");
    EXPECT_TRUE(form.UndoButton()->isHidden());
    EXPECT_TRUE(platform::fileExists(file));
    form.show();
    // Forty ticks are more than the 31 that close a window after a complete run. The window's own
    // timer is left alone here, since extra ticks could not make this check pass wrongly.
    for (int tick = 0; tick < 40; ++tick)
        form.TimerTick();
    EXPECT_TRUE(form.isVisible()); // the user reads it and closes it
}

TEST_F(CleaningRun, FilesThatStayedAreSaidAndKeepTheWindowOpen) {
    const std::string file = files.file("x/a.tmp", 10);
    const std::string fifo = files.path("x/pipe.tmp");
    // A named pipe is ticked next to an ordinary file. The erase moves the file and leaves the
    // pipe, which makes the 1 in the label below.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    engine.Scan.Rows.assign(
        {{.path = file, .size = 10, .checked = true}, {.path = fifo, .size = 0, .checked = true}});
    FakeShellUi ui(true);
    CleaningWindow form(engine, *log, ui, TTraceSources::Platform(), nullptr);
    runToTheEnd(form);
    EXPECT_EQ(form.stageLabel()->text(), "Done, but 1 files stayed where they were.");
    form.show();
    for (int tick = 0; tick < 40; ++tick)
        form.TimerTick();
    EXPECT_TRUE(form.isVisible());
    EXPECT_TRUE(platform::fileExists(fifo));
}

// The file stage reports even when it has nothing to do, and with nothing to move it asks no
// question.
TEST_F(CleaningRun, WithEveryOptionOffOnlyTheFileStageRuns) {
    FakeShellUi ui(true);
    CleaningWindow form(engine, *log, ui, TTraceSources::Platform(), nullptr);
    runToTheEnd(form);
    EXPECT_EQ(linesOf(form.stageLines()),
              (std::vector<std::string>{"No file is ticked: nothing was moved to the Trash."}));
    EXPECT_EQ(form.stageLabel()->text(), "Completely.");
    EXPECT_TRUE(ui.questions.empty());
}

TEST_F(CleaningRun, EraseRunsModallyWithTheMainWindowDisabled) {
    const std::string file = files.file("disk/x.tmp", 3);
    MainWindow::Setup setup;
    setup.dataFolder = files.path("app") + "/";
    setup.treeFolders = {files.path("disk")};
    bool disabledDuringRun = false;
    // The factory below needs the main window, which is built from the setup that holds the
    // factory. The pointer is filled in after construction and is read only when a question comes,
    // by which time it is set.
    MainWindow* formPtr = nullptr;
    setup.shellUi = [&](QWidget*) {
        auto ui = std::make_unique<FakeShellUi>(true);
        // The question is asked in the middle of the run, so this is the moment to look at whether
        // the main window's controls are disabled.
        ui->onConfirm = [&] {
            disabledDuringRun = !formPtr->Ui().pages->isEnabled() && !formPtr->Ui().exitButton->isEnabled() &&
                                !formPtr->Ui().resultList->isEnabled();
        };
        return ui;
    };
    MainWindow f(*log, setup);
    formPtr = &f;
    // The main window has an engine of its own; the fixture's engine plays no part in this test.
    f.Engine().Scan.Rows.assign({{.path = file, .size = 3, .checked = true}});
    f.Engine().Scan.FileCount = 1;
    f.Engine().Scan.TotalSize = 3;
    // Close the progress window as soon as its run has finished.
    QTimer closer;
    // The click on the erase button does not return until the progress window closes, so the
    // closing must come from a timer that fires inside that window's event loop. It looks every 20
    // ms and waits for Finished, so the stages are not cut short.
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (auto* progress = f.findChild<CleaningWindow*>(); progress && progress->Finished)
            progress->closeButton()->click();
    });
    closer.start(20);
    f.Ui().eraseButton->click();
    EXPECT_TRUE(disabledDuringRun);
    EXPECT_TRUE(f.Ui().pages->isEnabled());
    // The erased row has left the list and the file count is back to 0 once the click returns.
    EXPECT_EQ(f.Ui().resultList->model()->rowCount(), 0);
    EXPECT_EQ(f.Engine().Scan.FileCount, 0);
    EXPECT_FALSE(platform::fileExists(file));
}

TEST_F(CleaningRun, TraceStagesFollowInTheOrderOfTheOptions) {
    // History is chosen before cookies here, yet cookies are cleared first: the stages keep their
    // own order, whatever the order of these assignments.
    engine.Choices.ClearHistory = true;
    engine.Choices.ClearCookies = true;
    FakeShellUi ui(true);
    CleaningWindow form(engine, *log, ui, TTraceSources::Platform(), nullptr);
    runToTheEnd(form);
    EXPECT_EQ(linesOf(form.stageLines()),
              (std::vector<std::string>{"No file is ticked: nothing was moved to the Trash.",
                                        "Cleared browser cookies.", "Cleared browser history."}));
    ASSERT_GE(log->Lines.size(), 2u);
    // No browser profile exists in this test's home, hence 0 in total 0. A profile left behind by
    // another test would change these numbers.
    EXPECT_TRUE(log->Lines[log->Lines.size() - 2].ends_with(":Deleted Browser Cookies: 0 in total 0."));
    EXPECT_TRUE(log->Lines.back().ends_with(":Deleted Browser History: 0 in total 0."));
}

// A trace stage removes what no Trash brings back: it asks first, and a No keeps everything.
TEST_F(CleaningRun, TraceStagesAskFirstAndKeepEverythingWhenDeclined) {
    FirefoxFixture f = MakeFirefoxProfile("stage.default");
    AddFirefoxCookie(f, "a.example", "n", "v");
    engine.Choices.ClearCookies = true;
    FakeShellUi ui(false);
    CleaningWindow form(engine, *log, ui, TTraceSources::Platform(), nullptr);
    runToTheEnd(form);
    EXPECT_EQ(ui.questions,
              (std::vector<std::string>{"Delete 1 cookie from Firefox? This cannot be undone."}));
    EXPECT_EQ(linesOf(form.stageLines()),
              (std::vector<std::string>{"No file is ticked: nothing was moved to the Trash.",
                                        "Kept 1 cookie from Firefox: declined."}));
    // The count is read from the profile's own database, so it shows that the cookie itself is
    // still there and not just that the stage said so.
    EXPECT_EQ(CountRows(f.profile + "/cookies.sqlite", "SELECT COUNT(*) FROM moz_cookies"), 1);
    std::filesystem::remove_all(std::string(std::getenv("HOME")) + "/.mozilla");
}

// A stage that had to leave traces says so and why, instead of "Cleared".
TEST_F(CleaningRun, TraceStagesSayWhatWasKeptAndWhy) {
    // Two profiles give two different reasons: one is locked as if its browser were running, the
    // other has a history file that is not a database. The visit added to the running profile is
    // the 1 history entry reported as kept.
    FirefoxFixture running = MakeFirefoxProfile("running.default");
    AddFirefoxCookie(running, "a.example", "n", "v");
    FirefoxFixture broken = MakeFirefoxProfile("broken.default");
    AddFirefoxVisit(running, "http://a.example/", "A", 1797113262);
    // Truncating and writing 4096 letters leaves no SQLite header, so opening the file as a
    // database fails with the text quoted below.
    std::ofstream(broken.profile + "/places.sqlite", std::ios::trunc) << std::string(4096, 'x');
    engine.Choices.ClearCookies = true;
    engine.Choices.ClearHistory = true;
    FakeShellUi ui(true);
    CleaningWindow form(engine, *log, ui, TTraceSources::Platform(), nullptr);
    // The lock is held by a separate process during the first run and must be let go afterwards,
    // or the second run would meet it too.
    const pid_t holder = HoldFirefoxLock(running);
    runToTheEnd(form);
    ReleaseLock(holder);
    EXPECT_EQ(linesOf(form.stageLines()),
              (std::vector<std::string>{
                  "No file is ticked: nothing was moved to the Trash.",
                  "Kept 1 cookie from Firefox: close Firefox running.default first.",
                  // with a store that cannot be read nothing of the category is tried: that is the reason
                  "Kept 1 history entry from Firefox: cannot read "
                  "Firefox broken.default's history database: file is not a database."}));
    // With the lock gone the history is still kept, because the unreadable store alone is enough
    // to hold back the whole category. Only the last line is compared, as the cookie stage is no
    // longer blocked.
    runToTheEnd(form);
    EXPECT_EQ(
        linesOf(form.stageLines()).back(),
        "Kept 1 history entry from Firefox: cannot read Firefox broken.default's history database: file "
        "is not a database.");
    std::filesystem::remove_all(std::string(std::getenv("HOME")) + "/.mozilla");
}

// After a run that moved files, the window offers to put them back; the Tools tab lists every
// recorded erase and the Log tab puts the last one back.
TEST_F(CleaningRun, AnEraseCanBeUndoneFromTheRunTheToolsTabAndTheLogTab) {
    std::filesystem::remove(TUndoJournal::DefaultPath()); // erases of other tests in this process
    TUndoJournal journal;
    engine.Journal = &journal;
    const std::string a = files.file("u/a.tmp", 5), b = files.file("u/b.tmp", 6);
    engine.Scan.Rows.assign({{.path = a, .size = 5, .checked = true}});
    FakeShellUi ui(true);
    CleaningWindow form(engine, *log, ui, TTraceSources::Platform(), nullptr);
    runToTheEnd(form);
    EXPECT_FALSE(form.UndoButton()->isHidden());
    SeenMessage seen;
    AnswerMessage(seen, QMessageBox::Yes);
    form.UndoButton()->click();
    ASSERT_TRUE(WaitFor([&] { return form.Finished; }));
    EXPECT_EQ(seen.text, "Put 1 files back from the Trash?");
    // The fixture fills its files with zero bytes, so five of them show that the content came back
    // along with the name.
    EXPECT_EQ(ReadWholeFile(a), std::string(5, '\0'));
    EXPECT_EQ(linesOf(form.stageLines()).back(), "Put back from the Trash: 1 files.");
    EXPECT_TRUE(log->Lines.back().ends_with(":Restored 1 of 1 files from the Trash."));

    // Two more erases; the window lists them newest first and puts back the one picked.
    for (const std::string& path : {a, b}) {
        // The row claims a size of 1, yet the window below shows 6 Bytes for b.tmp: the journal's
        // size does not come from the row.
        engine.Scan.Rows.assign({{.path = path, .size = 1, .checked = true}});
        engine.DeleteCheckedFiles(ui, *log);
    }
    RestoreWindow restore(journal, *log);
    // Three erases were made but two are listed, since the first has been put back already. Row 0
    // is the newest, the one of b.tmp.
    ASSERT_EQ(restore.eraseList->topLevelItemCount(), 2);
    EXPECT_EQ(restore.eraseList->topLevelItem(0)->text(1), "1");
    EXPECT_EQ(restore.eraseList->topLevelItem(0)->text(2), "6 Bytes");
    EXPECT_EQ(restore.eraseList->topLevelItem(0)->text(3), "in the Trash");
    restore.eraseList->setCurrentItem(restore.eraseList->topLevelItem(0));
    // The call below blocks in the dialog, so the look at its contents is queued first and runs
    // inside the dialog's event loop. Rejecting the dialog lets the call return.
    QTimer::singleShot(0, [&] {
        auto* dialog = restore.findChild<ErasedFilesDialog*>();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->fileList->count(), 1);
        EXPECT_EQ(dialog->fileList->item(0)->text(), QString::fromStdString(b));
        dialog->reject();
    });
    restore.ShowFilesOfChosenErase();
    // The older erase is picked on purpose: a.tmp returning while b.tmp stays away shows that the
    // choice counts and not the age.
    restore.eraseList->setCurrentItem(restore.eraseList->topLevelItem(1));
    SeenMessage done;
    // A restore shows two boxes, the question and then the report, and both answers must be queued
    // before it starts.
    AnswerTwoMessages(seen, QMessageBox::Yes, done, QMessageBox::Ok);
    restore.RestoreChosenErase();
    ASSERT_TRUE(WaitFor([&] { return !restore.Restoring(); }));
    EXPECT_EQ(done.text, "Put 1 files back from the Trash."); // said, not only logged
    EXPECT_TRUE(platform::fileExists(a));
    EXPECT_FALSE(platform::fileExists(b));
    ASSERT_EQ(restore.eraseList->topLevelItemCount(), 1);

    // The main window opens after the restore above, so the last erase it can undo is the one of
    // b.tmp.
    MainWindow& f = open();
    AnswerTwoMessages(seen, QMessageBox::Yes, done, QMessageBox::Ok);
    f.Ui().logTab->undoLastEraseButton->click(); // the Log tab's "Undo Last Erase" uses the user's journal
    ASSERT_TRUE(WaitFor([&] { return !f.Busy(); }));
    EXPECT_EQ(seen.text, "Put 1 files back from the Trash?");
    EXPECT_TRUE(platform::fileExists(b));
}
