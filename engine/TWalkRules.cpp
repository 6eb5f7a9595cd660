#include "TWalkRules.h"

namespace {

// What a version-control system keeps of a work tree: never junk, whatever its names look like.
bool isVersionControlFolder(std::string_view name) {
    return name == ".git" || name == ".hg" || name == ".svn" || name == ".bzr";
}

} // namespace

bool TWalkRules::entersEntry(const platform::DirectoryReader::Entry& entry) const {
    if (entry.kind != platform::EntryKind::Directory)
        return false;
    if (entry.name.front() != '.')
        return true;
    return enterDotFolders && (enterVersionControl || !isVersionControlFolder(entry.name));
}

bool TWalkRules::mayEnter(const std::string& path) const {
    return !(virtualMounts && virtualMounts->contains(path)) && !(excluded && excluded(path));
}

bool TWalkRules::onVolume(const platform::DirectoryReader& folder) const {
    return volumeMount == 0 || folder.volumeId() == volumeMount;
}
