#pragma once
// The URL cache in the shape of WinINet: find first / next entry with an optional name pattern,
// delete an entry by name. Behind it: the browsers' cache entry files, and one "Cookie:" entry per
// host and profile from the cookie databases.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Browsers.h"

namespace platform {

inline constexpr uint32_t NORMAL_CACHE_ENTRY = 0x00000001;
inline constexpr uint32_t COOKIE_CACHE_ENTRY = 0x00100000;
inline constexpr uint32_t URLHISTORY_CACHE_ENTRY = 0x00200000;
// Ours: a folder of a browser's cache listed whole (compiled code, GPU shaders, entries the browser
// has doomed), its localFileName the folder and its size that of everything inside.
inline constexpr uint32_t CACHE_FOLDER_ENTRY = 0x01000000;

struct UrlCacheEntryInfo {
    std::string sourceUrlName;
    std::string localFileName;
    uint32_t cacheEntryType = 0;
    uint64_t size = 0;     // bytes, whatever the size: a cache file may pass 4 GiB
    std::string profile{}; // the browser profile it belongs to ("Firefox x"); empty for the system's cache
};

// The cache key stored in a Firefox cache2 entry (read from the metadata at the file's end) or a
// Chromium simple-cache entry (read from its header), and the URL in it. Only the part of the file
// that holds the key is read.
std::optional<std::string> readFirefoxCacheKey(const std::string& entryFile, int64_t* fileSize = nullptr);
std::optional<std::string> readChromiumCacheKey(const std::string& entryFile, int64_t* fileSize = nullptr);
// The same for an entry of an open folder (dirFd), which spares the path lookup per entry.
std::optional<std::string> readFirefoxCacheKeyAt(int dirFd, const char* name, int64_t* fileSize);
std::optional<std::string> readChromiumCacheKeyAt(int dirFd, const char* name, int64_t* fileSize);
std::string urlOfFirefoxKey(std::string_view key);
std::string urlOfChromiumKey(std::string_view key);

class UrlCacheFind;

class UrlCache {
public:
    explicit UrlCache(std::vector<BrowserProfile> profiles) : profiles_(std::move(profiles)) {}
    static std::unique_ptr<UrlCache> Create();

    // pattern "Cookie:" lists the cookie entries; an empty pattern lists every entry, and the cache
    // folders listed whole.
    std::unique_ptr<UrlCacheFind> FindFirstUrlCacheEntry(const std::string& pattern,
                                                         UrlCacheEntryInfo& entry);
    // Deletes exactly the listed entry: `name` as listed, in `localFileName` as listed (the entry
    // file, or the cookie database of one profile); never an entry of the same name elsewhere. A
    // Chromium entry goes with all its stream files. False when it is gone, is another entry now,
    // or its profile runs.
    [[nodiscard]] bool DeleteUrlCacheEntry(const std::string& name, const std::string& localFileName);

    const std::vector<BrowserProfile>& Profiles() const { return profiles_; }
    // After a listing: each cookie database that exists but could not be read, and why ("Firefox
    // x's cookie database: file is not a database"), and each profile's cache entry files that hold
    // no entry, counted.
    const std::vector<std::string>& Unreadable() const { return unreadable_; }

private:
    friend class UrlCacheFind;
    const BrowserProfile* profileOf(const std::string& name, const std::string& localFileName) const;
    std::vector<BrowserProfile> profiles_;
    std::vector<std::string> unreadable_;
};

class DirectoryReader;

class UrlCacheFind {
public:
    UrlCacheFind();
    ~UrlCacheFind();
    bool FindNextUrlCacheEntry(UrlCacheEntryInfo& entry);

private:
    friend class UrlCache;
    struct Pending {
        const BrowserProfile* profile;
        int folder;       // index of the open cache folder; -1 for the cookie entries of `profile`,
                          // -2 for a cache folder listed whole
        std::string name; // the entry file's name in that folder; the whole folder's path
    };
    bool produce(const Pending& pending, std::vector<UrlCacheEntryInfo>& out);
    bool read(const Pending& pending, std::vector<UrlCacheEntryInfo>& out) const;
    bool readCookies(const BrowserProfile& p, std::vector<UrlCacheEntryInfo>& out) const;
    void noteDamagedEntries(const BrowserProfile& p) const;
    UrlCache* cache_ = nullptr;
    std::vector<Pending> pending_;
    std::vector<std::unique_ptr<DirectoryReader>> folders_;
    std::vector<std::string> folderPaths_;
    size_t next_ = 0;
    std::vector<UrlCacheEntryInfo> ready_;
    bool cookiesOnly_ = false;
    // Entry files of the profile being read that hold no cache entry this reader understands.
    mutable int damagedEntries_ = 0;
};

} // namespace platform
