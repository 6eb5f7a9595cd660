// The URL cache of the system: WinINet's entries (Internet Explorer's cache, its cookies and its
// history entries), found and deleted through the WinINet calls.
#include "platform/UrlCache.h"

#include <windows.h>

#include <wininet.h>
// The class's methods keep the shape of these calls' names; the calls are made by their W names.
#undef FindFirstUrlCacheEntry
#undef FindNextUrlCacheEntry
#undef DeleteUrlCacheEntry

#include <algorithm>
#include <optional>

#include "WinText.h"
#include "platform/Files.h"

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
            info.dwSizeLow};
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

std::unique_ptr<UrlCache> UrlCache::Create() {
    return std::make_unique<UrlCache>(findBrowserProfiles());
}

std::unique_ptr<UrlCacheFind> UrlCache::FindFirstUrlCacheEntry(const std::string& pattern,
                                                               UrlCacheEntryInfo& entry) {
    auto find = std::make_unique<UrlCacheFind>();
    find->cache_ = this;
    find->ready_ = winInetEntries(pattern);
    std::reverse(find->ready_.begin(), find->ready_.end()); // taken from the back
    if (!find->FindNextUrlCacheEntry(entry))
        return nullptr;
    return find;
}

// Only the entry listed: the name must still hold the same local file.
bool UrlCache::DeleteUrlCacheEntry(const std::string& name, const std::string& localFileName) {
    const std::wstring wide = win::wide(name);
    const std::optional<UrlCacheEntryInfo> now = currentEntry(wide);
    return now && now->localFileName == localFileName && DeleteUrlCacheEntryW(wide.c_str());
}

UrlCacheFind::UrlCacheFind() = default;
UrlCacheFind::~UrlCacheFind() = default;

bool UrlCacheFind::FindNextUrlCacheEntry(UrlCacheEntryInfo& entry) {
    if (ready_.empty())
        return false;
    entry = std::move(ready_.back());
    ready_.pop_back();
    return true;
}

} // namespace platform
