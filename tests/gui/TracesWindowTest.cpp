#include <QComboBox>
#include <QHeaderView>
#include <QMenu>
#include <QPushButton>
#include <QTreeView>
#include <filesystem>
#include <fstream>

#include "BrowserFixtures.h"
#include "DialogDriver.h"
#include "FormFixture.h"
#include "TTraceModel.h"
#include "TracesWindow.h"
#include "WaitFor.h"

namespace {

class TracesWindowTest : public FormFixture {
protected:
    // Old browser folders are removed before the profile is made, because the tests count on
    // exactly four cookies and one visit.
    void SetUp() override {
        FormFixture::SetUp();
        const std::string home = std::getenv("HOME");
        std::filesystem::remove_all(home + "/.mozilla");
        std::filesystem::remove_all(home + "/.cache");
        profile = MakeFirefoxProfile("gui.default");
        // The hosts are added out of alphabetical order, so a.example can reach row 0 in the
        // sorting test only by being sorted there.
        for (const char* host : {"d.example", "a.example", "c.example", "b.example"})
            AddFirefoxCookie(profile, host, "n", "value");
        AddFirefoxVisit(profile, "http://visited.example/", "Visited", 1797000000);
    }
    void TearDown() override {
        std::filesystem::remove_all(std::string(std::getenv("HOME")) + "/.mozilla");
        FormFixture::TearDown();
    }
    // Captions are read from the model, not the view, so a hidden column would still give its
    // text.
    std::vector<std::string> headers(const ::TracesWindow& w) {
        std::vector<std::string> out;
        for (int i = 0; i < 3; ++i)
            out.push_back(w.traceList->model()->headerData(i, Qt::Horizontal).toString().toStdString());
        return out;
    }
    FirefoxFixture profile;
};

} // namespace

TEST_F(TracesWindowTest, OpensOnCookiesAndSwitchesToTheClearOnlyHistory) {
    TracesWindow w(*log, TTraceSources::Platform());
    EXPECT_EQ(w.windowTitle(), "Additional Tool (Cookies & History Manager)");
    EXPECT_EQ(w.categoryCombo->currentText(), "Browser Cookies");
    EXPECT_EQ(headers(w), (std::vector<std::string>{"Cookies", "File", "Size"}));
    ASSERT_EQ(w.traceList->model()->rowCount(), 4);
    EXPECT_EQ(w.traceList->model()->index(0, 0).data(Qt::CheckStateRole).toInt(), Qt::Unchecked);
    EXPECT_EQ(w.deleteButton->text(), "&Delete");

    w.categoryCombo->setCurrentIndex(tcHistory);
    w.ShowChosenCategory();
    EXPECT_EQ(headers(w), (std::vector<std::string>{"URL", "Title", "Last Visited"}));
    EXPECT_FALSE(w.traceList->model()->index(0, 0).data(Qt::CheckStateRole).isValid()); // no check boxes
    EXPECT_FALSE(w.selectAllButton->isEnabled());
    EXPECT_FALSE(w.selectNoneButton->isEnabled());
    EXPECT_TRUE(w.deleteButton->isEnabled());
    EXPECT_EQ(w.deleteButton->text(), "&Clear");
    // A category with one column shows one column, not two captioned "(Unused)".
    w.categoryCombo->setCurrentIndex(tcTypedUrls);
    w.ShowChosenCategory();
    EXPECT_FALSE(w.traceList->isColumnHidden(0));
    EXPECT_TRUE(w.traceList->isColumnHidden(1));
    EXPECT_TRUE(w.traceList->isColumnHidden(2));
    EXPECT_FALSE(w.traceList->isColumnHidden(TTraceModel::kProfileColumn)); // an address per profile
    w.categoryCombo->setCurrentIndex(tcRunList);
    w.ShowChosenCategory();
    EXPECT_TRUE(w.traceList->isColumnHidden(TTraceModel::kProfileColumn)); // the desktop's, no browser's
    w.categoryCombo->setCurrentIndex(tcHistory);
    w.ShowChosenCategory();
    EXPECT_FALSE(w.traceList->isColumnHidden(1));
    // Each browser row says whose it is.
    EXPECT_FALSE(w.traceList->isColumnHidden(TTraceModel::kProfileColumn));
    EXPECT_EQ(w.traceList->model()->headerData(TTraceModel::kProfileColumn, Qt::Horizontal).toString(),
              "Profile");
    EXPECT_EQ(w.traceList->model()->index(0, TTraceModel::kProfileColumn).data().toString().toStdString(),
              "Firefox " + profile.profile.substr(profile.profile.rfind('/') + 1));
    SeenMessage seen;
    AnswerMessage(seen, QMessageBox::No); // declined: nothing goes
    w.deleteButton->click();
    ASSERT_TRUE(WaitFor([&] { return !w.Deleting(); }));
    EXPECT_EQ(seen.text, "Delete 1 history entry from Firefox? This cannot be undone.");
    EXPECT_EQ(w.traceList->model()->rowCount(), 1);
    EXPECT_EQ(CountRows(profile.profile + "/places.sqlite", "SELECT COUNT(*) FROM moz_historyvisits"), 1);
    AnswerMessage(seen, QMessageBox::Yes);
    w.deleteButton->click();
    ASSERT_TRUE(WaitFor([&] { return !w.Deleting(); }));
    EXPECT_EQ(w.traceList->model()->rowCount(), 0);
    EXPECT_EQ(CountRows(profile.profile + "/places.sqlite", "SELECT COUNT(*) FROM moz_historyvisits"), 0);
    EXPECT_TRUE(logged("Deleted Browser History: 1 in total 1."));
}

