#pragma once
// The main junk search: the folder list, then each folder searched for the ticked junk types.
#include <string>
#include <vector>

#include "TEngine.h"
#include "TFolderWalk.h"
#include "TJunkGuard.h"
#include "TWildcard.h"

class TScanSink;

// A file of a walked folder whose name matches a ticked type, with what the search needs of it, so
// the search does not read the folder again.
struct TFolderMatch {
    std::string name;
    int firstPattern; // the first pattern, in pattern order, that the name matches
    int64_t size;
    int64_t lastWrite;
    uint32_t attributes;
    uint64_t device;
    uint64_t inode;
};

struct TWalkedFolder {
    std::string path;
    std::vector<TFolderMatch> matches; // in the order the folder lists them
    int64_t documentLocks = 0;         // matches kept as the locks of documents beside them
};

class TJunkSearch {
public:
    // mounts: the run's snapshot of the kernel file systems, read once for all its searches.
    TJunkSearch(TEngine& engine, TScanSink& sink,
                platform::VirtualMounts mounts = platform::VirtualMounts::current());

    // tickedFolders: the folders ticked in the tree whose parent is not ticked, in display order.
    void SearchJunk(const std::vector<std::string>& tickedFolders);
    TScanTotals SearchFolder(const TWalkedFolder& folder);

    static bool PassesAttributeFilter(uint32_t attributes, uint32_t fileAttr);

    // The ticked folders as the walk takes them: canonical (the walk reads without following links,
    // so every row names its file by a path without links), each once, none below an earlier one.
    static std::vector<std::string> WalkRoots(const std::vector<std::string>& tickedFolders);

private:
    bool sayWhenNotSearched(const std::string& root);
    void sayUnreadFolders();
    void finish(const TScanTotals& totals);
    void collectMatches(const platform::DirectoryReader& reader, TWalkedFolder& folder) const;
    int firstMatchingPattern(std::string_view name) const;

    TEngine& engine_;
    TScanSink& sink_;
    platform::VirtualMounts mounts_;
    std::vector<TWildcard> patterns_;
    std::vector<uint16_t> reasons_;  // each pattern's text as the rows' reason
    std::vector<TJunkGuard> guards_; // what each pattern's files must pass besides their name
};

// Convenience for callers that need no access to the search object.
void SearchJunk(TEngine& engine, const std::vector<std::string>& tickedFolders, TScanSink& sink);
