/*
 * Runs the junk scan: the checked types become patterns, the folder walk hands over each folder it
 * has read, and SearchFolder turns the matches into result rows. Both sides share patterns_, and a
 * match refers to it by index, so the list must stay unchanged until the walk is over. The Stopped
 * flag ends walk and search alike. Totals are summed locally and reach kestrin_ in finish,
 * together with the closing status and log lines.
 */
#include "TJunkSearch.h"

#include <algorithm>
#include <climits>

#include "TScanSink.h"
#include "TextFormat.h"
#include "platform/Files.h"

TJunkSearch::TJunkSearch(TKestrin& kestrin, TScanSink& sink) : kestrin_(kestrin), sink_(sink) {}

// A file with none of the three attributes passes; otherwise one shared bit is enough. A
// read-only, hidden file passes when fileAttr holds only the hidden bit.
bool TJunkSearch::PassesAttributeFilter(uint32_t attributes, uint32_t fileAttr) {
    const uint32_t special = attributes & (platform::faReadOnly | platform::faHidden | platform::faSysFile);
    return special == 0 || (special & fileAttr) != 0;
}

// One read per folder: each folder's rows are searched as soon as the walk has read it, so they show
// while the walk goes on, and a stop keeps every row found so far.
void TJunkSearch::SearchJunk(const std::vector<std::string>& tickedFolders) {
    Busy = true;
    // A stop left over from an earlier run would end the walk before its first folder.
    kestrin_.Stopped = 0;
    sink_.setStatusText(0, "Building folder structs in memory...");
    sink_.setStatusText(1, "A moment...");
    sink_.repaintStatus();
    kestrin_.ClearResults();
    kestrin_.Folders.clear(); // complete again only when the walk is
    kestrin_.FileCount = 0;
    kestrin_.TotalSize = 0;
    patterns_.clear();
    for (const JunkType& type : kestrin_.Types)
        if (type.checked)
            patterns_.emplace_back(type.pattern);

    ScanTotals totals;
    int64_t done = 0;
    // SearchFolder advances the bar once per pattern, so a folder is worth that many steps. With 3
    // patterns, 10 known folders and 4 done, the bar stands at 12 of 30.
    const int64_t steps = int64_t(patterns_.size());
    TFolderWalk walk(kestrin_, patterns_, sink_);
    walk.Walk(tickedFolders, [&](TWalkedFolder& folder) {
        sink_.setStatusText(0, "Searching junk files... " + std::to_string(totals.FileCount) + " found");
        // Folders done against folders known so far: a bar that moves as the walk finds more.
        sink_.setProgressMax(int(std::min<int64_t>(walk.KnownFolders() * steps, INT_MAX)));
        sink_.setProgressPosition(int(std::min<int64_t>(done * steps, INT_MAX)));
        sink_.setStatusText(1, folder.path);
        totals += SearchFolder(folder);
        ++done;
    });
    kestrin_.Folders.clear();
    kestrin_.Folders.reserve(walk.Folders().size());
    for (const TWalkedFolder& folder : walk.Folders())
        kestrin_.Folders.push_back(folder.path);
    // No folder was finished, because none could be entered or a stop came first. The counts stay
    // at the zeros set above and no log line is written.
    if (kestrin_.Folders.empty()) {
        sink_.setStatusText(0, "Ready.");
        sink_.setStatusText(1, "");
        sink_.setProgressPosition(0);
        Busy = false;
        return;
    }
    sink_.addLogLine("Start scan junk files in " + std::to_string(kestrin_.Folders.size()) + " folders.");
    if (kestrin_.Stopped == 1)
        sink_.addLogLine("Operation has been Interrupted by user.");
    finish(totals);
}

void TJunkSearch::finish(const ScanTotals& totals) {
    patterns_.clear();
    kestrin_.FileCount = totals.FileCount;
    kestrin_.TotalSize = totals.TotalSize;
    sink_.setStatusText(1, std::to_string(kestrin_.FileCount) + " files, " + SizeText(kestrin_.TotalSize));
    sink_.setStatusText(0, "Last Search: " + NowText());
    sink_.repaintStatus();
    sink_.setProgressPosition(0);
    Busy = false;
    sink_.addLogLine("Scan junk files completely. Total " + SizeText(kestrin_.TotalSize) + " in " +
                     std::to_string(kestrin_.FileCount) + " files were found.");
}

// The rows of one folder, pattern by pattern; a file shows once, under the first pattern it matches.
ScanTotals TJunkSearch::SearchFolder(const TWalkedFolder& folder) {
    ScanTotals totals;
    if (kestrin_.Stopped == 1)
        return totals;
    // The outer loop groups rows by pattern: if a folder lists a match for pattern 1 before one
    // for pattern 0, the latter still gets its row first.
    for (int p = 0; p < int(patterns_.size()); ++p) {
        for (const TFolderMatch& match : folder.matches) {
            if (match.firstPattern != p)
                continue;
            sink_.pump();
            // Checked right after pump, so a stop raised during it adds no further row. The
            // partial totals still match the rows already appended.
            if (kestrin_.Stopped == 1)
                return totals;
            if (!PassesAttributeFilter(match.attributes, kestrin_.FileAttr) ||
                kestrin_.IsExcludedName(match.name))
                continue;
            std::string path = TFolderWalk::JoinPath(folder.path, match.name);
            sink_.setStatusText(1, path);
            kestrin_.Results.append({std::move(path), SizeText(match.size), DateText(match.lastWrite),
                                     match.size, false, match.device, match.inode, match.lastWrite});
            totals.FileCount += 1;
            totals.TotalSize += match.size;
        }
        // Counts patterns without a match too, which keeps the bar in line with the steps per
        // folder.
        sink_.advanceProgress(1);
    }
    return totals;
}

void SearchJunk(TKestrin& kestrin, const std::vector<std::string>& tickedFolders, TScanSink& sink) {
    TJunkSearch(kestrin, sink).SearchJunk(tickedFolders);
}
