/*
 * Drives the main window through its real controls and compares what the user would see with what
 * the engine, the log and the files on disk hold. A typical test lays out files, opens the window
 * through the fixture, ticks folders in the tree model, runs a scan, then reads the list model,
 * the status line and the log. The window and its lists share the engine's state, so a test may
 * also write rows or choices straight into the engine and read them back through the view.
 * Anything the window takes in while it is built, such as a settings file or a translator, has to
 * be in place before it is opened. The plain tests at file level check geometry, colour contrast,
 * the link label and the check box style without a main window.
 */
#include "TCheckListBox.h"
#include <cmath>

#include <QAbstractAnimation>
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEnterEvent>
#include <QHeaderView>
#include <QLabel>
#include <QListView>
#include <QListWidget>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QSplitterHandle>
#include <QStatusBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QTranslator>
#include <QTreeView>
#include <filesystem>
#include <fstream>

#include "DialogDriver.h"
#include "DisksPage.h"
#include "ExplorerPage.h"
#include "FormFixture.h"
#include "HelpPage.h"
#include "JunkTypeDialog.h"
#include "JunkTypesPage.h"
#include "KestrinTranslation.h"
#include "ListLayout.h"
#include "LogPage.h"
#include "OptionsPage.h"
#include "ResultList.h"
#include "TFolderTreeModel.h"
#include "THyperLabel.h"
#include "TPieChart.h"
#include "TReadableCheckStyle.h"
#include "TextFormat.h"
#include "ToolsPage.h"
#include "UnusedDaysDialog.h"
#include "morvane/TrackClearRecord.h"
#include "platform/Trash.h"
#include "platform/WindowList.h"
#include <QSpinBox>

namespace {

// Separators become "-", so a single vector comparison covers the captions, their order and the
// grouping. The "&" of a mnemonic stays in the text and is compared too.
std::vector<std::string> captionsOf(const QMenu* menu) {
    std::vector<std::string> out;
    for (const QAction* a : menu->actions())
        out.push_back(a->isSeparator() ? "-" : a->text().toStdString());
    return out;
}

// Rows made here differ in path and size alone. The write time is a fixed constant, so nothing
// depends on the clock, and the remaining fields keep their defaults.
TResultRow row(const char* path, int64_t size) {
    TResultRow made{path, size};
    made.lastWrite = 1071163867;
    return made;
}

} // namespace

// Pins the names, captions and order that the other tests and any lookup by object name rely on.
// Renaming a control or moving a tab shows up here first.
TEST_F(FormFixture, LayoutHasEveryControlUnderItsName) {
    MainWindow& f = open();
    EXPECT_EQ(f.windowTitle(), "Veltrano Ashvale");
    // Installed plug-ins find the window by exactly this class and caption.
    EXPECT_STREQ(kMainWindowClass, "TForm1");
    EXPECT_STREQ(kMainWindowCaption, "Veltrano Ashvale");
#ifdef _WIN32 // a native window of that class and caption stands for it
    // Here the handle belongs to a separate native window, so its value cannot be predicted and
    // the test asks merely that one is found.
    EXPECT_NE(platform::findWindow(kMainWindowClass, kMainWindowCaption), platform::WindowHandle{});
#else
    // Off Windows the handle is the address of the MainWindow object itself, so the lookup must
    // return exactly this window.
    EXPECT_EQ(platform::findWindow(kMainWindowClass, kMainWindowCaption),
              reinterpret_cast<platform::WindowHandle>(&f));
#endif
    // Opened the first time at two thirds of the screen, never below the design size.
    EXPECT_EQ(f.size(),
              ListLayout::FirstStartBounds(QSize(568, 483), f.screen()->availableGeometry()).size());
    // These floors need a screen of at least 568 by 483. On a smaller one FirstStartBounds gives
    // the screen's own size, as its 500 by 400 case further down shows.
    EXPECT_GE(f.width(), 568);
    EXPECT_GE(f.height(), 483);

    std::vector<std::string> tabs;
    for (int i = 0; i < f.Ui().pages->count(); ++i)
        tabs.push_back(f.Ui().pages->tabText(i).toStdString());
    // The order counts as much as the titles: other tests reach tabs by index, 0 for the explorer
    // and 4 for "Tools".
    EXPECT_EQ(tabs, (std::vector<std::string>{"Disks Explorer", "Junk Types", "Options", "Disks Information",
                                              "Tools", "Log", "Help"}));
    // findChild searches the whole tree below the window, so controls inside the tab pages are
    // found from here as well. The name is streamed into the message because the failing check is
    // the same line for each entry.
    for (const char* name : {"pages",
                             "optionPages",
                             "junkTypeList",
                             "resultList",
                             "folderStatsList",
                             "logList",
                             "excludedFileList",
                             "excludedFolderList",
                             "scanOptionList",
                             "deleteOptionList",
                             "driveCombo",
                             "pieChart",
                             "progressBar",
                             "statusBar",
                             "homePageLink",
                             "FolderTree",
                             "scanButton",
                             "addTypeButton",
                             "removeTypeButton",
                             "modifyTypeButton",
                             "eraseButton",
                             "exitButton",
                             "selectAllButton",
                             "selectNoneButton",
                             "helpButton",
                             "folderDetailsButton",
                             "refreshAllButton",
                             "importSettingsButton",
                             "clearLogButton",
                             "openLogFileButton",
                             "defaultTypesButton",
                             "defaultOptionsButton",
                             "addExcludedFileButton",
                             "removeExcludedFileButton",
                             "addExcludedFolderButton",
                             "removeExcludedFolderButton",
                             "exportSettingsButton",
                             "additionalToolButton",
                             "refreshFolderTreeButton",
                             "explorerTab",
                             "helpTab"})
        EXPECT_NE(f.findChild<QWidget*>(name), nullptr) << name;
    EXPECT_EQ(f.Ui().scanButton->text(), "&Scan");
    EXPECT_TRUE(f.Ui().scanButton->font().bold());
    EXPECT_EQ(f.Ui().statusText->text(), "Ready.");
    EXPECT_EQ(f.Ui().statusText->width(), 200);
    EXPECT_EQ(
        captionsOf(f.Ui().resultMenu),
        (std::vector<std::string>{"&Open folder", "&Properties", "-", "Select &All", "Select &None", "-",
                                  "Select all a&bove ", "Select all be&low", "-", "Deselect all above",
                                  "Deselect all below", "-", "&Inverse selection", "-", "S&ort"}));
    // The "S&ort" entry is the last action of the menu, which is why back() reaches its submenu.
    // An entry added after it would break this lookup.
    EXPECT_EQ(captionsOf(f.Ui().resultMenu->actions().back()->menu()),
              (std::vector<std::string>{"By &Name", "By &Size", "N&one"}));
}

