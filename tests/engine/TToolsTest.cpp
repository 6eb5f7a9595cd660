#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>

#include "BrowserFixtures.h"
#include "FakeShellUi.h"
#include "TTools.h"
#include "TextFormat.h"

namespace {

// A registry key in memory that behaves like the Windows one: values by index, writes that fail
// for names the test chooses, and changes that reach the store only when the key is closed.
struct MemoryRegistry {
    std::map<std::string, platform::RegistryKey::Values> keys;
    std::set<std::string> failingNames;
};

class MemoryKey : public platform::RegistryKey {
public:
    // The base class is built before path_, so path is moved from only after the stored values
    // have been looked up with it. That lookup with [] would create a missing key, which is why
    // openKey tests for the key first.
    MemoryKey(MemoryRegistry& registry, std::string path)
        : RegistryKey(registry.keys[path], true), registry_(registry), path_(std::move(path)) {}
    bool SetValue(std::string_view name, std::string_view data) override {
        return !registry_.failingNames.contains(std::string(name)) && RegistryKey::SetValue(name, data);
    }

private:
    // Replaces the whole list, so values dropped since the key was opened vanish from the store
    // too.
    bool commit(const Values& values) override {
        registry_.keys[path_] = values;
        return true;
    }
    MemoryRegistry& registry_;
    std::string path_;
};

class MemoryCache : public TUrlCacheAccess {
public:
    std::vector<platform::UrlCacheEntryInfo> entries;
    std::map<std::string, int> failuresLeft; // deletions of a name that fail before one succeeds
    std::vector<std::string> deleteCalls;

    bool FindFirst(const std::string& pattern, platform::UrlCacheEntryInfo& entry) override {
        pattern_ = pattern;
        next_ = 0;
        return FindNext(entry);
    }
    // next_ already stands behind the entry just returned, so the next call goes on from there. At
    // the end of the list, entry is not touched.
    bool FindNext(platform::UrlCacheEntryInfo& entry) override {
        while (next_ < entries.size()) {
            const auto& e = entries[next_++];
            if (e.sourceUrlName.starts_with(pattern_)) {
                entry = e;
                return true;
            }
        }
        return false;
    }
    void FindClose() override {}
    // Each call is recorded, failed ones included. A name not in failuresLeft starts at 0 and so
    // is not made to fail; an entry goes only when both name and file match, and false comes back
    // if none did.
    bool Delete(const std::string& name, const std::string& file) override {
        deleteCalls.push_back(name);
        if (failuresLeft[name] > 0) {
            --failuresLeft[name];
            return false;
        }
        return std::erase_if(entries, [&](const auto& e) {
                   return e.sourceUrlName == name && e.localFileName == file;
               }) > 0;
    }

private:
    std::string pattern_;
    size_t next_ = 0;
};

class Progress : public TTraceProgress {
public:
    void setMaximum(int m) override { maximum = m; }
    void setPosition(int p) override {
        current = p;
        highest = std::max(highest, p);
    }
    int position() const override { return current; }
    int maximum = 0, current = 0, highest = 0;
};

class Traces : public ::testing::Test {
protected:
    Traces() {
        TTraceSources sources;
        sources.openKey = [this](std::string_view path) -> std::unique_ptr<platform::RegistryKey> {
            if (!registry.keys.contains(std::string(path)))
                return nullptr;
            return std::make_unique<MemoryKey>(registry, std::string(path));
        };
        sources.urlCache = [this] { return std::make_unique<CacheView>(cache); };
        tools = std::make_unique<TTools>(sources);
        tools->Rows = &rows;
        tools->TraceProgressBar = &progress;
    }
    // Each use of the cache gets a view of the one in memory.
    struct CacheView : TUrlCacheAccess {
        explicit CacheView(MemoryCache& c) : cache(c) {}
        bool FindFirst(const std::string& p, platform::UrlCacheEntryInfo& e) override {
            return cache.FindFirst(p, e);
        }
        bool FindNext(platform::UrlCacheEntryInfo& e) override { return cache.FindNext(e); }
        void FindClose() override {}
        bool Delete(const std::string& n, const std::string& f) override { return cache.Delete(n, f); }
        MemoryCache& cache;
    };
    void show(int category, std::vector<bool> ticks = {}) {
        tools->SetCategory(category);
        tools->ListTraces();
        rows.update(0, int(ticks.size()) - 1,
                    [&, i = 0](TTraceRow& r) mutable { r.checked = ticks[size_t(i++)]; });
    }
    std::vector<std::string> captions() const {
        std::vector<std::string> out;
        for (const TTraceRow& r : rows)
            out.push_back(r.caption);
        return out;
    }
    platform::RegistryKey::Values& key(std::string_view path) { return registry.keys[std::string(path)]; }

