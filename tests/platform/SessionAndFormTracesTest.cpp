#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>

#include "BrowserFixtures.h"
#include "Mutate.h"
#include "TempTree.h"
#include "platform/BrowserSessions.h"
#include "platform/Files.h"
#include "platform/FormHistory.h"
#include "platform/MozLz4.h"

namespace {

// Cleans before each test as well as after it, so that profiles left by an interrupted run or by a
// test outside this class cannot add to the profiles found.
class SavedBrowserData : public ::testing::Test {
protected:
    void SetUp() override { clean(); }
    void TearDown() override { clean(); }
    static void clean() {
        const std::string home = std::getenv("HOME");
        for (const char* folder : {"/.mozilla", "/.config", "/.cache"})
            std::filesystem::remove_all(home + folder);
    }
};

// ASSERT_ macros need a function returning void, so a failed read is recorded with EXPECT_ and the
// test carries on with whatever is in bytes.
std::string sample(const char* name) {
    std::string bytes;
    EXPECT_TRUE(platform::readWholeFile(std::string(ASHVALE_SAMPLES) + "/" + name, bytes)) << name;
    return bytes;
}

std::vector<std::string> urlsOf(const std::vector<platform::SessionEntry>& entries) {
    std::vector<std::string> urls;
    for (const auto& e : entries)
        urls.push_back(e.url);
    return urls;
}

// The result refers into the caller's vector, which must outlive it; that is why the tests keep
// the profiles in a named variable.
const platform::BrowserProfile& only(const std::vector<platform::BrowserProfile>& profiles) {
    EXPECT_EQ(profiles.size(), 1u);
    return profiles.front();
}

// Open tabs (the page at "index"), recently closed tabs and the tabs of a recently closed window.
const char* const kSession =
    R"({"windows":[{"tabs":[{"entries":[{"url":"https://a.example/","title":"A"}],"index":1},)"
    R"({"entries":[{"url":"https://old.example/"},{"url":"https://b.example/","title":"B"}],"index":2},)"
    R"({"entries":[{"url":"https://c.example/","title":"C"}]}],"selected":3,)"
    R"("_closedTabs":[{"state":{"entries":[{"url":"https://d.example/","title":"D"}]}}]}],)"
    R"("_closedWindows":[{"tabs":[{"entries":[{"url":"https://e.example/","title":"E"}]}]}]})";

} // namespace

TEST(MozLz4, ReadsFirefoxsOwnFileAndWritesWhatItReadsBack) {
    const std::optional<std::string> json = platform::decodeMozLz4(sample("ff-recovery.jsonlz4"));
    ASSERT_TRUE(json.has_value());
    EXPECT_TRUE(json->starts_with(R"({"version":["sessionrestore",1],"windows":[)")) << *json;
    for (const std::string& text : {std::string(), std::string("x"), std::string(14, 'y'),
                                    std::string(15, 'z'), std::string(270, 'w'), *json})
        EXPECT_EQ(platform::decodeMozLz4(platform::encodeMozLz4(text)).value_or("<none>"), text)
            << text.size();
    // The fixed seed repeats the same series of damaged inputs on each run, so a failure can be
    // reproduced.
    std::mt19937 rng(131227);
    const std::string seed = sample("ff-recovery.jsonlz4");
    // The result is dropped because a damaged file may or may not still decode; the loop only
    // requires that decoding returns.
    for (int round = 0; round < 3000; ++round)
        (void)platform::decodeMozLz4(Mutated(seed, rng, std::string("\xFF\xFF", 2)));
}