TEST_F(FormFixture, ScanFillsTheListFromTheTickedFolders) {
    files.file("disk/a.tmp", 100, 1071163867);
    files.file("disk/sub/b.bak", 2048);
    files.file("disk/sub/keep.txt", 5);
    MainWindow& f = open();
    f.FolderModel()->SetTicked(f.FolderModel()->IndexOfPath(files.path("disk/sub")), true);
    scanToTheEnd(f);
    ASSERT_EQ(f.Ui().resultList->model()->rowCount(), 1);
    QAbstractItemModel* list = f.Ui().resultList->model();
    // The name, its folder, the size, and why: the type's description with its pattern.
    EXPECT_EQ(list->index(0, 0).data().toString().toStdString(), "b.bak");
    // The cell shows the bare name while the tooltip role carries the full path. Other tests use
    // that role to tell which file stands in a row.
    EXPECT_EQ(list->index(0, 0).data(Qt::ToolTipRole).toString().toStdString(), files.path("disk/sub/b.bak"));
    EXPECT_EQ(list->index(0, 1).data().toString().toStdString(), files.path("disk/sub"));
    // 2048 bytes divided by 1024 gives "2 KB".
    EXPECT_EQ(list->index(0, 2).data().toString(), "2 KB");
    EXPECT_EQ(list->index(0, 4).data().toString(), "Temporary backup file (*.bak)");
    EXPECT_EQ(f.Ui().statusDetail->text(), "1 files, 2 KB");
    EXPECT_TRUE(f.Ui().statusText->text().startsWith("Last Search: "));
    EXPECT_EQ(f.Ui().scanButton->text(), "&Scan");
    // The pages are disabled while a scan runs, so being enabled again shows that the window has
    // returned to its idle state, as do the button's caption and the empty progress bar.
    EXPECT_TRUE(f.Ui().pages->isEnabled());
    EXPECT_EQ(f.Ui().progressBar->value(), 0);
    EXPECT_TRUE(logged("Scan junk files completely. Total 2 KB in 1 files were found."));
    // The temporary folder is a stage of its own with its own log line, which is written even when
    // it finds nothing.
    EXPECT_TRUE(logged("Scan temporary folder completely. Total 0 Bytes in 0 files were found."));
}

// An idle window costs nothing: after a scan, full or stopped, no style animation keeps it
// repainting (a bar left busy would be drawn sixty times a second).
TEST_F(FormFixture, AfterAScanNothingKeepsAnimating) {
    files.file("disk/a.tmp", 100);
    MainWindow& f = open();
    // The window has to be shown, since a hidden one is not painted and a style would have little
    // reason to animate it.
    f.show();
    f.FolderModel()->SetTicked(f.FolderModel()->IndexOfPath(files.path("disk")), true);
    scanToTheEnd(f);
    // Lets events still queued at the end of the scan run, so that their effects on the controls
    // are in before the animations are looked at.
    QCoreApplication::processEvents();
    // Collects names instead of a count, so a failure tells which control is still moving. The
    // parent can be used without a check because findChildren returns objects that have one.
    std::vector<std::string> running;
    for (QAbstractAnimation* animation : f.findChildren<QAbstractAnimation*>())
        if (animation->state() == QAbstractAnimation::Running)
            running.push_back(animation->parent()->objectName().toStdString() + " " +
                              animation->parent()->metaObject()->className());
    EXPECT_EQ(running, std::vector<std::string>{});
}

TEST_F(FormFixture, StopDuringAScanKeepsWhatWasFound) {
    // One small file in each of 3000 folders makes the walk long enough for the timer to see rows
    // before it ends, and gives a known upper limit for the rows of a stopped scan.
    for (int i = 0; i < 3000; ++i)
        files.file("disk/d" + std::to_string(i) + "/x.tmp", 1);
    MainWindow& f = open();
    f.FolderModel()->SetTicked(f.FolderModel()->IndexOfPath(files.path("disk")), true);
    bool disabledWhileScanning = false, stoppedDuringWalk = false;
    int rowsShownAtStop = 0;
    // Runs inside the scan's message pump, as a click on "Stop" would, once rows show.
    QTimer poll;
    // The values are taken inside the timer because the disabled state exists during the scan and
    // is gone once scanToTheEnd returns.
    QObject::connect(&poll, &QTimer::timeout, &f, [&] {
        rowsShownAtStop = f.Ui().resultList->model()->rowCount();
        // Passes until the first row is shown and the button reads "&Stop". Clicking earlier would
        // stop a scan with nothing found yet, and the test could not tell that results are kept.
        if (rowsShownAtStop == 0 || f.Ui().scanButton->text() != "&Stop")
            return;
        // The button that stops the scan must stay enabled while the other controls checked here
        // are disabled, or the user could not get out of a long scan.
        disabledWhileScanning = f.Busy() && !f.Ui().pages->isEnabled() && !f.Ui().eraseButton->isEnabled() &&
                                !f.Ui().exitButton->isEnabled() && !f.Ui().resultList->isEnabled() &&
                                f.Ui().scanButton->isEnabled();
        stoppedDuringWalk = f.Engine().Scan.SearchedFolderCount == 0; // counted only after the walk
        f.Ui().scanButton->click();
        // Ends the polling after the one click. A further tick would overwrite rowsShownAtStop
        // with a later count.
        poll.stop();
    });
    // An interval of zero makes the timer fire whenever the event loop has nothing else waiting,
    // so it gets its turn between pieces of the scan.
    poll.start(0);
    scanToTheEnd(f);
    EXPECT_TRUE(disabledWhileScanning);
    EXPECT_TRUE(stoppedDuringWalk);
    EXPECT_GT(rowsShownAtStop, 0); // rows show while the walk goes on
    EXPECT_TRUE(f.Engine().Stopped);
    EXPECT_EQ(f.Ui().scanButton->text(), "&Scan");
    EXPECT_TRUE(f.Ui().pages->isEnabled());
    // The engine may have found a few more files than the list showed at the click, so the count
    // may be larger but not smaller. Staying below 3000 proves that the walk was cut short.
    EXPECT_GE(f.Engine().Scan.Rows.count(), rowsShownAtStop);
    EXPECT_LT(f.Engine().Scan.Rows.count(), 3000);
    EXPECT_EQ(f.Ui().statusDetail->text().toStdString(),
              std::to_string(f.Engine().Scan.Rows.count()) + " files, " +
                  SizeText(f.Engine().Scan.Rows.count())); // one byte each
    EXPECT_TRUE(logged("Operation has been Interrupted by user."));
    // A stopped scan does not go on to the temporary folder, so the completion line of that stage
    // must be missing.
    EXPECT_FALSE(logged("Scan temporary folder completely. Total 0 Bytes in 0 files were found."));
    EXPECT_FALSE(f.Engine().Searching);
}

// Closing the window during a scan stops the scan, then closes.
TEST_F(FormFixture, CloseDuringAScanStopsItAndThenCloses) {
    for (int i = 0; i < 300; ++i)
        files.file("disk/d" + std::to_string(i) + "/x.tmp", 1);
    MainWindow& f = open();
    f.show();
    f.FolderModel()->SetTicked(f.FolderModel()->IndexOfPath(files.path("disk")), true);
    // ScanOrStop returns while the scan is still under way, unlike scanToTheEnd. That is what lets
    // the next line call close() in the middle of it.
    f.ScanOrStop();
    // The first close is refused and turned into a request to stop. No second close() follows: the
    // window hides by itself once the scan has ended, which the wait below sees.
    EXPECT_FALSE(f.close());
    EXPECT_TRUE(f.Engine().Stopped);
    EXPECT_TRUE(WaitFor([&] { return !f.isVisible(); }));
    EXPECT_TRUE(log->Lines.back().ends_with(":Exit Ashvale."));
}

// "Kestrin FOLDER..." starts with those folders ticked and shown; unknown ones go to the log.
TEST_F(FormFixture, FoldersGivenAtTheStartAreTickedAndShown) {
    files.file("disk/a/x.tmp");
    files.file("disk/b/y.tmp");
    MainWindow& f = open();
    // The three arguments cover a plain path, one with a trailing slash and one that does not
    // exist. The slash is dropped, as the expected "disk/b" shows, and the missing folder does not
    // keep the others from being ticked.
    f.TickFolders({files.path("disk/a"), files.path("disk/b/"), files.path("no/such/folder")});
    EXPECT_EQ(f.FolderModel()->TickedFolders(),
              (std::vector<std::string>{files.path("disk/a"), files.path("disk/b")}));
    // The current entry is the last folder that was found, so an unknown path at the end of the
    // list does not move it.
    EXPECT_EQ(f.FolderTree()->currentIndex(), f.FolderModel()->IndexOfPath(files.path("disk/b")));
    EXPECT_TRUE(logged("Folder not found, not ticked: " + files.path("no/such/folder")));
}

