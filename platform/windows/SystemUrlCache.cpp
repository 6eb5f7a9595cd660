// The URL cache of the system: WinINet's entries (Internet Explorer's cache, its cookies and its
// history entries), found and deleted through the WinINet calls.
#include "SystemUrlCache.h"

#include <windows.h>

#include <lmcons.h>
#include <wininet.h>

#include <optional>

#include "WinText.h"

namespace platform {
namespace {

// WinINet fills a record of any length: it says how much it needs when the room is short.
struct EntryBuffer {
    std::vector<unsigned char> bytes = std::vector<unsigned char>(4096);
    INTERNET_CACHE_ENTRY_INFOW* info() { return reinterpret_cast<INTERNET_CACHE_ENTRY_INFOW*>(bytes.data()); }
    DWORD size() const { return DWORD(bytes.size()); }
};

UrlCacheEntryInfo programEntry(const INTERNET_CACHE_ENTRY_INFOW& info) {
    return {info.lpszSourceUrlName ? win::utf8(info.lpszSourceUrlName) : std::string(),
            info.lpszLocalFileName ? win::utf8(info.lpszLocalFileName) : std::string(), info.CacheEntryType,
            (uint64_t(info.dwSizeHigh) << 32) | info.dwSizeLow};
}

// The entries whose names begin with the pattern ("Cookie:" the cookies; empty: every entry).
std::vector<UrlCacheEntryInfo> winInetEntries(const std::string& pattern) {
    std::vector<UrlCacheEntryInfo> entries;
    EntryBuffer buffer;
    DWORD size = buffer.size();
    const std::wstring wide = win::wide(pattern);
    HANDLE find = FindFirstUrlCacheEntryW(wide.empty() ? nullptr : wide.c_str(), buffer.info(), &size);
    if (!find && GetLastError() == ERROR_INSUFFICIENT_BUFFER) {
        buffer.bytes.resize(size);
        find = FindFirstUrlCacheEntryW(wide.empty() ? nullptr : wide.c_str(), buffer.info(), &size);
    }
    if (!find)
        return entries;
    for (;;) {
        entries.push_back(programEntry(*buffer.info()));
        size = buffer.size();
        if (FindNextUrlCacheEntryW(find, buffer.info(), &size))
            continue;
        if (GetLastError() != ERROR_INSUFFICIENT_BUFFER)
            break;
        buffer.bytes.resize(size);
        size = buffer.size();
        if (!FindNextUrlCacheEntryW(find, buffer.info(), &size))
            break;
    }
    FindCloseUrlCache(find);
    return entries;
}

// The entry's record as it is now, by name.
std::optional<UrlCacheEntryInfo> currentEntry(const std::wstring& name) {
    EntryBuffer buffer;
    DWORD size = buffer.size();
    if (!GetUrlCacheEntryInfoW(name.c_str(), buffer.info(), &size)) {
        if (GetLastError() != ERROR_INSUFFICIENT_BUFFER)
            return std::nullopt;
        buffer.bytes.resize(size);
        size = buffer.size();
        if (!GetUrlCacheEntryInfoW(name.c_str(), buffer.info(), &size))
            return std::nullopt;
    }
    return programEntry(*buffer.info());
}

} // namespace

std::vector<UrlCacheEntryInfo> systemUrlCacheEntries(const std::string& pattern) {
    return winInetEntries(pattern);
}

// Only the entry listed: the name must still hold the same local file.
bool deleteSystemUrlCacheEntry(const std::string& name, const std::string& localFileName) {
    const std::wstring wide = win::wide(name);
    const std::optional<UrlCacheEntryInfo> now = currentEntry(wide);
    return now && now->localFileName == localFileName && DeleteUrlCacheEntryW(wide.c_str());
}

std::string cookieUserName() {
    wchar_t name[UNLEN + 1];
    DWORD size = UNLEN + 1;
    return GetUserNameW(name, &size) ? win::utf8(name) : std::string("user");
}

} // namespace platform
