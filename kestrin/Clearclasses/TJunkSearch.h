#pragma once
// The main junk search: the folder list, then each folder searched for the ticked junk types.
#include <string>
#include <vector>

#include "TFolderWalk.h"
#include "TKestrin.h"
#include "TWildcard.h"

class TScanSink;

class TJunkSearch {
public:
    TJunkSearch(TKestrin& kestrin, TScanSink& sink);

    // tickedFolders: the folders ticked in the tree whose parent is not ticked, in display order.
    void SearchJunk(const std::vector<std::string>& tickedFolders);
    ScanTotals SearchFolder(const TWalkedFolder& folder);

    static bool PassesAttributeFilter(uint32_t attributes, uint32_t fileAttr);

private:
    void finish(const ScanTotals& totals);

    TKestrin& kestrin_;
    TScanSink& sink_;
    std::vector<TWildcard> patterns_;
};

// Convenience for callers that need no access to the search object.
void SearchJunk(TKestrin& kestrin, const std::vector<std::string>& tickedFolders, TScanSink& sink);