TEST_F(FormFixture, CloseIsRefusedWhileBusyThenSavesLogAndSettings) {
    MainWindow& f = open();
    f.show();
    // Set straight in the engine without touching a control, so finding bIECache=1 in the file
    // shows that the close writes the engine's choices.
    f.Engine().Choices.ClearBrowserCache = true;
    f.FolderModel()->SetTicked(f.FolderModel()->IndexOfPath(files.path("disk")), true);
    f.ScanOrStop();
    EXPECT_FALSE(f.close());
    EXPECT_TRUE(f.isVisible());
    // An assertion, not an expectation: the files below are written by the close, and reading them
    // while the window is still open would give misleading failures.
    ASSERT_TRUE(WaitFor([&] { return !f.isVisible(); })); // once the scan has stopped
    const std::string logText = ReadWholeFile(files.path("app/AshvaleLog.log"));
    EXPECT_TRUE(logText.ends_with(":Exit Ashvale.\r\n")) << logText;
    EXPECT_TRUE(logText.starts_with("\r\n")); // the blank line of the start
    const std::string config = ReadWholeFile(files.path("app/AshvaleConfig.ini"));
    // The [Window] section comes first, and the file is written with CRLF line ends. State=0
    // stands for a window that is not maximised, against State=2 in the test that closes it
    // maximised.
    EXPECT_TRUE(config.starts_with("[Window]\r\nState=0\r\n")) << config;
    EXPECT_NE(config.find("bIECache=1"), std::string::npos);
    // 31 is the number of default junk types, the same count that the button for the default types
    // restores.
    EXPECT_NE(config.find("[Types]\r\nNum=31\r\n"), std::string::npos);
}

TEST_F(FormFixture, TickCommandsAndTheStatusLine) {
    MainWindow& f = open();
    // Rows put in by hand skip the scan that would count them, so the totals are set to match:
    // 1024 + 2048 + 4096 = 7168 bytes, shown as 7 KB.
    f.Engine().Scan.Rows.assign({row("/r0", 1024), row("/r1", 2048), row("/r2", 4096)});
    f.Engine().Scan.FileCount = 3;
    f.Engine().Scan.TotalSize = 7168;
    f.Ticks().TickAbove(); // no selection: nothing, not even the status line
    EXPECT_EQ(f.Ui().statusDetail->text(), "");
    // Row 1 is the reference for the commands that follow. Selecting it moves no tick; selection
    // and tick are separate states.
    f.Ui().resultList->selectionModel()->select(f.Ui().resultList->model()->index(1, 0),
                                                QItemSelectionModel::Select | QItemSelectionModel::Rows);
    f.Ticks().TickAbove();
    // "Above" leaves the selected row out: r0 alone is ticked, 1 KB.
    EXPECT_EQ(f.Ui().statusDetail->text(), "Total: 3 files, 7 KB  Selected: 1 files, 1 KB");
    f.Ticks().TickBelow();
    // "Below" takes the selected row in: r1 and r2 join r0, so 3 files and 7 KB are ticked.
    EXPECT_EQ(f.Ui().statusDetail->text(), "Total: 3 files, 7 KB  Selected: 3 files, 7 KB");
    // UntickBelow clears r1 and r2 and leaves r0. Inverting then swaps the two groups, so r1 and
    // r2 are ticked, 2 KB + 4 KB = 6 KB, and r0 is not.
    f.Ticks().UntickBelow();
    f.Ticks().InvertTicks();
    EXPECT_EQ(f.Ui().statusDetail->text(), "Total: 3 files, 7 KB  Selected: 2 files, 6 KB");
    EXPECT_EQ(f.Ui().resultList->model()->index(0, 0).data(Qt::CheckStateRole).toInt(), Qt::Unchecked);
    f.Ui().selectNoneButton->click();
    EXPECT_EQ(f.Ui().statusDetail->text(), "Total: 3 files, 7 KB  Selected: 0 files, 0 Bytes");
    // A tick in the view reaches the engine's row, and the status line follows, as for Space.
    f.Ui().resultList->model()->setData(f.Ui().resultList->model()->index(2, 0), Qt::Checked,
                                        Qt::CheckStateRole);
    EXPECT_TRUE(f.Engine().Scan.Rows[2].checked);
    EXPECT_EQ(f.Ui().statusDetail->text(), "Total: 3 files, 7 KB  Selected: 1 files, 4 KB");
}

// A cache a running program holds is shown greyed with its holder, and no command or click ticks it.
TEST_F(FormFixture, AFolderInUseIsGreyedAndCannotBeTicked) {
    MainWindow& f = open();
    TResultRow held = row("/c/held", 1024);
    // A row stores its reason and its holder as codes that the engine gives for a text. The model
    // turns both back into words and joins them with ", in use by".
    held.why = f.Engine().ReasonCode("Application cache");
    held.heldBy = f.Engine().ReasonCode("sleep");
    held.wholeFolder = true;
    f.Engine().Scan.Rows.assign({held, row("/c/free", 2048)});
    QAbstractItemModel* list = f.Ui().resultList->model();
    // The mask covers both flags, so this fails if even one of them is set. The free row beside it
    // shows that the flags depend on the row and not on the whole list.
    EXPECT_FALSE(list->flags(list->index(0, 0)) & (Qt::ItemIsEnabled | Qt::ItemIsUserCheckable));
    EXPECT_TRUE(list->flags(list->index(1, 0)) & Qt::ItemIsUserCheckable);
    EXPECT_EQ(list->index(0, 4).data().toString(), "Application cache, in use by sleep");
    f.Ui().selectAllButton->click();
    EXPECT_FALSE(f.Engine().Scan.Rows[0].checked);
    EXPECT_TRUE(f.Engine().Scan.Rows[1].checked);
    // Inverting would turn an unticked row on, which makes it a second way by which a held row
    // could become ticked.
    f.Ticks().InvertTicks();
    EXPECT_FALSE(f.Engine().Scan.Rows[0].checked);
    // setData can be called without asking for the flags first, so greying the row is not enough:
    // the model itself has to refuse the tick.
    list->setData(list->index(0, 0), Qt::Checked, Qt::CheckStateRole);
    EXPECT_FALSE(f.Engine().Scan.Rows[0].checked);
}

TEST_F(FormFixture, ColumnClicksToggleTheSortAndNoneKeepsTheOrder) {
    MainWindow& f = open();
    // The capital in "/C" tells the two ways of comparing names apart. By byte value 'C' comes
    // before 'a'; ignoring case gives /a, /b, /C, which is the order checked at the end.
    f.Engine().Scan.Rows.assign({row("/b", 1), row("/a", 3), row("/C", 2)});
    QAbstractItemModel* m = f.Ui().resultList->model();
    // Reads the model at the moment of the call, so the same helper shows the order after each
    // sort.
    auto first = [&] { return m->index(0, 0).data(Qt::ToolTipRole).toString().toStdString(); };
    f.SortResultsByColumn(2);
    // Mode 4 is size with the largest first, so "/a" with 3 bytes leads. The first sort by size
    // starts with this direction.
    EXPECT_EQ(f.Engine().Scan.SortMode, 4);
    EXPECT_EQ(first(), "/a");
    f.SortResultsBySize();
    // The menu command and the column click share one sort state. Sorting by size again therefore
    // turns 4 into 3, smallest first, and "/b" with 1 byte leads.
    EXPECT_EQ(f.Engine().Scan.SortMode, 3);
    EXPECT_EQ(first(), "/b");
    f.SortResultsByName();
    EXPECT_EQ(f.Engine().Scan.SortMode, ResultList::kByNameAscending);
    EXPECT_EQ(first(), "/a");
    f.UnsortResults();
    // Unsorting resets the mode but moves no row: the list stays in the name order it had, not in
    // the order in which the rows were assigned.
    EXPECT_EQ(f.Engine().Scan.SortMode, 0);
    EXPECT_EQ(first(), "/a");
    EXPECT_EQ(m->index(2, 0).data(Qt::ToolTipRole).toString(), "/C");
}

