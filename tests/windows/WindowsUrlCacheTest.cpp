// The URL cache through the backend: WinINet's entries that the test commits itself, and the
// browsers' caches and cookies in profiles the test makes in the Wine prefix's user folders.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

// Before wininet.h, whose macros share the names of the cache entry types and calls.
#include "platform/UrlCache.h"

#include <windows.h>

#include <shlobj.h>
#include <wininet.h>
#undef FindFirstUrlCacheEntry
#undef FindNextUrlCacheEntry
#undef DeleteUrlCacheEntry

#include "CacheEntryBytes.h"
#include "platform/Sqlite.h"

namespace {

// An entry of the cache with a local file holding `body`; its local file's name.
std::wstring commitEntry(const std::wstring& url, DWORD type, const std::string& body) {
    wchar_t file[MAX_PATH] = {};
    // WinINet picks the local file's name and writes it into the buffer; the entry is not in the
    // cache until the commit below.
    if (!CreateUrlCacheEntryW(url.c_str(), DWORD(body.size()), L"txt", file, 0))
        return {};
    HANDLE h = CreateFileW(file, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    DWORD written = 0;
    WriteFile(h, body.data(), DWORD(body.size()), &written, nullptr);
    CloseHandle(h);
    // Zero times stand for an unknown expiry and modification time.
    const FILETIME never{};
    if (!CommitUrlCacheEntryW(url.c_str(), file, never, never, type, nullptr, 0, L"txt", nullptr))
        return {};
    return file;
}

std::vector<platform::UrlCacheEntryInfo> listed(platform::UrlCache& cache, const std::string& pattern) {
    std::vector<platform::UrlCacheEntryInfo> out;
    platform::UrlCacheEntryInfo entry;
    auto find = cache.FindFirstUrlCacheEntry(pattern, entry);
    // The first call has already filled the entry, so it is stored before the next one is asked
    // for. With three entries the third call to the next one returns false and ends the loop; with
    // none the finder is empty and the result is too.
    for (bool more = bool(find); more; more = find->FindNextUrlCacheEntry(entry))
        out.push_back(entry);
    return out;
}

// Returns a pointer into the caller's vector, or null when no name is equal. It holds as long as
// that vector does, so a temporary list may be tested for null but its entry not kept.
const platform::UrlCacheEntryInfo* named(const std::vector<platform::UrlCacheEntryInfo>& entries,
                                         const std::string& name) {
    const auto found =
        std::find_if(entries.begin(), entries.end(), [&](const auto& e) { return e.sourceUrlName == name; });
    return found == entries.end() ? nullptr : &*found;
}

} // namespace

TEST(WindowsUrlCache, EntriesAndCookiesAreListedAndEachDeletesOnlyItself) {
    ASSERT_FALSE(commitEntry(L"http://cache.example/page.html", NORMAL_CACHE_ENTRY, "<html>").empty());
    ASSERT_FALSE(commitEntry(L"Cookie:tester@cookie.example/", COOKIE_CACHE_ENTRY, "id\n1\n").empty());
    platform::UrlCache cache({});
    const auto all = listed(cache, "");
    const platform::UrlCacheEntryInfo* page = named(all, "http://cache.example/page.html");
    ASSERT_TRUE(page);
    // The body "<html>" is six bytes.
    EXPECT_EQ(page->size, 6u);
    // The type is a set of flags and may carry others, so the one bit is tested and not the whole
    // value.
    EXPECT_TRUE(page->cacheEntryType & NORMAL_CACHE_ENTRY);
    const auto cookies = listed(cache, "Cookie:");
    ASSERT_TRUE(named(cookies, "Cookie:tester@cookie.example/"));
    EXPECT_FALSE(named(cookies, "http://cache.example/page.html"));

    // A delete takes the name and the local file together: the right name with another path is
    // refused and leaves the entry for the next call.
    EXPECT_FALSE(
        cache.DeleteUrlCacheEntry(page->sourceUrlName, "C:\\elsewhere\\page.txt")); // not the one listed
    EXPECT_TRUE(cache.DeleteUrlCacheEntry(page->sourceUrlName, page->localFileName));
    EXPECT_FALSE(named(listed(cache, ""), "http://cache.example/page.html"));
    EXPECT_FALSE(cache.DeleteUrlCacheEntry(page->sourceUrlName, page->localFileName)); // gone now
    // The cookie comes from a list made before the page was deleted. That its own delete still
    // succeeds shows that the page's delete did not take it along.
    const platform::UrlCacheEntryInfo cookie = *named(cookies, "Cookie:tester@cookie.example/");
    EXPECT_TRUE(cache.DeleteUrlCacheEntry(cookie.sourceUrlName, cookie.localFileName));
}

namespace {

std::filesystem::path knownFolder(int csidl) {
    wchar_t buffer[MAX_PATH];
    EXPECT_TRUE(SUCCEEDED(SHGetFolderPathW(nullptr, csidl, nullptr, SHGFP_TYPE_CURRENT, buffer)));
    return buffer;
}

void writeFile(const std::filesystem::path& path, const std::string& bytes) {
    std::filesystem::create_directories(path.parent_path());
    // Binary mode keeps a newline one byte on Windows, so the sizes the tests compare are those of
    // the strings given.
    std::ofstream(path, std::ios::binary) << bytes;
}

// One statement on a database the test makes: the program's writer opens only databases that are
// there, and runs the first statement it is given.
void runSql(const std::filesystem::path& database, const std::string& sql) {
    // SQLite takes an empty file for a database without tables, so this is enough to create one.
    if (!std::filesystem::exists(database))
        writeFile(database, "");
    // The profile's name has a letter outside ASCII, so the path is passed as UTF-8 and not in the
    // system's code page. The characters are copied because u8string holds char8_t.
    const std::u8string name = database.u8string();
    auto db = platform::SqliteDatabase::OpenForWriting(std::string(name.begin(), name.end()));
    ASSERT_TRUE(db && db->Exec(sql)) << sql;
}

// A Firefox and a Chromium profile where Windows keeps them, each with a cache entry and cookies of
// one host; removed again at the end of the test.
struct BrowserCaches {
    // Members are initialised in the order they are declared, so these two must stay ahead of the
    // paths built from them.
    std::filesystem::path roaming = knownFolder(CSIDL_APPDATA), local = knownFolder(CSIDL_LOCAL_APPDATA);
    std::filesystem::path firefox = roaming / "Mozilla" / "Firefox" / "Profiles" / u8"w1.d\u00e9fault";
    std::filesystem::path firefoxCache = local / "Mozilla" / "Firefox" / "Profiles" / u8"w1.d\u00e9fault";
    std::filesystem::path chromium = local / "Chromium" / "User Data" / "Default";

