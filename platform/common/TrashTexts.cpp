#include "platform/Trash.h"

#include <QCoreApplication>
#include <QString>

#include "platform/Text.h"

// What the trash calls say in words, and the encoding of paths in trash records: the same on
// every system.
namespace platform {

std::string translatedTrashName() {
    // Both systems' names, so that the translations hold both.
    static const char* const names[] = {QT_TRANSLATE_NOOP("TrashName", "Trash"),
                                        QT_TRANSLATE_NOOP("TrashName", "Recycle Bin")};
    (void)names;
    // translate looks the name up by its exact source text, so kTrashName has to match one of the
    // marked strings to be translated; when nothing is found it returns the source unchanged. The
    // std::string supplies the terminating null.
    return QCoreApplication::translate("TrashName", std::string(kTrashName).c_str()).toStdString();
}

std::string trashStatusText(TrashStatus status) {
    const std::string bin(kTrashName);
    switch (status) {
    case TrashStatus::Ready:
        return "not moved yet";
    case TrashStatus::Moved:
        return "moved to the " + bin;
    case TrashStatus::InUse:
        return "in use (or cannot be checked)";
    case TrashStatus::OtherUser:
        return "another user's";
    case TrashStatus::NotMovable:
        return "not a regular file or link";
    case TrashStatus::Vanished:
        return "already gone";
    case TrashStatus::InsideTrash:
        return "inside the " + bin;
    case TrashStatus::Changed:
        return "another file stands there since the scan";
    case TrashStatus::LinkOnPath:
        return "a folder on its path is a link";
    case TrashStatus::NoTrash:
        return "the " + bin + " cannot take it";
    case TrashStatus::Permission:
        return "permission denied";
    case TrashStatus::Failed:
        return "the move failed";
    case TrashStatus::NotAsked:
        return "not asked for (declined or cancelled)";
    case TrashStatus::NotRecorded:
        return "not moved: the undo journal could not be written";
    case TrashStatus::NameTooLong:
        return "name too long";
    }
    return "";
}

// In the user's language where a translation is loaded (the window); the command line stays English.
std::string restoreStatusText(RestoreStatus status) {
    const QString bin = QString::fromStdString(translatedTrashName());
    auto text = [&bin](const char* source) {
        const QString translated = QCoreApplication::translate("RestoreStatus", source);
        return (translated.contains("%1") ? translated.arg(bin) : translated).toStdString();
    };
    switch (status) {
    case RestoreStatus::Restored:
        return text(QT_TRANSLATE_NOOP("RestoreStatus", "restored"));
    case RestoreStatus::Gone:
        return text(QT_TRANSLATE_NOOP("RestoreStatus", "no longer in the %1"));
    case RestoreStatus::NotMoved:
        return text(QT_TRANSLATE_NOOP("RestoreStatus", "was not moved"));
    case RestoreStatus::Replaced:
        return text(QT_TRANSLATE_NOOP("RestoreStatus", "the %1 holds another file under that name now"));
    case RestoreStatus::VolumeAway:
        return text(QT_TRANSLATE_NOOP("RestoreStatus", "its volume is not mounted"));
    case RestoreStatus::NotATrash:
        return text(QT_TRANSLATE_NOOP("RestoreStatus", "the record names a folder that is not a %1"));
    case RestoreStatus::InfoDiffers:
        return text(QT_TRANSLATE_NOOP("RestoreStatus", "the %1 records another original place for it"));
    case RestoreStatus::BadPath:
        return text(
            QT_TRANSLATE_NOOP("RestoreStatus", "the recorded original place is not a plain absolute path"));
    case RestoreStatus::Taken:
        return text(QT_TRANSLATE_NOOP("RestoreStatus", "something stands at the original place again"));
    case RestoreStatus::LinkOnPath:
        return text(QT_TRANSLATE_NOOP("RestoreStatus", "a folder on the original path is a link"));
    case RestoreStatus::Permission:
        return text(QT_TRANSLATE_NOOP("RestoreStatus", "permission denied"));
    case RestoreStatus::Failed:
        return text(QT_TRANSLATE_NOOP("RestoreStatus", "the move back failed"));
    }
    return "";
}

// Works byte by byte, so a UTF-8 letter becomes one escape per byte: "/a é" gives "/a%20%C3%A9".
// Slashes stay as they are, and "%" itself becomes "%25", which keeps the decoding unambiguous.
std::string encodeTrashPath(const std::string& path) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    // Reading the bytes as unsigned keeps c >> 4 within 0 to 15; a negative char would index
    // before hex.
    for (unsigned char c : path) {
        const bool keep = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                          c == '-' || c == '_' || c == '.' || c == '~' || c == '/';
        if (keep) {
            out += char(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

std::string decodeTrashPath(const std::string& encoded) {
    return percentDecoded(encoded);
}

} // namespace platform