TEST_F(FormFixture, OptionListsFollowTheEngineBothWays) {
    MainWindow& f = open();
    TCheckListBox* scan = f.Ui().optionsTab->scanOptionList;
    TCheckListBox* del = f.Ui().optionsTab->deleteOptionList;
    // Reads all ticks of a list at once, so one comparison also catches a tick that changed on an
    // item nobody touched.
    auto ticks = [](TCheckListBox* list) {
        std::vector<bool> out;
        for (int i = 0; i < list->count(); ++i)
            out.push_back(list->isChecked(i));
        return out;
    };
    // By default items 0, 1 and 3 are ticked. The same vector is expected again after the button
    // for the defaults, which makes it the reference for the reset.
    EXPECT_EQ(ticks(scan), (std::vector<bool>{true, true, false, true, false, false, false, false, false}));
    // Changing the check state of the item sends the list's change signal, and through it the
    // choice reaches the engine. Five ticks are set and five flags are checked below.
    scan->item(5)->setCheckState(Qt::Checked); // as a click does
    scan->item(7)->setCheckState(Qt::Checked);
    scan->item(8)->setCheckState(Qt::Checked);
    del->item(1)->setCheckState(Qt::Checked);
    del->item(8)->setCheckState(Qt::Checked);
    EXPECT_TRUE(f.Engine().Choices.ClearSiteData);
    EXPECT_TRUE(f.Engine().Choices.SearchZeroByte);
    EXPECT_TRUE(f.Engine().Choices.SearchStaleThumbnails);
    EXPECT_TRUE(f.Engine().Choices.SearchCaches);
    EXPECT_TRUE(f.Engine().Choices.RemoveFoldersLeftEmpty);
    // Adds an entry to a list that the defaults also cover, so the reset has more to restore than
    // the ticks.
    f.Engine().Choices.ExcludedFolders.append("/mine");
    f.Ui().optionsTab->defaultOptionsButton->click();
    EXPECT_EQ(ticks(scan), (std::vector<bool>{true, true, false, true, false, false, false, false, false}));
    // None of the delete options is on by default. The length comes from the engine's constant, so
    // the list must also have exactly that many items.
    EXPECT_EQ(ticks(del), std::vector<bool>(TEngine::kDeleteOptions, false));
    EXPECT_EQ(f.Ui().optionsTab->excludedFolderList->model()->rowCount(),
              f.Engine().Choices.ExcludedFolders.count());
    EXPECT_EQ(f.Ui().optionsTab->excludedFolderList->model()->index(0, 0).data().toString().toStdString(),
              f.Engine().Choices.TempFolder);

    // Empties the engine's types first, so the 31 rows can come from nowhere but the button. Row
    // 23 pins a pattern at its place in the default order.
    f.Engine().Choices.Types.clear();
    f.Ui().junkTypesTab->defaultTypesButton->click();
    EXPECT_EQ(f.Ui().junkTypesTab->junkTypeList->model()->rowCount(), 31);
    EXPECT_EQ(f.Ui().junkTypesTab->junkTypeList->model()->index(23, 0).data().toString(), "0???????.nch");
}

TEST_F(FormFixture, LogTabShowsASnapshotAndClearLeavesAnEmptyFile) {
    MainWindow& f = open();
    f.Ui().showPage(f.Ui().logTab);
    QListWidget* list = f.Ui().logTab->logList;
    // Opening the window logs two lines, a blank one and the start line. The list selects the
    // last, so the newest entry is the current one.
    ASSERT_EQ(list->count(), 2);
    EXPECT_EQ(list->currentRow(), 1);
    EXPECT_TRUE(list->item(1)->text().endsWith(":Start Ashvale."));
    log->AddLine("later", false);
    EXPECT_EQ(list->count(), 2); // a snapshot until the tab is shown again
    // Clearing acts on three places together: the list shown, the lines in memory and the file,
    // which stays in place but empty.
    f.Ui().logTab->clearLogButton->click();
    EXPECT_EQ(list->count(), 0);
    EXPECT_TRUE(log->Lines.empty());
    EXPECT_EQ(ReadWholeFile(files.path("app/AshvaleLog.log")), "");
    // Goes to another tab first, so that the next call is a real change of page and the list is
    // filled afresh from the cleared log.
    f.Ui().pages->setCurrentIndex(0);
    f.Ui().showPage(f.Ui().logTab);
    EXPECT_EQ(list->count(), 0);
    // With no lines there is no last row to make current, which Qt expresses as -1.
    EXPECT_EQ(list->currentRow(), -1);
}

TEST_F(FormFixture, SettingsAndWindowLayoutComeFromTheConfigurationFile) {
    // The stream is a temporary that is destroyed at the end of this statement, so the file is
    // complete and closed before open() reads it. The lines end in a plain LF here, which is read
    // as well as the CRLF that a close writes.
    std::ofstream(files.path("app/AshvaleConfig.ini"))
        << "[Window]\nState=2\nLeft=10\nTop=20\nWidth=700\nHeight=600\nSplitter1=250\nSplitter2=230\n"
           "[Common]\nFileAttr=0x4\nbSearchLink=1\n[Types]\nNum=1\n0=*.log\n";
    MainWindow& f = open();
    EXPECT_EQ(f.Engine().Choices.IncludedAttributes, 4u);
    // Items 2 and 4 are off by default and item 0 is on, so these three checks show that the
    // file's values replaced the defaults and were not added to them.
    EXPECT_TRUE(f.Ui().optionsTab->scanOptionList->isChecked(2));
    EXPECT_TRUE(f.Ui().optionsTab->scanOptionList->isChecked(4));
    EXPECT_FALSE(f.Ui().optionsTab->scanOptionList->isChecked(0));
    // The single type in the file takes the place of the 31 default ones.
    EXPECT_EQ(f.Ui().junkTypesTab->junkTypeList->model()->rowCount(), 1);
    EXPECT_EQ(f.Ui().optionsTab->excludedFolderList->model()->rowCount(),
              0); // the file has no excluded folders
    EXPECT_TRUE(f.windowState() & Qt::WindowMaximized);
    // Splitter1=250 is the size of the first pane and holds although the test never shows the
    // window.
    EXPECT_EQ(f.Ui().resultsSplitter->sizes().value(0), 250);
}

TEST_F(FormFixture, ClosingMaximisedKeepsTheNormalBoundsInTheFile) {
    // The four bounds are all different, so a value written under the wrong key would be noticed.
    std::ofstream(files.path("app/AshvaleConfig.ini"))
        << "[Window]\nState=0\nLeft=11\nTop=22\nWidth=701\nHeight=602\n";
    MainWindow& f = open();
    f.showMaximized();
    QApplication::processEvents();
    f.close();
    const std::string config = ReadWholeFile(files.path("app/AshvaleConfig.ini"));
    // State=2 records that the window was maximised, while the bounds stay those of the normal
    // window. With the maximised size in their place, restoring the window later would leave it as
    // large as the screen.
    EXPECT_NE(config.find("State=2\r\nLeft=11\r\nTop=22\r\nWidth=701\r\nHeight=602\r\nSplitter1="),
              std::string::npos)
        << config;
}

