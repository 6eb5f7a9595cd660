#pragma once
// What each system adds to the URL cache beside the browsers' own caches: Windows lists and deletes
// WinINet's entries (Internet Explorer's cache, cookies and history); Linux has none.
#include <string>
#include <vector>

#include "platform/UrlCache.h"

namespace platform {

// The system's entries whose names begin with the pattern (empty: every entry).
std::vector<UrlCacheEntryInfo> systemUrlCacheEntries(const std::string& pattern);
// Deletes the system's entry `name` while it still holds `localFileName`; false when it is not the
// system's, is gone or is another entry now.
bool deleteSystemUrlCacheEntry(const std::string& name, const std::string& localFileName);
// The user name a cookie entry carries: "Cookie:<user>@<host>/".
std::string cookieUserName();

} // namespace platform
