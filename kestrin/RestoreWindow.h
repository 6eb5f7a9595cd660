#pragma once
#include <QDialog>

class QPushButton;
class QTreeWidget;
class TLog;
class TUndoJournal;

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

    // Puts a recorded erase back (0 = the newest) with the questions and progress as dialogs owned by
    // `owner`, logs the result and shows what stayed, or with `tellSuccess` that everything came
    // back. Returns the files that came back.
    static int RestoreAndReport(QWidget* owner, TUndoJournal& journal, size_t fromNewest, TLog& log,
                                bool tellSuccess = true);

private:
    TUndoJournal& journal_;
    TLog& log_;
};