// A read-only settings file is told as the window opens, or at the first change when it turned
// read-only later, while the user can still act on it.
TEST_F(FormFixture, AReadOnlyConfigurationIsToldAtStart) {
    // Starts with an empty file that can be written, so the first window has nothing to warn about
    // and the later warning must come from the change of permissions.
    const std::string config = files.file("app/AshvaleConfig.ini", 0);
    MainWindow& writable = open();
    QApplication::processEvents();
    EXPECT_FALSE(writable.findChild<QMessageBox*>("settingsWarning"));
    // Without further options this call replaces the whole set of permissions, so reading by the
    // owner is all that is left.
    std::filesystem::permissions(config, std::filesystem::perms::owner_read);
    TCheckListBox* options = writable.Ui().optionsTab->scanOptionList;
    // Sets the opposite of the current state. Writing the same value again would be no change, and
    // the warning is tied to a change.
    options->setChecked(0, !options->isChecked(0));
    QApplication::processEvents();
    EXPECT_TRUE(writable.findChild<QMessageBox*>("settingsWarning"));
    // Destroys the first window; "writable" and "options" must not be used after this.
    form.reset();

    std::filesystem::permissions(config, std::filesystem::perms::owner_read);
    MainWindow& f = open();
    QApplication::processEvents();
    // The box is looked up as a child after open() has returned, so it must not block the opening.
    // A box that waited for its answer would hold the test up there.
    auto* warning = f.findChild<QMessageBox*>("settingsWarning");
    ASSERT_TRUE(warning);
    EXPECT_TRUE(warning->isVisible());
    EXPECT_EQ(warning->text().toStdString(), // the path as the window was given its folder
              "Your changes cannot be saved: " + files.path("app") + "/AshvaleConfig.ini cannot be written.");
}

TEST_F(FormFixture, UnwritableConfigurationIsReportedAndTheCloseStillFinishes) {
    // Builds the window by hand, because its data folder has to be one that does not exist. The
    // log still belongs to the fixture and goes to the "app" folder, so one of the two writes
    // succeeds.
    MainWindow::Setup setup;
    setup.dataFolder = files.path("no-such-folder") + "/";
    setup.treeFolders = {files.path("disk")};
    form = std::make_unique<MainWindow>(*log, setup);
    form->show();
    SeenMessage seen;
    // Has to be arranged before close(): the message box waits for its answer inside that call,
    // and nothing after it would run until then.
    AnswerMessage(seen, QMessageBox::Ok);
    // The failed write is reported but does not refuse the close. Otherwise a user with an
    // unwritable folder could not leave the program.
    EXPECT_TRUE(form->close());
    EXPECT_EQ(seen.caption, "Ashvale");
    EXPECT_EQ(seen.text.toStdString(),
              "Unable to write to " + files.path("no-such-folder") + "/AshvaleConfig.ini");
    EXPECT_EQ(seen.icon, QMessageBox::Critical);
    EXPECT_TRUE(ReadWholeFile(files.path("app/AshvaleLog.log")).ends_with(":Exit Ashvale.\r\n"));
    EXPECT_FALSE(form->isVisible());
}

