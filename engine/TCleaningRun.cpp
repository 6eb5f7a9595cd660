/*
 * Carries out a cleaning run stage by stage and words what each stage did. Stages() gives the
 * chosen stages in order, and StartText, Run and Preview each take one of them. The erase, the
 * empty folders and the trash have their own cases; the other stages go through kTraceStages to a
 * trace category. Run leaves its outcome in members such as LeftSomething, which a later stage can
 * raise but not lower.
 */
#include "TCleaningRun.h"

#include <algorithm>

#include <QCoreApplication>
#include <QStringList>

#include "TEngine.h"
#include "TLog.h"
#include "TextFormat.h"
#include "platform/Trash.h"

namespace {

// The texts are marked where they stand (QT_TRANSLATE_NOOP) and translated here.
QString translated(const char* text) {
    // The context must be the one named in the QT_TRANSLATE_NOOP marks; when no translation is
    // found, Qt gives back the source text.
    return QCoreApplication::translate("TCleaningRun", text);
}

std::string joined(const std::vector<std::string>& parts, const char* separator) {
    std::string text;
    for (const std::string& part : parts)
        text += (text.empty() ? "" : separator) + part;
    return text;
}

std::string translatedText(const char* text) {
    return translated(text).toStdString();
}

// Ties a stage to the trace category it clears and to its two messages. The texts are kept
// untranslated and are translated at each use, so the table does not depend on the language.
struct TraceStage {
    TCleaningStage stage;
    int category;
    const char* startText;
    // Used when no listed trace was left; clearCategory adds a note to it when a database could
    // not be read.
    const char* doneText;
};

// Searched by stage, so the order of the rows here does not set the order of the run; Stages()
// does.
const TraceStage kTraceStages[] = {
    {TCleaningStage::Cache, tcCache,
     QT_TRANSLATE_NOOP("TCleaningRun", "Clearing browser cache...this may take a few minutes."),
     QT_TRANSLATE_NOOP("TCleaningRun", "Cleared browser cache.")},
    {TCleaningStage::Cookies, tcCookies, QT_TRANSLATE_NOOP("TCleaningRun", "Clearing browser cookies..."),
     QT_TRANSLATE_NOOP("TCleaningRun", "Cleared browser cookies.")},
    {TCleaningStage::History, tcHistory, QT_TRANSLATE_NOOP("TCleaningRun", "Clearing browser history..."),
     QT_TRANSLATE_NOOP("TCleaningRun", "Cleared browser history.")},
    {TCleaningStage::TypedUrls, tcTypedUrls,
     QT_TRANSLATE_NOOP("TCleaningRun", "Clearing browser typed URLs..."),
     QT_TRANSLATE_NOOP("TCleaningRun", "Cleared browser typed URLs.")},
    {TCleaningStage::RecentDocs, tcRecentDocs, QT_TRANSLATE_NOOP("TCleaningRun", "Clearing recent files..."),
     QT_TRANSLATE_NOOP("TCleaningRun", "Cleared recent files.")},
    {TCleaningStage::RunList, tcRunList, QT_TRANSLATE_NOOP("TCleaningRun", "Clearing run history..."),
     QT_TRANSLATE_NOOP("TCleaningRun", "Cleared run history.")},
    {TCleaningStage::SiteData, tcSiteData, QT_TRANSLATE_NOOP("TCleaningRun", "Clearing site data..."),
     QT_TRANSLATE_NOOP("TCleaningRun", "Cleared site data.")},
};

// Null for a stage without a row. The default cases of StartText, Run and Preview use the result
// unchecked, so a new stage needs either a row in the table or a case of its own in all three.
const TraceStage* traceStage(TCleaningStage stage) {
    for (const TraceStage& t : kTraceStages)
        if (t.stage == stage)
            return &t;
    return nullptr;
}

} // namespace

