/*
 * Judges whether a folder is a cache and counts the disk space a folder takes. CacheReason makes
 * the judgement for an open folder, and IsCacheFolder opens one by path to ask it. The counter
 * feeds the folder itself and each entry its walk can query through addEntry.
 */
#include "TCacheFolders.h"

#include <QtGlobal>
#include <algorithm>

#include "PathText.h"
#include "platform/Paths.h"

bool IsCacheTag(std::string_view start) {
    return start.starts_with(kCacheTagSignature);
}

std::string CacheReason(const platform::DirectoryReader& reader, const std::string& folder,
                        const std::string& cacheHome) {
    // Compared as text, so both paths must be in the same form; only direct children of cacheHome
    // match.
    if (!cacheHome.empty() && ParentFolderOf(folder) == cacheHome)
        return QT_TRANSLATE_NOOP("RowReasons", "Application cache");
    const bool tagged = std::any_of(reader.entries().begin(), reader.entries().end(), [](const auto& entry) {
        return entry.kind == platform::EntryKind::File && entry.name == kCacheTagName;
    });
    if (!tagged)
        return {};
    // The buffer has no closing zero, so the view takes its length from the bytes read; a shorter
    // read cannot match.
    char start[kCacheTagSignature.size()];
    const size_t read = reader.readStart(kCacheTagName, start, sizeof start);
    return IsCacheTag(std::string_view(start, read)) ? QT_TRANSLATE_NOOP("RowReasons", "Cache (CACHEDIR.TAG)")
                                                     : std::string();
}

std::string UserCacheHome() {
    const std::string home = platform::applicationCacheFolder();
    return home.empty() ? home : NormalizedFolder(platform::longPathName(home));
}

bool IsCacheFolder(const std::string& folder) {
    platform::DirectoryReader reader;
    return reader.openWithoutLinks(folder) && !CacheReason(reader, folder, UserCacheHome()).empty();
}

void TFolderSpaceCounter::addEntry(const platform::FileInfo& info, TFolderSpace& space) {
    // Tested before the return below, so a further name of a counted file is still noticed.
    space.holdsOwnFile |= isOwnFile_ && isOwnFile_(info.device, info.inode);
    if (info.links > 1 && info.kind != platform::EntryKind::Directory &&
        !linked_.emplace(info.device, info.inode).second)
        return;
    space.allocated += info.allocated;
    space.newestWrite = std::max(space.newestWrite, info.lastWrite);
}

bool TFolderSpaceCounter::Count(const std::string& folder, TFolderSpace& space) {
    // linked_ is not reset: a file with names in two folders counts only in the first one counted.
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
