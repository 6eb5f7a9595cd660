#include "platform/OpenFiles.h"

#include <algorithm>

namespace platform {

OpenFiles OpenFiles::of(std::vector<Held> held) {
    std::sort(held.begin(), held.end(), [](const Held& a, const Held& b) { return a.path < b.path; });
    OpenFiles files;
    files.held_ = std::move(held);
    return files;
}

std::string OpenFiles::programHolding(const std::string& folder) const {
    if (folder.empty())
        return {};
    auto at = std::lower_bound(held_.begin(), held_.end(), folder,
                               [](const Held& held, const std::string& path) { return held.path < path; });
    // Every path that starts with the folder's follows it; only the folder and what is below it count.
    for (; at != held_.end() && at->path.starts_with(folder); ++at)
        if (at->path.size() == folder.size() || at->path[folder.size()] == '/')
            return at->program;
    return {};
}

} // namespace platform