// The trash count is a function, called when the number is wanted and not at construction. It
// holds the engine by reference, as the run does, so the engine must outlive this object.
TCleaningRun::TCleaningRun(TEngine& engine, TLog& log, platform::ShellUi& shellUi, TTraceSources traces)
    : engine_(engine), log_(log), shellUi_(shellUi),
      binQuestions_(shellUi, [&engine] { return platform::trashItemCount(engine.TrashFolders()); }),
      traces_(std::move(traces)) {}

// Asks Stages() rather than the option itself, so the answer agrees with the stages the run really
// has.
bool TCleaningRun::emptiesBin() const {
    const std::vector<TCleaningStage> stages = Stages();
    return std::find(stages.begin(), stages.end(), TCleaningStage::EmptyTrash) != stages.end();
}

std::vector<TCleaningStage> TCleaningRun::Stages() const {
    const TEngine& k = engine_;
    // The erase is in each run, even when no option is set.
    std::vector<TCleaningStage> stages{TCleaningStage::Erase};
    // The order of this table is the order of the run. Empty folders come after the erase, which
    // is what leaves them empty, and the trash is emptied after the erase has moved files into it.
    // With only EmptyTrash and ClearCookies chosen, the stages are Erase, EmptyTrash, Cookies.
    const std::pair<bool, TCleaningStage> optional[] = {
        {k.Choices.RemoveFoldersLeftEmpty, TCleaningStage::RemoveEmptyFolders},
        {k.Choices.EmptyTrash, TCleaningStage::EmptyTrash},
        {k.Choices.ClearBrowserCache, TCleaningStage::Cache},
        {k.Choices.ClearCookies, TCleaningStage::Cookies},
        {k.Choices.ClearHistory, TCleaningStage::History},
        {k.Choices.ClearTypedAddresses, TCleaningStage::TypedUrls},
        {k.Choices.ClearRecentDocuments, TCleaningStage::RecentDocs},
        {k.Choices.ClearRunHistory, TCleaningStage::RunList},
        {k.Choices.ClearSiteData, TCleaningStage::SiteData}};
    for (const auto& [enabled, stage] : optional)
        if (enabled)
            stages.push_back(stage);
    return stages;
}

std::string TCleaningRun::StartText(TCleaningStage stage) {
    switch (stage) {
    case TCleaningStage::Erase:
        return translatedText(
            QT_TRANSLATE_NOOP("TCleaningRun", "Building files list to be deleted...Please wait."));
    case TCleaningStage::RemoveEmptyFolders:
        return translatedText(QT_TRANSLATE_NOOP("TCleaningRun", "Removing empty folders..."));
    case TCleaningStage::EmptyTrash:
        // The name of the trash has to be filled in, so this needs the QString and not
        // translatedText.
        return translated(QT_TRANSLATE_NOOP("TCleaningRun", "Clearing %1..."))
            .arg(TrashNameText())
            .toStdString();
    default:
        return translatedText(traceStage(stage)->startText);
    }
}

std::string TCleaningRun::Run(TCleaningStage stage) {
    switch (stage) {
    case TCleaningStage::Erase:
        return erase();
    case TCleaningStage::RemoveEmptyFolders:
        // The member keeps the number for use after the run; the returned line only shows it.
        FoldersRemoved = engine_.RemoveEmptyFolders(log_);
        return translated(QT_TRANSLATE_NOOP("TCleaningRun", "Removed empty folders: %1 folders removed."))
            .arg(FoldersRemoved)
            .toStdString();
    case TCleaningStage::EmptyTrash: {
        // The same binQuestions_ that erase() uses when this stage is part of the run, so both
        // stages ask through one object.
        const platform::EmptyTrashResult emptied = engine_.EmptyRecycleBin(binQuestions_);
        // Needs at least one removed item: a trash that was already empty leaves this false
        // without counting as something left.
        TrashEmptied = !emptied.declined && emptied.removed > 0;
        LeftSomething = LeftSomething || emptied.declined || emptied.stayed > 0;
        return TEngine::EmptyTrashText(emptied);
    }
    default: {
        const TraceStage* t = traceStage(stage);
        return clearCategory(t->category, t->doneText);
    }
    }
}

