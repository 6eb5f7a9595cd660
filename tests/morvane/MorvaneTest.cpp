#include <gtest/gtest.h>

#include <QDateTime>
#include <filesystem>

#include "BrowserFixtures.h"
#include "TURLHistory.h"
#include "TextFormat.h"
#include "TrackClear.h"
#include "platform/Modules.h"
#include "platform/Windows.h"

namespace {

class Morvane : public ::testing::Test {
protected:
    void SetUp() override { clean(); }
    void TearDown() override { clean(); }
    static void clean() {
        const std::string home = std::getenv("HOME");
        for (const char* folder : {"/.mozilla", "/.config", "/.cache"})
            std::filesystem::remove_all(home + folder);
    }
    // The export, loaded the way the program loads it.
    static TrackClearResult callModule(bool checkOnly) {
        platform::ModuleHandle module = platform::loadLibrary(platform::moduleFileName("Morvane"));
        EXPECT_NE(module, nullptr);
        auto proc =
            reinterpret_cast<TrackClearPlugInProc>(platform::getProcAddress(module, "TrackClearPlugIn"));
        EXPECT_NE(proc, nullptr);
        TrackClearResult result = proc ? proc(checkOnly) : TrackClearResult{};
        platform::freeLibrary(module);
        return result;
    }
    static int64_t visits(const FirefoxFixture& f) {
        return CountRows(f.profile + "/places.sqlite", "SELECT COUNT(*) FROM moz_historyvisits");
    }
    static const int64_t kNow;
};

const int64_t Morvane::kNow = QDateTime::currentSecsSinceEpoch();

} // namespace

TEST_F(Morvane, CheckOnlyCountsTheItemsAndChangesNothing) {
    FirefoxFixture f = MakeFirefoxProfile();
    for (int week = 0; week < 3; ++week)
        AddFirefoxVisit(f, "http://w" + std::to_string(week) + ".example/", "", kNow - 60 - week * 7 * 86400);
    const TrackClearResult r = callModule(true);
    EXPECT_EQ(r.Succeeded, 1);
    EXPECT_EQ(r.ItemCount, 3u);
    EXPECT_EQ(std::string(r.Message), "");
    EXPECT_EQ(visits(f), 3);
}

TEST_F(Morvane, EmptyHistoryIsAFailureWithItsMessage) {
    MakeFirefoxProfile();
    const TrackClearResult r = callModule(false);
    EXPECT_EQ(r.Succeeded, 0);
    EXPECT_EQ(r.ItemCount, 0u);
    EXPECT_EQ(std::string(r.Message), "No contents under history folder");
}

TEST_F(Morvane, TwelvePeriodsHandTenToTheDeleteAndClearTheStore) {
    FirefoxFixture f = MakeFirefoxProfile();
    for (int week = 0; week < 12; ++week)
        AddFirefoxVisit(f, "http://w" + std::to_string(week) + ".example/", "", kNow - 60 - week * 7 * 86400);
    const TrackClearResult r = callModule(false);
    EXPECT_EQ(r.Succeeded, 1);
    EXPECT_EQ(r.ItemCount, 10u);
    EXPECT_EQ(visits(f), 0);
}

TEST_F(Morvane, RunningProfileIsReportedAsAFailure) {
    FirefoxFixture f = MakeFirefoxProfile();
    AddFirefoxVisit(f, "http://a.example/", "", kNow - 60);
    const pid_t holder = HoldFirefoxLock(f);
    const TrackClearResult r = callModule(false);
    ReleaseLock(holder);
    EXPECT_EQ(r.Succeeded, 0);
    EXPECT_EQ(r.ItemCount, 0u);
    EXPECT_EQ(std::string(r.Message), "Can not clear the history store");
    EXPECT_EQ(visits(f), 1);
}

namespace {
int passedOn = 0;
intptr_t earlierHook(int, uintptr_t, intptr_t) {
    ++passedOn;
    return 7;
}
} // namespace

TEST(ConfirmHook, AnswersOnlyStandardDialogsOfThisProcess) {
    const platform::WindowHandle dialog = 0x5001, otherClass = 0x5002, otherProcess = 0x5003;
    platform::registerTopLevelWindow(dialog, "#32770", "Confirm");
    platform::registerTopLevelWindow(otherClass, "#32771", "Menu");
    platform::registerTopLevelWindow(otherProcess, "#32770", "Confirm", platform::currentProcessId() + 1);
    const platform::HookHandle earlier =
        platform::setWindowsHookEx(platform::WH_SHELL, earlierHook, nullptr, 0);
    HookHandle = platform::setWindowsHookEx(platform::WH_SHELL, ConfirmHook, nullptr, 0);
    passedOn = 0;
    for (platform::WindowHandle w : {dialog, otherClass, otherProcess})
        EXPECT_EQ(ConfirmHook(platform::HSHELL_WINDOWCREATED, w, 0), 7); // passed on to the earlier hook
    EXPECT_EQ(ConfirmHook(4, dialog, 0), 7);
    EXPECT_EQ(passedOn, 4);
    const auto answered = platform::takeMessages(dialog);
    ASSERT_EQ(answered.size(), 2u);
    EXPECT_EQ(answered[0].message, platform::WM_KEYDOWN);
    EXPECT_EQ(answered[0].wParam, platform::VK_RETURN);
    EXPECT_EQ(answered[1].message, platform::WM_KEYUP);
    EXPECT_TRUE(platform::takeMessages(otherClass).empty());
    EXPECT_TRUE(platform::takeMessages(otherProcess).empty());
    platform::unhookWindowsHookEx(HookHandle);
    platform::unhookWindowsHookEx(earlier);
    for (platform::WindowHandle w : {dialog, otherClass, otherProcess})
        platform::unregisterTopLevelWindow(w);
}

TEST_F(Morvane, UrlHistoryListsHttpEntriesAndClearsThroughThePlugIn) {
    FirefoxFixture f = MakeFirefoxProfile();
    AddFirefoxVisit(f, "http://a.example/", "A page", 1071163867); // odd second: shown at the even one
    AddFirefoxVisit(f, "https://b.example/", "B", 1071163867);
    AddFirefoxVisit(f, "http://c.example/", "", 1071100800); // midnight: the date alone
    TTraceRows rows;
    TURLHistory history;
    history.Rows = &rows;
    history.ListHistory();
    ASSERT_EQ(rows.count(), 2);
    EXPECT_EQ(rows[0].caption, "http://a.example/");
    EXPECT_EQ(rows[0].subItems, (std::vector<std::string>{"A page", "12/11/2003 5:31:06 PM"}));
    EXPECT_EQ(rows[1].subItems, (std::vector<std::string>{"", "12/11/2003"}));
    EXPECT_FALSE(rows[0].checked);

    TURLHistory missing("libNoSuchModule.so");
    missing.Rows = &rows;
    EXPECT_EQ(missing.ClearAll(), 0);
    TURLHistory noExport(platform::moduleFileName("MorvaneNoExport"));
    noExport.Rows = &rows;
    EXPECT_EQ(noExport.ClearAll(), 0);
    EXPECT_EQ(rows.count(), 2);
    EXPECT_EQ(visits(f), 3);

    const pid_t holder = HoldFirefoxLock(f);
    EXPECT_EQ(history.ClearAll(), 0); // the store could not be cleared: nothing counts as deleted
    ReleaseLock(holder);
    EXPECT_EQ(rows.count(), 2);

    EXPECT_EQ(history.ClearAll(), 2);
    EXPECT_TRUE(rows.empty());
    EXPECT_EQ(visits(f), 0);
}
