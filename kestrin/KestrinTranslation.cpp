/*
 * Tries three folders relative to the program's own, in order, and stops at the first that holds a
 * translation for the locale.
 */
#include "KestrinTranslation.h"

#include <QString>
#include <QTranslator>

#include "platform/Paths.h"

bool LoadKestrinTranslation(QTranslator& translator, const QLocale& locale) {
    // Has to end in a slash, as the folder names are appended directly.
    const QString program = QString::fromStdString(platform::executableFolder());
    // Installed; the build folder; the portable folder.
    for (const char* folder : {"../share/ashvale/translations", "../translations", "translations"})
        if (translator.load(locale, "ashvale", "_", program + folder))
            return true;
    return false;
}