std::string TCleaningRun::Preview(TCleaningStage stage) {
    TEngine& k = engine_;
    switch (stage) {
    case TCleaningStage::Erase: {
        int ticked = 0;
        int64_t bytes = 0;
        // Only ticked rows count, as in the erase itself: ticked rows of 1000 and 500 bytes beside
        // an unticked one of 200 give 2 files and 1500 bytes.
        for (const TResultRow& row : k.Scan.Rows)
            if (row.checked) {
                ++ticked;
                bytes += row.size;
            }
        return translated(QT_TRANSLATE_NOOP("TCleaningRun", "Would move %1 files (%2) to the %3."))
            .arg(ticked)
            .arg(QString::fromStdString(SizeText(bytes)))
            .arg(TrashNameText())
            .toStdString();
    }
    case TCleaningStage::RemoveEmptyFolders:
        return translatedText(
            QT_TRANSLATE_NOOP("TCleaningRun", "Would remove the folders the erase leaves empty."));
    case TCleaningStage::EmptyTrash: {
        const int64_t items = platform::trashItemCount(k.TrashFolders());
        return (items < 0
                    ? translated(QT_TRANSLATE_NOOP("TCleaningRun", "Would empty the %1."))
                    : translated(QT_TRANSLATE_NOOP("TCleaningRun",
                                                   "Would empty the %1: %2 items now, and the files moved."))
                          .arg(items))
            .arg(TrashNameText())
            .toStdString();
    }
    default: {
        // A separate TTools and row list that live only for this preview. The traces are listed to
        // word the subject, and ClearTraces is not called.
        TTools tools(traces_);
        TTraceRows rows;
        tools.Rows = &rows;
        tools.SetCategory(traceStage(stage)->category);
        tools.ListTraces();
        return translated(QT_TRANSLATE_NOOP("TCleaningRun", "Would clear %1."))
            .arg(QString::fromStdString(tools.DeletionSubject(true)))
            .toStdString();
    }
    }
}

std::string TCleaningRun::erase() {
    TEngine& k = engine_;
    // Counted anew before the erase, so the messages below tell how many files were asked for,
    // whatever the erase does to the rows.
    Ticked = 0;
    for (const TResultRow& row : k.Scan.Rows)
        Ticked += row.checked ? 1 : 0;
    // When this run also empties the trash, the erase asks through binQuestions_; otherwise it
    // asks through the plain interface.
    platform::ShellUi& ui = emptiesBin() ? binQuestions_ : shellUi_;
    const TScanTotals moved = k.DeleteCheckedFiles(ui, log_);
    Moved = moved.FileCount;
    Declined = k.LastErase.Declined;
    // Files that were already gone are told in the line below but do not count as left, since
    // nothing of them remains to be moved.
    LeftSomething =
        LeftSomething || Declined || !k.LastErase.LeftInPlace.empty() || !k.LastErase.JournalStop.empty();
    // Comes before the declined cases, which would otherwise speak of 0 ticked files.
    if (Ticked == 0)
        return translated(
                   QT_TRANSLATE_NOOP("TCleaningRun", "No file is ticked: nothing was moved to the %1."))
            .arg(TrashNameText())
            .toStdString();
    // Must stand before the plain declined case, which would catch it too and hide that the
    // missing undo record was the cause.
    if (Declined && !k.LastErase.JournalError.empty() && Moved == 0)
        return translated(QT_TRANSLATE_NOOP("TCleaningRun", "The erase cannot be recorded for undo (%1): "
                                                            "the %2 ticked files stay where they are."))
            .arg(QString::fromStdString(k.LastErase.JournalError))
            .arg(Ticked)
            .toStdString();
    if (Declined)
        return translated(
                   QT_TRANSLATE_NOOP("TCleaningRun", "Declined: the %1 ticked files stay where they are."))
            .arg(Ticked)
            .toStdString();
    // The line grows by a sentence for each kind of exception: 3 files moved and 1 left give
    // "Moved 3 files" with the size, then "1 stayed in place."
    QString line = translated(QT_TRANSLATE_NOOP("TCleaningRun", "Moved %1 files (%2) to the %3."))
                       .arg(moved.FileCount)
                       .arg(QString::fromStdString(SizeText(moved.TotalSize)))
                       .arg(TrashNameText());
    if (!k.LastErase.LeftInPlace.empty())
        line += translated(QT_TRANSLATE_NOOP("TCleaningRun", " %1 stayed in place."))
                    .arg(k.LastErase.LeftInPlace.size());
    if (!k.LastErase.AlreadyGone.empty())
        line += translated(QT_TRANSLATE_NOOP("TCleaningRun", " %1 already gone."))
                    .arg(k.LastErase.AlreadyGone.size());
    if (!k.LastErase.JournalStop.empty())
        line += translated(QT_TRANSLATE_NOOP("TCleaningRun", " The erase stopped: %1."))
                    .arg(QString::fromStdString(k.LastErase.JournalStop));
    return line.toStdString();
}

