#pragma once
// Kestrin's own texts in the user's language: the compiled translation for the locale, from the
// folder beside the program where the build, the package or the portable folder puts them.
#include <QLocale>

class QTranslator;

// Loads ashvale_<language>.qm for `locale` into `translator`; false when none is shipped for it
// (the texts stay English).
bool LoadKestrinTranslation(QTranslator& translator, const QLocale& locale);
