/*
 * Checks the Disks tab against two made-up drives that are really the folders c and d of the
 * test's own file area, with fixed sizes for their space. The first test reads the labels and the
 * pie chart; the others fill the folder list, mostly by a counting pass that works off the
 * window's thread. Such a pass is started by a call that returns at once, and the test then
 * processes events until the window is no longer busy. What the window looks like during a pass is
 * read by a zero timer queued before the start, which fires when those events are processed.
 */
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QTreeView>
#include <map>
#include <set>

#include "DisksPage.h"
#include "FormFixture.h"
#include "TPieChart.h"
#include "WaitFor.h"
#include "platform/PathSyntax.h"

namespace {

class DisksTab : public FormFixture {
protected:
    // A drive root as the system writes one: its folder and a separator.
    std::string root(const char* name) { return files.path(name) + platform::kPathSeparator; }
    // Builds the main window with faked drives and keeps it in the fixture, so the returned
    // reference stays good for the test. Files should be made before a pass starts, as the folders
    // are read from disk.
    MainWindow& openWithDrives() {
        MainWindow::Setup setup;
        setup.dataFolder = files.path("app") + "/";
        setup.treeFolders = {files.path("disk")};
        setup.drives.fixedVolumes = [this] {
            return std::vector<platform::Volume>{{root("c"), "8:1", "ext4"}, {root("d"), "8:2", "ext4"}};
        };
        setup.drives.space = [this](const std::string& drive, platform::DiskSpace& space) {
            // Total bytes come first, then free ones: c has 4096 with 1024 free, and d has 1024,
            // all of it free.
            space = drive == root("c") ? platform::DiskSpace{4096, 1024} : platform::DiskSpace{1024, 1024};
            return true;
        };
        form = std::make_unique<MainWindow>(*log, setup);
        return *form;
    }
};

std::vector<std::string> itemsOf(QComboBox* box) {
    std::vector<std::string> out;
    for (int i = 0; i < box->count(); ++i)
        out.push_back(box->itemText(i).toStdString());
    return out;
}

} // namespace

TEST_F(DisksTab, OpensOnAllDisksAndShowsOneDriveOnRequest) {
    files.folder("c/Windows");
    files.folder("d");
    MainWindow& f = openWithDrives();
    EXPECT_EQ(itemsOf(f.Ui().disksTab->driveCombo),
              (std::vector<std::string>{"All Disks", root("c"), root("d")}));
    EXPECT_EQ(f.Ui().disksTab->driveCombo->currentIndex(), 0);
    // All Disks adds the drives up: 4096 + 1024 = 5120 bytes, or 5 KB, in total and 1024 + 1024 =
    // 2048, or 2 KB, free. The 3 KB used are 60 % of 5 KB.
    EXPECT_EQ(f.Ui().disksTab->freeSizeLabel->text(), "Total Size: 5 KB");
    EXPECT_EQ(f.Ui().disksTab->totalSizeLabel->text(), "Free Size: 2 KB");
    ASSERT_EQ(f.Ui().disksTab->pieChart->Slices().size(), 2u);
    EXPECT_EQ(f.Ui().disksTab->pieChart->Slices()[0].label, "Used"); // the larger slice first
    EXPECT_EQ(f.Ui().disksTab->pieChart->Slices()[0].color, QColor(255, 0, 0));
    EXPECT_FLOAT_EQ(f.Ui().disksTab->pieChart->Slices()[0].percent, 60.0f);
    EXPECT_EQ(f.Ui().disksTab->pieChart->accessibleDescription(), "Used 60 %, 3 KB; free 40 %, 2 KB");

    // Index 0 is All Disks and 1 is c, so 2 picks d.
    f.Ui().disksTab->driveCombo->setCurrentIndex(2);
    f.Ui().disksTab->ShowChosenDrive();
    EXPECT_EQ(f.Ui().disksTab->freeSizeLabel->text(), "Total Size: 1 KB");
    // Nothing on d is used, yet both slices are present. Free is now the larger and comes first,
    // and keeps its own color.
    ASSERT_EQ(f.Ui().disksTab->pieChart->Slices().size(), 2u);
    EXPECT_EQ(f.Ui().disksTab->pieChart->Slices()[0].label, "Free");
    EXPECT_EQ(f.Ui().disksTab->pieChart->Slices()[0].color, QColor(0, 0, 255));
}