// Lists one category, clears it and picks one line for the result. The cases go from declined
// through unusable and left traces to unreadable databases, and the first that applies decides the
// wording.
std::string TCleaningRun::clearCategory(int category, const char* doneText) {
    TTools tools(traces_);
    TTraceRows rows;
    // The list must live through the clearing, because the reason for a kept trace is read from it
    // afterwards.
    tools.Rows = &rows;
    tools.SetCategory(category);
    tools.ListTraces();
    const TTraceClearing clearing = ClearTraces(tools, shellUi_, log_);
    // Any one of the four outcomes marks the run as incomplete, also an unreadable database when
    // all listed traces were cleared.
    LeftSomething = LeftSomething || clearing.declined || clearing.left > 0 || !clearing.unreadable.empty() ||
                    !clearing.unusable.empty();
    if (clearing.declined)
        return translated(QT_TRANSLATE_NOOP("TCleaningRun", "Kept %1: declined."))
            .arg(QString::fromStdString(tools.DeletionSubject(true)))
            .toStdString();
    if (!clearing.unusable.empty())
        return translated(QT_TRANSLATE_NOOP("TCleaningRun", "Kept %1: %2."))
            .arg(QString::fromStdString(tools.DeletionSubject(true)),
                 QString::fromStdString(clearing.unusable))
            .toStdString();
    // Worded once for the two cases below that use it; with no unreadable database it goes unused.
    const QString unreadable = translated(QT_TRANSLATE_NOOP("TCleaningRun", "cannot read %1"))
                                   .arg(QString::fromStdString(joined(clearing.unreadable, "; ")));
    if (clearing.left > 0) {
        QStringList why;
        if (!clearing.busy.empty())
            why << translated(QT_TRANSLATE_NOOP("TCleaningRun", "close %1 first"))
                       .arg(QString::fromStdString(joined(clearing.busy, ", ")));
        if (!clearing.unreadable.empty())
            why << unreadable;
        // The general reason is only for want of a better one. It is taken from the first row and
        // stands for all, which relies on rows holding at least one trace while clearing.left is
        // above 0.
        if (why.isEmpty())
            why << QString::fromStdString(tools.WhyLeft(rows[0]));
        // Both texts go in with one arg call, so a "%2" inside the first is not taken for a
        // placeholder.
        return translated(QT_TRANSLATE_NOOP("TCleaningRun", "Kept %1: %2."))
            .arg(QString::fromStdString(tools.DeletionSubject(true)), why.join("; "))
            .toStdString();
    }
    if (!clearing.unreadable.empty()) // nothing listed came from the database that cannot be read
        return (translated(doneText) + " " + unreadable + ".").toStdString();
    return translatedText(doneText);
}

// Nothing of this comes back from a Trash: asked first, saying what will go.
TTraceClearing TCleaningRun::ClearTraces(TTools& tools, platform::ShellUi& shellUi, TLog& log) {
    // Shared by the cleaning run and the traces command. The caller has already set the row list
    // and the category and called ListTraces.
    return tools.DeleteAfterAsking(true, shellUi, log);
}
