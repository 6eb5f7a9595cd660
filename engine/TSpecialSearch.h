#pragma once
// The searches that follow the junk search in a scan: the temporary folder, invalid shortcuts,
// zero-byte files and unused files. Each appends rows and adds its totals to the engine's.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "TDateFormat.h"
#include "TEngine.h"
#include "TFolderWalk.h"
#include "TWorkTrees.h"

class TScanSink;
namespace platform {
struct FileInfo;
}

class TSpecialSearch {
public:
    // mounts: the run's snapshot of the kernel file systems, read once for all its searches.
    TSpecialSearch(TEngine& engine, TScanSink& sink,
                   platform::VirtualMounts mounts = platform::VirtualMounts::current());

    TScanTotals SearchTempFolder();
    TScanTotals SearchShortcuts();
    // mode 0: zero-byte files; mode 1: files unused for Choices.UnusedDays days.
    TScanTotals SearchZeroOrUnused(int mode);
    // Thumbnails of the freedesktop cache whose original is gone from a fixed volume or changed.
    TScanTotals SearchStaleThumbnails();
    // Cache folders below the ticked folders, a row each (TCacheFolders.h); the rows of earlier
    // searches inside them leave the list, as the folder's row takes them in.
    TScanTotals SearchCaches();

    // Whole days from a file time to the start of `today` (local), the fraction dropped; times
    // before 1980 count as very old, times in the future as 0.
    static int64_t AgeInDays(int64_t unixSeconds, const TLocalDateTime& today);

private:
    bool stopRequested(TScanTotals& totals);
    void commonEnding(const TScanTotals& totals, const std::string& opening, const char* rows = "files");
    void addRow(const std::string& path, const platform::FileInfo& info, TScanTotals& totals,
                bool zeroByteRow = false);
    void noteEarlierRows();
    void announce(const std::string& status);
    using EntryTest = std::function<bool(const platform::DirectoryReader::Entry&)>;
    using JunkTest = std::function<bool(const platform::DirectoryReader& folder, std::string_view name,
                                        const std::string& path)>;
    bool searchFolderEntries(const std::vector<std::string>& folders, const EntryTest& wanted,
                             const JunkTest& isJunk, TScanTotals& totals);
    bool isEarlierRow(const std::string& path) const { return earlierRows_.contains(path); }
    std::vector<std::string> shortcutFolderList();
    bool isInvalidShortcut(const std::string& path);
    static bool isStaleThumbnail(std::string_view png);
    TWalkPolicy walkPolicy(bool enterDotFolders, bool withExclusions);
    // A cache that holds what must stay: an excluded folder, a browser's cache (the traces' part) or
    // this program's own files.
    bool holdsKeptFolder(const std::string& folder, const std::vector<std::string>& kept) const;
    // False when the folder is not listed after all.
    bool addCacheRow(const std::string& folder, uint16_t reason, uint16_t heldBy, TScanTotals& totals);
    void dropRowsInside(const std::vector<std::string>& cacheFolders);
    bool isFreshTemporary(const platform::DirectoryReader& reader, std::string_view name,
                          const platform::FileInfo& info) const;

    TEngine& k_;
    TScanSink& sink_;
    platform::VirtualMounts mounts_;
    std::unordered_set<std::string> earlierRows_; // captions of the rows of the earlier searches
    uint16_t rowReason_ = 0;                      // why the running search lists its rows
    int64_t now_ = 0;                             // Unix seconds when the running search began
    TWorkTrees workTrees_;
};

// The Scan command's searches in their order: the junk search, then the special searches that
// are switched on, each skipped once a stop was asked for.
void RunScanSearches(TEngine& engine, const std::vector<std::string>& tickedFolders, TScanSink& sink);