TEST_F(DisksTab, DetailsListsTheFoldersOfAllDisks) {
    files.file("c/A/x.bin", 10);
    files.file("d/B/C/y.bin", 20);
    MainWindow& f = openWithDrives();
    bool stopOfferedDuringPass = false;
    // The same button starts and stops a pass, so its caption tells which a click would do. The
    // list is disabled while its rows are still being filled.
    QTimer::singleShot(0, &f, [&] {
        stopOfferedDuringPass = f.Ui().disksTab->folderDetailsButton->text() == "&Stop" &&
                                !f.Ui().disksTab->folderStatsList->isEnabled();
    });
    f.Ui().disksTab->CountFoldersOrStop();
    ASSERT_TRUE(WaitFor([&] { return !f.Busy(); }));
    EXPECT_TRUE(stopOfferedDuringPass);
    EXPECT_EQ(f.Ui().disksTab->folderDetailsButton->text(), "Detai&ls...");
    QAbstractItemModel* m = f.Ui().disksTab->folderStatsList->model();
    // Only the folders directly under a drive become rows. The folder C is no row of its own: it
    // is the 1 sub-folder of d/B, and y.bin inside it gives the 1 file and 20 Bytes.
    ASSERT_EQ(m->rowCount(), 2);
    EXPECT_EQ(m->index(0, 0).data().toString().toStdString(), files.path("c/A"));
    EXPECT_EQ(m->index(1, 0).data().toString().toStdString(), files.path("d/B"));
    EXPECT_EQ(m->index(1, 1).data().toString(), "1");
    EXPECT_EQ(m->index(1, 2).data().toString(), "1");
    EXPECT_EQ(m->index(1, 3).data().toString(), "20 Bytes");
    EXPECT_EQ(f.Ui().statusText->text(), "Ready.");
}

// Any folder can be counted, not only a drive: its folders become the rows.
TEST_F(DisksTab, AChosenFolderListsTheFoldersInsideIt) {
    files.file("c/home/u/Music/a.ogg", 7);
    files.file("c/home/u/Videos/b/c.mkv", 9);
    files.file("c/home/u/loose.txt", 1);
    MainWindow& f = openWithDrives();
    DisksPage& page = *f.Ui().disksTab;
    QString offered;
    // The chooser is a replaceable function, so no real dialog opens. An empty path means
    // cancelled; the start folder it was offered is kept for the check at the end.
    page.chooseFolder = [&](const QString& start) {
        offered = start;
        return QString(); // cancelled: nothing happens
    };
    page.chosenFolderButton->click();
    EXPECT_EQ(page.folderStatsList->model()->rowCount(), 0);
    bool disabledDuringPass = false;
    QTimer::singleShot(0, &f, [&] { disabledDuringPass = !page.chosenFolderButton->isEnabled(); });
    page.chooseFolder = [&](const QString& start) {
        offered = start;
        // The trailing slash must not show up doubled in the paths of the rows below.
        return QString::fromStdString(files.path("c/home/u")) + "/";
    };
    page.chosenFolderButton->click();
    ASSERT_TRUE(WaitFor([&] { return !f.Busy(); }));
    EXPECT_TRUE(disabledDuringPass);
    EXPECT_TRUE(page.chosenFolderButton->isEnabled());
    QAbstractItemModel* m = page.folderStatsList->model();
    // Two rows for three files: loose.txt lies in the chosen folder itself and belongs to no
    // folder inside it.
    ASSERT_EQ(m->rowCount(), 2);
    // Compared by path, because the order of the rows is not what this test is about.
    std::map<std::string, std::string> sizes;
    for (int row = 0; row < 2; ++row)
        sizes[m->index(row, 0).data().toString().toStdString()] =
            m->index(row, 3).data().toString().toStdString();
    EXPECT_EQ(sizes, (std::map<std::string, std::string>{{files.path("c/home/u/Music"), "7 Bytes"},
                                                         {files.path("c/home/u/Videos"), "9 Bytes"}}));
    page.chosenFolderButton->click(); // the dialog opens where the last choice was
    EXPECT_EQ(offered.toStdString(), files.path("c/home/u") + "/");
    // The chooser still returns a folder, so the last click started another pass, which has to end
    // before the test does.
    ASSERT_TRUE(WaitFor([&] { return !f.Busy(); }));
}

