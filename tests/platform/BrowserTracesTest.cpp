/*
 * Sets up fake browser profiles and desktop history files below HOME, lets the platform library
 * list and delete them, and then checks what is left on disk. The usual path is that fixtures
 * write the files, findBrowserProfiles, a history store, a cache object or a registry key reads
 * them back, a change is asked for, and SQL counts or file contents show the outcome. HOME is the
 * state these tests share, so the fixture class wipes it before and after a test. A registry key
 * collects its changes until Close, so the files are looked at after that call. The remaining
 * tests give codecs, name builders and parsers fixed cases or mutated bytes.
 */
#include <gtest/gtest.h>

#include <gio/gio.h>

#include <QDateTime>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <random>
#include <set>
#include <unistd.h>

#include "BrowserFixtures.h"
#include "ChromiumPreferences.h"
#include "Mutate.h"
#include "RecentDocuments.h"
#include "TempTree.h"
#include "XdgFolders.h"
#include "platform/Browsers.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/Registry.h"
#include "platform/RegistryValues.h"
#include "platform/ShellNamespace.h"
#include "platform/Text.h"
#include "platform/UrlCache.h"
#include "platform/UrlHistory.h"

namespace {

// Every test starts and ends without browser profiles or desktop histories in the test HOME.
class BrowserTraces : public ::testing::Test {
protected:
    void SetUp() override { clean(); }
    void TearDown() override { clean(); }
    // HOME has to be set, because building a std::string from a null pointer is undefined, and it
    // has to be a folder kept for tests, because whole trees such as .config go with all their
    // content. remove_all returns zero for a path that does not exist, so an empty HOME is no
    // error.
    static void clean() {
        const std::string home = std::getenv("HOME");
        for (const char* folder :
             {"/.mozilla", "/.config", "/.cache", "/.local/share", "/snap", "/elsewhere"})
            std::filesystem::remove_all(home + folder);
    }
    // Reads through a new store on each call, so a test can call it before and after a clear and
    // compare. Next fills the same struct again and again; push_back copies it before the next
    // round overwrites it. The prefix is set before the first Next, so the whole enumeration is
    // filtered.
    std::vector<platform::StatUrl> listed(const std::string& prefix) {
        auto store = platform::UrlHistoryStore::Create();
        auto entries = store->EnumUrls();
        entries->SetFilter(prefix);
        std::vector<platform::StatUrl> out;
        platform::StatUrl e;
        while (entries->Next(e))
            out.push_back(e);
        return out;
    }
};

// Sorted, so that a comparison does not depend on the order in which profiles are visited.
std::vector<std::string> urlsOf(const std::vector<platform::StatUrl>& entries) {
    std::vector<std::string> out;
    for (const auto& e : entries)
        out.push_back(e.url);
    std::sort(out.begin(), out.end());
    return out;
}

// The first entry comes with the find handle and the later ones from the handle, so the loop
// stores an entry before asking for another. A find without a match gives an empty handle and the
// result is an empty vector. An empty pattern lists cache rows and cookie rows together, while
// "Cookie:" narrows the list to cookies.
std::vector<platform::UrlCacheEntryInfo> cacheEntries(platform::UrlCache& cache, const std::string& pattern) {
    std::vector<platform::UrlCacheEntryInfo> out;
    platform::UrlCacheEntryInfo entry;
    auto find = cache.FindFirstUrlCacheEntry(pattern, entry);
    for (bool more = bool(find); more; more = find->FindNextUrlCacheEntry(entry))
        out.push_back(entry);
    return out;
}

// Indexes run from 0 until EnumValue returns something other than Success. A value that could not
// be returned would therefore end the list early, which is why tests compare the number of values
// and not just the first ones.
std::vector<std::pair<std::string, std::string>> valuesOf(platform::RegistryKey& key) {
    std::vector<std::pair<std::string, std::string>> out;
    std::string name, data;
    for (size_t i = 0; key.EnumValue(i, 100, 2000, name, data) == platform::RegResult::Success; ++i)
        out.emplace_back(name, data);
    return out;
}

} // namespace

// Four profiles are expected from three roots: two Firefox roots with one profile each and one
// Chromium user data folder with Default and Profile 1. The folder System Profile lies beside
// those two and must not be reported.
TEST_F(BrowserTraces, FindsEveryProfileAndTellsWhichRun) {
    FirefoxFixture classic = MakeFirefoxProfile("a1.default");
    FirefoxFixture xdg = MakeFirefoxProfile("b2.default-esr", platform::xdgConfigHome() + "/mozilla/firefox");
    ChromiumFixture chromium = MakeChromiumProfile("Default");
    MakeChromiumProfile("Profile 1");
    std::filesystem::create_directories(chromium.userData + "/System Profile");
    auto profiles = platform::findBrowserProfiles();
    std::vector<std::string> folders;
    for (const auto& p : profiles)
        folders.push_back(p.folder);
    // The expected list is sorted the same way below, so the order of discovery is free.
    std::sort(folders.begin(), folders.end());
    std::vector<std::string> expected{chromium.userData + "/Default", chromium.userData + "/Profile 1",
                                      classic.profile, xdg.profile};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(folders, expected);
    for (const auto& p : profiles)
        EXPECT_FALSE(platform::isProfileRunning(p)) << p.folder; // .parentlock exists but nobody holds it

    // The profile list was taken before the lock existed and is not read again, so
    // isProfileRunning has to look at the lock at the time of the call. One held lock must mark
    // its own profile and leave the other three as not running.
    const pid_t holder = HoldFirefoxLock(classic);
    for (const auto& p : profiles)
        EXPECT_EQ(platform::isProfileRunning(p), p.folder == classic.profile) << p.folder;
    ReleaseLock(holder);

    char host[256] = {};
    // One byte less than the buffer is offered, so the last zero stays in place even where a long
    // host name is cut without a terminator.
    gethostname(host, sizeof host - 1);
    // The link's target is text of the form host-pid, not a file. The test's own pid on this host
    // is alive, so the profile runs. 999999999 lies above the highest pid Linux hands out, so that
    // lock is stale. The third case has a live pid but a foreign host name, and a pid says nothing
    // about a process on another machine.
    struct Case {
        std::string lock;
        bool running;
    } locks[] = {{std::string(host) + "-" + std::to_string(getpid()), true},
                 {std::string(host) + "-999999999", false},
                 {"another-host-" + std::to_string(getpid()), false}};
    for (const Case& c : locks) {
        // create_symlink throws if the name exists, so the link of the previous case goes first.
        // The removal takes the link itself and does not need its target to exist.
        std::filesystem::remove(chromium.userData + "/SingletonLock");
        std::filesystem::create_symlink(c.lock, chromium.userData + "/SingletonLock");
        const auto chromiumProfile = *std::find_if(
            profiles.begin(), profiles.end(), [&](const auto& p) { return p.folder == chromium.profile; });
        EXPECT_EQ(platform::isProfileRunning(chromiumProfile), c.running) << c.lock;
    }
}

// Browsers as users install them: Chromium-family flatpaks with their config inside the app folder,
// Opera with its profile in the user data folder itself, LibreWolf and its flatpak.
TEST_F(BrowserTraces, FindsFlatpakOperaAndLibreWolfProfilesAndTellsWhichRun) {
    // Profile folder, expected display name and expected cache folder for each browser. For a
    // flatpak the cache path is the profile path with the app's config folder replaced by its
    // cache folder, plus Cache/Cache_Data. Opera has no profile folder below its user data folder,
    // so its name carries no profile part and its cache path has no such level either.
    const std::string home = std::getenv("HOME");
    struct Chromiums {
        std::string profile;
        std::string name;
        std::string cache;
    } chromiums[] = {
        {home + "/.var/app/org.chromium.Chromium/config/chromium/Default", "Chromium (Flatpak) Default",
         home + "/.var/app/org.chromium.Chromium/cache/chromium/Default/Cache/Cache_Data"},
        {home + "/.var/app/com.google.Chrome/config/google-chrome/Profile 1",
         "Google Chrome (Flatpak) Profile 1",
         home + "/.var/app/com.google.Chrome/cache/google-chrome/Profile 1/Cache/Cache_Data"},
        {home + "/.var/app/com.brave.Browser/config/BraveSoftware/Brave-Browser/Default",
         "Brave (Flatpak) Default",
         home + "/.var/app/com.brave.Browser/cache/BraveSoftware/Brave-Browser/Default/Cache/Cache_Data"},
        {home + "/.var/app/com.microsoft.Edge/config/microsoft-edge/Default",
         "Microsoft Edge (Flatpak) Default",
         home + "/.var/app/com.microsoft.Edge/cache/microsoft-edge/Default/Cache/Cache_Data"},
        {platform::xdgConfigHome() + "/opera", "Opera", platform::xdgCacheHome() + "/opera/Cache/Cache_Data"},
    };
    // A folder with a Preferences file holding an empty JSON object is all these profiles consist
    // of; no history or cookie database is needed for them to be found. The temporary stream is
    // flushed and closed at the end of its statement, before the search below.
    for (const Chromiums& c : chromiums) {
        std::filesystem::create_directories(c.profile);
        std::ofstream(c.profile + "/Preferences") << "{}";
    }
    FirefoxFixture libre = MakeFirefoxProfile("lw.default-default", home + "/.librewolf");
    FirefoxFixture libreFlatpak =
        MakeFirefoxProfile("lwf.default", home + "/.var/app/io.gitlab.librewolf-community/.librewolf");
    const auto profiles = platform::findBrowserProfiles();
    // Gives an iterator into the const list above, which stays valid for the whole test. end()
    // means not found, so the ASSERT_NE checks come before the result is dereferenced.
    auto find = [&](const std::string& folder) {
        return std::find_if(profiles.begin(), profiles.end(),
                            [&](const auto& p) { return p.folder == folder; });
    };
    for (const Chromiums& c : chromiums) {
        auto p = find(c.profile);
        ASSERT_NE(p, profiles.end()) << c.profile;
        EXPECT_EQ(p->name, c.name);
        EXPECT_EQ(p->cacheFolder, c.cache);
        EXPECT_FALSE(platform::isProfileRunning(*p));
    }
    ASSERT_NE(find(libre.profile), profiles.end());
    // The name is the browser's name followed by the profile folder's name, and the cache is a
    // folder of that same name below the cache home.
    EXPECT_EQ(find(libre.profile)->name, "LibreWolf lw.default-default");
    EXPECT_EQ(find(libre.profile)->cacheFolder, platform::xdgCacheHome() + "/librewolf/lw.default-default");
    ASSERT_NE(find(libreFlatpak.profile), profiles.end());

    // Running: the flatpak's singleton link in its own user data folder, LibreWolf's profile lock.
    char host[256] = {};
    gethostname(host, sizeof host - 1);
    // Cuts the last path part: from .../config/chromium/Default it leaves .../config/chromium. The
    // singleton link belongs there because one running browser serves all profiles of its user
    // data folder.
    const std::string userData = chromiums[0].profile.substr(0, chromiums[0].profile.rfind('/'));
    std::filesystem::create_symlink(std::string(host) + "-" + std::to_string(getpid()),
                                    userData + "/SingletonLock");
    EXPECT_TRUE(platform::isProfileRunning(*find(chromiums[0].profile)));
    const pid_t holder = HoldFirefoxLock(libre);
    EXPECT_TRUE(platform::isProfileRunning(*find(libre.profile)));
    // Both LibreWolf profiles exist, but the lock is held in one, so the flatpak's profile must
    // still count as closed.
    EXPECT_FALSE(platform::isProfileRunning(*find(libreFlatpak.profile)));
    ReleaseLock(holder);
    // clean() does not cover these two folders, so this test takes them away itself; left behind,
    // their profiles would turn up in later tests that compare the whole list.
    std::filesystem::remove_all(home + "/.var");
    std::filesystem::remove_all(home + "/.librewolf");
}

