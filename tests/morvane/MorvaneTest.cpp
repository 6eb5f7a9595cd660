#include <gtest/gtest.h>

#include <fstream>

#include <QDateTime>
#include <filesystem>

#include "BrowserFixtures.h"
#include "TURLHistory.h"
#include "TempTree.h"
#include "TextFormat.h"
#include "TrackClear.h"
#include "platform/Modules.h"
#include "platform/UrlHistory.h"
#include "platform/WindowList.h"

namespace {

// Profiles are looked up under HOME, so the folders are removed both before and after each test.
// One left over from another test would otherwise add its visits to the counts.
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
        // The EXPECT above records a failure but does not stop the function, so a null proc must
        // not be called. A zeroed result is returned in its place.
        TrackClearResult result = proc ? proc(checkOnly) : TrackClearResult{};
        platform::freeLibrary(module);
        return result;
    }
    static int64_t visits(const FirefoxFixture& f) {
        return CountRows(f.profile + "/places.sqlite", "SELECT COUNT(*) FROM moz_historyvisits");
    }
    static const int64_t kNow;
};

// Read once at start-up, so that the visit times within a test are offsets from one fixed moment.
const int64_t Morvane::kNow = QDateTime::currentSecsSinceEpoch();

} // namespace

TEST_F(Morvane, CheckOnlyCountsTheItemsAndChangesNothing) {
    FirefoxFixture f = MakeFirefoxProfile();
    // Visits lie seven days (604800 seconds) apart, the newest a minute old and the oldest at kNow
    // - 1209660, so each falls in a week of its own.
    for (int week = 0; week < 3; ++week)
        AddFirefoxVisit(f, "http://w" + std::to_string(week) + ".example/", "", kNow - 60 - week * 7 * 86400);
    const TrackClearResult r = callModule(true);
    EXPECT_EQ(r.Succeeded, 1);
    EXPECT_EQ(r.ItemCount, 3u);
    EXPECT_EQ(std::string(r.Message), "");
    EXPECT_EQ(visits(f), 3);
}

TEST_F(Morvane, EmptyHistoryIsAFailureWithItsMessage) {
    // The profile exists but has no visits, so this covers an empty history, not a missing
    // browser.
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
    // ItemCount is not the number of visits removed: twelve were added and none is left, yet it is
    // 10.
    EXPECT_EQ(r.ItemCount, 10u);
    EXPECT_EQ(visits(f), 0);
}

TEST_F(Morvane, RunningProfileIsReportedAsAFailure) {
    FirefoxFixture f = MakeFirefoxProfile();
    AddFirefoxVisit(f, "http://a.example/", "", kNow - 60);
    // The holder is a process id; the lock has to last until callModule returns, and ReleaseLock
    // ends it.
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
// Plays the hook that was installed before ConfirmHook. Its return value of 7 lets the test see
// that ConfirmHook hands back what the next hook returned.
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
        platform::setWindowsHookEx(platform::kShellHook, earlierHook, nullptr, 0);
    HookHandle = platform::setWindowsHookEx(platform::kShellHook, ConfirmHook, nullptr, 0);
    passedOn = 0;
    for (platform::WindowHandle w : {dialog, otherClass, otherProcess})
        EXPECT_EQ(ConfirmHook(platform::kWindowCreated, w, 0), 7); // passed on to the earlier hook
    EXPECT_EQ(ConfirmHook(4, dialog, 0), 7);
    EXPECT_EQ(passedOn, 4);
    const auto answered = platform::takeMessages(dialog);
    ASSERT_EQ(answered.size(), 2u);
    EXPECT_EQ(answered[0].message, platform::kKeyDownMessage);
    EXPECT_EQ(answered[0].wParam, platform::kReturnKey);
    EXPECT_EQ(answered[1].message, platform::kKeyUpMessage);
    EXPECT_TRUE(platform::takeMessages(otherClass).empty());
    EXPECT_TRUE(platform::takeMessages(otherProcess).empty());
    platform::unhookWindowsHookEx(HookHandle);
    platform::unhookWindowsHookEx(earlier);
    for (platform::WindowHandle w : {dialog, otherClass, otherProcess})
        platform::unregisterTopLevelWindow(w);
}

