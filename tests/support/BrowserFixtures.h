#pragma once
// Browser profiles for tests, made below the test HOME with the tables and columns of the real
// browsers' schemas that the providers use, and cache entry files in the browsers' formats.
#include <cstdint>
#include <string>
#include <sys/types.h>
#include <vector>

struct FirefoxFixture {
    std::string profile; // the profile folder
    std::string cache;   // its cache folder
};

// A Firefox profile listed in $HOME/.mozilla/firefox/profiles.ini (or `root` when given).
FirefoxFixture MakeFirefoxProfile(const std::string& dirName = "t3st.default", const std::string& root = "");
// A profile at an absolute path (IsRelative=0 in $HOME/.mozilla/firefox/profiles.ini): its cache is
// inside it.
FirefoxFixture MakeAbsoluteFirefoxProfile(const std::string& folder);
void AddFirefoxVisit(const FirefoxFixture& f, const std::string& url, const std::string& title,
                     int64_t unixSeconds, bool typed = false, int foreignCount = 0);
void AddFirefoxCookie(const FirefoxFixture& f, const std::string& host, const std::string& name,
                      const std::string& value);
std::string WriteFirefoxCacheEntry(const FirefoxFixture& f, const std::string& key, const std::string& body);

struct ChromiumFixture {
    std::string userData;
    std::string profile;
    std::string cache;
};
ChromiumFixture MakeChromiumProfile(const std::string& profileName = "Default", bool withVisitsTable = true);
void AddChromiumVisit(const ChromiumFixture& c, const std::string& url, const std::string& title,
                      int64_t unixSeconds, int typedCount = 0);
void AddChromiumCookie(const ChromiumFixture& c, const std::string& host, const std::string& name,
                       const std::string& encryptedValue);
std::string WriteChromiumCacheEntry(const ChromiumFixture& c, const std::string& fileName,
                                    const std::string& key);

// Form history: Firefox's formhistory.sqlite (as Firefox's form history module defines it; a
// headless run creates none) and Chromium's Web Data
// autofill table (as Chromium 156 makes it), made on first use.
void AddFirefoxFormEntry(const FirefoxFixture& f, const std::string& field, const std::string& value);
void AddChromiumFormEntry(const ChromiumFixture& c, const std::string& field, const std::string& value);
// A Firefox session file (mozLz4) holding the JSON, at a path below the profile.
void WriteFirefoxSession(const FirefoxFixture& f, const std::string& relativePath, const std::string& json);
// A Chromium Sessions/ file (SNSS) with one navigation per URL, each in a tab of its own, titled
// "Page 1", "Page 2", ...
std::string WriteChromiumSession(const ChromiumFixture& c, const std::string& name,
                                 const std::vector<std::string>& urls);

// Runs SQL on a database file directly, as a test's own check.
int64_t CountRows(const std::string& database, const std::string& sql);
void RunSql(const std::string& database, const std::string& sql);

// Holds Firefox's lock on the profile from another process, as a running Firefox does; ends it.
pid_t HoldFirefoxLock(const FirefoxFixture& f);
void ReleaseLock(pid_t holder);
// Holds an exclusive SQLite lock on a database from another process, as a browser that keeps its
// database open does.
pid_t HoldDatabaseLock(const std::string& database);
// A reader of another program in the middle of a read transaction: a checkpoint cannot pass it.
pid_t HoldReadTransaction(const std::string& database);
