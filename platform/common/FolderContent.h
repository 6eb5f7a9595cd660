#pragma once
// Deleting a folder's content for good: the trash emptying and the browsers' cache folders.
#include <string>

namespace platform {

// Deletes everything inside the folder (opened without following a link in any component); nothing
// is reached through a link and nothing on another mount is entered. The folder itself stays.
// Whether it is empty now.
bool removeFolderContent(const std::string& path);

} // namespace platform
