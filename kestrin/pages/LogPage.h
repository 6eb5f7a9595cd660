#pragma once
#include <QWidget>
#include <functional>

class QListWidget;
class QPushButton;
class TLog;
class TUndoJournal;

// "Log": the activity log as it stood when the page was shown, and the undo of the last erase.
class LogPage : public QWidget {
    Q_OBJECT
public:
    LogPage(TLog& log, TUndoJournal& journal, QWidget* parent = nullptr);

    QListWidget* logList;
    QPushButton *clearLogButton, *openLogFileButton, *undoLastEraseButton;

    // Whether an undo may start now (no scan or count runs in the window's event loop).
    std::function<bool()> mayUndo;

    void ShowLogSnapshot();
    void ClearLog();
    void OpenLogFile();
    void UndoLastErase(); // the last erase put back

private:
    TLog& log_;
    TUndoJournal& journal_;
};