// Firefox keeps an absolute profile's cache inside the profile; a root that links to another adds
// no profile and its profiles are known by the folder the link leads to, so their history is listed
// once and can be cleared.
TEST_F(BrowserTraces, AbsoluteProfilesKeepTheirCacheInsideAndALinkedRootAddsNoProfile) {
    const std::string home = std::getenv("HOME");
    const std::string configRoot = platform::xdgConfigHome() + "/mozilla/firefox";
    const FirefoxFixture relative = MakeFirefoxProfile("r1.default", configRoot);
    AddFirefoxVisit(relative, "http://a.example/", "A", 1797113262);
    // The parent folder has to exist before the link can be made in it. From here on the same root
    // can be reached through .config and through .mozilla, so a search that did not resolve the
    // link would report r1.default twice or under the wrong path.
    std::filesystem::create_directories(home + "/.mozilla");
    std::filesystem::create_directory_symlink(configRoot, home + "/.mozilla/firefox");
    const FirefoxFixture absolute = MakeAbsoluteFirefoxProfile(home + "/elsewhere/abs");
    const std::string entry = WriteFirefoxCacheEntry(absolute, ":http://b.example/b.js", "body");

    // Folder and cache are compared as a pair: r1.default has its cache below the cache home,
    // while the absolute profile names its own folder for both.
    std::vector<std::pair<std::string, std::string>> found;
    for (const auto& p : platform::findBrowserProfiles())
        found.emplace_back(p.folder, p.cacheFolder);
    // The expected list below is not sorted in code, so its rows have to stand in sorted order
    // already: the path in the config folder comes before the one in elsewhere.
    std::sort(found.begin(), found.end());
    const std::vector<std::pair<std::string, std::string>> expected{
        {relative.profile, platform::xdgCacheHome() + "/mozilla/firefox/r1.default"},
        {absolute.profile, absolute.profile}};
    EXPECT_EQ(found, expected);

    platform::UrlCache cache(platform::findBrowserProfiles());
    const auto entries = cacheEntries(cache, "");
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].localFileName, entry);
    // One visit was added, so a count of 2 here would mean that the linked root was read as a
    // second profile. The clear then has to succeed and leave nothing to list.
    EXPECT_EQ(listed("http://").size(), 1u);
    EXPECT_TRUE(platform::UrlHistoryStore::Create()->ClearHistory());
    EXPECT_TRUE(listed("http://").empty());
}

TEST_F(BrowserTraces, HistoryIsListedWithThePrefixFilterEvenWhileABrowserRuns) {
    FirefoxFixture f = MakeFirefoxProfile();
    AddFirefoxVisit(f, "http://a.example/", "A", 1797113262);
    AddFirefoxVisit(f, "https://secure.example/", "S", 1797113262);
    AddFirefoxVisit(f, "http://untitled.example/", "", 1797113262);
    ChromiumFixture c = MakeChromiumProfile();
    AddChromiumVisit(c, "http://c.example/", "C", 1797113263);
    const pid_t holder = HoldFirefoxLock(f);
    // The listing is the one step done while the lock is held. Reading must work with a running
    // browser, whereas clearing is refused, as other tests here check.
    auto entries = listed("http://");
    ReleaseLock(holder);
    EXPECT_EQ(urlsOf(entries), (std::vector<std::string>{"http://a.example/", "http://c.example/",
                                                         "http://untitled.example/"}));
    for (const auto& e : entries) {
        if (e.url == "http://c.example/") {
            // The visit time comes back as the same number of Unix seconds that was handed to the
            // fixture.
            EXPECT_EQ(e.lastVisited, 1797113263);
        }
        if (e.url == "http://untitled.example/") {
            EXPECT_EQ(e.title, "");
        }
    }
}

// A clear whose rows went while a reader kept the old pages in the write-ahead log is not done; the
// next clear, once the reader is gone, finishes it.
TEST_F(BrowserTraces, ACopyLeftInTheWriteAheadLogIsNoFinishedClear) {
    FirefoxFixture f = MakeFirefoxProfile();
    AddFirefoxVisit(f, "http://a.example/", "A", 1797113262);
    const std::string places = f.profile + "/places.sqlite";
    // An open read transaction pins the pages it started with, so SQLite cannot empty the
    // write-ahead log while the reader lives.
    const pid_t reader = HoldReadTransaction(places);
    const bool cleared = platform::UrlHistoryStore::Create()->ClearHistory();
    ReleaseLock(reader);
    // False here does not mean that nothing happened: the count below shows that the rows are
    // already gone from the tables. It says that old pages remain in the log, and the caller has
    // to clear again. The second call has no rows left to delete and still has to finish the job
    // and return true.
    EXPECT_FALSE(cleared);
    EXPECT_EQ(CountRows(places, "SELECT COUNT(*) FROM moz_historyvisits"), 0);
    EXPECT_TRUE(platform::UrlHistoryStore::Create()->ClearHistory());
}

TEST_F(BrowserTraces, ClearingHistoryKeepsBookmarkedPlacesAndRefusesRunningProfiles) {
    FirefoxFixture f = MakeFirefoxProfile();
    AddFirefoxVisit(f, "http://a.example/", "A", 1797113262);
    // The last two arguments mark the page as not typed and as bookmarked. A bookmark points at
    // its row in moz_places, so that row must outlive the clear.
    AddFirefoxVisit(f, "http://bookmarked.example/", "B", 1797113262, false, 1);
    ChromiumFixture c = MakeChromiumProfile();
    AddChromiumVisit(c, "http://c.example/", "C", 1797113263);

    const pid_t holder = HoldFirefoxLock(f);
    // A running Firefox makes the whole call return false, even though the Chromium profile is
    // closed. The count that follows shows that both Firefox visits are still there.
    EXPECT_FALSE(platform::UrlHistoryStore::Create()->ClearHistory());
    ReleaseLock(holder);
    EXPECT_EQ(CountRows(f.profile + "/places.sqlite", "SELECT COUNT(*) FROM moz_historyvisits"), 2);

    EXPECT_TRUE(platform::UrlHistoryStore::Create()->ClearHistory());
    const std::string places = f.profile + "/places.sqlite";
    // The two places start with a visit each. After the clear both visits are gone and one place
    // is left, the bookmarked one, with its visit count set to 0 and its last visit date to NULL,
    // so it no longer tells that it was ever opened.
    EXPECT_EQ(CountRows(places, "SELECT COUNT(*) FROM moz_historyvisits"), 0);
    EXPECT_EQ(CountRows(places, "SELECT COUNT(*) FROM moz_places"), 1);
    EXPECT_EQ(CountRows(places,
                        "SELECT COUNT(*) FROM moz_places WHERE url = 'http://bookmarked.example/' AND "
                        "visit_count = 0 AND last_visit_date IS NULL"),
              1);
    EXPECT_EQ(CountRows(places, "SELECT COUNT(*) FROM moz_inputhistory"), 0); // what was typed goes too
    // One place is left, and so one origin is left: the row for the other host has to go, or the
    // host name would outlive its pages.
    EXPECT_EQ(CountRows(places, "SELECT COUNT(*) FROM moz_origins"), 1);
    EXPECT_EQ(CountRows(c.profile + "/History", "SELECT COUNT(*) FROM urls"), 0);
    EXPECT_TRUE(listed("http://").empty());
}

namespace {

// The files of the folder (not below it) whose bytes hold the text.
std::vector<std::string> filesHolding(const std::string& folder, const std::string& text) {
    // Searches raw bytes instead of asking SQLite, because text in freed pages, logs or journals
    // is invisible to a query but still on disk. The result holds bare file names in whatever
    // order the directory gives them.
    std::vector<std::string> holding;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.is_regular_file() && ReadWholeFile(entry.path().string()).find(text) != std::string::npos)
            holding.push_back(entry.path().filename().string());
    return holding;
}

} // namespace

