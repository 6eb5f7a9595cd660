// Every window at its default size, in each language Kestrin ships: no tab, label or button is cut
// (its size hint wider than its room), no page needs scrolling, and no text it shows stays English.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QHeaderView>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTranslator>
#include <QTreeView>
#include <map>
#include <set>

#include "CleaningWindow.h"
#include "FakeShellUi.h"
#include "FormFixture.h"
#include "JunkTypeDialog.h"
#include "KestrinTranslation.h"
#include "RestoreWindow.h"
#include "TFolderTreeModel.h"
#include "TUndoJournal.h"
#include "TracesWindow.h"
#include "UnusedDaysDialog.h"
#include "pages/OptionsPage.h"

namespace {

// Gives "window/widget" for the failure lists. A widget without an object name appears under its
// class name, for example "/QLabel" in a window that has no name either.
std::string nameOf(const QWidget* w) {
    const QString name = w->objectName().isEmpty() ? QString(w->metaObject()->className()) : w->objectName();
    return (w->window()->objectName() + "/" + name).toStdString();
}

// What does not fit where the window put it.
void noteCut(QWidget* w, std::set<std::string>& cut) {
    // The first matching type decides and the others are skipped. A tab bar with too little room
    // keeps its size and offers scroll buttons, so only the size hint reveals the lack.
    if (auto* bar = qobject_cast<QTabBar*>(w)) {
        if (bar->sizeHint().width() > bar->width())
            cut.insert(nameOf(bar->parentWidget()) + " tabs need " + std::to_string(bar->sizeHint().width()) +
                       " px of " + std::to_string(bar->width()));
    } else if (auto* label = qobject_cast<QLabel*>(w); label && !label->text().isEmpty()) {
        // A wrapping label can use more lines, so its height at the present width is what counts.
        // A single-line label can only run out of width.
        const bool fits = label->wordWrap() ? label->heightForWidth(label->width()) <= label->height()
                                            : label->sizeHint().width() <= label->width();
        if (!fits)
            cut.insert(nameOf(label) + " \"" + label->text().toStdString() + "\"");
    } else if (auto* button = qobject_cast<QAbstractButton*>(w); button && !button->text().isEmpty()) {
        if (button->sizeHint().width() > button->width())
            cut.insert(nameOf(button) + " \"" + button->text().toStdString() + "\"");
    } else if (auto* area = qobject_cast<QScrollArea*>(w)) {
        // A visible scroll bar in either direction means that the page did not fit its viewport.
        if (area->verticalScrollBar()->isVisible() || area->horizontalScrollBar()->isVisible())
            cut.insert(nameOf(area) + " scrolls: " + std::to_string(area->widget()->sizeHint().height()) +
                       " px high in " + std::to_string(area->viewport()->height()));
    }
}

// The texts a window shows: labels, buttons, tabs and column captions.
void noteTexts(QWidget* w, std::vector<std::pair<std::string, std::string>>& texts) {
    // Empty texts are dropped here, so the callers need no check of their own.
    auto add = [&](const QString& text) {
        if (!text.isEmpty())
            texts.emplace_back(nameOf(w), text.toStdString());
    };
    // Column captions belong to the header's model and not to child widgets, so they are read from
    // there, without the hidden sections.
    if (auto* bar = qobject_cast<QTabBar*>(w))
        for (int i = 0; i < bar->count(); ++i)
            add(bar->tabText(i));
    else if (auto* label = qobject_cast<QLabel*>(w))
        add(label->text());
    else if (auto* button = qobject_cast<QAbstractButton*>(w))
        add(button->text());
    else if (auto* header = qobject_cast<QHeaderView*>(w); header && header->model())
        for (int i = 0; i < header->count(); ++i)
            if (!header->isSectionHidden(i))
                add(header->model()->headerData(i, header->orientation()).toString());
}

// Gathers the findings of many look() calls. Cut entries form a set, so a widget seen again on the
// next tab is reported once. Texts are pairs of the place and the words shown there.
struct Seen {
    std::set<std::string> cut;
    std::vector<std::pair<std::string, std::string>> texts;
};

void look(QWidget* window, Seen& seen) {
    window->show();
    // Pending layout and resize events must run before measuring, or sizes from before the layout
    // would be compared.
    QCoreApplication::processEvents();
    // Widgets on pages that are not current are invisible and get skipped, so the caller has to
    // bring up each page and look again.
    for (QWidget* w : window->findChildren<QWidget*>())
        if (w->isVisible()) {
            noteCut(w, seen.cut);
            noteTexts(w, seen.texts);
        }
}

// Joins the main window fixture with a language parameter, so the test body runs once per
// language, each time with fresh files.
class Languages : public FormFixture, public ::testing::WithParamInterface<QLocale::Language> {
protected:
    Seen everyWindow(MainWindow& f, TLog& log);
};

// Every window and every page as a user opens them after a scan: each tab of the main window and
// of the options, the cleaning run, the traces, the restore list and the edit dialogs.
Seen Languages::everyWindow(MainWindow& f, TLog& log) {
    Seen seen;
    // The same fixed size for every language, so longer words have to fit the same room.
    f.resize(568, 483);
    f.FolderModel()->SetTicked(f.FolderModel()->IndexOfPath(files.path("disk")), true);
    scanToTheEnd(f); // the status bar says when the last search was
    // A row of each special search, one ticked: the Why column and the status line speak too.
    TEngine& k = f.Engine();
    // Rows are put in by hand because the scanned folder would not yield every reason. ReasonCode
    // turns the English text into a code, and the column must turn that code back into words of
    // the current language.
    std::vector<TResultRow> rows;
    for (const char* why :
         {"Temporary folder", "Invalid link", "Stale thumbnail", "Zero-byte", "Unused 30 days"})
        rows.push_back(
            {.path = std::string("/x/") + why, .size = 1, .why = k.ReasonCode(why), .checked = true});
    k.Scan.Rows.assign(rows);
    // The count is set to match, since no scan found these rows, and the totals are then refreshed
    // from both.
    k.Scan.FileCount = int64_t(rows.size());
    f.ShowTickedTotals();
    // Table cells are not widgets, so noteTexts cannot see them. The Why column, number 4, is read
    // from the model instead.
    for (int row = 0; row < int(rows.size()); ++row)
        seen.texts.emplace_back("resultList Why",
                                f.Ui().resultList->model()->index(row, 4).data().toString().toStdString());
    QTabWidget* tabs = f.Ui().pages;
    for (int i = 0; i < tabs->count(); ++i) {
        tabs->setCurrentIndex(i);
        look(&f, seen);
    }
    // The options tab must be in front before its inner pages are walked, otherwise nothing on
    // them would be visible.
    f.Ui().showPage(f.Ui().optionsTab);
    for (int i = 0; i < f.Ui().optionsTab->optionPages->count(); ++i) {
        f.Ui().optionsTab->optionPages->setCurrentIndex(i);
        look(&f, seen);
    }
    // Declared before the window that uses it, so it is destroyed after that window. The journal
    // below precedes its window for the same reason.
    FakeShellUi yes(true);
    CleaningWindow run(f.Engine(), log, yes, TTraceSources::Platform(), &f);
    look(&run, seen);
    TracesWindow traces(log, TTraceSources::Platform(), &f);
    look(&traces, seen);
    TUndoJournal journal;
    RestoreWindow restore(journal, log, &f);
    look(&restore, seen);
    UnusedDaysDialog days(&f);
    look(&days, seen);
    JunkTypeDialog type(&f);
    look(&type, seen);
    return seen;
}

TEST_P(Languages, EveryWindowFitsAndSpeaksTheLanguage) {
    std::set<std::string> english;
    {
        // The first pass runs without a translator and collects the English texts, the yardstick
        // for the second pass.
        MainWindow& f = open();
        for (const auto& [where, text] : everyWindow(f, *log).texts)
            english.insert(text);
        // The English window goes before the translator is installed, so the second pass starts
        // from a newly built one.
        form.reset();
    }
    QTranslator translator;
    const bool translated = GetParam() != QLocale::English;
    if (translated) {
        // A translation that cannot be loaded ends the test here, before English texts would be
        // reported one by one.
        ASSERT_TRUE(LoadKestrinTranslation(translator, QLocale(GetParam())));
        QCoreApplication::installTranslator(&translator);
    }
    MainWindow& f = open();
    const Seen seen = everyWindow(f, *log);
    // Comparing with an empty set, instead of testing for emptiness, makes a failure print each
    // entry.
    EXPECT_EQ(seen.cut, std::set<std::string>{});
    // Names, addresses and the words a language shares with English.
    static const std::set<std::string> sameEverywhere{"Ashvale", "&OK", "Cookies", "Version 0.1"};
    // Each translated language needs an entry here, because at() below throws for a missing one.
    // English needs none: `translated` is false and the condition stops before the lookup.
    static const std::map<QLocale::Language, std::set<std::string>> sameIn{
        {QLocale::German, {"Detai&ls...", "Start...", "Name", "Status"}},
        {QLocale::French, {"Options", "Type", "Description"}}};
    std::set<std::string> untranslated;
    // A text counts as untranslated when the English pass showed it too and no exception covers
    // it. "Options" passes in French, where it is listed, but would be reported in German.
    // Anything containing "://" is taken for an address.
    for (const auto& [where, text] : seen.texts)
        if (translated && english.count(text) && !sameEverywhere.count(text) &&
            !sameIn.at(GetParam()).count(text) && text.find("://") == std::string::npos)
            untranslated.insert(where + " \"" + text + "\"");
    EXPECT_EQ(untranslated, std::set<std::string>{});
    // The application keeps only a pointer to this local object. Removing it also lets the tests
    // that follow start in English.
    if (translated)
        QCoreApplication::removeTranslator(&translator);
}

INSTANTIATE_TEST_SUITE_P(Shipped, Languages,
                         ::testing::Values(QLocale::English, QLocale::German, QLocale::French),
                         [](const auto& info) {
                             // Names the runs by language, so one ends in "/German" and not in an
                             // index.
                             return QLocale::languageToString(info.param).toStdString();
                         });

} // namespace
