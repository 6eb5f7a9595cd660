#include "platform/UrlCache.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "FolderContent.h"
#include "SystemUrlCache.h"
#include "platform/Files.h"
#include "platform/Sqlite.h"

namespace platform {
namespace {

// The casts come before the shifts because a byte of 128 or more, shifted by 24 as an int, would
// not fit. The bytes 00 01 02 03 give 0x00010203 = 66051.
uint32_t bigEndian32(const unsigned char* b) {
    return uint32_t(b[0]) << 24 | uint32_t(b[1]) << 16 | uint32_t(b[2]) << 8 | b[3];
}
uint32_t littleEndian32(const unsigned char* b) {
    return uint32_t(b[3]) << 24 | uint32_t(b[2]) << 16 | uint32_t(b[1]) << 8 | b[0];
}

// Bytes of data covered by one two-byte checksum in a Firefox entry; it decides how far behind
// metaOffset the header lies.
constexpr int64_t kChunkSize = int64_t{256} * 1024;
constexpr uint32_t kMaxKeySize = uint32_t{64} * 1024;

// Drops one leading dot, so ".example.org" and "example.org" both end in "@example.org/".
// removeCookies takes the host back out of this form.
std::string cookieEntryName(const std::string& host) {
    std::string h = host;
    if (!h.empty() && h.front() == '.')
        h.erase(0, 1);
    return "Cookie:" + cookieUserName() + "@" + h + "/";
}

std::string cacheEntriesFolder(const BrowserProfile& p) {
    return p.kind == BrowserProfile::Kind::Firefox ? p.cacheFolder + "/cache2/entries" : p.cacheFolder;
}

// The folders of a profile's cache that are cleared whole: compiled scripts and shaders, and the
// entries Firefox has doomed or put aside to delete.
std::vector<std::string> wholeCacheFolders(const BrowserProfile& p) {
    std::vector<std::string> candidates;
    if (p.kind == BrowserProfile::Kind::Firefox) {
        candidates = {p.cacheFolder + "/startupCache", p.cacheFolder + "/cache2/doomed"};
        DirectoryReader cache2;
        if (cache2.open(nullptr, p.cacheFolder + "/cache2"))
            for (const auto& entry : cache2.entries())
                if (entry.kind == EntryKind::Directory && entry.name.starts_with("trash"))
                    candidates.push_back(p.cacheFolder + "/cache2/" + std::string(entry.name));
    } else {
        const std::string cacheRoot = p.cacheRoot();
        candidates.push_back(cacheRoot + "/Code Cache");
        for (const char* name : {"GPUCache", "DawnCache", "DawnGraphiteCache", "DawnWebGPUCache"}) {
            candidates.push_back(p.folder + "/" + name);
            // When both roots are the same folder, a second candidate would list that folder
            // twice.
            if (cacheRoot != p.folder)
                candidates.push_back(cacheRoot + "/" + name);
        }
    }
    std::vector<std::string> folders;
    for (const std::string& folder : candidates)
        if (directoryExists(folder))
            folders.push_back(folder);
    return folders;
}

// "Code Cache (Chromium Default)": what the list shows for a folder cleared whole.
std::string wholeFolderEntryName(const BrowserProfile& p, const std::string& folder) {
    // DeleteUrlCacheEntry builds this name again to recognise a folder cleared whole, so a change
    // here must serve both sides.
    return folder.substr(folder.rfind('/') + 1) + " (" + p.name + ")";
}

// Taking only "_0" gives a Chromium entry a single row although it may have three files.
bool isEntryFile(const BrowserProfile& p, std::string_view name) {
    return p.kind == BrowserProfile::Kind::Firefox || name.ends_with("_0"); // Chromium: streams 0 and 1
}

// A Chromium simple-cache entry is "<hash>_0" (streams 0 and 1), "<hash>_1" (stream 2) and
// "<hash>_s" (sparse data); the last two are optional.
std::vector<std::string> chromiumEntryFiles(const std::string& firstFile) {
    const std::string hash = firstFile.substr(0, firstFile.size() - 2);
    return {firstFile, hash + "_1", hash + "_s"};
}

} // namespace

int64_t folderContentSize(const DirectoryReader& folder, int depth) {
    constexpr int kMaxFolderDepth = 64;
    int64_t size = 0;
    for (const auto& entry : folder.entries()) {
        if (entry.kind == EntryKind::Directory) {
            DirectoryReader below;
            if (depth < kMaxFolderDepth && below.openEntry(folder, entry, true))
                size += folderContentSize(below, depth + 1);
        } else {
            size += folder.querySize(entry.name);
        }
    }
    return size;
}

std::optional<std::string> readFirefoxCacheKey(const std::string& entryFile, int64_t* fileSize) {
    return readFirefoxCacheKeyAt(-1, entryFile.c_str(), fileSize);
}

// Finds the key from the end of the file: the last four bytes say where the metadata starts, and
// there follow a four-byte checksum, two bytes for each data chunk, the header and the key. The
// key counts only if its length fits the file and a null byte ends it.
std::optional<std::string> readFirefoxCacheKeyAt(int dirFd, const char* name, int64_t* fileSize) {
    const FileBelow f(dirFd, name);
    const int64_t size = f.size();
    if (size < 40)
        return std::nullopt;
    if (fileSize)
        *fileSize = size;
    unsigned char tail[4];
    if (!f.readAt(size - 4, tail, 4))
        return std::nullopt;
    const int64_t metaOffset = bigEndian32(tail);
    if (metaOffset >= size - 4)
        return std::nullopt;
    // Rounds up to whole chunks: metaOffset 300000 gives 2 chunks, so the header stands at 300000
    // + 4 + 4 = 300008. An entry without data has 0 chunks and its header at 4.
    const int64_t chunks = (metaOffset + kChunkSize - 1) / kChunkSize;
    const int64_t headerAt = metaOffset + 4 + 2 * chunks;
    // The header and, nearly always, the whole key in one read.
    unsigned char block[1024];
    // Negative when the header would lie past the final offset; the signed type lets the next test
    // reject that.
    const int64_t available = std::min<int64_t>(sizeof block, size - 4 - headerAt);
    if (available < 32 || !f.readAt(headerAt, block, size_t(available)))
        return std::nullopt;
    const uint32_t version = bigEndian32(block);
    const uint32_t keySize = bigEndian32(block + 24);
    // Version 1 headers lack the last four-byte field, so their key begins at 28.
    const int64_t keyOffset = version == 1 ? 28 : 32;
    if (version == 0 || version > 16 || keySize == 0 || keySize > kMaxKeySize ||
        headerAt + keyOffset + keySize + 1 > size)
        return std::nullopt;
    std::string key(size_t(keySize) + 1, '\0');
    // A short key is already in block. A second read is needed when the key and its null byte
    // reach past it: a 1000-byte key at offset 32 needs 1033 bytes, more than the 1024 held.
    if (keyOffset + keySize + 1 <= available)
        std::memcpy(key.data(), block + keyOffset, key.size());
    else if (!f.readAt(headerAt + keyOffset, key.data(), key.size()))
        return std::nullopt;
    if (key.back() != '\0')
        return std::nullopt;
    key.pop_back();
    return key;
}

std::optional<std::string> readChromiumCacheKey(const std::string& entryFile, int64_t* fileSize) {
    return readChromiumCacheKeyAt(-1, entryFile.c_str(), fileSize);
}

// The Chromium key follows a fixed 24-byte header at the start of the file, with its length in the
// little-endian field at byte 12. It needs no null byte after it.
std::optional<std::string> readChromiumCacheKeyAt(int dirFd, const char* name, int64_t* fileSize) {
    const FileBelow f(dirFd, name);
    const int64_t size = f.size();
    unsigned char header[24];
    if (size < 0 || !f.readAt(0, header, sizeof header))
        return std::nullopt;
    if (fileSize)
        *fileSize = size;
    static const unsigned char magic[8] = {0x30, 0x5c, 0x72, 0xa7, 0x1b, 0x6d, 0xfb, 0xfc};
    const uint32_t keyLength = littleEndian32(header + 12);
    // The cap is tested before the sum, so 24 + keyLength cannot wrap around in 32 bits.
    if (std::memcmp(header, magic, 8) != 0 || keyLength == 0 || keyLength > kMaxKeySize ||
        24 + keyLength > size)
        return std::nullopt;
    std::string key(keyLength, '\0');
    if (!f.readAt(24, key.data(), key.size()))
        return std::nullopt;
    return key;
}

// Tags in increasing order, each with an optional value ended by a single ","; ",," is a literal
// comma; the ":" tag comes last and the URI follows it.
std::string urlOfFirefoxKey(std::string_view key) {
    // A colon counts as the URL tag only where a tag begins. In "~a,,b,:x:y" the double comma is
    // stepped over, the single one ends the tag, and "x:y" remains. Without a ":" tag the whole
    // key comes back.
    size_t i = 0;
    while (i < key.size()) {
        if (key[i] == ':')
            return std::string(key.substr(i + 1));
        ++i;
        while (i < key.size()) {
            if (key[i] == ',') {
                if (i + 1 < key.size() && key[i + 1] == ',') {
                    i += 2;
                    continue;
                }
                ++i;
                break;
            }
            ++i;
        }
    }
    return std::string(key);
}

// Chromium's own rule: skip two "/"-terminated fields; with an isolation key, the URL follows the
// last blank.
std::string urlOfChromiumKey(std::string_view key) {
    // In "1/0/page" the slashes at 1 and 3 leave "page"; a key with fewer than two slashes comes
    // back whole.
    size_t first = key.find('/');
    size_t second = first == std::string_view::npos ? first : key.find('/', first + 1);
    if (second == std::string_view::npos)
        return std::string(key);
    std::string_view rest = key.substr(second + 1);
    if (rest.starts_with("_dk_")) {
        size_t blank = rest.rfind(' ');
        return std::string(blank == std::string_view::npos ? rest : rest.substr(blank + 1));
    }
    return std::string(rest);
}

std::unique_ptr<UrlCache> UrlCache::Create() {
    return std::make_unique<UrlCache>(findBrowserProfiles());
}

std::unique_ptr<UrlCacheFind> UrlCache::FindFirstUrlCacheEntry(const std::string& pattern,
                                                               UrlCacheEntryInfo& entry) {
    auto find = std::make_unique<UrlCacheFind>();
    find->cache_ = this;
    unreadable_.clear();
    find->cookiesOnly_ = pattern == "Cookie:";
    for (const BrowserProfile& p : profiles_) {
        auto reader = std::make_unique<DirectoryReader>();
        if (!find->cookiesOnly_ && reader->open(nullptr, cacheEntriesFolder(p))) {
            const int folder = int(find->folders_.size());
            for (const auto& entry : reader->entries())
                if (entry.kind == EntryKind::File && isEntryFile(p, entry.name))
                    find->pending_.push_back({&p, folder, std::string(entry.name)});
            find->folders_.push_back(std::move(reader));
            find->folderPaths_.push_back(cacheEntriesFolder(p));
        }
        if (!find->cookiesOnly_)
            for (const std::string& folder : wholeCacheFolders(p))
                find->pending_.push_back({&p, -2, folder});
        find->pending_.push_back({&p, -1, {}});
    }
    find->ready_ = systemUrlCacheEntries(pattern);
    std::reverse(find->ready_.begin(), find->ready_.end()); // taken from the back
    if (!find->FindNextUrlCacheEntry(entry))
        return nullptr;
    return find;
}

bool UrlCacheFind::produce(const Pending& pending, std::vector<UrlCacheEntryInfo>& out) {
    return read(pending, out);
}

bool UrlCacheFind::read(const Pending& pending, std::vector<UrlCacheEntryInfo>& out) const {
    const BrowserProfile& p = *pending.profile;
    if (pending.folder == -2) {
        DirectoryReader folder;
        // A folder with nothing in it is nothing to clear: no row, so a clear counts what it removed.
        if (!folder.open(nullptr, pending.name) || folder.entries().empty())
            return false;
        const int64_t size = folderContentSize(folder);
        out.push_back({wholeFolderEntryName(p, pending.name), pending.name, CACHE_FOLDER_ENTRY,
                       uint64_t(size), p.name});
        return true;
    }
    if (pending.folder >= 0) {
        const bool firefox = p.kind == BrowserProfile::Kind::Firefox;
        const DirectoryReader& folder = *folders_[size_t(pending.folder)];
        const int dirFd = folder.fd();
        int64_t fileSize = 0;
        std::optional<std::string> key = firefox
                                             ? readFirefoxCacheKeyAt(dirFd, pending.name.c_str(), &fileSize)
                                             : readChromiumCacheKeyAt(dirFd, pending.name.c_str(), &fileSize);
        if (!key) {
            ++damagedEntries_;
            return false;
        }
        if (!firefox) // the entry's size is that of all its files
            for (const std::string& more : chromiumEntryFiles(pending.name))
                if (more != pending.name)
                    fileSize += folder.querySize(more);
        const uint64_t size = uint64_t(fileSize);
        out.push_back({firefox ? urlOfFirefoxKey(*key) : urlOfChromiumKey(*key),
                       folderPaths_[size_t(pending.folder)] + "/" + pending.name, NORMAL_CACHE_ENTRY, size,
                       p.name});
        return true;
    }
    noteDamagedEntries(p); // the profile's entries come before its cookies
    return readCookies(p, out);
}

// A running browser may be writing an entry that does not read yet: its cache is kept anyway.
void UrlCacheFind::noteDamagedEntries(const BrowserProfile& p) const {
    const int damaged = std::exchange(damagedEntries_, 0);
    if (damaged == 0 || isProfileRunning(p))
        return;
    cache_->unreadable_.push_back(
        p.name + "'s cache: " + std::to_string(damaged) +
        (damaged == 1 ? " entry file that holds no cache entry" : " entry files that hold no cache entry"));
}

// A cookie database that is there but cannot be read is said, so that nothing is taken for
// cleared while it keeps its cookies.
bool UrlCacheFind::readCookies(const BrowserProfile& p, std::vector<UrlCacheEntryInfo>& out) const {
    const std::string database = p.cookieDatabase();
    if (!fileExists(database))
        return false;
    std::string reason;
    auto db = SqliteDatabase::OpenSnapshot(database, &reason);
    const auto unreadable = [&](const std::string& why) {
        cache_->unreadable_.push_back(p.name + "'s cookie database: " + why);
        return false;
    };
    if (!db)
        return unreadable(reason);
    // One entry per host: domain cookies (".host") and host cookies together.
    const std::string sql =
        p.kind == BrowserProfile::Kind::Firefox
            ? "SELECT LTRIM(host, '.'), SUM(LENGTH(CAST(name AS BLOB)) + LENGTH(CAST(value AS BLOB))) "
              "FROM moz_cookies GROUP BY LTRIM(host, '.') ORDER BY MIN(rowid)"
            : "SELECT LTRIM(host_key, '.'), SUM(LENGTH(CAST(name AS BLOB)) + MAX(LENGTH(CAST(value AS "
              "BLOB)), "
              "LENGTH(encrypted_value))) FROM cookies GROUP BY LTRIM(host_key, '.') ORDER BY MIN(rowid)";
    std::vector<UrlCacheEntryInfo> read;
    if (!db->Query(sql, {}, [&](const std::vector<std::string>& r) {
            read.push_back({cookieEntryName(r[0]), database, COOKIE_CACHE_ENTRY,
                            uint64_t(std::strtoull(r[1].c_str(), nullptr, 10)), p.name});
        }))
        return unreadable(db->LastError());
    out.insert(out.end(), read.begin(), read.end());
    return true;
}

UrlCacheFind::UrlCacheFind() = default;
UrlCacheFind::~UrlCacheFind() = default;

bool UrlCacheFind::FindNextUrlCacheEntry(UrlCacheEntryInfo& entry) {
    // Passes over items that yield nothing, such as an unreadable file, until one gives an entry.
    // Reversing works because ready_ was empty before: A, B, C become C, B, A, and the back gives
    // A first.
    while (ready_.empty() && next_ < pending_.size()) {
        produce(pending_[next_++], ready_);
        std::reverse(ready_.begin(), ready_.end());
    }
    if (ready_.empty())
        return false;
    entry = std::move(ready_.back()); // produced in reverse, taken from the back
    ready_.pop_back();
    return true;
}

// A whole-folder path must also come with its matching name, or the search ends with null. A
// cached file has to stand directly in the entries folder, so a path with a further "/" below it
// is not accepted.
const BrowserProfile* UrlCache::profileOf(const std::string& name, const std::string& localFileName) const {
    const bool cookie = name.starts_with("Cookie:");
    for (const BrowserProfile& p : profiles_) {
        const std::vector<std::string> whole = wholeCacheFolders(p);
        if (std::find(whole.begin(), whole.end(), localFileName) != whole.end())
            return name == wholeFolderEntryName(p, localFileName) ? &p : nullptr;
        const std::string folder = cacheEntriesFolder(p) + "/";
        if (cookie ? localFileName == p.cookieDatabase()
                   : localFileName.starts_with(folder) &&
                         localFileName.find('/', folder.size()) == std::string::npos)
            return &p;
    }
    return nullptr;
}

namespace {

// The entry file must still hold the listed URL: a file of that name may hold another entry now.
bool removeCacheEntry(const BrowserProfile& p, const std::string& url, const std::string& file) {
    const std::string folder = file.substr(0, file.rfind('/'));
    const std::string name = file.substr(file.rfind('/') + 1);
    // Reading the key and removing the files both go through this descriptor, so the folder
    // checked is the folder changed even if its path is renamed meanwhile.
    const int dirFd = openFolderNoLinks(folder);
    if (dirFd < 0)
        return false;
    const bool firefox = p.kind == BrowserProfile::Kind::Firefox;
    std::optional<std::string> key = firefox ? readFirefoxCacheKeyAt(dirFd, name.c_str(), nullptr)
                                             : readChromiumCacheKeyAt(dirFd, name.c_str(), nullptr);
    bool removed = key && (firefox ? urlOfFirefoxKey(*key) : urlOfChromiumKey(*key)) == url &&
                   removeFileBelow(dirFd, name) == RemoveResult::Removed;
    if (removed && !firefox)
        for (const std::string& more : chromiumEntryFiles(name))
            if (more != name && removeFileBelow(dirFd, more) == RemoveResult::Failed)
                removed = false;
    closeFolder(dirFd);
    return removed;
}

// Deletes both forms of the host that the listing joined, in one transaction. If no row matches,
// Changes() is 0, and the call rolls back and returns false.
bool removeCookies(const BrowserProfile& p, const std::string& name) {
    auto db = SqliteDatabase::OpenForWriting(p.cookieDatabase());
    if (!db || !db->Begin())
        return false;
    const bool firefox = p.kind == BrowserProfile::Kind::Firefox;
    const size_t at = name.find('@');
    const std::string host =
        at == std::string::npos ? std::string() : name.substr(at + 1, name.size() - at - 2);
    const bool ok = db->Exec(firefox ? "DELETE FROM moz_cookies WHERE host = ?1 OR host = '.' || ?1"
                                     : "DELETE FROM cookies WHERE host_key = ?1 OR host_key = '.' || ?1",
                             {host}) &&
                    db->Changes() > 0 && db->Commit();
    if (!ok)
        db->Rollback();
    return ok;
}

} // namespace

bool UrlCache::DeleteUrlCacheEntry(const std::string& name, const std::string& localFileName) {
    const BrowserProfile* p = profileOf(name, localFileName);
    if (!p)
        return deleteSystemUrlCacheEntry(name, localFileName);
    if (isProfileRunning(*p))
        return false; // a running browser's files are never changed
    if (name == wholeFolderEntryName(*p, localFileName))
        return removeFolderContent(localFileName);
    return name.starts_with("Cookie:") ? removeCookies(*p, name) : removeCacheEntry(*p, name, localFileName);
}

} // namespace platform
