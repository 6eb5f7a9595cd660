// Kestrin on Windows: a scan of a folder of a Wine drive, its erase into the Recycle Bin and the
// undo, the drives with their pie chart, and the traces window on registry keys the test fills.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTreeView>

#include <windows.h>

#include <string>
#include <vector>

#include "CleaningWindow.h"
#include "FakeShellUi.h"
#include "FormFixture.h"
#include "TFolderTreeModel.h"
#include "TPieChart.h"
#include "TUndoJournal.h"
#include "TestsOwnBin.h"
#include "TracesWindow.h"
#include <QGlyphRun>
#include <QRawFont>
#include <QTextLayout>

#include "pages/DisksPage.h"
#include "pages/OptionsPage.h"
#include "pages/ToolsPage.h"
#include "platform/Files.h"
#include "platform/WeeklyCleaning.h"
#include "widgets/TCheckListBox.h"

namespace {

// Drives the program's windows against real files, the Recycle Bin, the drive list and the
// registry. The fixture checks for a bin of the tests' own before it builds anything, so all its
// tests skip together elsewhere, including those that erase nothing. The erase test follows one
// path: the main window's scan fills the results, a CleaningWindow on the same Kestrin object
// moves them, and that object's journal brings them back. The other tests read a filled combo box
// and chart, and a trace list.
class WindowsKestrin : public FormFixture {
protected:
    void SetUp() override {
        // GTEST_SKIP returns from SetUp, so neither the base fixture's SetUp nor the test body
        // runs after it.
        if (!binIsTheTestsOwn())
            GTEST_SKIP() << "the erase would go to the user's Recycle Bin here: run by tools/test-windows";
        FormFixture::SetUp();
    }
};

std::vector<std::string> linesOf(QListWidget* list) {
    std::vector<std::string> out;
    for (int i = 0; i < list->count(); ++i)
        out.push_back(list->item(i)->text().toStdString());
    return out;
}

} // namespace

TEST_F(WindowsKestrin, AScanIsErasedIntoTheRecycleBinAndPutBack) {
    const std::string first = files.file("disk/a.tmp", 10);
    const std::string second = files.file("disk/sub/b.tmp", 20);
    const std::string kept = files.file("disk/keep.txt", 5);
    MainWindow& f = open();
    f.FolderModel()->SetTicked(f.FolderModel()->IndexOfPath(files.path("disk")), true);
    scanToTheEnd(f);
    ASSERT_EQ(f.Engine().Scan.Rows.count(), 2);
    f.Ui().selectAllButton->click();
    EXPECT_EQ(f.Engine().Scan.Rows[0].path.string().substr(0, 3), first.substr(0, 3)); // "C:\"

    FakeShellUi yes(true);
    CleaningWindow run(f.Engine(), *log, yes, TTraceSources::Platform(), &f);
    run.StartPending = true;
    run.TimerTick();
    ASSERT_TRUE(WaitFor([&] { return run.Finished; })); // the stages run on a thread of their own
    EXPECT_EQ(linesOf(run.stageLines()),
              std::vector<std::string>{"Moved 2 files (30 Bytes) to the Recycle Bin."});
    EXPECT_EQ(yes.questions, std::vector<std::string>{"Move 2 files to the Recycle Bin?"});
    EXPECT_FALSE(platform::fileExists(first));
    EXPECT_FALSE(platform::fileExists(second));
    EXPECT_TRUE(platform::fileExists(kept));

    const TRestoreReport report = f.Engine().Journal->Restore(0, yes);
    EXPECT_EQ(report.restored, 2);
    EXPECT_TRUE(report.left.empty());
    EXPECT_EQ(ReadWholeFile(first).size(), 10u);
    EXPECT_EQ(ReadWholeFile(second).size(), 20u);
}

TEST_F(WindowsKestrin, TheDrivesAreTheFixedDrivesWithTheirPieChart) {
    MainWindow& f = open();
    QComboBox* drives = f.Ui().disksTab->driveCombo;
    std::vector<std::string> shown;
    for (int i = 0; i < drives->count(); ++i)
        shown.push_back(drives->itemText(i).toStdString());
    // Fatal, because the lines below index the first two entries.
    ASSERT_GE(shown.size(), 2u);
    EXPECT_EQ(shown[0], "All Disks");
    EXPECT_EQ(shown[1], "C:\\");
    ASSERT_EQ(f.Ui().disksTab->pieChart->Slices().size(), 2u);
    EXPECT_GT(f.Ui().disksTab->pieChart->Slices()[0].percent, 0.0f);
}