namespace {

// WCAG's contrast ratio of two colours.
double contrast(const QColor& a, const QColor& b) {
    // Makes each sRGB channel linear and then weights it. The weights add up to 1, so black gives
    // 0 and white gives 1.
    const auto luminance = [](const QColor& c) {
        const auto channel = [](double v) {
            return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
    };
    const double la = luminance(a), lb = luminance(b);
    // Putting the lighter colour on top makes the order of the arguments irrelevant. Black and
    // white give 1.05 / 0.05 = 21, and two equal colours give 1.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

} // namespace

// The unused-days caution reads on light and dark windows alike.
TEST(UnusedDays, TheCautionHasTheContrastOfText) {
    // The grey 0x50 is the tightest of the dark cases. Its luminance is about 0.08, so even black
    // would reach merely 0.13 / 0.05 = 2.6 on it; the caution has to be a light colour of
    // luminance 0.54 or more to get to 4.5.
    for (const QColor background : {QColor(Qt::white), QColor(0xef, 0xef, 0xef), QColor(0x2d, 0x2d, 0x2d),
                                    QColor(0x35, 0x35, 0x35), QColor(0x50, 0x50, 0x50), QColor(Qt::black)})
        EXPECT_GE(contrast(UnusedDaysDialog::CautionColor(background), background), 4.5)
            << background.name().toStdString();
}

TEST_F(FormFixture, ScanAsksBeforeTheZeroByteAndUnusedSearches) {
    files.file("disk/empty.dat");
    MainWindow& f = open();
    f.FolderModel()->SetTicked(f.FolderModel()->IndexOfPath(files.path("disk")), true);
    // Leaves the temporary folder out, so what lies there cannot add rows or time to this scan.
    f.Engine().Choices.SearchTempFolder = false;
    f.Engine().Choices.SearchZeroByte = true;
    // A number of days other than 0 asks for the search of unused files. The 7 differs from both
    // the 200 the dialog opens with and the 30 entered below, so each number checked has one
    // possible source.
    f.Engine().Choices.UnusedDays = 7;
    SeenMessage seen;
    int shownDays = 0;
    // The callbacks are nested because the two dialogs open one after the other. The inner one is
    // registered before the click on Yes, since that click lets the scan go on to the next dialog.
    WhenModalOpens([&](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        ASSERT_NE(box, nullptr);
        // Copied here because the box may be gone once it has been answered; the checks after the
        // scan use the copy.
        seen = {box->windowTitle(), box->text(), box->icon()};
        // After the answer, the unused-days dialog: it opens at 200; 30 days are searched.
        WhenModalOpens([&](QWidget* next) {
            auto* days = qobject_cast<UnusedDaysDialog*>(next);
            ASSERT_NE(days, nullptr);
            shownDays = days->daysSpin->value();
            days->daysSpin->setValue(30);
            days->accept();
        });
        box->button(QMessageBox::Yes)->click();
    });
    scanToTheEnd(f);
    EXPECT_EQ(seen.caption, "Ashvale");
    EXPECT_EQ(seen.icon, QMessageBox::Warning);
    EXPECT_TRUE(
        seen.text.startsWith("Ashvale is now going to search for zero-byte files.\n\nCaution: Not all"));
    EXPECT_TRUE(seen.text.endsWith("\n\nDo you want to search zero-byte files?"));
    EXPECT_EQ(shownDays, 200);
    // The number entered in the dialog replaces the 7 in the engine's choices.
    EXPECT_EQ(f.Engine().Choices.UnusedDays, 30);
    // The empty file is listed by the search for zero-byte files alone. It was created a moment
    // ago, so the search for files unused for 30 days finds none.
    ASSERT_EQ(f.Engine().Scan.Rows.count(), 1);
    EXPECT_EQ(f.Engine().Scan.Rows[0].sizeText(), "0 Bytes"); // as every other size
    EXPECT_TRUE(logged("Scan unused files completely. Total 0 Bytes in 0 files were found."));
}

TEST_F(FormFixture, HelpIsOfferedOnlyWhenTheManualIsInstalled) {
    for (const bool installed : {false, true}) {
        MainWindow::Setup setup;
        setup.dataFolder = files.path("app") + "/";
        setup.treeFolders = {files.path("disk")};
        setup.manualFile =
            installed ? files.file("share/doc/ashvale/manual.html", 10) : files.path("no-manual.html");
        form = std::make_unique<MainWindow>(*log, setup);
        // Asks isHidden and not isVisible: the window is never shown here, so isVisible would be
        // false for the button in both rounds.
        EXPECT_EQ(!form->Ui().helpTab->helpButton->isHidden(), installed);
        EXPECT_EQ(form->Ui().helpTab->versionLabel->text(), "Version " ASHVALE_VERSION); // as ashvale says
        if (installed) { // no program takes the page on the offscreen platform: the user is told
            SeenMessage seen;
            // The answer is arranged before the click, because the message box blocks inside it.
            AnswerMessage(seen, QMessageBox::Ok);
            form->Ui().helpTab->helpButton->click();
            EXPECT_EQ(seen.text.toStdString(), "Could not open the manual: " + setup.manualFile);
        }
        // Ends the first window before the next round. Otherwise make_unique would build the
        // second one while the first still lives, both on the same log.
        form.reset();
    }
}

// The name column takes the spare width, the value columns fit their widest text, and the header
// shows how the list is sorted.
TEST_F(FormFixture, ValueColumnsFitTheirTextsAndTheSortedColumnShowsIt) {
    MainWindow& f = open();
    f.resize(900, 600);
    f.show();
    QApplication::processEvents();
    const QFontMetrics metrics = f.Ui().resultList->fontMetrics();
    // One entry per list: the leading name columns that stretch, then the widest text that each
    // checked value column must hold. The last column of the result list, the reason, has no
    // entry.
    struct Case {
        QTreeView* view;
        int stretching;              // the name columns, which share the rest
        std::vector<QString> widest; // per value column, after the name columns
    } cases[] = {
        {f.Ui().resultList, 2, {ListLayout::WidestSizeText(), ListLayout::WidestDateText()}},
        {f.Ui().disksTab->folderStatsList, 1, {"99999999", "99999999", ListLayout::WidestSizeText()}},
    };
    for (const Case& c : cases) {
        if (c.view == f.Ui().disksTab->folderStatsList) { // a list on a tab is laid out when shown
            f.Ui().showPage(f.Ui().disksTab);
            QApplication::processEvents();
        }
        QHeaderView* header = c.view->header();
        for (int column = 0; column < c.stretching; ++column)
            EXPECT_EQ(header->sectionResizeMode(column), QHeaderView::Stretch)
                << c.view->objectName().toStdString();
        for (size_t i = 0; i < c.widest.size(); ++i) {
            // Value columns follow the stretching ones, so for the result list entry 0 is column
            // 2, the size, and entry 1 is column 3, the date.
            const int column = int(i) + c.stretching;
            // Strictly greater, because a cell needs some margin around its text; at exactly the
            // text's width it would be cut off.
            EXPECT_GT(header->sectionSize(column), metrics.horizontalAdvance(c.widest[i]))
                << c.view->objectName().toStdString() << " column " << column;
            // The heading may be wider than the values, above all for columns of short numbers, so
            // it has to fit as well.
            EXPECT_GE(header->sectionSize(column),
                      header->fontMetrics().horizontalAdvance(
                          c.view->model()->headerData(column, Qt::Horizontal).toString()));
        }
        // Nothing runs past the right edge: the columns share the viewport.
        EXPECT_LE(header->length(), c.view->viewport()->width() + 1) << c.view->objectName().toStdString();
    }

    QHeaderView* header = f.Ui().resultList->header();
    // A list that has not been sorted must not show an arrow, which would claim an order the rows
    // do not have.
    EXPECT_FALSE(header->isSortIndicatorShown());
    f.SortResultsByColumn(2);
    EXPECT_TRUE(header->isSortIndicatorShown());
    EXPECT_EQ(header->sortIndicatorSection(), 2);
    EXPECT_EQ(header->sortIndicatorOrder(), Qt::DescendingOrder); // sizes start with the largest
    f.SortResultsByColumn(2);
    EXPECT_EQ(header->sortIndicatorOrder(), Qt::AscendingOrder);
    // Column 2 was checked above. These are the other four, so each column of the list is covered
    // once.
    for (int column : {0, 1, 3, 4}) { // name, folder, date, why: the arrow on the column clicked
        f.SortResultsByColumn(column);
        EXPECT_EQ(header->sortIndicatorSection(), column);
    }
    f.UnsortResults();
    EXPECT_FALSE(header->isSortIndicatorShown());
}

TEST(ListLayout, BoundsAreFittedIntoTheScreen) {
    const QRect screen(0, 0, 1280, 800);
    struct Case {
        QRect wanted, fitted;
    } cases[] = {
        {{100, 100, 568, 483}, {100, 100, 568, 483}},  // fits: unchanged
        {{100, 100, 2272, 1932}, {0, 0, 1280, 800}},   // saved at 2x: shrunk to the screen
        {{1000, 700, 568, 483}, {712, 317, 568, 483}}, // hanging off the corner: moved in
        {{-3000, -50, 568, 483}, {0, 0, 568, 483}},    // on a screen that is gone
    };
    // Size is limited first, then position. For {1000, 700, 568, 483} the right edge would lie at
    // 1568, so x becomes 1280 - 568 = 712 and y becomes 800 - 483 = 317.
    for (const Case& c : cases)
        EXPECT_EQ(ListLayout::FittedToScreen(c.wanted, screen), c.fitted)
            << c.wanted.x() << "," << c.wanted.y();
    // This screen starts at x = 1280, so limits have to be counted from its own corner. Counted
    // from 0, the bounds at 1400 could be moved although they fit.
    const QRect second(1280, 0, 1920, 1080); // a second screen to the right
    EXPECT_EQ(ListLayout::FittedToScreen({1400, 100, 800, 600}, second), QRect(1400, 100, 800, 600));
}

// The first start opens at about two thirds of the screen, centred: never below the default size,
// never past the screen.
TEST(ListLayout, TheFirstStartTakesTwoThirdsOfTheScreen) {
    const QSize design(568, 483);
    struct Case {
        QRect available, bounds;
    } cases[] = {
        {{0, 0, 1366, 768}, {228, 128, 910, 512}},
        {{0, 0, 1024, 768}, {171, 128, 682, 512}},
        {{0, 0, 800, 600}, {116, 58, 568, 483}},          // two thirds is smaller than the default
        {{0, 0, 500, 400}, {0, 0, 500, 400}},             // a screen smaller than the default
        {{1366, 24, 1920, 1056}, {1686, 200, 1280, 704}}, // a second screen below a top panel
    };
    // For 1366 by 768, two thirds are 910 by 512 with the fraction dropped, and (1366 - 910) / 2 =
    // 228 centres it. For 800 by 600 they would be 533 by 400, so the design size is used. On the
    // second screen its corner is added: 1366 + (1920 - 1280) / 2 = 1686 and 24 + (1056 - 704) / 2
    // = 200.
    for (const Case& c : cases)
        EXPECT_EQ(ListLayout::FirstStartBounds(design, c.available), c.bounds) << c.available.width();
}

TEST_F(FormFixture, FolderTreeGrowsWithTheWindow) {
    MainWindow& f = open();
    f.show();
    QApplication::processEvents();
    auto* tree = f.findChild<QTreeView*>("FolderTree");
    ASSERT_NE(tree, nullptr);
    // Measured after the window is shown and its events have run, since the layout gives the tree
    // its real height then.
    const int before = tree->height();
    f.resize(f.width(), f.height() + 300);
    QApplication::processEvents();
    // The 300 added pixels are shared with the other parts of the window, so the tree has to gain
    // a fair part of them, at least 90, and not the whole.
    EXPECT_GE(tree->height(), before + 90);
}

namespace {
// Marks every text it is asked for, so a test sees which texts went through the translator.
class MarkingTranslator : public QTranslator {
public:
    // Ignores the context and the plural number and puts brackets round the source text. A text
    // without brackets was therefore not passed through the translator.
    QString translate(const char*, const char* source, const char*, int) const override {
        return QStringLiteral("[%1]").arg(QString::fromUtf8(source));
    }
    // A QTranslator that has loaded no file counts as empty, and installTranslator reports that as
    // a failure. This one makes its texts itself, so it has to say that it is not empty.
    bool isEmpty() const override { return false; }
};
} // namespace

TEST_F(FormFixture, TextsTheUserReadsGoThroughTheTranslator) {
    MarkingTranslator translator;
    // Installed before open(), because the texts of the controls are set while the window is
    // built.
    QCoreApplication::installTranslator(&translator);
    MainWindow& f = open();
    EXPECT_EQ(f.Ui().scanButton->text(), "[&Scan]");
    EXPECT_EQ(f.Ui().pages->tabText(4), "[Tools]");
    EXPECT_EQ(f.Ui().resultList->model()->headerData(0, Qt::Horizontal).toString(), "[Name]");
    // The brackets are nested because the bin's name is translated by itself and then put into the
    // sentence, which is translated too.
    EXPECT_EQ(f.Ui().optionsTab->deleteOptionList->item(0)->text(),
              "[Clean the [" + QString::fromUtf8(platform::kTrashName.data()) + "] after deleting.]");
    QCoreApplication::removeTranslator(&translator);
    // Sorting still goes by the column, whatever the header says.
    f.SortResultsByColumn(2);
    EXPECT_EQ(f.Engine().Scan.SortMode, 4);
}

// The link takes the palette's link colours: on a dark palette a fixed blue would be unreadable.
TEST(HyperLabel, DrawsInThePalettesLinkColours) {
    // The palette is set on the parent and reaches the link by inheritance, as it does in a
    // window. The host also owns the link and deletes it.
    QWidget host;
    QPalette dark = host.palette();
    dark.setColor(QPalette::Window, QColor(0x20, 0x20, 0x20));
    dark.setColor(QPalette::Link, QColor(0x8a, 0xb4, 0xf8));
    dark.setColor(QPalette::LinkVisited, QColor(0xf2, 0x8b, 0x82));
    host.setPalette(dark);
    auto* link = new THyperLabel("https://example.org/", &host);
    // No layout gives the label a size, so it has to take the one its text needs before it is
    // drawn.
    link->adjustSize();
    // Draws the label afresh on each call, without showing it, and counts the pixels of exactly
    // this colour. Smoothed letter edges are blends and do not count, hence the note about the
    // underline.
    auto pixelsOf = [link](const QColor& colour) {
        const QImage image = link->grab().toImage();
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                n += QColor(image.pixel(x, y)) == colour ? 1 : 0;
        return n;
    };
    EXPECT_GT(pixelsOf(QColor(0x8a, 0xb4, 0xf8)), 0); // the underline at least
    EXPECT_EQ(pixelsOf(QColor(Qt::blue)), 0);
    QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
    // sendEvent delivers at once, so the next count already sees the label as it looks under the
    // mouse, in the colour for visited links.
    QApplication::sendEvent(link, &enter);
    EXPECT_GT(pixelsOf(QColor(0xf2, 0x8b, 0x82)), 0);
}

TEST_F(FormFixture, TickedFoldersAreRememberedAcrossARestart) {
    files.folder("disk/kept");
    files.folder("disk/gone");
    files.folder("disk/plain");
    MainWindow& f = open();
    // "plain" stays unticked, so the check after the restart also shows that nothing is ticked
    // which was not ticked before.
    for (const char* name : {"disk/kept", "disk/gone"})
        f.FolderModel()->SetTicked(f.FolderModel()->IndexOfPath(files.path(name)), true);
    f.close();
    // Removed between the two windows, so the second one reads a remembered path that no longer
    // exists and has to leave it out.
    std::filesystem::remove(files.path("disk/gone"));

    MainWindow& again = open();
    EXPECT_EQ(again.FolderModel()->TickedFolders(), std::vector<std::string>{files.path("disk/kept")});
}

// Tab goes as the eye reads: the folder tree first, its Refresh, the tabs, the results, the buttons.
TEST_F(FormFixture, TabMovesAsTheEyeReads) {
    MainWindow& f = open();
    std::vector<std::string> order;
    QWidget* at = f.Ui().explorerTab->folderTree;
    for (int i = 0; i < 9; ++i, at = at->nextInFocusChain()) {
        // The focus chain holds every kind of widget, even those that Tab passes over, such as
        // labels, so these are skipped. The loop's own step then leaves the widget just recorded.
        while (!(at->focusPolicy() & Qt::TabFocus))
            at = at->nextInFocusChain();
        // A widget without an object name is listed by its class, so it appears in the result as
        // an unexpected entry. "qt_tabwidget_tabbar" is the name Qt itself gives to the bar of a
        // tab widget.
        order.push_back(at->objectName().isEmpty() ? at->metaObject()->className()
                                                   : at->objectName().toStdString());
    }
    EXPECT_EQ(order, (std::vector<std::string>{"FolderTree", "refreshFolderTreeButton", "qt_tabwidget_tabbar",
                                               "resultList", "scanButton", "eraseButton", "selectAllButton",
                                               "selectNoneButton", "exitButton"}));
}

// A screen reader names every list, tree, combo box and its list, progress bar, status bar and
// splitter handle, reads the chart in words, and hears the folder tree's column by its name.
TEST_F(FormFixture, EveryListAndChartHasAnAccessibleName) {
    MainWindow& f = open();
    std::vector<QWidget*> widgets;
    for (QWidget* w : f.findChildren<QWidget*>()) // a list's header is Qt's own
        if (w->window() == &f && !qobject_cast<QHeaderView*>(w) &&
            (qobject_cast<QAbstractItemView*>(w) || qobject_cast<QComboBox*>(w) ||
             qobject_cast<QProgressBar*>(w) || qobject_cast<TPieChart*>(w) || qobject_cast<QStatusBar*>(w) ||
             qobject_cast<QSplitterHandle*>(w)))
            widgets.push_back(w);
    widgets.push_back(f.Ui().disksTab->driveCombo->view()); // its popup list
    // Without a lower limit the loop would pass with nothing to check if the search above found no
    // widgets.
    ASSERT_GT(widgets.size(), 11u);
    for (QWidget* w : widgets)
        EXPECT_FALSE(w->accessibleName().isEmpty())
            << w->objectName().toStdString() << " " << w->metaObject()->className();
    EXPECT_FALSE(f.Ui().disksTab->pieChart->accessibleDescription().isEmpty()); // the chart in words
    EXPECT_EQ(f.FolderModel()->headerData(0, Qt::Horizontal).toString(), "Folder");
}

// At the design size every text of the Tools tab shows without scrolling.
TEST_F(FormFixture, ToolsTabFitsWithoutScrolling) {
#ifdef _WIN32
    // The tests' offscreen platform asks for "Sans Serif", which under Wine is no face of Windows'
    // metrics even with Liberation installed in the prefix (tools/test-windows).
    GTEST_SKIP() << "the offscreen platform's font under Wine says nothing of the fit on Windows";
#endif
    MainWindow& f = open();
    f.show();
    f.Ui().showPage(f.Ui().toolsTab);
    // The page is laid out once it is shown, and the range of the scroll bar has no meaning before
    // that.
    QApplication::processEvents();
    auto* scroll = f.Ui().toolsTab->findChild<QScrollArea*>();
    ASSERT_TRUE(scroll);
    // A maximum of 0 means that the content is no taller than the visible part.
    EXPECT_EQ(scroll->verticalScrollBar()->maximum(), 0);
}

// A caption (a label ending in ":") is read with the field it names.
TEST_F(FormFixture, CaptionsAreTheBuddiesOfTheirFields) {
    MainWindow& f = open();
    // The dialog is built but not opened. Its labels and their buddies are set up by then, which
    // is all the loop reads.
    JunkTypeDialog type(&f);
    int captions = 0;
    for (QWidget* window : std::initializer_list<QWidget*>{&f, &type})
        for (QLabel* label : window->findChildren<QLabel*>())
            if (label->text().endsWith(':')) {
                ++captions;
                EXPECT_TRUE(label->buddy()) << label->text().toStdString();
            }
    // Keeps the test from passing when no caption is found, for example if the colon were dropped
    // from the labels.
    EXPECT_GE(captions, 4);
}

// A reader hears the link as a link named by its address, and its press action opens it.
TEST(HyperLabel, IsALinkToAScreenReader) {
    THyperLabel link("https://example.org/");
    int opened = 0;
    QObject::connect(&link, &THyperLabel::clicked, [&] { ++opened; });
    // Qt owns the interface and keeps it for the widget, so the test must not delete it.
    QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(&link);
    ASSERT_NE(reader, nullptr);
    EXPECT_EQ(reader->role(), QAccessible::Link);
    EXPECT_EQ(reader->text(QAccessible::Name), "https://example.org/");
    ASSERT_NE(reader->actionInterface(), nullptr);
    // The press action must end in the same clicked signal as a click of the mouse, and exactly
    // once, or the page would open twice.
    reader->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(opened, 1);
}

// The row that has the keyboard focus is framed, selected or not (the style draws it).
TEST_F(FormFixture, TheResultListShowsWhichRowHasTheFocus) {
    MainWindow& f = open();
    f.Engine().Scan.Rows.assign({{.path = "/a.tmp", .size = 1}, {.path = "/b.tmp", .size = 1}});
    QTreeView* list = f.Ui().resultList;
    // The selection is emptied and NoUpdate makes row 1 current without selecting it. The
    // difference found below can then come from the focus and not from the highlight of a selected
    // row.
    list->selectionModel()->clearSelection();
    list->selectionModel()->setCurrentIndex(list->model()->index(1, 0), QItemSelectionModel::NoUpdate);
    // The row's top edge, pixel by pixel: the focus frame, where the style draws it, lies there.
    auto topEdge = [&] {
        // visualRect counts from the corner of the viewport, and the image is taken of the
        // viewport too, so the coordinates match without a shift.
        const QRect row = list->visualRect(list->model()->index(1, 0));
        const QImage image = list->viewport()->grab().toImage();
        std::vector<QRgb> pixels;
        for (int x = row.left(); x < row.left() + 200 && x < image.width(); ++x)
            pixels.push_back(image.pixel(x, row.top()));
        return pixels;
    };
    f.show();
    // A widget gets the keyboard focus when its window is the active one, so without this the
    // waits for the focus could run out.
    QApplication::setActiveWindow(&f);
    f.Ui().scanButton->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !list->hasFocus(); }));
    // Taken while the button has the focus, with the same current row and the same size of window,
    // so the focus is what differs between the two pictures.
    const std::vector<QRgb> unfocused = topEdge();
    list->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return list->hasFocus(); }));
    EXPECT_NE(topEdge(), unfocused);
}