// A history clear takes every copy of the cleared pages with it: icons, most visited tiles, address
// bar shortcuts and predictions, what was typed to reach them, the visited-link table; and deleted
// rows leave no bytes behind in the databases, their logs or journals. Bookmarks stay.
TEST_F(BrowserTraces, ClearingHistoryLeavesNoCopyOfAClearedPage) {
    FirefoxFixture f = MakeFirefoxProfile();
    ChromiumFixture c = MakeChromiumProfile();
    for (int i = 0; i < 50; ++i) { // enough rows for several pages in each database
        const std::string n = std::to_string(i);
        // The pages are added as typed in both browsers, so the tables for typed input get rows as
        // well. "secret-page" and "Secret title" occur in the cleared pages and not in the
        // bookmarked one, so any later hit is a leftover.
        AddFirefoxVisit(f, "https://cleared.example/secret-page-" + n, "Secret title " + n, 1797113262 + i,
                        true);
        AddChromiumVisit(c, "https://cleared.example/secret-page-" + n, "Secret title " + n, 1797113262 + i,
                         1);
    }
    AddFirefoxVisit(f, "https://kept.example/bookmarked", "Kept", 1797113262, false, 1);

    ASSERT_TRUE(platform::UrlHistoryStore::Create()->ClearHistory());
    // Comparing with an empty vector instead of testing empty() makes a failure print the names of
    // the files that still hold the text.
    for (const std::string& folder : {f.profile, c.profile}) {
        EXPECT_EQ(filesHolding(folder, "secret-page"), std::vector<std::string>{}) << folder;
        EXPECT_EQ(filesHolding(folder, "Secret title"), std::vector<std::string>{}) << folder;
    }
    // The visited-link table has to be gone as a file, not just rewritten.
    EXPECT_FALSE(platform::fileExists(c.profile + "/Visited Links"));
    // The bookmarked page keeps its place, its page entry in the favicon database and its icon. A
    // clear that simply deleted the favicon database would pass the byte search above but fail
    // here.
    EXPECT_EQ(CountRows(f.profile + "/places.sqlite",
                        "SELECT COUNT(*) FROM moz_places WHERE url = 'https://kept.example/bookmarked'"),
              1);
    EXPECT_EQ(
        CountRows(
            f.profile + "/favicons.sqlite",
            "SELECT COUNT(*) FROM moz_pages_w_icons WHERE page_url = 'https://kept.example/bookmarked'"),
        1);
    EXPECT_EQ(CountRows(f.profile + "/favicons.sqlite",
                        "SELECT COUNT(*) FROM moz_icons WHERE icon_url = 'https://kept.example/favicon.ico'"),
              1);
    EXPECT_EQ(CountRows(f.profile + "/favicons.sqlite", "SELECT COUNT(*) FROM moz_icons"), 2);
}

// A damaged copy keeps the clear from going on as a damaged history database does: nothing is
// cleared that would leave its copies behind unnoticed.
TEST_F(BrowserTraces, ADamagedCopyOfTheHistoryStopsTheClear) {
    ChromiumFixture c = MakeChromiumProfile();
    AddChromiumVisit(c, "https://a.example/", "A", 1797113262);
    // 4096 bytes of "x" lack the header that starts a SQLite file, so SQLite answers "file is not
    // a database". The History database beside it stays healthy.
    std::ofstream(c.profile + "/Favicons", std::ios::trunc) << std::string(4096, 'x');
    // The same store object is kept for the next calls, because ClearProblems reports on the clear
    // that this object ran.
    auto store = platform::UrlHistoryStore::Create();
    EXPECT_FALSE(store->ClearHistory());
    // The visit is still there although History itself could have been cleared, so the damaged
    // copy is noticed before the first deletion. The flag busy is false, which keeps damage apart
    // from a running browser.
    EXPECT_EQ(CountRows(c.profile + "/History", "SELECT COUNT(*) FROM visits"), 1);
    const auto problems = store->ClearProblems();
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_FALSE(problems[0].busy);
    EXPECT_EQ(problems[0].reason, "file is not a database");
}

TEST_F(BrowserTraces, ADatabaseLockedPastTheBusyTimeoutCountsAsRunning) {
    ChromiumFixture c = MakeChromiumProfile();
    AddChromiumVisit(c, "http://c.example/", "C", 1797113263);
    // The lock sits on the History database itself and no SingletonLock is made, so the profile
    // does not look like a running one. The clear finds out when its own access to the database is
    // refused.
    const pid_t holder = HoldDatabaseLock(c.profile + "/History");
    EXPECT_EQ(listed("http://").size(), 1u); // the snapshot still reads
    EXPECT_FALSE(platform::UrlHistoryStore::Create()->ClearHistory());
    ReleaseLock(holder);
    // Counted after the release, since this query opens the locked database itself. One visit left
    // means the failed clear deleted nothing.
    EXPECT_EQ(CountRows(c.profile + "/History", "SELECT COUNT(*) FROM visits"), 1);
}

TEST_F(BrowserTraces, ProfileWithoutTheExpectedTablesFailsCleanly) {
    // The second argument makes a History database without some of the tables a clear expects. The
    // urls table does exist, as the INSERT into it shows, so a clear that started there and met
    // the gap later would lose this row; the count of 1 checks that it does not.
    ChromiumFixture c = MakeChromiumProfile("Default", false);
    RunSql(c.profile + "/History",
           "INSERT INTO urls (url, title, last_visit_time) VALUES ('http://x/', 'x', 1)");
    EXPECT_FALSE(platform::UrlHistoryStore::Create()->ClearHistory());
    EXPECT_EQ(CountRows(c.profile + "/History", "SELECT COUNT(*) FROM urls"), 1);
}

// A damaged database is no running browser: it is named with SQLite's reason, nothing changes
// while it is there, and with the user's word the other profiles are cleared without it. Typed
// addresses live in the same databases and follow the same rule.
TEST_F(BrowserTraces, ADamagedDatabaseIsNamedAndTheOthersChangeOnlyWithTheUsersWord) {
    // Two kinds of damage. One is found at once from the missing header; the other leaves a valid
    // first page, so the database opens and fails when pages beyond the cut are read.
    struct Damage {
        const char* name;
        std::function<void(const std::string& database)> apply;
    } damages[] = {
        {"not a database",
         [](const std::string& db) { std::ofstream(db, std::ios::trunc) << std::string(8192, 'x'); }},
        {"cut short",
         [](const std::string& db) {
             // Moves all pages from the write-ahead log into the main file and empties the log.
             // Without this step the database file could still be small, and SQLite would read the
             // pages from the log and not notice the cut.
             RunSql(db, "PRAGMA wal_checkpoint(TRUNCATE)");
             std::filesystem::resize_file(db, std::filesystem::file_size(db) / 2);
         }},
    };
    for (const Damage& damage : damages) {
        // SetUp ran once for the whole test, so the second kind of damage needs its own wipe to
        // start without the profiles of the first round.
        clean();
        FirefoxFixture healthy = MakeFirefoxProfile("healthy.default");
        AddFirefoxVisit(healthy, "http://kept.example/", "K", 1797113262, true);
        FirefoxFixture damaged = MakeFirefoxProfile("damaged.default");
        for (int i = 0; i < 200; ++i) // pages beyond the first, for the cut to reach
            AddFirefoxVisit(damaged, "http://d" + std::to_string(i) + ".example/", std::string(200, 't'),
                            1797113262);
        const std::string places = damaged.profile + "/places.sqlite";
        damage.apply(places);
        // The bytes are read after the damage is done. They are compared at the end of the round,
        // to show that the damaged file is neither repaired nor deleted nor written to.
        std::string before;
        ASSERT_TRUE(platform::readWholeFile(places, before));

        auto store = platform::UrlHistoryStore::Create();
        // The healthy profile's one entry is listed and then the list ends, so the damaged profile
        // neither stops the enumeration nor adds a partial list. Unreadable is asked after the
        // enumeration has run to its end.
        auto entries = store->EnumUrls();
        platform::StatUrl entry;
        ASSERT_TRUE(entries->Next(entry)) << damage.name;
        EXPECT_EQ(entry.url, "http://kept.example/");
        EXPECT_FALSE(entries->Next(entry)) << damage.name;
        ASSERT_EQ(store->Unreadable().size(), 1u) << damage.name;
        EXPECT_EQ(store->Unreadable()[0].profile, "Firefox damaged.default");
        EXPECT_FALSE(store->Unreadable()[0].reason.empty());

        EXPECT_FALSE(store->ClearHistory()) << damage.name;
        // No profile may be called busy, since the cause is damage. The user could close a
        // browser, but that would not help here.
        EXPECT_TRUE(store->BusyProfiles().empty()) << damage.name;
        const auto problems = store->ClearProblems();
        ASSERT_EQ(problems.size(), 1u) << damage.name;
        EXPECT_FALSE(problems[0].busy);
        EXPECT_EQ(problems[0].profile, "Firefox damaged.default");
        auto typed = platform::openRegistryKey(platform::RegistryRoot::CurrentUser, platform::kTypedUrlsKey);
        // The message is the profile's name, a fixed phrase and then the reason, so the test
        // compares the start and leaves the wording of the reason free.
        ASSERT_EQ(typed->Unreadable().size(), 1u) << damage.name;
        EXPECT_TRUE(typed->Unreadable()[0].starts_with("Firefox damaged.default's history database: "));
        // DeleteValue succeeds because it changes the key object; the databases are touched at
        // Close, which returns false. The counts below show that even the healthy profile kept its
        // typed mark and its visit.
        ASSERT_TRUE(typed->DeleteValue("url1"));
        EXPECT_FALSE(typed->Close()) << damage.name;
        EXPECT_EQ(
            CountRows(healthy.profile + "/places.sqlite", "SELECT COUNT(*) FROM moz_places WHERE typed"), 1);
        EXPECT_EQ(CountRows(healthy.profile + "/places.sqlite", "SELECT COUNT(*) FROM moz_historyvisits"), 1);

        // The switch is static and so holds for the whole process, not for one store. It is set
        // back to false below, as other tests expect an unreadable database to stop a clear. The
        // store made before the switch follows it too, so it is consulted when the clear runs.
        platform::UrlHistoryStore::SkipUnreadableDatabases(true);
        // The key closed above is done with, so the change is asked for again on a newly opened
        // one, which lists url1 once more because nothing was written.
        typed = platform::openRegistryKey(platform::RegistryRoot::CurrentUser, platform::kTypedUrlsKey);
        ASSERT_TRUE(typed->DeleteValue("url1"));
        EXPECT_TRUE(typed->Close()) << damage.name;
        EXPECT_TRUE(store->ClearHistory()) << damage.name;
        platform::UrlHistoryStore::SkipUnreadableDatabases(false);
        EXPECT_EQ(
            CountRows(healthy.profile + "/places.sqlite", "SELECT COUNT(*) FROM moz_places WHERE typed"), 0);
        EXPECT_EQ(CountRows(healthy.profile + "/places.sqlite", "SELECT COUNT(*) FROM moz_historyvisits"), 0);
        std::string after;
        ASSERT_TRUE(platform::readWholeFile(places, after));
        EXPECT_EQ(after, before) << damage.name;
    }
}