    BrowserCaches() {
        // IsRelative=1 makes Path count from the folder of this file. The literal is broken after
        // \xa9 because the f and a of "fault" are hex digits and would be read as part of the
        // escape.
        writeFile(roaming / "Mozilla" / "Firefox" / "profiles.ini", // a name that is not ASCII
                  "[Profile0]\nName=default\nIsRelative=1\nPath=Profiles/w1.d\xc3\xa9"
                  "fault\n");
        writeFile(firefox / "parent.lock", "");
        // The table and its rows take a call each, since a call runs one statement.
        runSql(firefox / "cookies.sqlite",
               "CREATE TABLE moz_cookies (id INTEGER PRIMARY KEY, name TEXT, value TEXT, host TEXT)");
        // Two rows belong to one site, one with the leading dot of a domain cookie and one
        // without; the third is of another host and must outlive their deletion.
        runSql(firefox / "cookies.sqlite",
               "INSERT INTO moz_cookies (name, value, host) VALUES ('a', '1', '.ff.example'), "
               "('b', '2', 'ff.example'), ('c', '3', 'other.example');");
        // The key has a colon before the address, which the listed name does not have.
        writeFile(firefoxCache / "cache2" / "entries" / "0A1B",
                  FirefoxCacheEntryBytes(":https://ff.example/page", "<html>"));
        writeFile(firefoxCache / "startupCache" / "scriptCache.bin", "12345");
        // A file one folder deeper, so that the size and the deletion of the startup cache have to
        // cover subfolders: 5 + 3 = 8 bytes.
        writeFile(firefoxCache / "startupCache" / "more" / "x.bin", "123");
        writeFile(chromium / "Preferences", "{}");
        runSql(chromium / "Cookies", "CREATE TABLE cookies (host_key TEXT, name TEXT, value TEXT, "
                                     "encrypted_value BLOB)");
        runSql(chromium / "Cookies", "INSERT INTO cookies VALUES ('cr.example', 'n', 'v', x'')");
        writeFile(chromium / "Cache" / "Cache_Data" / "ab12_0",
                  ChromiumCacheEntryBytes("1/0/https://cr.example/app.js"));
        // The second file of the entry ab12, ten bytes long; it has no key of its own and is
        // counted with ab12_0.
        writeFile(chromium / "Cache" / "Cache_Data" / "ab12_1", "stream two");
    }
    // Runs as well when a failed ASSERT leaves the test early, so the profiles do not stay behind
    // for the next one.
    ~BrowserCaches() {
        std::filesystem::remove_all(roaming / "Mozilla");
        std::filesystem::remove_all(local / "Mozilla");
        std::filesystem::remove_all(local / "Chromium");
    }
};

// For cookie entries, of which the tests fix the start "Cookie:" and the host at the end but not
// what stands between. Like named, it gives the first match as a pointer into the list, or null.
const platform::UrlCacheEntryInfo* endingIn(const std::vector<platform::UrlCacheEntryInfo>& entries,
                                            const std::string& tail) {
    const auto found = std::find_if(entries.begin(), entries.end(),
                                    [&](const auto& e) { return e.sourceUrlName.ends_with(tail); });
    return found == entries.end() ? nullptr : &*found;
}

} // namespace

TEST(WindowsUrlCache, BrowserCachesAndCookiesAreListedAndDeletedAsOnLinux) {
    // Made before the cache so that the profiles are there when it is created, and destroyed after
    // it.
    const BrowserCaches browsers;
    const auto cache = platform::UrlCache::Create();
    const auto all = listed(*cache, "");
    const platform::UrlCacheEntryInfo* page = named(all, "https://ff.example/page");
    const platform::UrlCacheEntryInfo* script = named(all, "https://cr.example/app.js");
    const platform::UrlCacheEntryInfo* startup = named(all, "startupCache (Firefox w1.d\xc3\xa9"
                                                            "fault)");
    const platform::UrlCacheEntryInfo* cookies = endingIn(all, "@ff.example/");
    std::string names;
    for (const auto& e : all)
        names += e.sourceUrlName + " (" + e.localFileName + ")\n";
    // The pointers are used without a check from here on, so a missing one must end the test; the
    // names then show what was listed.
    ASSERT_TRUE(page && script && startup && cookies) << names;
    EXPECT_TRUE(cookies->sourceUrlName.starts_with("Cookie:"));
    EXPECT_EQ(script->size,
              std::filesystem::file_size(browsers.chromium / "Cache" / "Cache_Data" / "ab12_0") +
                  10); // with its second stream's file
    EXPECT_EQ(startup->size, 8u);
    ASSERT_TRUE(endingIn(listed(*cache, "Cookie:"), "@cr.example/"));
    EXPECT_FALSE(named(listed(*cache, "Cookie:"), "https://ff.example/page"));

    // A running Firefox keeps its files: its lock is held without sharing.
    HANDLE held = CreateFileW((browsers.firefox / "parent.lock").c_str(), GENERIC_READ | GENERIC_WRITE, 0,
                              nullptr, OPEN_EXISTING, 0, nullptr);
    // If the lock could not be taken, the refusal below would say nothing about a running browser.
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    EXPECT_FALSE(cache->DeleteUrlCacheEntry(page->sourceUrlName, page->localFileName));
    CloseHandle(held);
    EXPECT_TRUE(std::filesystem::exists(browsers.firefoxCache / "cache2" / "entries" / "0A1B"));

    // The same call as before now succeeds although parent.lock still exists: it is the held lock
    // that counts, not the file.
    EXPECT_TRUE(cache->DeleteUrlCacheEntry(page->sourceUrlName, page->localFileName));
    EXPECT_FALSE(std::filesystem::exists(browsers.firefoxCache / "cache2" / "entries" / "0A1B"));
    EXPECT_TRUE(cache->DeleteUrlCacheEntry(script->sourceUrlName, script->localFileName));
    EXPECT_TRUE(std::filesystem::is_empty(browsers.chromium / "Cache" / "Cache_Data")); // both streams
    EXPECT_TRUE(cache->DeleteUrlCacheEntry(startup->sourceUrlName, startup->localFileName));
    // is_empty throws when the folder is missing, so this checks both that the folder is there and
    // that the nested one is gone.
    EXPECT_TRUE(std::filesystem::is_empty(browsers.firefoxCache / "startupCache")); // the folder stays
    EXPECT_TRUE(cache->DeleteUrlCacheEntry(cookies->sourceUrlName, cookies->localFileName));
    // Listed anew, as the earlier list is a copy that deletions do not change. One delete took
    // rows a and b; row c is still found.
    const auto left = listed(*cache, "Cookie:");
    EXPECT_FALSE(endingIn(left, "@ff.example/")); // the domain and the host cookie
    EXPECT_TRUE(endingIn(left, "@other.example/"));
    EXPECT_FALSE(cache->DeleteUrlCacheEntry(page->sourceUrlName, page->localFileName)); // gone now
}