    MemoryRegistry registry;
    MemoryCache cache;
    Progress progress;
    TTraceRows rows;
    TLog log{"/nonexistent/log"};
    // Declared last and so destroyed first: it holds pointers to rows and progress, and its
    // sources use the registry and cache above.
    std::unique_ptr<TTools> tools;
};

std::string z(const std::string& text) {
    return text + '\0';
}

} // namespace

TEST_F(Traces, FillCategoriesListsTheCookies) {
    cache.entries = {
        {"Cookie:u@a.example/", "/p/cookies.sqlite", platform::COOKIE_CACHE_ENTRY, 12},
        {"http://a.example/x.js", "/c/1", platform::NORMAL_CACHE_ENTRY, 0x100000005ull & 0xFFFFFFFF},
        {"Visited:u@http://h/", "", platform::URLHISTORY_CACHE_ENTRY, 1}};
    EXPECT_EQ(
        tools->FillCategories(),
        (std::vector<std::string>{"Browser History", "Browser Cookies", "Browser Cache", "Browser Typed URLs",
                                  "Recent Files", "Run History", "Sessions", "Form History", "Site Data"}));
    EXPECT_EQ(tools->Category, tcCookies);
    EXPECT_EQ(captions(), (std::vector<std::string>{"Cookie:u@a.example/"}));
    EXPECT_EQ(rows[0].subItems, (std::vector<std::string>{"/p/cookies.sqlite", "12"}));
    EXPECT_FALSE(tools->SetCategory(tcCookies));
    EXPECT_FALSE(tools->SetCategory(9));
    EXPECT_FALSE(tools->SetCategory(-1));
    show(tcCache);
    EXPECT_EQ(captions(), (std::vector<std::string>{"http://a.example/x.js"}));
    EXPECT_EQ(rows[0].subItems[1], "5");
    const auto headers = tools->Source(tcCookies).ColumnCaptions();
    EXPECT_EQ(std::vector<std::string>(headers.begin(), headers.end()),
              (std::vector<std::string>{"Cookies", "File", "Size"}));
}

TEST_F(Traces, TypedUrlsAreRewrittenFromTheRowsThatStay) {
    key(platform::kTypedUrlsKey) = {
        {"url1", z("http://first/")}, {"url2", z("http://second/")}, {"url3", z("http://third/")}};
    // The remaining rows are numbered afresh without a gap: url2 goes, and the third address is
    // written back as url2.
    show(tcTypedUrls, {false, true, false});
    EXPECT_EQ(tools->DeleteTraces(log), 1);
    EXPECT_EQ(key(platform::kTypedUrlsKey),
              (platform::RegistryKey::Values{{"url1", z("http://first/")}, {"url2", z("http://third/")}}));
    EXPECT_EQ(captions(), (std::vector<std::string>{"http://first/", "http://third/"}));
    EXPECT_TRUE(log.Lines.back().ends_with(":Deleted Browser Typed URLs: 1 in total 3."));
    EXPECT_EQ(progress.maximum, 1);
    EXPECT_EQ(progress.current, 0);
}