// The list shows every web visit, http and https, and a clear removes exactly those: other schemes
// are neither listed nor removed.
TEST_F(Morvane, UrlHistoryListsWebVisitsAndClearsExactlyThemThroughThePlugIn) {
    FirefoxFixture f = MakeFirefoxProfile();
    AddFirefoxVisit(f, "http://a.example/", "A page", 1071163867); // odd second: shown at the even one
    AddFirefoxVisit(f, "https://b.example/", "B", 1071163867);
    AddFirefoxVisit(f, "http://c.example/", "", 1071100800); // midnight: the date alone
    AddFirefoxVisit(f, "file:///home/u/notes.txt", "", 1071163867);
    AddFirefoxVisit(f, "about:preferences", "", 1071163867);
    TTraceRows rows;
    TURLHistory history;
    // The list only points at rows, which the test owns. The same rows are later shared with two
    // more TURLHistory objects, so they show whether a failed clear touches them.
    history.Rows = &rows;
    history.ListHistory();
    ASSERT_EQ(rows.count(), 3);
    EXPECT_EQ(rows[0].caption, "http://a.example/");
    // 1071163867 is 63067 seconds past midnight UTC, or 17:31:07, and is shown as 5:31:06 PM.
    EXPECT_EQ(rows[0].subItems, (std::vector<std::string>{"A page", "12/11/2003 5:31:06 PM"}));
    EXPECT_EQ(rows[1].caption, "https://b.example/");
    EXPECT_EQ(rows[2].subItems, (std::vector<std::string>{"", "12/11/2003"}));
    EXPECT_FALSE(rows[0].checked);

    // When the plug-in cannot be reached, ClearAll returns 0 and leaves both the list and the five
    // stored visits as they were.
    TURLHistory missing("libNoSuchModule.so");
    missing.Rows = &rows;
    EXPECT_EQ(missing.ClearAll(), 0);
    TURLHistory noExport(platform::moduleFileName("MorvaneNoExport"));
    noExport.Rows = &rows;
    EXPECT_EQ(noExport.ClearAll(), 0);
    EXPECT_EQ(rows.count(), 3);
    EXPECT_EQ(visits(f), 5);

    const pid_t holder = HoldFirefoxLock(f);
    EXPECT_EQ(history.ClearAll(), 0); // the store could not be cleared: nothing counts as deleted
    ReleaseLock(holder);
    EXPECT_EQ(rows.count(), 3);

    EXPECT_EQ(history.ClearAll(), 3);
    EXPECT_TRUE(rows.empty());
    // The file: and about: visits are the two that remain. Listing again shows that the empty list
    // agrees with the store and was not merely emptied in memory.
    EXPECT_EQ(visits(f), 2);
    history.ListHistory();
    EXPECT_TRUE(rows.empty());
}

// While one browser runs, a clear keeps that browser's history and names it; the other browser's
// history goes, and the count is what went.
TEST_F(Morvane, HistoryClearWhileOneBrowserRunsKeepsOnlyThatBrowsers) {
    FirefoxFixture f = MakeFirefoxProfile();
    AddFirefoxVisit(f, "https://a.example/", "", kNow);
    ChromiumFixture c = MakeChromiumProfile();
    AddChromiumVisit(c, "https://b.example/", "", kNow);
    TTraceRows rows;
    TURLHistory history;
    history.Rows = &rows;
    history.ListHistory();
    ASSERT_EQ(rows.count(), 2);
    const pid_t holder = HoldFirefoxLock(f);
    EXPECT_EQ(history.ClearAll(), 1);
    ReleaseLock(holder);
    EXPECT_EQ(history.BusyBrowsers,
              (std::vector<std::string>{"Firefox " + f.profile.substr(f.profile.rfind('/') + 1)}));
    EXPECT_EQ(rows.count(), 1);
    EXPECT_EQ(visits(f), 1);
    EXPECT_EQ(CountRows(c.profile + "/History", "SELECT COUNT(*) FROM visits"), 0);
    EXPECT_EQ(history.ClearAll(), 1);
    EXPECT_TRUE(history.BusyBrowsers.empty());
    EXPECT_EQ(visits(f), 0);
}