// On a dark palette an unticked box keeps an outline that stands out from the list.
TEST(ReadableCheckStyle, UntickedBoxesShowOnADarkPalette) {
    QPalette dark;
    dark.setColor(QPalette::Window, QColor(0x2b, 0x2b, 0x2b));
    dark.setColor(QPalette::Base, QColor(0x1e, 0x1e, 0x1e));
    dark.setColor(QPalette::Text, QColor(0xe0, 0xe0, 0xe0));
    // Takes the style as a parameter, so any other style can be measured under the same conditions
    // by one more call. The list does not take ownership of the style it is given.
    auto brightestIndicatorPixel = [&](QStyle* style) {
        QListWidget list;
        list.setStyle(style);
        list.setPalette(dark);
        list.resize(200, 60);
        auto* item = new QListWidgetItem("unticked", &list);
        item->setCheckState(Qt::Unchecked);
        const QRect row = list.visualItemRect(item);
        const QImage image = list.viewport()->grab().toImage();
        int brightest = 0;
        // The search keeps to the start of the row because the text is far brighter than the
        // limit: 0xe0 is 224, which would satisfy the check without any outline.
        for (int x = row.left(); x < row.left() + row.height() + 4; ++x) // the box is at the row's start
            for (int y = row.top(); y <= row.bottom(); ++y)
                brightest = std::max(brightest, QColor(image.pixel(x, y)).lightness());
        return brightest;
    };
    TReadableCheckStyle readable("Fusion"); // plain Fusion outlines it darker than the window
    // The list's base 0x1e has a lightness of 30 and the window colour 0x2b one of 43, so a value
    // above 110 has to come from the outline of the box.
    EXPECT_GT(brightestIndicatorPixel(&readable), 110);
}