TEST_F(BrowserTraces, CacheEntriesComeFromTheirKeysAndCookiesOnePerHost) {
    FirefoxFixture f = MakeFirefoxProfile();
    // The key holds a partition part before the address; the listing shows just the address after
    // ",:". The file named BROKEN is too short to hold a key and must add no row.
    const std::string ffEntry = WriteFirefoxCacheEntry(
        f, "O^partitionKey=%28http%2C127.0.0.1%29,:http://127.0.0.1:8765/index.html", std::string(300, 'x'));
    std::ofstream(f.cache + "/cache2/entries/BROKEN") << "short";
    AddFirefoxCookie(f, ".example.org", "sid", "12345");
    AddFirefoxCookie(f, "example.org", "lang", "en");
    AddFirefoxCookie(f, "other.net", "a", "b");
    ChromiumFixture c = MakeChromiumProfile();
    const std::string crEntry = WriteChromiumCacheEntry(
        c, "b4aaafef0e99c80b_0", "1/0/_dk_http://127.0.0.1 http://127.0.0.1 http://127.0.0.1:8765/app.js");
    // A file ending in _1 is not the one an entry is recognised by, so it gives no row of its own.
    WriteChromiumCacheEntry(c, "b4aaafef0e99c80b_1", "not a stream 0 file");
    AddChromiumCookie(c, "127.0.0.1", "n", "v10abcdef");

    platform::UrlCache cache(platform::findBrowserProfiles());
    auto all = cacheEntries(cache, "");
    std::vector<std::string> names;
    for (const auto& e : all)
        names.push_back(e.sourceUrlName);
    // Two cache entries and three cookie hosts make five names. "C" sorts before "h" in ASCII, so
    // the cookie rows take places 0 to 2, app.js place 3 and index.html place 4.
    std::sort(names.begin(), names.end());
    ASSERT_EQ(names.size(), 5u);
    EXPECT_EQ(names[3], "http://127.0.0.1:8765/app.js");
    EXPECT_EQ(names[4], "http://127.0.0.1:8765/index.html");
    for (const auto& e : all) {
        if (e.sourceUrlName == "http://127.0.0.1:8765/index.html") {
            EXPECT_EQ(e.localFileName, ffEntry);
            EXPECT_EQ(e.cacheEntryType, platform::NORMAL_CACHE_ENTRY);
            // The size is that of the file on disk, with its key and metadata, and not just the
            // 300 bytes of the body.
            EXPECT_EQ(e.size, uint64_t(std::filesystem::file_size(ffEntry)));
        }
    }
    auto cookies = cacheEntries(cache, "Cookie:");
    ASSERT_EQ(cookies.size(), 3u);
    for (const auto& e : cookies) {
        EXPECT_EQ(e.cacheEntryType, platform::COOKIE_CACHE_ENTRY);
        EXPECT_TRUE(e.sourceUrlName.starts_with("Cookie:")) << e.sourceUrlName;
        // What stands between "Cookie:" and "@" is left unchecked; the ending with the host and a
        // slash is what this test relies on.
        EXPECT_TRUE(e.sourceUrlName.ends_with("@example.org/") || e.sourceUrlName.ends_with("@other.net/") ||
                    e.sourceUrlName.ends_with("@127.0.0.1/"))
            << e.sourceUrlName;
        if (e.sourceUrlName.ends_with("@example.org/")) {
            EXPECT_EQ(e.size, 3u + 5 + 4 + 2); // names and values of both rows of the host
            EXPECT_EQ(e.localFileName, f.profile + "/cookies.sqlite");
        }
    }
}

TEST_F(BrowserTraces, DeletingCacheEntriesAndCookiesWhileClosedOnly) {
    FirefoxFixture f = MakeFirefoxProfile();
    const std::string entry = WriteFirefoxCacheEntry(f, ":http://x.example/a.js", "body");
    AddFirefoxCookie(f, ".example.org", "sid", "1");
    AddFirefoxCookie(f, "example.org", "lang", "en");
    AddFirefoxCookie(f, "keep.net", "a", "b");
    platform::UrlCache cache(platform::findBrowserProfiles());
    auto cookies = cacheEntries(cache, "Cookie:");
    // The full name of the cookie row is taken from the listing instead of being built here,
    // because a caller deletes an entry by the name and file it was given.
    std::string exampleCookie;
    for (const auto& e : cookies)
        if (e.sourceUrlName.ends_with("@example.org/"))
            exampleCookie = e.sourceUrlName;

    const std::string cookieFile = f.profile + "/cookies.sqlite";
    const pid_t holder = HoldFirefoxLock(f);
    // Both kinds of entry are refused while the profile's lock is held, and the cache file is
    // checked to be still there.
    EXPECT_FALSE(cache.DeleteUrlCacheEntry("http://x.example/a.js", entry));
    EXPECT_FALSE(cache.DeleteUrlCacheEntry(exampleCookie, cookieFile));
    ReleaseLock(holder);
    EXPECT_TRUE(platform::fileExists(entry));

    // The address has to match the key stored in the file. An old listing could otherwise delete a
    // file that has since been reused for another page.
    EXPECT_FALSE(cache.DeleteUrlCacheEntry("http://other.example/", entry)); // not what the file holds
    EXPECT_TRUE(cache.DeleteUrlCacheEntry("http://x.example/a.js", entry));
    EXPECT_FALSE(platform::fileExists(entry));
    EXPECT_FALSE(cache.DeleteUrlCacheEntry("http://x.example/a.js", entry)); // gone now
    // One deletion takes both rows of the host, sid and lang, so that of three cookies the one for
    // keep.net remains.
    EXPECT_TRUE(cache.DeleteUrlCacheEntry(exampleCookie, cookieFile));
    EXPECT_EQ(CountRows(cookieFile, "SELECT COUNT(*) FROM moz_cookies"), 1);
    // The first name has a host without cookies in the right database; the second has a host that
    // does have a cookie but names a file that belongs to no profile. Both the host and the file
    // have to fit.
    EXPECT_FALSE(cache.DeleteUrlCacheEntry("Cookie:nobody@nowhere/", cookieFile));
    EXPECT_FALSE(cache.DeleteUrlCacheEntry("Cookie:nobody@keep.net/", "/elsewhere/cookies.sqlite"));
}

// Compiled code, shaders and the entries Firefox has doomed are cache too: one row per folder with
// the size of all it holds; deleting the row empties the folder, nothing reached through a link.
TEST_F(BrowserTraces, CacheFoldersAreListedWholeAndEmptiedWithoutFollowingLinks) {
    FirefoxFixture f = MakeFirefoxProfile();
    ChromiumFixture c = MakeChromiumProfile();
    // Cuts "/Cache/Cache_Data" off the end of the fixture's cache path, which leaves the cache
    // folder of the profile, where Code Cache lies.
    const std::string chromiumCache =
        c.cache.substr(0, c.cache.size() - std::string("/Cache/Cache_Data").size());
    TempTree outside;
    const std::string target = outside.file("precious.txt", 7);
    // Pairs of folder and expected row name; the name is the last path part followed by the
    // browser and profile in brackets. Some lie in the cache folder and some, like GPUCache, in
    // the profile itself, and trash1234 has a name with a changing part.
    const std::vector<std::pair<std::string, std::string>> folders{
        {f.cache + "/startupCache", "startupCache (Firefox t3st.default)"},
        {f.cache + "/cache2/doomed", "doomed (Firefox t3st.default)"},
        {f.cache + "/cache2/trash1234", "trash1234 (Firefox t3st.default)"},
        {chromiumCache + "/Code Cache", "Code Cache (Chromium Default)"},
        {c.profile + "/GPUCache", "GPUCache (Chromium Default)"},
        {c.profile + "/DawnCache", "DawnCache (Chromium Default)"},
    };
    for (const auto& [folder, name] : folders) {
        // The six folders get the same content: 100 bytes at the top, 20 bytes two levels down and
        // a link to a folder outside HOME. The nested file shows that sizes are added up through
        // subfolders.
        std::filesystem::create_directories(folder + "/js/index-dir");
        std::ofstream(folder + "/data_0") << std::string(100, 'x');
        std::ofstream(folder + "/js/index-dir/the-real-index") << std::string(20, 'y');
        std::filesystem::create_symlink(outside.path(""), folder + "/js/linked");
    }
    std::filesystem::create_directories(c.profile + "/Local Storage"); // not cache: never listed

    platform::UrlCache cache(platform::findBrowserProfiles());
    std::vector<std::pair<std::string, std::string>> listed;
    for (const auto& e : cacheEntries(cache, ""))
        if (e.cacheEntryType == platform::CACHE_FOLDER_ENTRY) {
            listed.emplace_back(e.localFileName, e.sourceUrlName);
            // 100 and 20 bytes make 120, and the link adds its own size, which on Linux is the
            // length of the path it holds. The 7 bytes of precious.txt behind the link must not be
            // counted.
            EXPECT_EQ(e.size,
                      120u + std::filesystem::read_symlink(e.localFileName + "/js/linked").string().size())
                << e.localFileName;
        }
    std::sort(listed.begin(), listed.end());
    std::vector<std::pair<std::string, std::string>> expected = folders;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(listed, expected);
    EXPECT_TRUE(cacheEntries(cache, "Cookie:").size() == 0u);

    // A row is deleted when name and folder fit together: the first call has a real cache folder
    // with the name of another profile, the second a matching name for a folder that is no cache.
    // Local Storage holds site data, so emptying it would lose more than a cache.
    EXPECT_FALSE(cache.DeleteUrlCacheEntry("GPUCache (Chromium Other)", c.profile + "/GPUCache"));
    EXPECT_FALSE(cache.DeleteUrlCacheEntry("Local Storage (Chromium Default)", c.profile + "/Local Storage"));
    for (const auto& [folder, name] : folders) {
        // The folder itself has to stay, because is_empty throws for a path that does not exist.
        // Its subfolders and the link go.
        EXPECT_TRUE(cache.DeleteUrlCacheEntry(name, folder)) << folder;
        EXPECT_TRUE(std::filesystem::is_empty(folder)) << folder;
    }
    // The file behind the link is read back in full, seven zero bytes as TempTree wrote it, so the
    // deletion removed the link and did not walk through it.
    EXPECT_EQ(ReadWholeFile(target), std::string(7, '\0'));
    // An emptied folder is no row: a second clear finds nothing to count.
    for (const auto& e : cacheEntries(cache, ""))
        EXPECT_NE(e.cacheEntryType, platform::CACHE_FOLDER_ENTRY) << e.localFileName;
}

