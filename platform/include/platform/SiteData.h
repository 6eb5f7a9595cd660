#pragma once
// What web pages store in a browser profile beside cookies: local and session storage and
// IndexedDB, per origin where the browser keeps them apart.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Browsers.h"

namespace platform {

struct SiteDataEntry {
    std::string origin;     // "https://example.com"; for a store of every site, its name ("Local Storage")
    std::string place;      // the folder, or the database file, that holds it
    int64_t size = 0;       // bytes
    bool everySite = false; // a store the browser keeps for all sites at once: cleared whole
};

// Firefox: each origin's folder of storage/default and its rows of webappsstore.sqlite. Chromium:
// each origin's IndexedDB folders, and Local Storage and Session Storage, each one store of every
// site. A database that cannot be read is named in `unreadable`.
std::vector<SiteDataEntry> readSiteData(const BrowserProfile& profile, std::vector<std::string>& unreadable);
// Deletes these entries, all of one place: the folder with everything in it (nothing reached through
// a link), or their rows of the database in one transaction. False, changing nothing of a database,
// when the profile runs or a step fails.
[[nodiscard]] bool deleteSiteData(const BrowserProfile& profile, const std::vector<SiteDataEntry>& entries);

} // namespace platform