TEST_F(Traces, RunListIsRenumberedWithLettersAndMruList) {
    platform::RegistryKey::Values values;
    // The 28 names run from a past z into { and |, and a second q follows, so the names read
    // cannot simply be kept. MRUList is no row, which makes 30 values but 29 rows.
    for (int i = 0; i < 28; ++i)
        values.emplace_back(std::string(1, char('a' + i)), z("cmd" + std::to_string(i) + "\\1"));
    values.emplace_back("MRUList", z("ab"));
    values.emplace_back("q", z("x")); // shorter than its marker: an empty caption
    key(platform::kRunMruKey) = values;
    show(tcRunList);
    ASSERT_EQ(rows.count(), 29);
    EXPECT_EQ(rows[0].caption, "cmd0");
    EXPECT_EQ(rows[28].caption, "");
    // Nothing is ticked, yet the key is rewritten. Rows 0 to 25 become a to z, row 26 aa, row 27
    // ab and row 28 ac; the empty caption comes back as the bare marker \1.
    EXPECT_EQ(tools->DeleteTraces(log), 0);
    const auto& written = key(platform::kRunMruKey);
    ASSERT_EQ(written.size(), 30u);
    EXPECT_EQ(written[0], (std::pair<std::string, std::string>{"a", z("cmd0\\1")}));
    EXPECT_EQ(written[26].first, "aa"); // past "z": names of two letters, never a character that is
    EXPECT_EQ(written[27].first, "ab"); // another letter's other case
    EXPECT_EQ(written[28], (std::pair<std::string, std::string>{"ac", z("\\1")}));
    // Each character of MRUList names one value, so the two-letter names cannot appear in it: 26
    // letters and the closing zero make 27 bytes.
    EXPECT_EQ(written[29], (std::pair<std::string, std::string>{"MRUList", z("abcdefghijklmnopqrstuvwxyz")}));
    EXPECT_EQ(written[29].second.size(), 27u);
    EXPECT_TRUE(log.Lines.back().ends_with(":Deleted Run History: 0 in total 29."));
}

TEST_F(Traces, AKeptRowThatCannotBeWrittenBackLeavesKeyAndListAsTheyWere) {
    const platform::RegistryKey::Values original{
        {"url1", z("http://a/")}, {"url2", z("http://b/")}, {"url3", z("http://c/")}};
    key(platform::kTypedUrlsKey) = original;
    // Without the ticked first address, b would become url1 and c url2. The second write fails, so
    // nothing may be committed: otherwise c would be lost though it was not ticked.
    registry.failingNames = {"url2"};
    show(tcTypedUrls, {true, false, false});
    EXPECT_EQ(tools->DeleteTraces(log), 0);
    EXPECT_EQ(key(platform::kTypedUrlsKey), original);
    EXPECT_EQ(captions(), (std::vector<std::string>{"http://a/", "http://b/", "http://c/"}));
    EXPECT_TRUE(rows[0].checked);
}

// A value of any length is listed and cleared like a short one, and hides none of the values after
// it: typed addresses, run commands and recent documents alike.
TEST_F(Traces, LongValuesAreListedAndClearedLikeShortOnes) {
    for (size_t length : {1999, 2000, 5000}) {
        const std::string url = "http://" + std::string(length - 7, 'x');
        key(platform::kTypedUrlsKey) = {{"url1", z("http://a/")}, {"url2", z(url)}, {"url3", z("http://c/")}};
        show(tcTypedUrls, {false, true, false});
        EXPECT_EQ(captions(), (std::vector<std::string>{"http://a/", url, "http://c/"})) << length;
        EXPECT_EQ(tools->DeleteTraces(log), 1) << length;
        EXPECT_EQ(key(platform::kTypedUrlsKey),
                  (platform::RegistryKey::Values{{"url1", z("http://a/")}, {"url2", z("http://c/")}}))
            << length;

        key(platform::kRunMruKey) = {{"a", z(url + "\\1")}, {"b", z("cmd\\1")}, {"MRUList", z("ab")}};
        show(tcRunList, {true, false});
        EXPECT_EQ(captions(), (std::vector<std::string>{url, "cmd"})) << length;
        EXPECT_EQ(tools->DeleteTraces(log), 1) << length;
        EXPECT_EQ(captions(), (std::vector<std::string>{"cmd"})) << length;

        // Each character is followed by a zero byte, low byte first, and two zero bytes end the
        // name.
        std::string wide; // the name in UTF-16, as recent documents hold it
        for (char c : std::string(length, 'd'))
            wide += std::string{c, '\0'};
        key(platform::kRecentDocsKey) = {
            {"0", wide + std::string(2, '\0')}, {"1", std::string("e\0\0\0", 4)}, {"MRUListEx", "\1\0\0\0"}};
        show(tcRecentDocs);
        EXPECT_EQ(captions(), (std::vector<std::string>{std::string(length, 'd'), "e"})) << length;
        tools->DeleteTraces(log);
        EXPECT_TRUE(key(platform::kRecentDocsKey).empty()) << length;
    }
}