TEST(CacheKeys, UrlsComeOutOfEachBrowsersKeys) {
    struct Case {
        const char* key;
        const char* url;
    } firefox[] = {{"O^partitionKey=%28http%2C127.0.0.1%29,:http://127.0.0.1:8765/app.js",
                    "http://127.0.0.1:8765/app.js"},
                   {"a,:https://firefox.settings.services.mozilla.com/v1/",
                    "https://firefox.settings.services.mozilla.com/v1/"},
                   {":about:home", "about:home"},
                   {"~1,,2,:http://x/", "http://x/"}},
      chromium[] = {{"1/0/_dk_http://127.0.0.1 http://127.0.0.1 http://127.0.0.1:8765/app.js",
                     "http://127.0.0.1:8765/app.js"},
                    {"1/0/http://plain.example/", "http://plain.example/"},
                    {"no slashes", "no slashes"}};
    for (const Case& c : firefox)
        EXPECT_EQ(platform::urlOfFirefoxKey(c.key), c.url) << c.key;
    for (const Case& c : chromium)
        EXPECT_EQ(platform::urlOfChromiumKey(c.key), c.url) << c.key;
    // ASHVALE_SAMPLES is a macro that has to be defined as a string when the test is built.
    const std::string samples = std::string(ASHVALE_SAMPLES) + "/";
    // Checked first, so that a wrong sample folder is reported as a missing file and not as a key
    // that could not be read.
    ASSERT_TRUE(platform::fileExists(samples + "ff-cache-entry-index.html.bin"));
    // value_or turns a missing key into an empty string, which then fails the comparison with a
    // readable message instead of reading an empty optional.
    EXPECT_EQ(platform::readFirefoxCacheKey(samples + "ff-cache-entry-index.html.bin").value_or(""),
              "O^partitionKey=%28http%2C127.0.0.1%29,:http://127.0.0.1:8765/index.html");
    EXPECT_EQ(platform::urlOfChromiumKey(
                  platform::readChromiumCacheKey(samples + "cr-simple-entry-index.html.bin").value_or("")),
              "http://127.0.0.1:8765/index.html");
    // An index file is no cache entry, and the reader says so with an empty optional instead of
    // making up a key.
    EXPECT_FALSE(platform::readChromiumCacheKey(samples + "cr-fake-index.bin").has_value());
}

// One value per profile and address, naming its profile: an address typed in two profiles is two
// values, and the one written back keeps its mark in its own profile only.
TEST_F(BrowserTraces, TypedUrlsAreValuesNewestFirstAndLoseTheirMarkWhenRemoved) {
    // Expected order by visit time: 1797000000, 1750000000, 1700000000 and 1690000000, across both
    // browsers. clicked.example has the latest visit of all but was not typed, so it must be
    // missing from the values. old.example is typed in both profiles and gives two values.
    FirefoxFixture f = MakeFirefoxProfile();
    AddFirefoxVisit(f, "http://old.example/", "", 1700000000, true);
    AddFirefoxVisit(f, "http://new.example/", "", 1797000000, true);
    AddFirefoxVisit(f, "http://clicked.example/", "", 1797000001, false);
    ChromiumFixture c = MakeChromiumProfile();
    AddChromiumVisit(c, "http://mid.example/", "", 1750000000, 2);
    AddChromiumVisit(c, "http://old.example/", "", 1690000000, 1);
    const auto value = [](const char* url, const char* profile) {
        return platform::typedUrlValueData(url, profile);
    };
    auto key = platform::openRegistryKey(platform::RegistryRoot::CurrentUser, platform::kTypedUrlsKey);
    ASSERT_TRUE(key);
    EXPECT_EQ(valuesOf(*key), (std::vector<std::pair<std::string, std::string>>{
                                  {"url1", value("http://new.example/", "Firefox t3st.default")},
                                  {"url2", value("http://mid.example/", "Chromium Default")},
                                  {"url3", value("http://old.example/", "Firefox t3st.default")},
                                  {"url4", value("http://old.example/", "Chromium Default")}}));
    // The key rewritten without Chromium's mid.example and Firefox's old.example.
    while (!key->valueNames().empty() && key->DeleteValue(key->valueNames().front())) {
    }
    // The key is empty now and gets two of its four values back. old.example returns as url2
    // although it was url4, so the values are matched by address and profile and not by name. What
    // is missing at Close loses its typed mark.
    ASSERT_TRUE(key->SetValue("url1", value("http://new.example/", "Firefox t3st.default")));
    ASSERT_TRUE(key->SetValue("url2", value("http://old.example/", "Chromium Default")));
    EXPECT_TRUE(key->Close());
    // Asks the database itself for the typed count, as the key would show just whether an address
    // is typed. old.example still has its count of 1, so putting a value back leaves it as it was.
    const auto typedInChromium = [&c](const char* url) {
        return CountRows(c.profile + "/History",
                         "SELECT typed_count FROM urls WHERE url = '" + std::string(url) + "'");
    };
    EXPECT_EQ(typedInChromium("http://mid.example/"), 0);
    EXPECT_EQ(typedInChromium("http://old.example/"), 1);
    EXPECT_EQ(CountRows(c.profile + "/History", "SELECT COUNT(*) FROM urls"), 2); // the history stays
    EXPECT_EQ(CountRows(f.profile + "/places.sqlite", "SELECT COUNT(*) FROM moz_places WHERE typed = 1"), 1);

    // A running browser keeps its profiles' addresses; the others change, and the close says that
    // not everything asked for went.
    const pid_t holder = HoldFirefoxLock(f);
    auto running = platform::openRegistryKey(platform::RegistryRoot::CurrentUser, platform::kTypedUrlsKey);
    ASSERT_EQ(valuesOf(*running).size(), 2u); // listing works
    // The names are asked for again in each round because a deletion changes them. The second
    // condition ends the loop when a deletion fails, which would otherwise repeat forever.
    while (!running->valueNames().empty() && running->DeleteValue(running->valueNames().front())) {
    }
    // The key object is empty, yet Close returns false: its values show what was asked for, and
    // the result of Close shows whether the databases followed.
    EXPECT_TRUE(running->valueNames().empty());
    EXPECT_FALSE(running->Close());
    ReleaseLock(holder);
    // The closed Chromium profile has lost its last typed mark, while the running Firefox keeps
    // new.example. A false Close can therefore leave part of the work done, unlike the case of a
    // damaged database.
    EXPECT_EQ(typedInChromium("http://old.example/"), 0);
    EXPECT_EQ(CountRows(f.profile + "/places.sqlite", "SELECT COUNT(*) FROM moz_places WHERE typed = 1"), 1);
    EXPECT_FALSE(platform::openRegistryKey(platform::RegistryRoot::CurrentUser, "Software\\Other\\Key"));
}

TEST_F(BrowserTraces, RecentDocsFollowTheXbelFile) {
    // A stream does not create missing folders, so the folder for KDE's entries, and with it the
    // data home, is made first.
    std::filesystem::create_directories(platform::xdgDataHome() + "/RecentDocuments");
    std::string sample;
    const std::string samples = std::string(ASHVALE_SAMPLES) + "/";
    ASSERT_TRUE(platform::readWholeFile(samples + "sample-recently-used.xbel", sample));
    std::ofstream(platform::recentlyUsedFile()) << sample;
    // This entry points at a document that the sample file lists as well, so it gets no value of
    // its own but has to go together with that document. other.desktop points at a file the sample
    // does not know.
    std::ofstream(platform::kdeRecentDocumentsFolder() + "/doc1.txt.desktop")
        << "[Desktop Entry]\nType=Link\nURL=file:///home/u/doc1.txt\nName=doc1.txt\n";
    std::ofstream(platform::kdeRecentDocumentsFolder() + "/other.desktop")
        << "[Desktop Entry]\nType=Link\nURL=file:///x\n";
    auto key = platform::openRegistryKey(platform::RegistryRoot::CurrentUser, platform::kRecentDocsKey);
    auto values = valuesOf(*key);
    ASSERT_EQ(values.size(), 4u); // two documents of the file, KDE's entry of its own, the index
    EXPECT_EQ(values[0].first, "0");
    // Names are stored as UTF-16 with the low byte first and two zero bytes at the end: doc1.txt
    // has 8 characters, so 8 * 2 + 2 = 18 bytes. The length is given because the literal holds
    // zeros, and "1" is written as \x31 because "\01" would be read as one octal escape.
    EXPECT_EQ(values[0].second, std::string("d\0o\0c\0\x31\0.\0t\0x\0t\0\0\0", 18));
    EXPECT_EQ(values[1].second.substr(0, 4), std::string("M\0y\0", 4)); // no title: the file name
    EXPECT_EQ(values[2].first, "2");
    EXPECT_EQ(values[2].second, std::string("o\0t\0h\0e\0r\0\0\0", 12)); // no Name: its file's
    EXPECT_EQ(values[3].first, "MRUListEx");

    // One value stands for the document in both places, so after Close it is gone from the
    // bookmark file and its KDE entry is deleted.
    ASSERT_TRUE(key->DeleteValue("0"));
    ASSERT_TRUE(key->Close());
    std::string text;
    ASSERT_TRUE(platform::readWholeFile(platform::recentlyUsedFile(), text));
    auto left = platform::parseXbel(text);
    ASSERT_TRUE(left.has_value());
    ASSERT_EQ(left->size(), 1u);
    // The remaining address still has its percent escapes as in the file; the edit does not decode
    // and rewrite it.
    EXPECT_EQ(left->front().href, "file:///home/u/My%20Doc%20%C3%A9.txt");
    EXPECT_FALSE(platform::fileExists(platform::kdeRecentDocumentsFolder() + "/doc1.txt.desktop"));
    EXPECT_TRUE(platform::fileExists(platform::kdeRecentDocumentsFolder() + "/other.desktop"));

    // KDE's own entry goes with a clear, but only while its name holds the file that was listed.
    std::ofstream(platform::kdeRecentDocumentsFolder() + "/third.desktop")
        << "[Desktop Entry]\nType=Link\nURL=file:///third\n";
    auto again = platform::openRegistryKey(platform::RegistryRoot::CurrentUser, platform::kRecentDocsKey);
    // The document left in the file, the entries other and third, and the index make four. The key
    // has now seen third.desktop with its first content.
    EXPECT_EQ(valuesOf(*again).size(), 4u);
    std::filesystem::remove(platform::kdeRecentDocumentsFolder() + "/third.desktop");
    std::ofstream(platform::kdeRecentDocumentsFolder() + "/third.tmp")
        << "[Desktop Entry]\nType=Link\nURL=file:///replaced\n";
    // The listed file is replaced by one with the same name and another address, as a desktop does
    // when it rewrites an entry. Close must notice this and keep the new file, while
    // other.desktop, which has not changed, is deleted.
    std::filesystem::rename(platform::kdeRecentDocumentsFolder() + "/third.tmp",
                            platform::kdeRecentDocumentsFolder() + "/third.desktop");
    while (!again->valueNames().empty() && again->DeleteValue(again->valueNames().front())) {
    }
    ASSERT_TRUE(again->Close());
    ASSERT_TRUE(platform::readWholeFile(platform::recentlyUsedFile(), text));
    auto empty = platform::parseXbel(text);
    ASSERT_TRUE(empty.has_value());
    EXPECT_TRUE(empty->empty());
    EXPECT_FALSE(platform::fileExists(platform::kdeRecentDocumentsFolder() + "/other.desktop"));
    EXPECT_TRUE(platform::fileExists(platform::kdeRecentDocumentsFolder() + "/third.desktop"));
}

