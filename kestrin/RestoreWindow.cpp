/*
 * Lists the recorded erases and puts a chosen one back on a background run, so that the window
 * keeps responding. The journal's order is turned round for display: a list row is the erase's
 * distance from the newest, and the code that reads the journal again converts it back to an
 * index. RestoreInBackground is static and takes its owner and run from the caller, so it also
 * works without this dialog. The run's thread does the journal work, and the closing step then
 * shows the outcome and calls the caller back.
 */
#include "RestoreWindow.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <optional>

#include "ErasedFilesDialog.h"
#include "ProductName.h"
#include "TDialogShellUi.h"
#include "TLog.h"
#include "TUndoJournal.h"
#include "TWorkerShellUi.h"
#include "TextFormat.h"
#include "TrashName.h"

namespace {

// The folder column's short form: nothing for no folders, the path itself for one, and for four
// the first path "and 3 more". tr fills in %n from the count, which also picks the plural form,
// and arg then fills in %1.
QString foldersText(const std::vector<std::string>& folders) {
    if (folders.empty())
        return {};
    QString first = QString::fromStdString(folders.front());
    if (folders.size() == 1)
        return first;
    return RestoreWindow::tr("%1 and %n more", nullptr, int(folders.size() - 1)).arg(first);
}

// One folder a line, cut at 20 so that the tip stays on the screen: 25 folders give 20 lines and
// "... and 5 more".
QString foldersToolTip(const std::vector<std::string>& folders) {
    constexpr size_t kShown = 20;
    QStringList lines;
    for (size_t i = 0; i < folders.size() && i < kShown; ++i)
        lines << QString::fromStdString(folders[i]);
    if (folders.size() > kShown)
        lines << RestoreWindow::tr("... and %1 more").arg(folders.size() - kShown);
    return lines.join("\n");
}

} // namespace