// Each Firefox tab is an entry of its own, deleted by rewriting its file without it; Chromium's
// session files are one entry each, deleted whole; nothing changes while the browser runs or after
// the file changed.
TEST_F(SavedBrowserData, SessionTabsAreListedAndDeletedOneByOne) {
    FirefoxFixture f = MakeFirefoxProfile();
    WriteFirefoxSession(f, "sessionstore.jsonlz4", kSession);
    std::filesystem::create_directories(f.profile + "/sessionstore-backups");
    std::ofstream(f.profile + "/sessionstore-backups/recovery.jsonlz4", std::ios::binary)
        << sample("ff-recovery.jsonlz4");
    std::ofstream(f.profile + "/sessionstore-backups/previous.jsonlz4") << "not mozLz4";
    const auto profiles = platform::findBrowserProfiles();
    std::vector<std::string> unreadable;
    std::vector<platform::SessionEntry> entries = platform::readSessions(only(profiles), unreadable);
    EXPECT_EQ(unreadable, std::vector<std::string>{f.profile + "/sessionstore-backups/previous.jsonlz4"});
    ASSERT_EQ(urlsOf(entries),
              (std::vector<std::string>{"https://a.example/", "https://b.example/", "https://c.example/",
                                        "https://d.example/", "https://e.example/",
                                        "http://127.0.0.1:8765/done?q=hello",
                                        "https://www.mozilla.org/privacy/firefox/"}));
    EXPECT_EQ(entries[1].title, "B");

    const std::vector<platform::SessionEntry> doomed{entries[2], entries[3]}; // C and the closed D
    const pid_t holder = HoldFirefoxLock(f);
    EXPECT_FALSE(platform::deleteSessionEntries(only(profiles), doomed));
    ReleaseLock(holder);
    EXPECT_FALSE(platform::deleteSessionEntries(only(profiles), {entries[0], entries[5]})); // two files
    ASSERT_TRUE(platform::deleteSessionEntries(only(profiles), doomed));
    EXPECT_FALSE(platform::deleteSessionEntries(only(profiles), {entries[0]})); // changed since listed

    unreadable.clear();
    entries = platform::readSessions(only(profiles), unreadable);
    EXPECT_EQ(urlsOf(entries),
              (std::vector<std::string>{"https://a.example/", "https://b.example/", "https://e.example/",
                                        "http://127.0.0.1:8765/done?q=hello",
                                        "https://www.mozilla.org/privacy/firefox/"}));
    std::string bytes;
    ASSERT_TRUE(platform::readWholeFile(f.profile + "/sessionstore.jsonlz4", bytes));
    const QJsonObject window =
        QJsonDocument::fromJson(QByteArray::fromStdString(platform::decodeMozLz4(bytes).value_or("")))
            .object()["windows"]
            .toArray()[0]
            .toObject();
    EXPECT_EQ(window["selected"].toInt(), 2); // was the third of three tabs
    EXPECT_TRUE(window["_closedTabs"].toArray().isEmpty());

    ChromiumFixture c = MakeChromiumProfile();
    const std::string session =
        WriteChromiumSession(c, "Session_13441673159742378", {"https://x.example/", "https://y.example/"});
    std::ofstream(c.profile + "/Sessions/Tabs_1") << sample("cr-session.snss");
    for (const auto& p : platform::findBrowserProfiles()) {
        if (p.kind != platform::BrowserProfile::Kind::Chromium)
            continue;
        unreadable.clear();
        entries = platform::readSessions(p, unreadable);
        // A tab per row; a Tabs_ file keeps its navigations under another id, so this one has none.
        ASSERT_EQ(entries.size(), 2u);
        EXPECT_EQ(urlsOf(entries), (std::vector<std::string>{"https://x.example/", "https://y.example/"}));
        EXPECT_EQ(entries[0].file, session);
        EXPECT_EQ(entries[1].title, "Page 2");
        EXPECT_NE(entries[0].place, entries[1].place);
        // The file goes only with both of its tabs.
        EXPECT_FALSE(platform::deleteSessionEntries(p, {entries[0]}));
        EXPECT_FALSE(platform::deleteSessionEntries(p, {entries[0], entries[0]}));
        EXPECT_TRUE(platform::fileExists(session));
        EXPECT_TRUE(platform::deleteSessionEntries(p, {entries[0], entries[1]}));
        EXPECT_FALSE(platform::fileExists(session));
        EXPECT_TRUE(platform::fileExists(c.profile + "/Sessions/Tabs_1"));
    }
}

TEST(ChromiumSessions, TheRealFileNamesItsTab) {
    ChromiumFixture c = MakeChromiumProfile("Profile 7");
    std::filesystem::create_directories(c.profile + "/Sessions");
    std::ofstream(c.profile + "/Sessions/Session_1", std::ios::binary) << sample("cr-session.snss");
    for (const auto& p : platform::findBrowserProfiles())
        if (p.folder == c.profile) {
            std::vector<std::string> unreadable;
            const auto entries = platform::readSessions(p, unreadable);
            ASSERT_EQ(entries.size(), 1u);
            EXPECT_EQ(entries[0].url, "http://127.0.0.1:8766/"); // the page Chromium was started on
            EXPECT_EQ(entries[0].place, "tab 949042734");
            EXPECT_EQ(entries[0].tabsInFile, 1);
        }
    std::filesystem::remove_all(std::string(std::getenv("HOME")) + "/.config/chromium");
}

