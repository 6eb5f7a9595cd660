// WinINet's URL cache through the backend, with entries the test commits itself.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

// Before wininet.h, whose macros share the names of the cache entry types and calls.
#include "platform/UrlCache.h"

#include <windows.h>

#include <wininet.h>
#undef FindFirstUrlCacheEntry
#undef FindNextUrlCacheEntry
#undef DeleteUrlCacheEntry

namespace {

// An entry of the cache with a local file holding `body`; its local file's name.
std::wstring commitEntry(const std::wstring& url, DWORD type, const std::string& body) {
    wchar_t file[MAX_PATH] = {};
    if (!CreateUrlCacheEntryW(url.c_str(), DWORD(body.size()), L"txt", file, 0))
        return {};
    HANDLE h = CreateFileW(file, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    DWORD written = 0;
    WriteFile(h, body.data(), DWORD(body.size()), &written, nullptr);
    CloseHandle(h);
    const FILETIME never{};
    if (!CommitUrlCacheEntryW(url.c_str(), file, never, never, type, nullptr, 0, L"txt", nullptr))
        return {};
    return file;
}

std::vector<platform::UrlCacheEntryInfo> listed(platform::UrlCache& cache, const std::string& pattern) {
    std::vector<platform::UrlCacheEntryInfo> out;
    platform::UrlCacheEntryInfo entry;
    auto find = cache.FindFirstUrlCacheEntry(pattern, entry);
    for (bool more = bool(find); more; more = find->FindNextUrlCacheEntry(entry))
        out.push_back(entry);
    return out;
}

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
    EXPECT_EQ(page->sizeLow, 6u);
    EXPECT_TRUE(page->cacheEntryType & NORMAL_CACHE_ENTRY);
    const auto cookies = listed(cache, "Cookie:");
    ASSERT_TRUE(named(cookies, "Cookie:tester@cookie.example/"));
    EXPECT_FALSE(named(cookies, "http://cache.example/page.html"));

    EXPECT_FALSE(
        cache.DeleteUrlCacheEntry(page->sourceUrlName, "C:\\elsewhere\\page.txt")); // not the one listed
    EXPECT_TRUE(cache.DeleteUrlCacheEntry(page->sourceUrlName, page->localFileName));
    EXPECT_FALSE(named(listed(cache, ""), "http://cache.example/page.html"));
    EXPECT_FALSE(cache.DeleteUrlCacheEntry(page->sourceUrlName, page->localFileName)); // gone now
    const platform::UrlCacheEntryInfo cookie = *named(cookies, "Cookie:tester@cookie.example/");
    EXPECT_TRUE(cache.DeleteUrlCacheEntry(cookie.sourceUrlName, cookie.localFileName));
}
