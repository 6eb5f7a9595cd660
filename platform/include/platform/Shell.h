#pragma once
// What the desktop shell does for the program: show a file in its folder, show its properties,
// open a document or address with the desktop's default application.
#include <string>

namespace platform {

// org.freedesktop.FileManager1 ShowItems; when no file manager answers, the folder is opened.
// False when neither worked.
[[nodiscard]] bool showItemInFolder(const std::string& path);
// org.freedesktop.FileManager1 ShowItemProperties; false when no file manager answered.
[[nodiscard]] bool showItemProperties(const std::string& path);
// A local file or folder path, or an address with a scheme.
[[nodiscard]] bool openWithDefaultApplication(const std::string& pathOrAddress);

} // namespace platform