// Chromium's session files take any bytes: every tab listed names its file, and a file is never
// taken whole for fewer tabs than it holds.
TEST(ChromiumSessions, FuzzedFilesNeverBreakTheReader) {
    ChromiumFixture c = MakeChromiumProfile("Profile 8");
    std::filesystem::create_directories(c.profile + "/Sessions");
    const std::string file = c.profile + "/Sessions/Session_1", seed = sample("cr-session.snss");
    std::mt19937 rng(50127);
    for (const auto& p : platform::findBrowserProfiles()) {
        if (p.folder != c.profile)
            continue;
        for (int round = 0; round < 2000; ++round) {
            std::ofstream(file, std::ios::binary | std::ios::trunc)
                << Mutated(seed, rng, std::string("\x06\x00\x00\x00", 4));
            std::vector<std::string> unreadable;
            const std::vector<platform::SessionEntry> entries = platform::readSessions(p, unreadable);
            for (const platform::SessionEntry& entry : entries) {
                ASSERT_EQ(entry.file, file);
                ASSERT_EQ(entry.tabsInFile, int(entries.size()));
            }
            if (entries.size() > 1) {
                ASSERT_FALSE(platform::deleteSessionEntries(p, {entries.front()}));
            }
        }
    }
    std::filesystem::remove_all(std::string(std::getenv("HOME")) + "/.config/chromium");
}

// Form entries go one by one, and what was typed leaves no bytes in the database or its log.
TEST_F(SavedBrowserData, FormEntriesAreDeletedExactlyAndLeaveNoText) {
    FirefoxFixture f = MakeFirefoxProfile();
    ChromiumFixture c = MakeChromiumProfile();
    // Forty neighbours with the same field and a similar value show that a deletion takes only the
    // entry asked for: 41 before, 40 after.
    for (int i = 0; i < 40; ++i) {
        AddFirefoxFormEntry(f, "email", "kept" + std::to_string(i) + "@example.org");
        AddChromiumFormEntry(c, "email", "kept" + std::to_string(i) + "@example.org");
    }
    AddFirefoxFormEntry(f, "email", "typed-secret@example.org");
    AddChromiumFormEntry(c, "email", "typed-secret@example.org");
    for (const auto& p : platform::findBrowserProfiles()) {
        std::vector<platform::FormEntry> entries;
        std::string reason;
        ASSERT_TRUE(platform::readFormHistory(p, entries, reason)) << reason;
        ASSERT_EQ(entries.size(), 41u) << p.name;
        EXPECT_EQ(entries.back().field, "email");
        // The same number is expected for both browsers, so callers can compare times without
        // knowing which database they came from.
        EXPECT_EQ(entries.back().lastUsed, 1797113262);
        // Only the Firefox profile is tried under a lock; 0 stands for no holder and skips that
        // part for Chromium.
        const pid_t holder = p.kind == platform::BrowserProfile::Kind::Firefox ? HoldFirefoxLock(f) : 0;
        if (holder) {
            EXPECT_FALSE(platform::deleteFormEntries(p, {entries.back()}));
            ReleaseLock(holder);
        }
        // One entry that is not in the database makes the whole request fail. The real entry
        // beside it must survive, or the next deletion, which asks for that entry alone, would
        // have nothing to delete.
        EXPECT_FALSE(platform::deleteFormEntries(p, {entries.back(), {"email", "never typed", 0}}));
        ASSERT_TRUE(platform::deleteFormEntries(p, {entries.back()})) << p.name;
        entries.clear();
        ASSERT_TRUE(platform::readFormHistory(p, entries, reason));
        EXPECT_EQ(entries.size(), 40u);
        // Searches the raw bytes of each file directly in the profile, because SQLite can leave
        // the text of a deleted row in free space or in its log where no query shows it. The
        // search is for "typed-secret" alone, as the kept entries share the rest of the address.
        for (const auto& file : std::filesystem::directory_iterator(p.folder)) {
            const std::string bytes = file.is_regular_file() ? ReadWholeFile(file.path().string()) : "";
            EXPECT_EQ(bytes.find("typed-secret"), std::string::npos) << file.path();
        }
    }
    // Firefox links form entries to their sources in a table of its own; the deleted entry's link
    // must go with it, leaving one for each of the 40 kept.
    EXPECT_EQ(CountRows(f.profile + "/formhistory.sqlite", "SELECT COUNT(*) FROM moz_history_to_sources"),
              40);
}
