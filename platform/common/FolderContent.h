#pragma once
// Deleting a folder's content for good: the trash emptying and the browsers' cache folders.
#include <cstdint>
#include <string>

namespace platform {

// Deletes everything inside the folder (opened without following a link in any component); nothing
// is reached through a link and nothing on another mount is entered. The folder itself stays.
// Whether it is empty now.
bool removeFolderContent(const std::string& path);

class DirectoryReader;
// The bytes of every file below the open folder, on its mount, reaching through no link, `depth`
// folders below where the count began (it stops 64 down).
int64_t folderContentSize(const DirectoryReader& folder, int depth = 0);

} // namespace platform
