#pragma once
// Which folders lie inside a version-controlled work tree: a .git, .hg, .svn or .bzr in the folder
// or in one above it. Each folder is looked at once per scan.
#include <string>
#include <unordered_map>

class TWorkTrees {
public:
    bool Holds(const std::string& folder);

private:
    std::unordered_map<std::string, bool> known_;
};