TEST_F(TracesWindowTest, ClearingAsksBeforeGoingOnWithoutADatabaseThatCannotBeRead) {
    FirefoxFixture broken = MakeFirefoxProfile("broken.default");
    std::ofstream(broken.profile + "/places.sqlite", std::ios::trunc) << std::string(4096, 'x');
    TracesWindow w(*log, TTraceSources::Platform());
    w.categoryCombo->setCurrentIndex(tcHistory);
    w.ShowChosenCategory();
    ASSERT_EQ(w.traceList->model()->rowCount(), 1);
    SeenMessage question, skip;
    AnswerTwoMessages(question, QMessageBox::Yes, skip, QMessageBox::No);
    w.deleteButton->click();
    ASSERT_TRUE(WaitFor([&] { return !w.Deleting(); }));
    EXPECT_EQ(skip.text, "Cannot read Firefox broken.default's history database: file is not a database.\n\n"
                         "Nothing was cleared. Clear the other profiles?");
    EXPECT_EQ(w.traceList->model()->rowCount(), 1);
    EXPECT_EQ(CountRows(profile.profile + "/places.sqlite", "SELECT COUNT(*) FROM moz_historyvisits"), 1);
    AnswerTwoMessages(question, QMessageBox::Yes, skip, QMessageBox::Yes);
    w.deleteButton->click();
    ASSERT_TRUE(WaitFor([&] { return !w.Deleting(); }));
    EXPECT_EQ(w.traceList->model()->rowCount(), 0);
    EXPECT_EQ(CountRows(profile.profile + "/places.sqlite", "SELECT COUNT(*) FROM moz_historyvisits"), 0);
    EXPECT_TRUE(logged("Deleted Browser History: 1 in total 1."));
}

TEST_F(TracesWindowTest, SortingSelectingAndDeletingCookies) {
    TracesWindow w(*log, TTraceSources::Platform());
    QAbstractItemModel* m = w.traceList->model();
    w.SortByColumn(0);
    EXPECT_EQ(w.SortCode, 1);
    EXPECT_TRUE(m->index(0, 0).data().toString().endsWith("@a.example/"));
    w.SortByColumn(2); // "Size": largest first; all equal here, so the order stays
    EXPECT_EQ(w.SortCode, 6);
    w.traceList->selectionModel()->select(m->index(3, 0),
                                          QItemSelectionModel::Select | QItemSelectionModel::Rows);
    w.Ticks().TickAbove();
    EXPECT_EQ(m->index(2, 0).data(Qt::CheckStateRole).toInt(), Qt::Checked);
    EXPECT_EQ(m->index(3, 0).data(Qt::CheckStateRole).toInt(), Qt::Unchecked);
    w.Ticks().InvertTicks();
    SeenMessage seen;
    AnswerMessage(seen, QMessageBox::Yes);
    w.DeleteOrClear();
    ASSERT_TRUE(WaitFor([&] { return !w.Deleting(); }));
    EXPECT_EQ(seen.text, "Delete 1 cookie from Firefox? This cannot be undone.");
    EXPECT_EQ(seen.icon, QMessageBox::Question);
    EXPECT_EQ(m->rowCount(), 3);
    EXPECT_EQ(CountRows(profile.profile + "/cookies.sqlite", "SELECT COUNT(*) FROM moz_cookies"), 3);
    EXPECT_TRUE(logged("Deleted Browser Cookies: 1 in total 4."));
    std::vector<std::string> menu;
    for (QAction* a : w.traceMenu->actions())
        menu.push_back(a->isSeparator() ? "-" : a->text().toStdString());
    EXPECT_EQ(menu, (std::vector<std::string>{"Select &All", "Select &None", "-", "Select all a&bove ",
                                              "Select all be&low", "-", "Deselect all above",
                                              "Deselect all below", "-", "&Inverse selection"}));
}

TEST_F(TracesWindowTest, AdditionalToolOpensTheWindowModally) {
    MainWindow& f = open();
    bool opened = false;
    // The callback is registered first because OpenTracesTool returns only once the modal window
    // closes. It closes whatever window came up, so a wrong type fails the check below and does
    // not hang the test.
    WhenModalOpens([&](QWidget* w) {
        opened = qobject_cast<TracesWindow*>(w) != nullptr;
        w->close();
    });
    f.Ui().toolsTab->OpenTracesTool();
    EXPECT_TRUE(opened);
}