// KRunner's file lists kate, echo a,b and gimp, the Xfce file xterm and gimp. gimp is listed once,
// so there are four commands, named a to d, and MRUList as the fifth value.
TEST_F(BrowserTraces, RunHistoriesKeepTheirOwnCommandsInOrder) {
    std::filesystem::create_directories(platform::xdgDataHome());
    std::filesystem::create_directories(platform::xdgCacheHome() + "/xfce4/appfinder");
    std::ofstream(platform::xdgDataHome() + "/krunnerstaterc")
        << "[General]\nkeep=1\n\n[PlasmaRunnerManager][History]\n00000000-0000-0000-0000-000000000000=kate,"
           "echo a\\,b,gimp\n";
    std::ofstream(platform::xdgCacheHome() + "/xfce4/appfinder/history") << "xterm\ngimp\n";
    auto key = platform::openRegistryKey(platform::RegistryRoot::CurrentUser, platform::kRunMruKey);
    auto values = valuesOf(*key);
    ASSERT_EQ(values.size(), 5u);
    // The data is the command, a backslash with the digit 1 and a zero byte: kate gives 4 + 2 + 1
    // = 7 bytes. The pair is built with an explicit length so that the zero is compared too.
    EXPECT_EQ(values[0], (std::pair<std::string, std::string>{"a", std::string("kate\\1\0", 7)}));
    EXPECT_EQ(values[1].second, std::string("echo a,b\\1\0", 11));
    EXPECT_EQ(values[3].second, std::string("xterm\\1\0", 8));
    EXPECT_EQ(values[4].first, "MRUList");
    ASSERT_TRUE(key->DeleteValue("c")); // gimp, in both sources
    ASSERT_TRUE(key->DeleteValue("a"));
    ASSERT_TRUE(key->Close());
    // The [General] group and the key in it come through the rewrite unchanged, and kate and gimp
    // are gone from the list.
    EXPECT_EQ(ReadWholeFile(platform::xdgDataHome() + "/krunnerstaterc"),
              "[General]\nkeep=1\n\n[PlasmaRunnerManager][History]\n00000000-0000-0000-0000-000000000000="
              "echo a\\\\,b\n"); // KConfig's form: the list's "\\," escaped again in the file
    EXPECT_EQ(ReadWholeFile(platform::xdgCacheHome() + "/xfce4/appfinder/history"), "xterm\n");
}

// A run history of any length can be edited: every entry has a name of its own. The older Xfce
// folder is read too.
namespace {

std::vector<std::string> runCommands() {
    // Opens a new key on each call, so the result shows what the files hold now. Data without the
    // expected ending becomes "?" and fails the comparison visibly instead of being dropped.
    auto key = platform::openRegistryKey(platform::RegistryRoot::CurrentUser, platform::kRunMruKey);
    std::vector<std::string> commands;
    for (const auto& [name, data] : valuesOf(*key))
        if (name != "MRUList")
            commands.push_back(platform::runCommandOf(data).value_or("?"));
    return commands;
}

} // namespace

// KRunner keeps a KConfig string list: the file escapes the value ("\\\\", "\\s", "\\t", "\\n"),
// the list escapes "," and "\\" inside an item. A clear of the whole history clears LaunchCounts too.
TEST_F(BrowserTraces, KRunnerHistoryIsReadAndWrittenAsKConfigDoes) {
    std::filesystem::create_directories(platform::xdgDataHome());
    const std::string file = platform::xdgDataHome() + "/krunnerstaterc";
    // These literals go through C++ escapes first. "echo a\\\\,b" puts two backslashes before the
    // comma in the file; undoing the file's escapes leaves one, and undoing the list's escapes
    // leaves a plain comma. A single backslash in a command therefore takes four in the file.
    struct Case {
        const char* value;
        std::vector<std::string> commands;
    } cases[] = {
        {"kate,echo a\\,b", {"kate", "echo a,b"}}, // hand-written: one level of escapes
        {"echo a\\\\,b", {"echo a,b"}},            // as KConfig writes it
        {"ls \\\\\\\\x", {"ls \\x"}},              // a backslash in a command
        {"\\slead,tab\\there,two\\nlines,hex\\x41", {" lead", "tab\there", "two\nlines", "hexA"}},
    };
    for (const Case& c : cases) {
        std::ofstream(file, std::ios::trunc) << "[PlasmaRunnerManager][History]\ndefault=" << c.value << "\n";
        EXPECT_EQ(runCommands(), c.commands) << c.value;
    }

    // The commands after kate, chosen for what can be lost in a rewrite: a comma, spaces at both
    // ends, a tab, a backslash and a line break.
    const std::vector<std::string> kept{"echo a,b", " lead ", "tab\there", "back\\slash", "two\nlines"};
    std::ofstream(file, std::ios::trunc)
        << "[PlasmaRunnerManager]\nLaunchCounts=2 services_org.kde.kate.desktop\nkeep=1\n\n"
           "[PlasmaRunnerManager][History]\ndefault=kate,echo "
           "a\\\\,b,\\slead\\s,tab\\there,back\\\\\\\\slash,"
           "two\\nlines\n";
    auto key = platform::openRegistryKey(platform::RegistryRoot::CurrentUser, platform::kRunMruKey);
    ASSERT_TRUE(key->DeleteValue("a")); // kate
    ASSERT_TRUE(key->Close());
    EXPECT_EQ(runCommands(), kept);
    // The spaces around lead are written plainly now, though the file had \s. They stand inside
    // the whole value, and just a space at its very start or end would need the escape.
    // LaunchCounts stays, because a part of the history is still there.
    EXPECT_EQ(ReadWholeFile(file),
              "[PlasmaRunnerManager]\nLaunchCounts=2 services_org.kde.kate.desktop\nkeep=1\n\n"
              "[PlasmaRunnerManager][History]\ndefault=echo a\\\\,b, lead ,tab\\there,"
              "back\\\\\\\\slash,two\\nlines\n");

    key = platform::openRegistryKey(platform::RegistryRoot::CurrentUser, platform::kRunMruKey);
    while (!key->valueNames().empty() && key->DeleteValue(key->valueNames().front())) {
    }
    ASSERT_TRUE(key->Close());
    EXPECT_TRUE(runCommands().empty());
    // With the last command gone LaunchCounts is removed too, while the group's other key stays.
    // The list's own key is kept with an empty value.
    EXPECT_EQ(ReadWholeFile(file),
              "[PlasmaRunnerManager]\nkeep=1\n\n[PlasmaRunnerManager][History]\ndefault=\n");
}

// Whatever a krunnerstaterc holds, removing one command keeps every other exactly as it was read.
TEST_F(BrowserTraces, FuzzedKRunnerFilesKeepTheirOtherCommandsThroughARewrite) {
    std::filesystem::create_directories(platform::xdgDataHome());
    const std::string file = platform::xdgDataHome() + "/krunnerstaterc";
    const std::string seed = "[PlasmaRunnerManager]\nLaunchCounts=1 x\n[PlasmaRunnerManager][History]\n"
                             "default=kate,echo a\\\\,b,\\slead,tab\\there,hex\\x41,ls \\\\\\\\x\n";
    // A fixed seed gives the same sequence of mutations again, so a failing round can be repeated.
    // Backslashes are handed to the mutation because escapes are the delicate part of this format.
    std::mt19937 rng(131226);
    for (int round = 0; round < 300; ++round) {
        std::ofstream(file, std::ios::binary | std::ios::trunc) << Mutated(seed, rng, "\\");
        std::vector<std::string> before = runCommands();
        // A mutation can destroy the group or key name, and then there is no command to remove.
        // Such a round still shows that reading the damaged file does not fail.
        if (before.empty())
            continue;
        auto key = platform::openRegistryKey(platform::RegistryRoot::CurrentUser, platform::kRunMruKey);
        ASSERT_TRUE(key->DeleteValue("a"));
        ASSERT_TRUE(key->Close());
        std::erase(before, before.front());
        ASSERT_EQ(runCommands(), before) << ReadWholeFile(file);
    }
}

// 300 commands and MRUList make 301 values. Single letters would run out after 26, so longer names
// follow.
TEST_F(BrowserTraces, LongRunHistoriesGiveEveryCommandItsOwnName) {
    std::filesystem::create_directories(platform::xdgCacheHome() + "/xfce4/xfce4-appfinder");
    std::string commands;
    for (int i = 0; i < 300; ++i)
        commands += "cmd" + std::to_string(i) + "\n";
    std::ofstream(platform::xdgCacheHome() + "/xfce4/xfce4-appfinder/history") << commands;
    auto key = platform::openRegistryKey(platform::RegistryRoot::CurrentUser, platform::kRunMruKey);
    auto values = valuesOf(*key);
    ASSERT_EQ(values.size(), 301u);
    std::set<std::string> upperNames;
    // Registry value names do not differ by case, so they have to stay distinct after
    // upper-casing, or deleting one could hit another.
    for (const auto& [name, data] : values)
        upperNames.insert(platform::asciiUpperCase(name));
    EXPECT_EQ(upperNames.size(), 301u);
    // After the 26 single letters, 225 - 26 = 199 = 7 * 26 + 17, which is "h" and "r". In the same
    // way 299 - 26 = 273 = 10 * 26 + 13 gives "k" and "n".
    EXPECT_EQ(values[225].first, "hr");
    EXPECT_EQ(values[299].first, "kn");
    ASSERT_TRUE(key->DeleteValue(values[250].first));
    ASSERT_TRUE(key->Close());
    const std::string left = ReadWholeFile(platform::xdgCacheHome() + "/xfce4/xfce4-appfinder/history");
    EXPECT_EQ(left.find("cmd250\n"), std::string::npos);
    EXPECT_EQ(std::count(left.begin(), left.end(), '\n'), 299);
}

