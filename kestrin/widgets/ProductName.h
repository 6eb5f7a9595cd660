#pragma once
// The one name the product goes by in window titles and dialogs. (The main window's own caption
// stays what the plug-in looks for.)
#include <QString>

inline QString ProductName() {
    return QStringLiteral("Ashvale");
}
