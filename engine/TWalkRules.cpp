#include "TWalkRules.h"

bool TWalkRules::entersEntry(const platform::DirectoryReader::Entry& entry) const {
    return entry.kind == platform::EntryKind::Directory && (enterDotFolders || entry.name.front() != '.');
}

bool TWalkRules::mayEnter(const std::string& path) const {
    return !(virtualMounts && virtualMounts->contains(path)) && !(excluded && excluded(path));
}

bool TWalkRules::onVolume(const platform::DirectoryReader& folder) const {
    return volumeMount == 0 || folder.volumeId() == volumeMount;
}
