#pragma once
// The browsers' saved sessions: Firefox's sessionstore.jsonlz4 and sessionstore-backups/, one entry
// per tab they keep (open, recently closed, or in a recently closed window); Chromium's Sessions/
// files, one entry per file, whose commands are not changed piecemeal.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Browsers.h"

namespace platform {

struct SessionEntry {
    std::string url;   // the tab's current page; Chromium: the file's last page
    std::string title; // its title; Chromium: how many tabs the file names
    std::string file;  // the session file
    std::string place; // Firefox: where the tab is in the file ("windows/0/tabs/2"); Chromium: empty
    // The file as it was listed: a deletion refuses a file that changed since.
    int64_t size = 0;
    int64_t modified = 0;
    uint64_t inode = 0;
};

// Every entry of the profile's session files; a file that cannot be read is named in `unreadable`.
std::vector<SessionEntry> readSessions(const BrowserProfile& profile, std::vector<std::string>& unreadable);
// Deletes exactly these entries, all of one file: Firefox's file is rewritten without those tabs,
// Chromium's is removed. False, changing nothing, when the profile runs, the file is not the one
// listed, or an entry is not where it was.
[[nodiscard]] bool deleteSessionEntries(const BrowserProfile& profile,
                                        const std::vector<SessionEntry>& entries);

} // namespace platform