// A whole clear also empties the address bar's shortcuts and predictions of web pages that never
// reached the history (the browser was killed first), and how much the user engaged with each site;
// another scheme's rows and every other setting stay.
TEST_F(Morvane, AWholeClearTakesTheAddressBarsRowsOfPagesTheHistoryNeverHeld) {
    ChromiumFixture c = MakeChromiumProfile();
    AddChromiumVisit(c, "https://visited.example/", "", kNow);
    RunSql(c.profile + "/Shortcuts",
           "INSERT INTO omni_box_shortcuts (id, text, fill_into_edit, url, contents) VALUES "
           "('s1', 'nev', 'https://never.example/', 'https://never.example/', ''),"
           "('s2', 'fil', 'file:///home/u/kept.html', 'file:///home/u/kept.html', '')");
    RunSql(
        c.profile + "/Network Action Predictor",
        "INSERT INTO network_action_predictor VALUES ('p1', 'nev', 'https://never.example/?q=secret', 1, 0),"
        "('p2', 'fil', 'file:///home/u/kept.html', 1, 0)");
    std::ofstream(c.profile + "/Preferences", std::ios::trunc)
        << R"({"profile":{"content_settings":{"exceptions":{"site_engagement":{"https://never.example:443,*":)"
           R"({"setting":{"rawScore":3}}}}},"name":"Person 1"}})";
    platform::UrlHistoryStore store(platform::findBrowserProfiles());
    ASSERT_TRUE(store.DeleteVisitsBetween(0, 1)); // a period clear leaves the engagement alone
    EXPECT_NE(ReadWholeFile(c.profile + "/Preferences").find("never.example"), std::string::npos);
    ASSERT_TRUE(store.ClearHistory());
    EXPECT_EQ(ReadWholeFile(c.profile + "/Preferences"),
              R"({"profile":{"content_settings":{"exceptions":{"site_engagement":{}}},"name":"Person 1"}})");
    EXPECT_EQ(CountRows(c.profile + "/Shortcuts", "SELECT COUNT(*) FROM omni_box_shortcuts"), 1);
    EXPECT_EQ(CountRows(c.profile + "/Shortcuts", "SELECT COUNT(*) FROM omni_box_shortcuts WHERE id = 's2'"),
              1);
    EXPECT_EQ(
        CountRows(c.profile + "/Network Action Predictor", "SELECT COUNT(*) FROM network_action_predictor"),
        1);
    EXPECT_EQ(CountRows(c.profile + "/Network Action Predictor",
                        "SELECT COUNT(*) FROM network_action_predictor WHERE id = 'p2'"),
              1);
}

// Chromium's segmentation store (one for all profiles of the user data folder; schema as Chromium
// 156 makes it) loses its web pages and their measurements with a whole clear.
TEST_F(Morvane, AWholeClearEmptiesTheSegmentationStoresWebPages) {
    ChromiumFixture c = MakeChromiumProfile();
    AddChromiumVisit(c, "https://visited.example/", "", kNow);
    const std::string folder = c.profile.substr(0, c.profile.rfind('/')) + "/segmentation_platform";
    std::filesystem::create_directories(folder);
    RunSql(
        folder + "/ukm_db",
        "CREATE TABLE metrics(id INTEGER PRIMARY KEY NOT NULL,event_timestamp INTEGER NOT NULL,ukm_source_id "
        "INTEGER NOT NULL,url_id INTEGER NOT NULL,event_id INTEGER NOT NULL,event_hash TEXT NOT NULL,"
        "metric_hash TEXT NOT NULL,metric_value INTEGER NOT NULL);"
        "CREATE TABLE urls(url_id INTEGER PRIMARY KEY NOT NULL,url TEXT NOT NULL,last_timestamp INTEGER NOT "
        "NULL,counter INTEGER,title TEXT,profile_id TEXT);"
        "INSERT INTO urls VALUES (1, 'https://visited.example/?q=typed', 1, 1, 'V', 'Default'),"
        "(2, 'chrome://newtab/', 1, 1, '', 'Default');"
        "INSERT INTO metrics VALUES (1, 1, 1, 1, 1, 'e', 'm', 5), (2, 1, 2, 2, 1, 'e', 'm', 6);");
    platform::UrlHistoryStore store(platform::findBrowserProfiles());
    ASSERT_TRUE(store.ClearHistory());
    EXPECT_EQ(CountRows(folder + "/ukm_db", "SELECT COUNT(*) FROM urls"), 1);
    EXPECT_EQ(CountRows(folder + "/ukm_db", "SELECT COUNT(*) FROM urls WHERE url LIKE 'chrome:%'"), 1);
    EXPECT_EQ(CountRows(folder + "/ukm_db", "SELECT COUNT(*) FROM metrics WHERE url_id = 1"), 0);
    EXPECT_EQ(CountRows(folder + "/ukm_db", "SELECT COUNT(*) FROM metrics"), 1);
}