TEST_F(Traces, RecentDocumentsAreListedCheckedAndClearedWhole) {
    const std::string name = std::string("d\0o\0c\0\0\0", 8);
    key(platform::kRecentDocsKey) = {
        {"0", name}, {"1", std::string("e\0\0\0", 4)}, {"MRUListEx", "\1\0\0\0"}};
    show(tcRecentDocs);
    EXPECT_EQ(captions(), (std::vector<std::string>{"doc", "e"}));
    EXPECT_TRUE(rows[0].checked && rows[1].checked);
    rows.update(0, 1, [](TTraceRow& r) { r.checked = false; });
    EXPECT_EQ(tools->DeleteTraces(log), 2); // rows: the list's index is none
    EXPECT_TRUE(key(platform::kRecentDocsKey).empty());
    EXPECT_TRUE(rows.empty());
    EXPECT_TRUE(log.Lines.back().ends_with(":Deleted Recent Files: 2 in total 2."));
}

TEST_F(Traces, AFailedCacheDeletionIsTriedAgainAfterTheNextSuccess) {
    cache.entries = {{"Cookie:u@a/", "", platform::COOKIE_CACHE_ENTRY, 1},
                     {"Cookie:u@b/", "", platform::COOKIE_CACHE_ENTRY, 1},
                     {"Cookie:u@c/", "", platform::COOKIE_CACHE_ENTRY, 1}};
    cache.failuresLeft["Cookie:u@a/"] = 5;
    // The deletion of a fails, b succeeds, a is tried once more and fails again. No success
    // follows, so the work ends with 3 of its 5 failures left; c was not ticked and is not tried.
    show(tcCookies, {true, true, false});
    EXPECT_EQ(tools->DeleteTraces(log), 1);
    EXPECT_EQ(cache.deleteCalls, (std::vector<std::string>{"Cookie:u@a/", "Cookie:u@b/", "Cookie:u@a/"}));
    EXPECT_EQ(progress.highest, 3);
    EXPECT_EQ(captions(), (std::vector<std::string>{"Cookie:u@a/", "Cookie:u@c/"}));
    EXPECT_TRUE(rows[0].checked);
    EXPECT_TRUE(log.Lines.back().ends_with(":Deleted Browser Cookies: 1 in total 3."));
}

TEST_F(Traces, MissingKeyListsNothingAndDeletesNothing) {
    show(tcTypedUrls);
    EXPECT_TRUE(rows.empty());
    EXPECT_EQ(tools->DeleteTraces(log), 0);
    EXPECT_TRUE(log.Lines.back().ends_with(":Deleted Browser Typed URLs: 0 in total 0."));
}

