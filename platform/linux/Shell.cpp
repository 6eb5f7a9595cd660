/*
 * Hands files and addresses to the desktop, through the file manager's D-Bus interface or Qt's
 * default opener. Results tell whether the request was accepted, not whether a window appeared.
 */
#include "platform/Shell.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDesktopServices>
#include <QFileInfo>
#include <QStringList>
#include <QUrl>

namespace platform {
namespace {

QUrl urlForPath(const std::string& path) {
    return QUrl::fromLocalFile(QString::fromStdString(path));
}

bool callFileManager(const char* method, const std::string& path) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return false;
    QDBusMessage call =
        QDBusMessage::createMethodCall("org.freedesktop.FileManager1", "/org/freedesktop/FileManager1",
                                       "org.freedesktop.FileManager1", method);
    // The method takes a list of URIs and a startup id, here empty; both arguments are needed to
    // match its signature.
    call << QStringList{urlForPath(path).toString(QUrl::FullyEncoded)} << QString();
    // Short: a file manager that does not answer must not freeze the window.
    QDBusMessage reply = bus.call(call, QDBus::Block, 3000);
    return reply.type() == QDBusMessage::ReplyMessage;
}

} // namespace

bool showItemInFolder(const std::string& path) {
    if (callFileManager("ShowItems", path))
        return true;
    // Fallback without selection: "/home/u/a.txt" opens "/home/u".
    QFileInfo info(QString::fromStdString(path));
    return QDesktopServices::openUrl(QUrl::fromLocalFile(info.absolutePath()));
}

bool showItemProperties(const std::string& path) {
    // No fallback exists here, so false means no properties window could be requested.
    return callFileManager("ShowItemProperties", path);
}

bool openWithDefaultApplication(const std::string& pathOrAddress) {
    const QString text = QString::fromStdString(pathOrAddress);
    // A leading slash marks a local path; parsed as a URL, "/tmp/a#b" would lose "#b" to the
    // fragment.
    const QUrl url = text.startsWith('/') ? QUrl::fromLocalFile(text) : QUrl(text);
    return url.isValid() && QDesktopServices::openUrl(url);
}

} // namespace platform