// The file is edited from its parsed structure: markup inside comments, processing instructions and
// attribute values is text, and KIO's "URL[$e]=" entries are matched after expansion.
TEST_F(BrowserTraces, RecentDocsEditKeepsCommentsAndMatchesExpandedKdeEntries) {
    const std::string home = std::getenv("HOME");
    std::filesystem::create_directories(platform::kdeRecentDocumentsFolder());
    // Two real bookmarks stand among look-alikes: one inside a comment, one inside a processing
    // instruction. The first real one has ">" inside attribute values, so an edit that searched
    // for the next ">" would cut the element in the wrong place.
    const std::string xbel =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<xbel version=\"1.0\" xmlns:bookmark=\"http://www.freedesktop.org/standards/desktop-bookmarks\">\n"
        "  <!-- <bookmark href=\"file:///in/a/comment\"> -->\n"
        "  <?note <bookmark href=\"x\"/> ?>\n"
        "  <bookmark href=\"file://" +
        home +
        "/a%20b.txt\" added=\"1\" modified=\"2026-01-01T00:00:00Z\" "
        "visited=\"x\"><title>a &gt; b</title><info><metadata owner=\"o\"><bookmark:applications>"
        "<bookmark:application name=\"k&gt;\" exec=\"a > "
        "b\"/></bookmark:applications></metadata></info></bookmark>\n"
        "  <bookmark href=\"file:///kept.txt\" modified=\"2026-01-02T00:00:00Z\"/>\n"
        "</xbel>\n";
    std::ofstream(platform::recentlyUsedFile()) << xbel;
    // This entry and braced.desktop name the first bookmark's file in another spelling: a variable
    // for HOME, one slash after "file:" and a plain space where the bookmark has %20. They have to
    // be recognised as the same document.
    std::ofstream(platform::kdeRecentDocumentsFolder() + "/a b.txt.desktop")
        << "[Desktop Entry]\nName=a b.txt\nType=Link\nURL[$e]=file:$HOME/a b.txt\n";
    std::ofstream(platform::kdeRecentDocumentsFolder() + "/braced.desktop")
        << "[Desktop Entry]\nType=Link\nURL[$e]=file:${HOME}/a b.txt\n";
    std::ofstream(platform::kdeRecentDocumentsFolder() + "/kept.desktop")
        << "[Desktop Entry]\nType=Link\nURL[$e]=file:$HOME/other.txt\n";

    auto key = platform::openRegistryKey(platform::RegistryRoot::CurrentUser, platform::kRecentDocsKey);
    auto values = valuesOf(*key);
    ASSERT_EQ(values.size(), 4u); // two documents, KDE's entry for other.txt and the index
    // The name 0 belongs to the first bookmark in the file, although its modified time is the
    // older of the two. Deleting it has to take both KDE entries that point to the same path.
    ASSERT_TRUE(key->DeleteValue("0"));
    ASSERT_TRUE(key->Close());
    const std::string left = ReadWholeFile(platform::recentlyUsedFile());
    auto parsed = platform::parseXbel(left);
    ASSERT_TRUE(parsed.has_value()) << left;
    ASSERT_EQ(parsed->size(), 1u);
    EXPECT_EQ(parsed->front().href, "file:///kept.txt");
    // The comment and the processing instruction must be found again letter for letter, so the
    // file is cut and not written anew from the parsed list.
    EXPECT_NE(left.find("<!-- <bookmark href=\"file:///in/a/comment\"> -->"), std::string::npos);
    EXPECT_NE(left.find("<?note <bookmark href=\"x\"/> ?>"), std::string::npos);
    EXPECT_FALSE(platform::fileExists(platform::kdeRecentDocumentsFolder() + "/a b.txt.desktop"));
    EXPECT_FALSE(platform::fileExists(platform::kdeRecentDocumentsFolder() + "/braced.desktop"));
    EXPECT_TRUE(platform::fileExists(platform::kdeRecentDocumentsFolder() + "/kept.desktop"));
}

TEST(RunListNames, AreLettersThenPairsOfLetters) {
    // The count has no zero digit: after z comes aa, not ba. Two letters cover 26 * 26 = 676
    // names, from index 26 to 701, so 702 is the first name with three.
    struct Case {
        size_t index;
        const char* name;
    } cases[] = {{0, "a"}, {25, "z"}, {26, "aa"}, {51, "az"}, {52, "ba"}, {701, "zz"}, {702, "aaa"}};
    for (const Case& c : cases)
        EXPECT_EQ(platform::runListValueName(c.index), c.name) << c.index;
}

TEST(HistoryFolder, PeriodsAreTodayEachDayOfThisWeekThenWeeks) {
    // Thursday 2026-12-10 15:00 UTC (the tests run in UTC).
    const int64_t now = 1797000000 - (1797000000 % 86400) + 86400 * 0; // a fixed day
    // The remainder 52800 is cut off above, so now is 1796947200, midnight UTC on a Friday. The
    // Monday below is thus four days earlier, and the first visit, ten seconds after midnight,
    // lies within the hour that is added for the call.
    const QDate day = QDateTime::fromSecsSinceEpoch(now).date();
    auto at = [](QDate d, int h) { return QDateTime(d, QTime(h, 0)).toSecsSinceEpoch(); };
    const QDate monday = day.addDays(1 - day.dayOfWeek());
    std::vector<int64_t> visits{at(day, 0) + 10, at(monday, 9), at(monday.addDays(-3), 9),
                                at(monday.addDays(-30), 9)};
    // The four visits fall into today, another day of this week, the week before and a week
    // further back. Each has to lie in exactly one period, counting the start as inside and the
    // end as outside, so a visit on a boundary is not shown twice.
    auto periods = platform::historyPeriods(visits, now + 3600);
    ASSERT_GE(periods.size(), 3u);
    EXPECT_EQ(periods[0].name, "Today");
    for (int64_t v : visits)
        EXPECT_EQ(std::count_if(periods.begin(), periods.end(),
                                [&](const auto& p) { return v >= p.fromUtc && v < p.toUtc; }),
                  1)
            << v;
    // Periods run from new to old and may touch but not overlap.
    for (size_t i = 1; i < periods.size(); ++i)
        EXPECT_LE(periods[i].toUtc, periods[i - 1].fromUtc);
}

namespace {
// Answers a confirmation without a user: when a window of the class #32770, the one Windows uses
// for dialogs, is created, it gets a press and a release of the Return key. Other codes and window
// classes are left alone.
intptr_t answeringHook(int code, uintptr_t w, intptr_t l) {
    if (code == platform::kWindowCreated && platform::getClassName(w) == "#32770") {
        platform::postMessage(w, platform::kKeyDownMessage, platform::kReturnKey, 0);
        platform::postMessage(w, platform::kKeyUpMessage, platform::kReturnKey, 0);
    }
    return 0;
}
} // namespace

TEST_F(BrowserTraces, HistoryFolderDeleteNeedsTheConfirmationAnswered) {
    FirefoxFixture f = MakeFirefoxProfile();
    // Five seconds in the past, so the visit lies before the moment at which the folder works out
    // its periods.
    AddFirefoxVisit(f, "http://today.example/", "T", QDateTime::currentSecsSinceEpoch() - 5);
    auto folder = platform::HistoryFolder::Bind();
    auto items = folder->EnumObjects();
    platform::ShellItem item;
    ASSERT_TRUE(items->Next(item));
    EXPECT_EQ(item.name, "Today");
    EXPECT_FALSE(items->Next(item));
    auto menu = folder->GetUIObjectOf(0, {item});
    // Without an answer the command returns false and the visit stays, so a missing reply counts
    // as a refusal.
    EXPECT_FALSE(menu->InvokeCommand("delete")); // nobody answered the confirmation
    EXPECT_EQ(CountRows(f.profile + "/places.sqlite", "SELECT COUNT(*) FROM moz_historyvisits"), 1);
    // The hook is bound to this thread and is removed right after the command. Left in place, it
    // would go on answering dialogs that later tests expect to stay unanswered.
    const platform::HookHandle hook =
        platform::setWindowsHookEx(platform::kShellHook, answeringHook, nullptr, platform::currentThreadId());
    EXPECT_TRUE(menu->InvokeCommand("delete"));
    platform::unhookWindowsHookEx(hook);
    EXPECT_EQ(CountRows(f.profile + "/places.sqlite", "SELECT COUNT(*) FROM moz_historyvisits"), 0);
}

TEST_F(BrowserTraces, GnomeShellHistoryIsASourceWhenItsSchemaIsInstalled) {
    // g_settings_new ends the process if the schema is not installed, so the test needs a schema
    // of this name in its environment.
    GSettings* settings = g_settings_new("org.gnome.shell");
    // GLib finds the end of a string array by its null pointer, so the last element is required.
    const gchar* history[] = {"gedit", "xeyes", "nautilus", nullptr};
    g_settings_set_strv(settings, "command-history", history);
    auto key = platform::openRegistryKey(platform::RegistryRoot::CurrentUser, platform::kRunMruKey);
    auto values = valuesOf(*key);
    ASSERT_EQ(values.size(), 4u);
    EXPECT_EQ(values[1], (std::pair<std::string, std::string>{"b", std::string("xeyes\\1\0", 8)}));
    ASSERT_TRUE(key->DeleteValue("b"));
    ASSERT_TRUE(key->Close());
    // The returned array belongs to the caller and is freed with g_strfreev after its strings have
    // been copied. The other two commands keep their order.
    gchar** left = g_settings_get_strv(settings, "command-history");
    std::vector<std::string> commands;
    for (gchar** item = left; *item; ++item)
        commands.push_back(*item);
    g_strfreev(left);
    EXPECT_EQ(commands, (std::vector<std::string>{"gedit", "nautilus"}));
    // clean() removes folders but does not know about settings, so the list is reset here and does
    // not show up in later run histories.
    g_settings_reset(settings, "command-history");
    g_object_unref(settings);
}