// Without its plug-in the history cannot be cleared: that is said and logged, never counted as done.
TEST(TToolsHistory, AMissingPlugInIsSaidAndLogged) {
    TTraceSources sources;
    sources.historyModule = "/nonexistent/Morvane";
    sources.browserProfiles = [] { return std::vector<platform::BrowserProfile>{}; };
    TTools tools(sources);
    TTraceRows rows;
    tools.Rows = &rows;
    tools.SetCategory(tcHistory);
    tools.ListTraces();
    FakeShellUi yes(true);
    TLog log{"/nonexistent/log"};
    const TTraceClearing clearing = tools.DeleteAfterAsking(true, yes, log);
    EXPECT_EQ(clearing.deleted, 0);
    EXPECT_EQ(clearing.unusable, "the history plug-in was not found: /nonexistent/Morvane");
    ASSERT_FALSE(log.Lines.empty());
    EXPECT_TRUE(
        log.Lines.back().ends_with(":Not cleared: the history plug-in was not found: /nonexistent/Morvane"))
        << log.Lines.back();
}

TEST(TToolsSort, CodesToggleAndCompareByKind) {
    struct Case {
        int category, column;
        int before, after;
    } cases[] = {{tcHistory, 0, 0, 1}, {tcCache, 0, 1, 2},   {tcCookies, 0, 2, 1},    {tcRunList, 0, 5, 1},
                 {tcHistory, 1, 0, 3}, {tcCookies, 1, 3, 4}, {tcCache, 2, 0, 6},      {tcCookies, 2, 6, 5},
                 {tcHistory, 2, 0, 7}, {tcHistory, 2, 7, 8}, {tcRecentDocs, 0, 4, 0}, {tcTypedUrls, 1, 1, 0}};
    const TTools tools(TTraceSources{});
    for (const Case& c : cases)
        EXPECT_EQ(TSortMode::AfterColumnClick(c.before, tools.Source(c.category).SortColumn(c.column)),
                  c.after)
            << c.category << " " << c.column;
    TTraceRows rows;
    rows.assign({{"b", {"x", "10"}}, {"A", {"Y", "9"}}, {"c", {"z", "100"}}});
    TTools::Sort(rows, 6);
    EXPECT_EQ(rows[0].caption, "c");
    TTools::Sort(rows, 1);
    EXPECT_EQ(rows[0].caption, "A");
    TTools::Sort(rows, 4);
    EXPECT_EQ(rows[0].caption, "c");
    rows.assign({{"old", {"", DateText(1071163867)}}, {"new", {"", DateText(1262401446)}}});
    TTools::Sort(rows, 8);
    EXPECT_EQ(rows[0].caption, "new");
}

#ifndef _WIN32 // the profile fixtures hold locks from another process made by fork
TEST(TToolsEndToEnd, CookiesAndTypedUrlsOfARealProfileLayout) {
    const std::string home = std::getenv("HOME");
    std::filesystem::remove_all(home + "/.mozilla");
    FirefoxFixture f = MakeFirefoxProfile("e2e.default");
    AddFirefoxCookie(f, "a.example", "n", "v");
    AddFirefoxCookie(f, "b.example", "n", "v");
    AddFirefoxVisit(f, "http://typed.example/", "", 1797000000, true);
    TTools tools;
    TTraceRows rows;
    TLog log("/nonexistent/log");
    tools.Rows = &rows;
    tools.FillCategories();
    ASSERT_EQ(rows.count(), 2);
    rows.update(0, 0, [](TTraceRow& r) { r.checked = true; });
    EXPECT_EQ(tools.DeleteTraces(log), 1);
    EXPECT_EQ(CountRows(f.profile + "/cookies.sqlite", "SELECT COUNT(*) FROM moz_cookies"), 1);
    tools.SetCategory(tcTypedUrls);
    tools.ListTraces();
    ASSERT_EQ(rows.count(), 1);
    rows.update(0, 0, [](TTraceRow& r) { r.checked = true; });
    const pid_t holder = HoldFirefoxLock(f);
    EXPECT_EQ(tools.DeleteTraces(log), 0); // the browser runs: nothing changes, nothing counts
    ReleaseLock(holder);
    EXPECT_EQ(rows.count(), 1);
    EXPECT_EQ(tools.DeleteTraces(log), 1);
    EXPECT_EQ(CountRows(f.profile + "/places.sqlite", "SELECT COUNT(*) FROM moz_places WHERE typed = 1"), 0);
    std::filesystem::remove_all(home + "/.mozilla");
}
#endif
