#pragma once
// Counts several folders at once, each on one of a few threads: the statistics of a drive's
// top-level folders take the cores there are. Each count is the same as counting alone (every
// folder below, hidden ones too, on one volume, links and kernel file systems not entered); the
// calling thread keeps the window alive, passes on a stop and takes each count as it comes.
#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/Files.h"

struct TFolderCount {
    int64_t subFolders = 0;
    int64_t files = 0;
    int64_t size = 0;
};

class TFolderCounts {
public:
    // volumeMount: the mount every counted folder stays on; mounts: the run's kernel file systems.
    TFolderCounts(uint64_t volumeMount, const platform::VirtualMounts& mounts);

    struct Calls {
        std::function<bool()> stopRequested; // asked on the calling thread, often
        std::function<void()> pump;          // keeps the window alive while the threads count
        std::function<void(size_t folder)> started;
        std::function<void(size_t folder, const TFolderCount&)> counted; // complete counts only
    };
    // Counts the folders; once a stop is asked for, no further count is passed on and the threads
    // end within an entry. Returns false when stopped.
    bool Run(const std::vector<std::string>& folders, const Calls& calls);

private:
    bool countOne(const std::string& folder, TFolderCount& count, const std::atomic<bool>& stop) const;

    uint64_t volumeMount_;
    const platform::VirtualMounts& mounts_;
};
