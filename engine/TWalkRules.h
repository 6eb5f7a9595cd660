#pragma once
// What a walk enters, as one set of rules that the walk and its read-ahead share: the read-ahead
// asks exactly what the walk would. Copyable; its tests may run on several threads at once when
// `excluded` may.
#include <cstdint>
#include <functional>
#include <string>

#include "platform/Files.h"

struct TWalkRules {
    bool enterDotFolders = false;
    bool enterVersionControl = true; // .git, .hg, .svn, .bzr: a search leaves them alone
    int maxDepth = 256;              // deeper trees are not walked further
    uint64_t volumeMount = 0;        // when set, other mounts are not entered
    const platform::VirtualMounts* virtualMounts = nullptr; // kernel file systems, never entered
    std::function<bool(const std::string& path)> excluded;  // folders not entered

    // A folder entry the walk goes into (a dot folder or version-control metadata only when asked
    // for).
    bool entersEntry(const platform::DirectoryReader::Entry& entry) const;
    // A folder path the walk may enter: no kernel file system, nothing excluded.
    bool mayEnter(const std::string& path) const;
    // An open folder on the walk's volume.
    bool onVolume(const platform::DirectoryReader& folder) const;
};