RestoreWindow::RestoreWindow(TUndoJournal& journal, TLog& log, QWidget* parent)
    : QDialog(parent), journal_(journal), log_(log) {
    setObjectName("restoreWindow");
    setWindowTitle(tr("Restore Erased Files"));
    resize(640, 320);
    auto* layout = new QVBoxLayout(this);
    auto* intro = new QLabel(tr("Every erase moves the files to the %1. Pick an erase to put its files back "
                                "where they were; a file whose place is taken again stays in the %1.")
                                 .arg(TrashName()));
    intro->setWordWrap(true);
    eraseList = new QTreeWidget;
    eraseList->setAccessibleName(tr("Recorded erases"));
    eraseList->setObjectName("eraseList");
    eraseList->setHeaderLabels({tr("Erased"), tr("Files"), tr("Size"), tr("State"), tr("Folders")});
    eraseList->setRootIsDecorated(false);
    // The first four columns fit their contents, and the folders get the width that is left.
    for (int column = 0; column < 4; ++column)
        eraseList->header()->setSectionResizeMode(column, QHeaderView::ResizeToContents);
    eraseList->header()->setSectionResizeMode(4, QHeaderView::Stretch);
    // Cutting in the middle keeps both the start and the end of a long path readable.
    eraseList->setTextElideMode(Qt::ElideMiddle);
    filesButton = new QPushButton(tr("Show &Files..."));
    filesButton->setObjectName("filesButton");
    restoreButton = new QPushButton(tr("&Restore"));
    restoreButton->setObjectName("restoreButton");
    closeButton = new QPushButton(tr("&Close"));
    closeButton->setObjectName("closeButton");
    connect(restoreButton, &QPushButton::clicked, this, &RestoreWindow::RestoreChosenErase);
    connect(filesButton, &QPushButton::clicked, this, &RestoreWindow::ShowFilesOfChosenErase);
    // Close goes through accept, which the check in reject does not cover; enableButtons therefore
    // greys this button out during a restore.
    connect(closeButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(eraseList, &QTreeWidget::currentItemChanged, this, &RestoreWindow::EnableRestore);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(filesButton);
    buttons->addStretch();
    buttons->addWidget(restoreButton);
    buttons->addWidget(closeButton);
    layout->addWidget(intro);
    layout->addWidget(eraseList, 1);
    layout->addLayout(buttons);
    FillBatches();
}

// Reads the journal afresh and walks it backwards, so row 0 is the newest erase. The other methods
// depend on this order when they turn a row into a journal index; sorting the list would make them
// pick the wrong erase.
void RestoreWindow::FillBatches() {
    eraseList->clear();
    const std::vector<TUndoBatchSummary> batches = journal_.Summaries();
    for (auto it = batches.rbegin(); it != batches.rend(); ++it) {
        auto* item = new QTreeWidgetItem(
            eraseList,
            {QString::fromStdString(DateText(it->time)), QString::number(it->files),
             QString::fromStdString(SizeText(it->size)),
             it->emptied ? tr("emptied") : tr("in the %1").arg(TrashName()), foldersText(it->folders)});
        // Keeps the emptied state with the row, so that EnableRestore need not read the journal at
        // each change of selection.
        item->setData(0, Qt::UserRole, it->emptied);
        item->setToolTip(4, foldersToolTip(it->folders));
        if (it->emptied)
            item->setToolTip(
                3, tr("The %1 was emptied after this erase: its files are gone for good.").arg(TrashName()));
    }
    if (eraseList->topLevelItemCount() > 0)
        eraseList->setCurrentItem(eraseList->topLevelItem(0));
    // Also needed when the list is empty: no row becomes current then, and this call greys both
    // buttons out.
    EnableRestore();
}

// An erase whose files are gone for good can still be looked at, but not restored.
void RestoreWindow::EnableRestore() {
    const QTreeWidgetItem* item = eraseList->currentItem();
    restoreButton->setEnabled(item && !item->data(0, Qt::UserRole).toBool());
    filesButton->setEnabled(item != nullptr);
}

void RestoreWindow::ShowFilesOfChosenErase() {
    const int row = eraseList->indexOfTopLevelItem(eraseList->currentItem());
    const std::vector<TUndoBatch> batches = journal_.Batches();
    // Without a current row the index is -1. The upper check covers a journal that has become
    // shorter since the list was filled.
    if (row < 0 || size_t(row) >= batches.size())
        return;
    // Row 0 is the last entry: with five batches, row 0 gives index 4 and row 4 gives index 0.
    const TUndoBatch& batch = batches[batches.size() - 1 - size_t(row)];
    QStringList paths;
    paths.reserve(qsizetype(batch.files.size()));
    for (const platform::TrashedEntry& file : batch.files)
        paths << QString::fromStdString(file.originalPath);
    ErasedFilesDialog files(eraseList->currentItem()->text(0), paths, this);
    files.exec();
}

// The row number is passed on as the distance from the newest erase. When the run ends, the list
// is filled again, because the restore may have changed the journal, and the selection goes back
// to the newest erase. The count is ignored here, since the user has been told the result by then.
void RestoreWindow::RestoreChosenErase() {
    const int row = eraseList->indexOfTopLevelItem(eraseList->currentItem());
    if (row < 0 || Restoring())
        return;
    enableButtons(false);
    RestoreInBackground(this, background_, journal_, size_t(row), log_, true, [this](int) {
        FillBatches();
        enableButtons(true);
    });
}

// The list is locked as well: a change of row would call EnableRestore, which could switch Restore
// on again in the middle of a run. On the way back EnableRestore decides, so that an emptied erase
// does not get an active button.
void RestoreWindow::enableButtons(bool enabled) {
    closeButton->setEnabled(enabled);
    eraseList->setEnabled(enabled);
    if (enabled)
        EnableRestore();
    else
        restoreButton->setEnabled(false);
}

// Escape and the title bar's close button both end up here, so neither closes the dialog while its
// run is going on.
void RestoreWindow::reject() {
    if (!Restoring())
        QDialog::reject();
}

namespace {

// What a restore on a background run keeps until its end: the window's dialogs, and the side of
// them that the run's thread talks to.
struct RestoreState {
    RestoreState(QWidget* owner, TBackgroundRun& run)
        : ui(owner, QCoreApplication::translate("RestoreWindow", "Putting files back from the %1...")
                        .arg(TrashName())),
          worker(ui, run) {}
    // Must stay declared before worker, whose constructor is given it: members are built in the
    // order of their declaration.
    TDialogShellUi ui;
    TWorkerShellUi worker;
    std::optional<TUndoBatchSummary> chosen; // none when no such erase is recorded
    // Written by the run's thread and read by the closing step afterwards.
    TRestoreReport report;
};

} // namespace

// The journal is read on the run's thread as well: a large one takes a while.
void RestoreWindow::RestoreInBackground(QWidget* owner, TBackgroundRun& run, TUndoJournal& journal,
                                        size_t fromNewest, TLog& log, bool tellSuccess,
                                        const std::function<void(int restored)>& done) {
    // Both lambdas share the state, so it lives until the later of them is gone. The journal and
    // the log are held by reference and the owner as a plain pointer; all three must outlive the
    // run.
    auto state = std::make_shared<RestoreState>(owner, run);
    auto work = [state, &journal, fromNewest] {
        const std::vector<TUndoBatchSummary> batches = journal.Summaries();
        // Leaves chosen unset, which the closing step reports as nothing to put back. The check
        // also keeps the unsigned subtraction below from wrapping round.
        if (fromNewest >= batches.size())
            return;
        state->chosen = batches[batches.size() - 1 - fromNewest];
        state->report = journal.Restore(*state->chosen, state->worker);
    };
    // Message boxes belong to the GUI thread in Qt, so all reporting is kept out of the work
    // above. Each way through ends in one call of done, which callers need to enable their buttons
    // again; done is not tested first and must hold a function.
    auto ending = [state, owner, &log, tellSuccess, done] {
        if (!state->chosen) {
            QMessageBox::information(owner, ProductName(),
                                     tr("No erase is recorded that could be put back."));
            return done(0);
        }
        done(report(owner, *state->chosen, state->report, log, tellSuccess));
    };
    if (!run.Start(work,
                   ending)) // another run goes on: the caller's buttons wait for it, so this is not reached
        done(0);
}

// Tells the outcome and returns how many files came back. The conditions that stop a restore are
// tested one by one, each with its own message; a declined restore gets none, as the user made
// that choice.
int RestoreWindow::report(QWidget* owner, const TUndoBatchSummary& chosen, const TRestoreReport& report,
                          TLog& log, bool tellSuccess) {
    // Files that were not moved do not count as expected back: of 10 files with 2 not moved, the
    // messages speak of 8.
    const size_t total = chosen.files - size_t(report.notMoved);
    if (report.takenElsewhere)
        QMessageBox::information(
            owner, ProductName(),
            tr("Another run restored or changed this erase meanwhile: nothing was done."));
    if (report.emptied)
        QMessageBox::information(
            owner, ProductName(),
            tr("The %1 was emptied after this erase: its files are gone for good and cannot be put back.")
                .arg(TrashName()));
    if (!report.error.empty())
        QMessageBox::warning(
            owner, ProductName(),
            tr("The undo journal cannot be used: %1").arg(QString::fromStdString(report.error)));
    if (report.declined || report.emptied || report.takenElsewhere || !report.error.empty())
        return 0;
    log.AddLine("Restored " + std::to_string(report.restored) + " of " + std::to_string(total) +
                    " files from the " + std::string(platform::kTrashName) + ".",
                false);
    // Only a warning: the files are already back in place, so the count is still returned.
    if (!report.journalError.empty())
        QMessageBox::warning(owner, ProductName(),
                             tr("The undo journal could not be brought up to date: %1")
                                 .arg(QString::fromStdString(report.journalError)));
    // Joins both kinds of failure into one list of path and reason. Entries in left bring their
    // own reason, and those in gone get it here.
    std::vector<std::pair<std::string, std::string>> notBack = report.left;
    for (const std::string& path : report.gone)
        notBack.emplace_back(path, tr("gone for good: the %1 was emptied").arg(TrashName()).toStdString());
    if (!notBack.empty()) {
        QString stayed;
        // Names ten files at most: for 13 the box shows ten lines and "... and 3 more".
        for (size_t i = 0; i < notBack.size() && i < 10; ++i)
            stayed += "\n" + QString::fromStdString(notBack[i].first + ": " + notBack[i].second);
        if (notBack.size() > 10)
            stayed += tr("\n... and %1 more").arg(notBack.size() - 10);
        // The paths are appended after both arg calls are done, so a file name containing
        // something like %1 is not taken for a placeholder.
        QMessageBox::warning(owner, ProductName(),
                             tr("%1 of %2 files did not come back:").arg(notBack.size()).arg(total) + stayed);
    } else if (tellSuccess) {
        // Without tellSuccess a complete restore leaves only its line in the log.
        QMessageBox::information(owner, ProductName(),
                                 tr("Put %1 files back from the %2.").arg(report.restored).arg(TrashName()));
    }
    return report.restored;
}
