#include "CleaningWindow.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "RestoreWindow.h"
#include "TEngine.h"
#include "TLog.h"
#include "TUndoJournal.h"
#include "TextFormat.h"
#include "TrashName.h"
#include "platform/Trash.h"

CleaningWindow::CleaningWindow(TEngine& engine, TLog& log, platform::ShellUi& shellUi, TTraceSources traces,
                               QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), engine_(engine), log_(log),
      shellUi_(shellUi), traces_(std::move(traces)) {
    setObjectName("cleaningWindow");
    setWindowTitle(tr("Deleting..."));
    setFixedSize(347, 211);
    auto* layout = new QVBoxLayout(this);
    auto* introLabel =
        new QLabel(tr("Ashvale is now processing operations you have specified, please wait..."));
    introLabel->setObjectName("introLabel");
    introLabel->setWordWrap(true);
    stageLabel_ = new QLabel(tr("Start..."));
    stageLabel_->setObjectName("stageLabel");
    QFont bold = stageLabel_->font();
    bold.setBold(true);
    stageLabel_->setFont(bold);
    stageLines_ = new QListWidget;
    stageLines_->setAccessibleName(tr("Stages done"));
    stageLines_->setObjectName("stageLines");
    stageLines_->setFrameShape(QFrame::NoFrame);
    auto* noteLabel = new QLabel(tr("Note please view the log file for more information."));
    noteLabel->setObjectName("noteLabel");
    noteLabel->setWordWrap(true); // beside the buttons it takes two lines rather than lose its end
    closeButton_ = new QPushButton(tr("&Close"));
    closeButton_->setObjectName("closeButton");
    closeButton_->setDefault(true);
    closeButton_->setEnabled(false);
    connect(closeButton_, &QPushButton::clicked, this, &QDialog::accept);
    undoButton_ = new QPushButton(tr("&Undo Last Erase"));
    undoButton_->setObjectName("undoButton");
    undoButton_->setVisible(false);
    connect(undoButton_, &QPushButton::clicked, this, &CleaningWindow::UndoErase);
    layout->addWidget(introLabel);
    layout->addWidget(stageLabel_);
    layout->addWidget(stageLines_, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(noteLabel, 1);
    bottom->addWidget(undoButton_);
    bottom->addWidget(closeButton_);
    layout->addLayout(bottom);
    startTimer_ = new QTimer(this);
    startTimer_->setObjectName("startTimer");
    startTimer_->setInterval(100);
    connect(startTimer_, &QTimer::timeout, this, &CleaningWindow::TimerTick);
    startTimer_->start();
}

void CleaningWindow::reject() {
    // Esc ends up here, and without this test it would close the window in the middle of a run.
    if (Finished)
        QDialog::reject();
}

void CleaningWindow::addStageLine(const std::string& line) {
    stageLines_->addItem(QString::fromStdString(line));
    stageLines_->setCurrentRow(stageLines_->count() - 1);
}

// On the background run's thread: each stage's start and line reach the window as they happen.
void CleaningWindow::runStages(TCleaningRun& run) {
    for (TCleaningStage stage : run.Stages()) {
        const QString start = QString::fromStdString(TCleaningRun::StartText(stage));
        background_.Post([this, start] { stageLabel_->setText(start); });
        const std::string line = run.Run(stage);
        background_.Post([this, line] { addStageLine(line); });
    }
}

void CleaningWindow::startRun() {
    auto run = std::make_shared<TCleaningRun>(engine_, log_, workerUi_, traces_);
    // Start fails only while a run goes on, and a run starts from the one pending tick.
    (void)background_.Start([this, run] { runStages(*run); }, [this, run] { showOutcome(*run); });
}

void CleaningWindow::showOutcome(const TCleaningRun& run) {
    movedThisRun_ = run.Moved;
    const size_t stayed = engine_.LastErase.LeftInPlace.size();
    if (run.Declined)
        stageLabel_->setText(tr("Declined."));
    else if (stayed > 0)
        stageLabel_->setText(tr("Done, but %1 files stayed where they were.").arg(stayed));
    else
        stageLabel_->setText(tr("Completely."));
    // What did not go as asked stays on screen until the user closes it.
    KeepsOpen = run.Declined || stayed > 0;
    closeButton_->setEnabled(true);
    // Files that went on out of the Trash cannot be put back: no Undo is offered for them.
    undoButton_->setVisible(movedThisRun_ > 0 && engine_.Journal && !run.TrashEmptied);
    CloseTicks = 0;
    Finished = true;
}

void CleaningWindow::UndoErase() {
    startTimer_->stop(); // the user is here: the window waits for Close
    undoButton_->setEnabled(false);
    closeButton_->setEnabled(false);
    Finished = false; // until the files are back, Esc does not close the window
    RestoreWindow::RestoreInBackground(
        this, background_, *engine_.Journal, 0, log_, false, [this](int restored) {
            // The stage line says it, in place of a message box.
            stageLines_->addItem(tr("Put back from the %1: %2 files.").arg(TrashName()).arg(restored));
            closeButton_->setEnabled(true);
            Finished = true;
        });
}

void CleaningWindow::TimerTick() {
    if (StartPending) {
        StartPending = false; // ticks that arrive while the stages run find nothing to do
        Finished = false;
        startRun();
    } else if (Finished && !KeepsOpen &&
               !undoButton_->underMouse()) { // a user about to undo keeps the window
        if (CloseTicks >= 30)
            accept();
        else
            ++CloseTicks;
    }
}