// What hangs on a cleared visit goes with it; what hangs on a kept one (a page of another scheme)
// stays.
TEST_F(Morvane, ClearingRemovesEveryRowThatBelongsToAClearedVisit) {
    ChromiumFixture c = MakeChromiumProfile();
    AddChromiumVisit(c, "https://gone.example/", "", kNow);
    // The extra second keeps the two visit times apart, because journey_history_entries and
    // history_sync_metadata are filled with visit_time and not with the visit's id.
    AddChromiumVisit(c, "file:///home/u/kept.html", "", kNow + 1);
    const std::string history = c.profile + "/History";
    // Gives both visits rows in the dependent tables. The literal cluster ids 1 and 2 match the
    // visit ids of a new database, so 1 belongs to the page that goes and 2 to the one that stays.
    RunSql(history,
           "INSERT INTO content_annotations (visit_id, annotation_flags, has_url_keyed_image) SELECT id, 0, "
           "0 FROM "
           "visits;"
           "INSERT INTO context_annotations (visit_id, context_annotation_flags) SELECT id, 0 FROM visits;"
           "INSERT INTO clusters VALUES (1, 1, 'gone', 'gone', 1, '', 0), (2, 1, 'kept', 'kept', 1, '', 0);"
           "INSERT INTO clusters_and_visits (cluster_id, visit_id, url_for_deduping, normalized_url, "
           "url_for_display) SELECT id, id, '', '', '' FROM visits;"
           "INSERT INTO cluster_keywords VALUES (1, 'gone', 0, 1, ''), (2, 'kept', 0, 1, '');"
           "INSERT INTO cluster_visit_duplicates VALUES (1, 2);"
           "INSERT INTO keyword_search_terms SELECT 1, id, 'terms ' || id, 'terms' FROM urls;"
           "INSERT INTO journey_history_entries SELECT 'j' || id, visit_time FROM visits;"
           "INSERT INTO journeys SELECT 'j' || id, 't', NULL, NULL, NULL, 0 FROM visits;"
           "INSERT INTO history_sync_metadata SELECT visit_time, x'00' FROM visits;");
    FirefoxFixture f = MakeFirefoxProfile();
    AddFirefoxVisit(f, "https://gone.example/", "", kNow);
    RunSql(f.profile + "/places.sqlite",
           "INSERT INTO moz_historyvisits_extra SELECT id, '{}' FROM moz_historyvisits;"
           "INSERT INTO moz_places_extra SELECT id, '{}' FROM moz_places;");

    // One store covers all profiles found, so a single ClearHistory call handles the Chromium and
    // the Firefox files.
    platform::UrlHistoryStore store(platform::findBrowserProfiles());
    ASSERT_TRUE(store.ClearHistory());
    // These tables held two rows each, one per visit, so a count of 1 means that neither too
    // little nor too much was removed.
    for (const char* table : {"visits", "urls", "content_annotations", "context_annotations",
                              "clusters_and_visits", "clusters", "cluster_keywords", "keyword_search_terms",
                              "journey_history_entries", "journeys", "history_sync_metadata"})
        EXPECT_EQ(CountRows(history, std::string("SELECT COUNT(*) FROM ") + table), 1) << table;
    // The only row pairs 1 with 2; it has to go although one side of the pair is kept.
    EXPECT_EQ(CountRows(history, "SELECT COUNT(*) FROM cluster_visit_duplicates"), 0);
    // The counts above do not tell which row survived; this one shows that it is the file: page.
    EXPECT_EQ(CountRows(history, "SELECT COUNT(*) FROM urls WHERE url LIKE 'file:%'"), 1);
    // Firefox had just the one web visit, so its page and both extra rows must go along with it.
    for (const char* table :
         {"moz_historyvisits", "moz_places", "moz_historyvisits_extra", "moz_places_extra"})
        EXPECT_EQ(CountRows(f.profile + "/places.sqlite", std::string("SELECT COUNT(*) FROM ") + table), 0)
            << table;
}