// With German chosen, every tab speaks German: its title and what it holds, and the bin's name too.
TEST_F(FormFixture, EveryTabSpeaksTheUsersLanguage) {
    QTranslator german;
    // An assertion, because without the German texts each comparison below would fail for the same
    // reason.
    ASSERT_TRUE(LoadKestrinTranslation(german, QLocale(QLocale::German, QLocale::Germany)));
    // Comes before open() for the same reason as the marking translator above: the controls take
    // their texts as they are built.
    QCoreApplication::installTranslator(&german);
    MainWindow& f = open();
    QTabWidget* tabs = f.Ui().pages;
    std::vector<std::string> titles;
    for (int i = 0; i < tabs->count(); ++i)
        titles.push_back(tabs->tabText(i).toStdString());
    // toStdString gives UTF-8, so the umlauts in this file match only if it is saved and compiled
    // as UTF-8.
    EXPECT_EQ(titles, (std::vector<std::string>{"Datenträger", "Mülltypen", "Optionen", "Belegung",
                                                "Werkzeuge", "Protokoll", "Hilfe"}));
    // One control for each tab, plus the scan button outside the tabs, so a page whose texts
    // bypass the translator is noticed by its own entry.
    const std::pair<QAbstractButton*, const char*> oneControlPerTab[] = {
        {f.Ui().explorerTab->refreshFolderTreeButton, "A&ktualisieren"},
        {f.Ui().junkTypesTab->addTypeButton, "&Hinzufügen..."},
        {f.Ui().optionsTab->defaultOptionsButton, "&Standard"},
        {f.Ui().disksTab->refreshAllButton, "Alle a&ktualisieren"},
        {f.Ui().toolsTab->weeklyCleaningBox, "&Wöchentlich selbsttätig aufräumen"},
        {f.Ui().logTab->clearLogButton, "Protokoll &leeren"},
        {f.Ui().helpTab->helpButton, "&Hilfe"},
        {f.Ui().scanButton, "&Suchen"},
    };
    for (const auto& [control, text] : oneControlPerTab)
        EXPECT_EQ(control->text().toStdString(), text) << control->objectName().toStdString();
    // The whole sentence has its own translation with the bin's name placed inside it, so both
    // parts must be in German and in German word order.
    EXPECT_EQ(f.Ui().optionsTab->deleteOptionList->item(0)->text().toStdString(),
              "Nach dem Löschen den Papierkorb leeren.");
    // What the engine shows: a default type's description, the questions, the stage texts.
    f.Engine().Choices.Types.assign({{"*.tmp", "Temporary file", true}, {"*.mine", "My own type", true}});
    QAbstractItemModel* types = f.Ui().junkTypesTab->junkTypeList->model();
    EXPECT_EQ(types->index(0, 1).data().toString().toStdString(), "Temporäre Datei");
    EXPECT_EQ(types->index(1, 1).data().toString().toStdString(), "My own type"); // the user's own words
    // These texts come from free functions and not from a control, so they are translated at the
    // moment of the call. The translator therefore has to stay installed up to the last check.
    EXPECT_EQ(platform::emptyingQuestion(3),
              "Alle 3 Einträge im Papierkorb endgültig löschen? Das lässt sich nicht rückgängig machen.");
    EXPECT_EQ(f.Ui().statusText->text().toStdString(), "Bereit.");
    EXPECT_EQ(platform::restoreStatusText(platform::RestoreStatus::Taken),
              "am ursprünglichen Ort steht wieder etwas");
    QCoreApplication::removeTranslator(&german);
}
