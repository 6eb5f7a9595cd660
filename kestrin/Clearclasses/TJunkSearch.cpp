#include "TJunkSearch.h"

#include <algorithm>
#include <climits>

#include "TScanSink.h"
#include "TextFormat.h"
#include "platform/Files.h"

TJunkSearch::TJunkSearch(TKestrin& kestrin, TScanSink& sink) : kestrin_(kestrin), sink_(sink) {}

bool TJunkSearch::PassesAttributeFilter(uint32_t attributes, uint32_t fileAttr) {
    const uint32_t special = attributes & (platform::faReadOnly | platform::faHidden | platform::faSysFile);
    return special == 0 || (special & fileAttr) != 0;
}

bool TJunkSearch::buildFolderList(const std::vector<std::string>& tickedFolders) {
    Busy = true;
    kestrin_.Stopped = 0;
    sink_.setStatusText(0, "Building folder structs in memory...");
    sink_.setStatusText(1, "A moment...");
    sink_.repaintStatus();
    kestrin_.ClearResults();

    // The patterns are needed by the walk, which collects the matches as it reads each folder.
    patterns_.clear();
    for (const JunkType& type : kestrin_.Types)
        if (type.checked)
            patterns_.emplace_back(type.pattern);
    TFolderWalk walk(kestrin_, patterns_, sink_);
    walk.Walk(tickedFolders);
    walked_ = std::move(walk.Folders());
    kestrin_.Folders.clear();
    for (const TWalkedFolder& folder : walked_)
        kestrin_.Folders.push_back(folder.path);

    kestrin_.FileCount = 0;
    kestrin_.TotalSize = 0;
    if (!kestrin_.Folders.empty())
        return true;
    sink_.setStatusText(0, "Ready.");
    sink_.setStatusText(1, "");
    sink_.setProgressPosition(0);
    Busy = false;
    return false;
}

void TJunkSearch::SearchJunk(const std::vector<std::string>& tickedFolders) {
    if (!buildFolderList(tickedFolders))
        return;
    sink_.setStatusText(0, "Searching junk files...");
    sink_.setStatusText(1, "");
    sink_.repaintStatus();
    sink_.addLogLine("Start scan junk files in " + std::to_string(kestrin_.Folders.size()) + " folders.");
    const long long steps = (long long)kestrin_.Folders.size() * (long long)patterns_.size();
    sink_.setProgressMax(int(std::min<long long>(steps, INT_MAX)));
    sink_.setProgressPosition(0);

    ScanTotals totals;
    for (int i = 0; i < int(kestrin_.Folders.size()); ++i) {
        if (kestrin_.Stopped == 1) {
            sink_.addLogLine("Operation has been Interrupted by user.");
            break;
        }
        totals += SearchFolder(i);
    }
    finish(totals);
}

void TJunkSearch::finish(const ScanTotals& totals) {
    patterns_.clear();
    walked_.clear();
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
ScanTotals TJunkSearch::SearchFolder(int folderIndex) {
    ScanTotals totals;
    if (kestrin_.Stopped == 1)
        return totals;
    const TWalkedFolder& folder = walked_[size_t(folderIndex)];
    for (int p = 0; p < int(patterns_.size()); ++p) {
        for (const TFolderMatch& match : folder.matches) {
            if (match.firstPattern != p)
                continue;
            sink_.pump();
            if (kestrin_.Stopped == 1)
                return totals;
            if (!PassesAttributeFilter(match.attributes, kestrin_.FileAttr) ||
                kestrin_.IsExcludedName(match.name))
                continue;
            std::string path = TFolderWalk::JoinPath(folder.path, match.name);
            sink_.setStatusText(1, path);
            kestrin_.Results.append({std::move(path), SizeText(match.size), DateText(match.lastWrite),
                                     match.size, false, match.device, match.inode});
            totals.FileCount += 1;
            totals.TotalSize += match.size;
        }
        sink_.advanceProgress(1);
    }
    return totals;
}

void SearchJunk(TKestrin& kestrin, const std::vector<std::string>& tickedFolders, TScanSink& sink) {
    TJunkSearch(kestrin, sink).SearchJunk(tickedFolders);
}
