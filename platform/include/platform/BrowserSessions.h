#pragma once
// The browsers' saved sessions: Firefox's sessionstore.jsonlz4 and sessionstore-backups/, one entry
// per tab they keep (open, recently closed, or in a recently closed window); Chromium's Sessions/
// files, one entry per tab, whose commands are not changed piecemeal: a file goes with all its tabs.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Browsers.h"

namespace platform {

struct SessionEntry {
    std::string url;   // the tab's current page
    std::string title; // its title
    std::string file;  // the session file
    std::string place; // where the tab is in the file: "windows/0/tabs/2" (Firefox), "tab 7" (Chromium)
    // The file as it was listed: a deletion refuses a file that changed since.
    int64_t size = 0;
    int64_t modified = 0;
    uint64_t inode = 0;
    int tabsInFile = 0; // Chromium: how many tabs the file holds, all of which go together
};

// Every entry of the profile's session files; a file that cannot be read is named in `unreadable`.
std::vector<SessionEntry> readSessions(const BrowserProfile& profile, std::vector<std::string>& unreadable);
// Deletes exactly these entries, all of one file: Firefox's file is rewritten without those tabs,
// Chromium's is removed when they are all of its tabs. False, changing nothing, when the profile
// runs, the file is not the one listed, an entry is not where it was, or a Chromium file would
// lose tabs that were not asked for.
[[nodiscard]] bool deleteSessionEntries(const BrowserProfile& profile,
                                        const std::vector<SessionEntry>& entries);

} // namespace platform
