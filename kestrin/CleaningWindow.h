#pragma once
#include <QDialog>
#include <QString>
#include <functional>
#include <vector>

#include "TBackgroundRun.h"
#include "TCleaningRun.h"
#include "TTools.h"
#include "TWorkerShellUi.h"

class QLabel;
class QListWidget;
class QPushButton;
class QTimer;
class TEngine;
class TLog;
namespace platform {
class ShellUi;
}

// The cleaning run's progress window: its first timer tick starts the stages on a background run,
// each finished stage is listed as it ends, and the window closes itself on the 31st tick after
// the run.
class CleaningWindow : public QDialog {
    Q_OBJECT
public:
    CleaningWindow(TEngine& engine, TLog& log, platform::ShellUi& shellUi, TTraceSources traces,
                   QWidget* parent);

    bool StartPending = false;
    int32_t CloseTicks = 0;
    bool Finished = false;
    bool KeepsOpen = false; // declined, or files stayed: no closing by itself
    bool Running() const { return background_.Running(); }

    void TimerTick();
    QLabel* stageLabel() const { return stageLabel_; }
    QListWidget* stageLines() const { return stageLines_; }
    QPushButton* closeButton() const { return closeButton_; }
    // "Undo last erase": shown once the run moved files to the Trash and recorded them.
    QPushButton* UndoButton() const { return undoButton_; }
    void UndoErase();

protected:
    void reject() override; // Esc closes only a finished run

private:
    void startRun();
    void runStages(TCleaningRun& run);
    void showOutcome(const TCleaningRun& run);
    void addStageLine(const std::string& line);

    TEngine& engine_;
    TLog& log_;
    platform::ShellUi& shellUi_;
    TTraceSources traces_;
    QLabel* stageLabel_;
    QListWidget* stageLines_;
    QPushButton* closeButton_;
    QPushButton* undoButton_;
    int64_t movedThisRun_ = 0;
    QTimer* startTimer_;
    // The run's thread uses workerUi_ until background_ has waited for it, which is destroyed first.
    TWorkerShellUi workerUi_{shellUi_, background_};
    TBackgroundRun background_;
};
