#pragma once
#include <QWidget>
#include <functional>

class QListWidget;
class QPushButton;
class TLog;

// "Log": the activity log as it stood when the page was shown, and the undo of the last erase.
class LogPage : public QWidget {
    Q_OBJECT
public:
    explicit LogPage(TLog& log, QWidget* parent = nullptr);

    QListWidget* logList;
    QPushButton *clearLogButton, *openLogFileButton, *undoLastEraseButton;

    // The main window puts the last erase back as one of its long jobs, then shows the log again.
    std::function<void()> undoLastErase;

    void ShowLogSnapshot();
    void ClearLog();
    void OpenLogFile();
    void UndoLastErase(); // the last erase put back

private:
    TLog& log_;
};