// Stop ends the pass and keeps the rows counted so far.
TEST_F(DisksTab, StopEndsThePassAndKeepsTheRowsCountedSoFar) {
    files.file("c/A/x.bin", 10);
    files.file("c/B/y.bin", 20);
    files.file("d/C/z.bin", 30);
    MainWindow& f = openWithDrives();
    // Presses Stop from inside the pass, as soon as a listed row changes because its count has
    // come in. This makes the moment of stopping certain, where a timer could come too early or
    // too late.
    struct StopAfterFirstCount : TListObserver {
        MainWindow& form;
        explicit StopAfterFirstCount(MainWindow& f) : form(f) {}
        void listReset() override {}
        void rowsAppended(int, int) override {}
        void rowsRemoved(int, int) override {}
        // On the pass's thread: the click reaches the window while the pass waits, as a user's would.
        void rowsChanged(int, int) override {
            // The blocking connection holds the pass until the window has handled the click, so
            // the stop is known before the pass goes on. It would deadlock if called on the
            // window's own thread, and it needs that thread to be processing events, which WaitFor
            // does.
            QMetaObject::invokeMethod(form.Ui().disksTab->folderDetailsButton, "click",
                                      Qt::BlockingQueuedConnection);
        }
    } stopper(f);
    f.DiskInfo().FolderRows.addObserver(&stopper);
    f.Ui().disksTab->CountFoldersOrStop();
    ASSERT_TRUE(WaitFor([&] { return !f.Busy(); }));
    // The list holds a pointer to a local object, so the observer is taken off before it goes out
    // of scope, and only after the pass can no longer call it.
    f.DiskInfo().FolderRows.removeObserver(&stopper);
    QAbstractItemModel* m = f.Ui().disksTab->folderStatsList->model();
    ASSERT_EQ(m->rowCount(), 2); // the second disk was never reached
    // Either folder may be counted first (they are counted at once): one is, the other is listed only.
    std::multiset<QString> files{m->index(0, 2).data().toString(), m->index(1, 2).data().toString()};
    EXPECT_EQ(files, (std::multiset<QString>{"\u2014", "1"})); // not counted: not zero either
    EXPECT_EQ(f.Ui().disksTab->folderDetailsButton->text(), "Detai&ls...");
}

TEST_F(DisksTab, CloseDuringThePassWaitsForItsEnd) {
    files.file("c/A/x.bin", 10);
    MainWindow& f = openWithDrives();
    // The window must be visible first, or the wait for it to disappear would be over at once.
    f.show();
    f.Ui().disksTab->CountFoldersOrStop();
    EXPECT_FALSE(f.close());
    EXPECT_TRUE(f.isVisible()); // nothing the pass uses is saved or emptied under it
    // The refused close is not forgotten: the window goes away by itself once the pass has ended,
    // with no second close.
    ASSERT_TRUE(WaitFor([&] { return !f.isVisible(); }));
    EXPECT_TRUE(log->Lines.back().ends_with(":Exit Ashvale."));
}

// One long job at a time: a scan, an erase or an undo started while the pass runs would change what
// it reads.
TEST_F(DisksTab, TheOtherLongJobsWaitForThePass) {
    files.file("c/A/x.bin", 10);
    MainWindow& f = openWithDrives();
    std::vector<QPushButton*> jobs{f.Ui().scanButton, f.Ui().eraseButton, f.Ui().logTab->undoLastEraseButton};
    std::vector<bool> enabledDuringPass;
    QTimer::singleShot(0, &f, [&] {
        // The buttons are read on the window's thread during the pass, then a scan is asked for
        // past its disabled button.
        for (QPushButton* job : jobs)
            enabledDuringPass.push_back(job->isEnabled());
        f.ScanOrStop(); // as a shortcut would: refused while the pass runs
    });
    f.Ui().disksTab->CountFoldersOrStop();
    ASSERT_TRUE(WaitFor([&] { return !f.Busy(); }));
    EXPECT_EQ(enabledDuringPass, std::vector<bool>(jobs.size(), false));
    // The caption still offers a scan, so the refused call left no scan running.
    EXPECT_EQ(f.Ui().scanButton->text(), "&Scan");
    for (QPushButton* job : jobs)
        EXPECT_TRUE(job->isEnabled()) << job->objectName().toStdString();
}

TEST_F(DisksTab, ColumnClicksAndNoneSortTheFolderList) {
    MainWindow& f = openWithDrives();
    // The rows are set directly, without a pass. Each column has its own winner: /a has 3
    // sub-folders against 1, /b has 30 files against 10.
    f.DiskInfo().FolderRows.assign({{"/b", 1, 30, 5, "", true}, {"/a", 3, 10, 9, "", true}});
    QAbstractItemModel* m = f.Ui().disksTab->folderStatsList->model();
    f.Ui().disksTab->SortFoldersByColumn(1); // sub-folders, largest first
    EXPECT_EQ(m->index(0, 0).data().toString(), "/a");
    f.Ui().disksTab->SortFoldersByFiles(); // files, largest first
    EXPECT_EQ(m->index(0, 0).data().toString(), "/b");
    f.Ui().disksTab->SortFoldersByName(); // name A to Z
    EXPECT_EQ(f.DiskInfo().FolderSortMode, 1);
    // None also forgets the last sort, so the next sort by name starts at A to Z with mode 1
    // again.
    f.Ui().disksTab->UnsortFolders();
    f.Ui().disksTab->SortFoldersByName(); // after None, A to Z again
    EXPECT_EQ(f.DiskInfo().FolderSortMode, 1);
    EXPECT_EQ(m->index(0, 0).data().toString(), "/a");
}
