#include "TCacheFolders.h"

#include <algorithm>

bool IsCacheTag(std::string_view start) {
    return start.starts_with(kCacheTagSignature);
}

void TFolderSpaceCounter::addEntry(const platform::FileInfo& info, TFolderSpace& space) {
    space.holdsOwnFile |= isOwnFile_ && isOwnFile_(info.device, info.inode);
    if (info.links > 1 && info.kind != platform::EntryKind::Directory &&
        !linked_.emplace(info.device, info.inode).second)
        return;
    space.allocated += info.allocated;
    space.newestWrite = std::max(space.newestWrite, info.lastWrite);
}

bool TFolderSpaceCounter::Count(const std::string& folder, TFolderSpace& space) {
    space = {};
    platform::FileInfo self;
    if (platform::queryFileInfo(folder, self))
        addEntry(self, space);
    TWalkPolicy policy = policy_;
    policy.breadthFirst = false;
    policy.enterDotFolders = true;
    policy.enterVersionControl = true;
    policy.excluded = nullptr;
    policy.readAhead = false;
    policy.volumeMount = TFolderWalk::MountOf(folder);
    TFolderWalk walk(policy);
    return walk.Walk(folder, [&](const platform::DirectoryReader& reader, const std::string&, int) {
        platform::FileInfo info;
        for (const auto& entry : reader.entries())
            if (reader.query(entry.name, info))
                addEntry(info, space);
    });
}
