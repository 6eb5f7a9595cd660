#include "platform/SiteData.h"

#include <algorithm>

#include "FolderContent.h"
#include "platform/Files.h"
#include "platform/Sqlite.h"

namespace platform {
namespace {

int64_t folderSize(const std::string& path) {
    DirectoryReader folder;
    return folder.openWithoutLinks(path) ? folderContentSize(folder) : 0;
}

bool isWebScheme(std::string_view scheme) {
    return scheme == "http" || scheme == "https";
}

// "https+++example.com+8080^partitionKey=..." -> "https://example.com:8080"; empty for another scheme.
std::string firefoxFolderOrigin(std::string_view name) {
    const size_t separator = name.find("+++");
    if (separator == std::string_view::npos || !isWebScheme(name.substr(0, separator)))
        return {};
    std::string_view host = name.substr(separator + 3);
    host = host.substr(0, host.find('^'));
    std::string origin = std::string(name.substr(0, separator)) + "://" + std::string(host);
    const size_t port = origin.rfind('+');
    if (port != std::string::npos && port > separator + 3)
        origin[port] = ':';
    return origin;
}

// webappsstore's origin key: the host reversed, then scheme and port ("moc.elpmaxe.:https:443").
std::string firefoxStoreOrigin(std::string_view key) {
    const size_t first = key.find(':');
    const size_t second = first == std::string_view::npos ? first : key.find(':', first + 1);
    if (second == std::string_view::npos)
        return {};
    const std::string_view scheme = key.substr(first + 1, second - first - 1), port = key.substr(second + 1);
    if (!isWebScheme(scheme))
        return {};
    std::string host(key.substr(0, first));
    std::reverse(host.begin(), host.end());
    if (!host.empty() && host.front() == '.')
        host.erase(0, 1);
    const std::string origin = std::string(scheme) + "://" + host;
    const bool defaultPort = port.empty() || port == (scheme == "https" ? "443" : "80");
    return defaultPort ? origin : origin + ":" + std::string(port);
}

// "https_example.com_0.indexeddb.leveldb" -> "https://example.com" (port 0: the scheme's own).
std::string chromiumIndexedDbOrigin(std::string_view name) {
    constexpr std::string_view suffix = ".indexeddb.leveldb";
    if (!name.ends_with(suffix))
        return {};
    name.remove_suffix(suffix.size());
    const size_t scheme = name.find('_'), port = name.rfind('_');
    if (scheme == std::string_view::npos || port <= scheme || !isWebScheme(name.substr(0, scheme)))
        return {};
    std::string origin =
        std::string(name.substr(0, scheme)) + "://" + std::string(name.substr(scheme + 1, port - scheme - 1));
    const std::string_view number = name.substr(port + 1);
    return number == "0" || number.empty() ? origin : origin + ":" + std::string(number);
}

void readFirefox(const BrowserProfile& p, std::vector<SiteDataEntry>& out,
                 std::vector<std::string>& unreadable) {
    const std::string storage = p.folder + "/storage/default";
    DirectoryReader origins;
    if (origins.openWithoutLinks(storage))
        for (const auto& entry : origins.entries()) {
            const std::string origin = firefoxFolderOrigin(entry.name);
            if (entry.kind != EntryKind::Directory || origin.empty())
                continue;
            const std::string place = storage + "/" + std::string(entry.name);
            out.push_back({origin, place, folderSize(place), false});
        }
    const std::string database = p.folder + "/webappsstore.sqlite";
    if (!fileExists(database))
        return;
    std::string reason;
    auto db = SqliteDatabase::OpenSnapshot(database, &reason);
    std::vector<SiteDataEntry> rows;
    const bool read =
        db &&
        db->Query("SELECT originKey, SUM(LENGTH(CAST(key AS BLOB)) + LENGTH(CAST(value AS BLOB))) "
                  "FROM webappsstore2 GROUP BY originKey ORDER BY MIN(rowid)",
                  {}, [&](const std::vector<std::string>& r) {
                      if (!firefoxStoreOrigin(r[0]).empty())
                          rows.push_back({r[0], database, std::strtoll(r[1].c_str(), nullptr, 10), false});
                  });
    if (!read) {
        unreadable.push_back(p.name + "'s local storage database: " + (db ? db->LastError() : reason));
        return;
    }
    for (SiteDataEntry& row : rows)
        row.origin = firefoxStoreOrigin(row.origin);
    out.insert(out.end(), rows.begin(), rows.end());
}

void readChromium(const BrowserProfile& p, std::vector<SiteDataEntry>& out) {
    const std::string indexedDb = p.folder + "/IndexedDB";
    DirectoryReader origins;
    if (origins.openWithoutLinks(indexedDb))
        for (const auto& entry : origins.entries()) {
            const std::string origin = chromiumIndexedDbOrigin(entry.name);
            if (entry.kind != EntryKind::Directory || origin.empty())
                continue;
            const std::string place = indexedDb + "/" + std::string(entry.name);
            const std::string blobs = place.substr(0, place.size() - 8) + ".blob"; // beside ".leveldb"
            out.push_back({origin, place, folderSize(place) + folderSize(blobs), false});
        }
    for (const char* store : {"Local Storage", "Session Storage"}) {
        const std::string place = p.folder + "/" + store;
        DirectoryReader folder;
        if (folder.openWithoutLinks(place) && !folder.entries().empty())
            out.push_back({store, place, folderContentSize(folder), true});
    }
}

// A folder of the profile goes with everything in it; Chromium's IndexedDB blobs go with their
// database, and a store of every site is emptied, the browser making it anew.
bool removeFolder(const SiteDataEntry& entry) {
    if (entry.everySite)
        return removeFolderContent(entry.place);
    if (!removeFolderContent(entry.place) || !removeDirectory(entry.place))
        return false;
    constexpr std::string_view leveldb = ".leveldb";
    if (!entry.place.ends_with(leveldb))
        return true;
    const std::string blobs = entry.place.substr(0, entry.place.size() - leveldb.size()) + ".blob";
    return !directoryExists(blobs) || (removeFolderContent(blobs) && removeDirectory(blobs));
}

bool deleteStoreRows(const std::string& database, const std::vector<SiteDataEntry>& entries) {
    auto db = SqliteDatabase::OpenForWriting(database);
    if (!db || !db->EraseDeletedContent() || !db->Begin())
        return false;
    std::vector<std::string> keys;
    const bool listed = db->Query("SELECT DISTINCT originKey FROM webappsstore2", {},
                                  [&](const std::vector<std::string>& r) { keys.push_back(r[0]); });
    bool ok = listed;
    for (const SiteDataEntry& entry : entries)
        for (const std::string& key : keys)
            if (ok && firefoxStoreOrigin(key) == entry.origin)
                ok = db->Exec("DELETE FROM webappsstore2 WHERE originKey = ?1", {key});
    if (!ok || !db->Commit()) {
        db->Rollback();
        return false;
    }
    return db->TruncateWriteAheadLogs();
}

} // namespace

std::vector<SiteDataEntry> readSiteData(const BrowserProfile& profile, std::vector<std::string>& unreadable) {
    std::vector<SiteDataEntry> out;
    if (profile.kind == BrowserProfile::Kind::Firefox)
        readFirefox(profile, out, unreadable);
    else
        readChromium(profile, out);
    return out;
}

bool deleteSiteData(const BrowserProfile& profile, const std::vector<SiteDataEntry>& entries) {
    if (entries.empty() || isProfileRunning(profile))
        return false; // a running browser's files are never changed
    const std::string& place = entries.front().place;
    if (!std::all_of(entries.begin(), entries.end(),
                     [&](const SiteDataEntry& e) { return e.place == place; }) ||
        !place.starts_with(profile.folder + "/"))
        return false;
    if (place == profile.folder + "/webappsstore.sqlite")
        return deleteStoreRows(place, entries);
    return entries.size() == 1 && removeFolder(entries.front());
}

} // namespace platform
