#pragma once
// The desktop's recently used documents: recently-used.xbel (GLib's bookmark file, also written by
// KDE) and KDE's RecentDocuments folder.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct RecentDocument {
    std::string href;          // the bookmark's URI as written
    std::string displayName;   // its title, else the file name of the URI
    std::string modified;      // ISO 8601, as written
    size_t begin = 0, end = 0; // the bookmark element's bytes in the file, with its leading blanks
};

// Nothing when the text is not an XBEL document this reader understands.
std::optional<std::vector<RecentDocument>> parseXbel(std::string_view text);
// The document without the given bookmarks (by their byte spans); all removed: a valid empty file.
std::string xbelWithout(std::string_view text, const std::vector<RecentDocument>& removed);
extern const char* const kEmptyXbel;

std::string recentlyUsedFile();         // $XDG_DATA_HOME/recently-used.xbel
std::string kdeRecentDocumentsFolder(); // $XDG_DATA_HOME/RecentDocuments

} // namespace platform
