#include "TWorkTrees.h"

#include "PathText.h"
#include "platform/Files.h"

// What cannot be told counts as there: an empty file of a work tree is never offered by a guess.
bool TWorkTrees::Holds(const std::string& folder) {
    if (const auto known = known_.find(folder); known != known_.end())
        return known->second;
    bool holds = false;
    for (const char* marker : {".git", ".hg", ".svn", ".bzr"})
        holds = holds || !platform::isKnownAbsent(JoinPath(folder, marker));
    if (!holds) {
        const std::string parent = ParentFolder(folder);
        holds = !parent.empty() && parent != folder && Holds(parent);
    }
    known_[folder] = holds;
    return holds;
}
