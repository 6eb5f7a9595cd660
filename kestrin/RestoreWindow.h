#pragma once
#include <QDialog>
#include <functional>

#include "TBackgroundRun.h"

class QPushButton;
class QTreeWidget;
class TLog;
class TUndoJournal;
struct TRestoreReport;
struct TUndoBatchSummary;

// The recorded erases, newest first (time, files, size, folders, whether the bin still holds them):
// pick one, see its files, and put them back from the Trash.
class RestoreWindow : public QDialog {
    Q_OBJECT
public:
    RestoreWindow(TUndoJournal& journal, TLog& log, QWidget* parent = nullptr);

    QTreeWidget* eraseList;
    QPushButton* filesButton;   // Show Files
    QPushButton* restoreButton; // Restore
    QPushButton* closeButton;   // Close

    void RestoreChosenErase();
    void ShowFilesOfChosenErase();
    void FillBatches();
    void EnableRestore();

    bool Restoring() const { return background_.Running(); }

    // Puts a recorded erase back (0 = the newest) on `run`, with the questions and progress as
    // dialogs owned by `owner`; then logs the result and shows what stayed, or with `tellSuccess`
    // that everything came back, and calls `done` with the files that came back.
    static void RestoreInBackground(QWidget* owner, TBackgroundRun& run, TUndoJournal& journal,
                                    size_t fromNewest, TLog& log, bool tellSuccess,
                                    const std::function<void(int restored)>& done);

protected:
    void reject() override; // not while files are being put back

private:
    static int report(QWidget* owner, const TUndoBatchSummary& chosen, const TRestoreReport& report,
                      TLog& log, bool tellSuccess);
    void enableButtons(bool enabled);
    TUndoJournal& journal_;
    TLog& log_;
    TBackgroundRun background_;
};