// The readers of outside files take any bytes: bookmark files, cache entries, cache keys.
TEST(OutsideFiles, FuzzedBookmarkFilesAndCacheEntriesNeverBreakTheReaders) {
    // Passing means that no reader crashes or throws; most results are dropped on purpose. Each
    // mutated text goes through the bookmark parser and both cache readers, whatever format it
    // started from, so a reader also meets files of another kind.
    std::string xbel;
    const std::string samples = std::string(ASHVALE_SAMPLES) + "/";
    std::string ffEntry, crEntry; // the seeds: one real file of each format
    ASSERT_TRUE(platform::readWholeFile(samples + "sample-recently-used.xbel", xbel));
    ASSERT_TRUE(platform::readWholeFile(samples + "ff-cache-entry-index.html.bin", ffEntry));
    ASSERT_TRUE(platform::readWholeFile(samples + "cr-simple-entry-index.html.bin", crEntry));
    TempTree tree;
    const std::string file = tree.path("entry");
    std::mt19937 rng(121226);
    for (int round = 0; round < 4000; ++round) {
        // The seeds take turns by round number. The extra text handed to the mutation is a
        // bookmark tag that is never closed.
        const std::string bytes = Mutated(round % 3 == 0   ? xbel
                                          : round % 3 == 1 ? ffEntry
                                                           : crEntry,
                                          rng, "<bookmark href=\"x\">");
        if (auto docs = platform::parseXbel(bytes)) {
            // Taking out every bookmark the parser found may shorten the text but never lengthen
            // it, even when the input is malformed.
            const std::string rest = platform::xbelWithout(bytes, *docs);
            ASSERT_LE(rest.size(), bytes.size());
        }
        std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
        if (auto key = platform::readFirefoxCacheKey(file))
            (void)platform::urlOfFirefoxKey(*key);
        if (auto key = platform::readChromiumCacheKey(file))
            (void)platform::urlOfChromiumKey(*key);
        (void)platform::urlOfFirefoxKey(bytes);
        (void)platform::urlOfChromiumKey(bytes);
    }
}

// Two browsers hold a cookie host and a cached URL alike: each row deletes its own profile's entry,
// also while the other browser runs.
TEST_F(BrowserTraces, EachListedEntryDeletesItselfAndNothingOfAnotherProfile) {
    FirefoxFixture f = MakeFirefoxProfile();
    ChromiumFixture c = MakeChromiumProfile();
    AddFirefoxCookie(f, "shared.example", "ff", "1");
    AddChromiumCookie(c, "shared.example", "cr", "2");
    const std::string ffEntry = WriteFirefoxCacheEntry(f, ":http://shared.example/app.js", "body");
    const std::string crEntry =
        WriteChromiumCacheEntry(c, "0123456789abcdef_0", "1/0/http://shared.example/app.js");
    // The three files _0, _1 and _s share one hash and make up one entry. The key is in _0, so
    // this one gives the row.
    std::ofstream(c.cache + "/0123456789abcdef_1", std::ios::binary) << std::string(100, 's');
    std::ofstream(c.cache + "/0123456789abcdef_s", std::ios::binary) << std::string(50, 'p');
    // A stream past 4 GiB (sparse: it takes no disk) keeps every bit of its size.
    constexpr uint64_t kFiveGiB = uint64_t(5) << 30;
    // 5 GiB is 5368709120, more than 32 bits can hold; a size kept in 32 bits would come out as 1
    // GiB. The file grows by a hole, so the file system has to support sparse files.
    std::filesystem::resize_file(c.cache + "/0123456789abcdef_1", kFiveGiB);

    platform::UrlCache cache(platform::findBrowserProfiles());
    std::vector<platform::UrlCacheEntryInfo> chromiumRows;
    // Rows are picked by the file they name. The cache row is added first and the cookie row
    // second, and the size check below relies on that order.
    for (const auto& e : cacheEntries(cache, ""))
        if (e.localFileName.starts_with(c.cache))
            chromiumRows.push_back(e);
    for (const auto& e : cacheEntries(cache, "Cookie:"))
        if (e.localFileName == c.profile + "/Cookies")
            chromiumRows.push_back(e);
    ASSERT_EQ(chromiumRows.size(), 2u);
    // The size of a Chromium entry is that of all its files.
    EXPECT_EQ(chromiumRows[0].size, uint64_t(std::filesystem::file_size(crEntry) + kFiveGiB + 50));

    // Firefox is locked and Chromium is not, so both Chromium rows can be deleted. Firefox's
    // cookie for the same host and its cached copy of the same address have to survive.
    const pid_t firefoxRuns = HoldFirefoxLock(f);
    for (const auto& row : chromiumRows)
        EXPECT_TRUE(cache.DeleteUrlCacheEntry(row.sourceUrlName, row.localFileName)) << row.sourceUrlName;
    ReleaseLock(firefoxRuns);
    EXPECT_EQ(CountRows(c.profile + "/Cookies", "SELECT COUNT(*) FROM cookies"), 0);
    EXPECT_EQ(CountRows(f.profile + "/cookies.sqlite", "SELECT COUNT(*) FROM moz_cookies"), 1);
    // Deleting the one row removes all three files of the entry.
    for (const char* stream : {"_0", "_1", "_s"})
        EXPECT_FALSE(platform::fileExists(c.cache + "/0123456789abcdef" + stream)) << stream;
    EXPECT_TRUE(platform::fileExists(ffEntry));
}

// Both sides of a key use one codec: what one side writes, the other reads back.
TEST(RegistryValues, EachEncodingReadsBackWhatItWrote) {
    // The empty string and characters of two and three UTF-8 bytes are the cases where a lost
    // terminator or a wrong byte count would show.
    for (const std::string text : {"", "http://a/", "café ✓ 文", "with\ttab"}) {
        EXPECT_EQ(platform::stringValueText(platform::stringValueData(text)), text);
        EXPECT_EQ(platform::wideStringValueText(platform::wideStringValueData(text)), text);
        EXPECT_EQ(platform::runCommandOf(platform::runCommandData(text)), text);
    }
    // é is U+00E9, so UTF-16 with the low byte first gives E9 00, followed by two zero bytes as
    // the end.
    EXPECT_EQ(platform::wideStringValueData("é"), std::string("\xE9\0\0\0", 4));
    EXPECT_EQ(platform::runCommandOf(platform::stringValueData("x")), std::nullopt); // no "\1" mark
    // Typed addresses are numbered from 1 while the index starts at 0. The run list's index holds
    // the names of its values in order and a final zero, "abc" for three entries.
    EXPECT_EQ(platform::typedUrlValueName(0), "url1");
    EXPECT_EQ(platform::runListIndexData(3), std::string("abc\0", 4));
    EXPECT_EQ(platform::rewrittenRunListIndexData().size(), 27u);
    // The comparison ignores case. The second argument chooses which index name counts: MRUList
    // for false and MRUListEx for true.
    EXPECT_TRUE(platform::isListIndexValueName("mrulist", false));
    EXPECT_FALSE(platform::isListIndexValueName("MRUListEx", false));
    EXPECT_TRUE(platform::isListIndexValueName("MRUListEx", true));
}

// Chromium's engagement entries go with a whole history clear; every other byte of the file stays.
TEST(ChromiumPreferences, EngagementIsEmptiedAndEverythingElseKept) {
    // The cookies entry has the same form as the engagement entries and sits beside them, and the
    // name holds escaped quotes. Both have to come out byte for byte, while the two engagement
    // objects become {}.
    const std::string before =
        R"({"browser":{"window_placement":{"left":10}},"profile":{"content_settings":{"exceptions":)"
        R"({"cookies":{"https://a.example:443,*":{"setting":1}},"media_engagement":{"https://a.example:443,*":)"
        R"({"last_modified":"13380000000000000","setting":{"visits":3}}},"site_engagement":)"
        R"({"https://a.example:443,*":{"setting":{"rawScore":4.2}},"https://b.example:443,*":{}}}},)"
        R"("name":"Person \"1\""}})";
    const std::string after =
        R"({"browser":{"window_placement":{"left":10}},"profile":{"content_settings":{"exceptions":)"
        R"({"cookies":{"https://a.example:443,*":{"setting":1}},"media_engagement":{},"site_engagement":{}}},)"
        R"("name":"Person \"1\""}})";
    // An empty optional as the result means that the text was not accepted as one complete JSON
    // document, which differs from a valid file with nothing to change, where the input comes back
    // as it was.
    const struct {
        std::string in;
        std::optional<std::string> out;
    } cases[] = {
        {before, after},
        {R"({"profile":{"name":"x"}})", R"({"profile":{"name":"x"}})"}, // nothing to empty
        {R"({"profile":{"content_settings":{"exceptions":{"site_engagement":"odd"}}}})",
         R"({"profile":{"content_settings":{"exceptions":{"site_engagement":"odd"}}}})"}, // not an object
        {R"({"profile":{"content_settings":)", std::nullopt},                             // cut short
        {"not json", std::nullopt},
        {R"({"profile":{}} trailing)", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(platform::withoutEngagement(c.in), c.out) << c.in;
}

// Damaged or crafted Preferences never break the editor, and what it gives back needs no second pass.
TEST(ChromiumPreferences, FuzzedFilesNeverBreakTheEditor) {
    const std::string seed =
        R"({"profile":{"content_settings":{"exceptions":{"site_engagement":{"https://a.example:443,*":)"
        R"({"setting":{"rawScore":4.2}}},"media_engagement":{"x":[1,2,{"y":null}]}}}},"z":"\\\""})";
    std::mt19937 rng(42);
    for (int round = 0; round < 3000; ++round) {
        // Odd rounds work with opening brackets to upset the nesting, even rounds with quotes and
        // backslashes to upset the strings.
        const std::string bytes = Mutated(seed, rng, round % 2 ? "{[" : "\"\\");
        const std::optional<std::string> out = platform::withoutEngagement(bytes);
        if (out) {
            // The second pass must accept the first one's output and return it unchanged, so the
            // result is still valid for the editor and has no engagement left to empty.
            EXPECT_EQ(platform::withoutEngagement(*out), out) << bytes;
        }
    }
    EXPECT_FALSE(platform::withoutEngagement(std::string(100000, '[')).has_value()); // no deep recursion
}