// A CJK file name draws with glyphs of a face that holds them: Qt's fallback finds one on Windows,
// and no character shows as a box.
TEST_F(WindowsKestrin, ACjkNameDrawsWithRealGlyphs) {
    MainWindow& f = open();
    QTextLayout layout(QString::fromUtf8("\u65e5\u672c.tmp"), f.Ui().resultList->font());
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    int drawn = 0;
    for (const QGlyphRun& run : layout.glyphRuns())
        for (const quint32 glyph : run.glyphIndexes()) {
            EXPECT_NE(glyph, 0u) << run.rawFont().familyName().toStdString(); // glyph 0: the box
            ++drawn;
        }
    EXPECT_EQ(drawn, 6);
}

// Windows keeps no thumbnail file per picture: the search is greyed out and says why in its text,
// and the excluded folders' note names Windows' own key stores.
TEST_F(WindowsKestrin, TheOptionsSayWhatHasNoMeaningOnWindows) {
    MainWindow& f = open();
    QListWidgetItem* thumbnails = f.Ui().optionsTab->scanOptionList->item(7);
    EXPECT_FALSE(thumbnails->flags() & Qt::ItemIsEnabled);
    EXPECT_EQ(thumbnails->text().toStdString(),
              "Search stale thumbnails. (not on this system: it keeps no thumbnail file per picture)");
    EXPECT_TRUE(OptionsPage::NeverSearchedText().contains("the Recycle Bin, your keys (Credentials, Protect, "
                                                          "SystemCertificates, .ssh)"));
}

TEST_F(WindowsKestrin, TheTracesWindowShowsAndClearsTheTypedAddressesKey) {
    const wchar_t* path = L"Software\\Microsoft\\Internet Explorer\\TypedURLs";
    // Values left in the key would add rows, and the list must show exactly the one written below.
    RegDeleteTreeW(HKEY_CURRENT_USER, path);
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, path, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    const std::wstring url = L"http://typed.example/";
    // The size is in bytes and counts the closing null: 21 characters give (21 + 1) * 2 = 44.
    RegSetValueExW(key, L"url1", 0, REG_SZ, reinterpret_cast<const BYTE*>(url.c_str()),
                   DWORD((url.size() + 1) * sizeof(wchar_t)));

    TracesWindow w(*log, TTraceSources::Platform());
    // The category constant serves as the combo box's index, so the box's entries must stay in the
    // order of those constants.
    w.categoryCombo->setCurrentIndex(tcTypedUrls);
    w.ShowChosenCategory();
    ASSERT_EQ(w.traceList->model()->rowCount(), 1);
    EXPECT_EQ(w.traceList->model()->index(0, 0).data().toString(), "http://typed.example/");
    RegCloseKey(key);
}

namespace {

bool taskFileExists() {
    wchar_t system[MAX_PATH];
    const UINT n = GetSystemDirectoryW(system, MAX_PATH);
    const std::wstring path = std::wstring(system, n) + L"\\Tasks\\Ashvale weekly cleaning";
    return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

} // namespace

// The weekly box follows the prefix's own Task Scheduler. One that keeps a weekly schedule switches
// the task on and off; one that does not (Wine's keeps no trigger) greys the box out with the
// reason beside it, and a task registered anyway is taken back rather than left to never run.
TEST_F(WindowsKestrin, TheWeeklyBoxFollowsTheTaskScheduler) {
    MainWindow& f = open();
    ToolsPage& tools = *f.Ui().toolsTab;
    tools.ShowWeeklyCleaningState();
    const platform::WeeklyCleaningState state = platform::weeklyCleaningState();
    if (state.available) {
        tools.weeklyCleaningBox->click();
        EXPECT_TRUE(tools.weeklyCleaningBox->isChecked());
        EXPECT_TRUE(platform::weeklyCleaningState().on);
        tools.weeklyCleaningBox->click();
        EXPECT_FALSE(platform::weeklyCleaningState().on);
        return;
    }
    EXPECT_EQ(state.why, "this Task Scheduler does not keep a weekly schedule");
    EXPECT_FALSE(tools.weeklyCleaningBox->isEnabled());
    EXPECT_EQ(tools.weeklyCleaningReason->text().toStdString(), "Not available: " + state.why + ".");
    const platform::Result switchedOn = platform::setWeeklyCleaning(true);
    EXPECT_FALSE(switchedOn);
    EXPECT_EQ(switchedOn.text(), "the Task Scheduler did not keep the weekly schedule");
    EXPECT_FALSE(taskFileExists());
    EXPECT_FALSE(platform::weeklyCleaningState().on);
    const platform::Result switchedOff = platform::setWeeklyCleaning(false);
    EXPECT_TRUE(switchedOff) << switchedOff.text();
}
