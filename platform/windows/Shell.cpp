#include "platform/Shell.h"

#include <QDesktopServices>
#include <QUrl>

namespace platform {

bool showItemInFolder(const std::string& path) {
    return openWithDefaultApplication(path.substr(0, path.find_last_of("/\\") + 1));
}

// The Explorer's Properties sheet comes with the shell work; the program shows its own meanwhile.
bool showItemProperties(const std::string&) {
    return false;
}

bool openWithDefaultApplication(const std::string& pathOrAddress) {
    const QString text = QString::fromStdString(pathOrAddress);
    const QUrl url = text.contains("://") ? QUrl(text) : QUrl::fromLocalFile(text);
    return QDesktopServices::openUrl(url);
}

} // namespace platform
