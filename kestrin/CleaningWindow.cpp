#include "CleaningWindow.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "RestoreWindow.h"
#include "TKestrin.h"
#include "TLog.h"
#include "TUndoJournal.h"
#include "TextFormat.h"
#include "platform/Trash.h"

CleaningWindow::CleaningWindow(TKestrin& kestrin, TLog& log, platform::ShellUi& shellUi, TTraceSources traces,
                               QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), kestrin_(kestrin),
      log_(log), shellUi_(shellUi), traces_(std::move(traces)) {
    setObjectName("Form5");
    setWindowTitle(tr("Deleting..."));
    setFixedSize(347, 211);
    auto* layout = new QVBoxLayout(this);
    auto* label1 = new QLabel(tr("Ashvale is now processing operations you have specified, please wait..."));
    label1->setObjectName("Label1");
    label1->setWordWrap(true);
    label2_ = new QLabel(tr("Start..."));
    label2_->setObjectName("Label2");
    QFont bold = label2_->font();
    bold.setBold(true);
    label2_->setFont(bold);
    listBox1_ = new QListWidget;
    listBox1_->setObjectName("ListBox1");
    listBox1_->setFrameShape(QFrame::NoFrame);
    auto* label3 = new QLabel(tr("Note please view the log file for more information."));
    label3->setObjectName("Label3");
    label3->setWordWrap(true); // beside the buttons it takes two lines rather than lose its end
    button1_ = new QPushButton(tr("&Close"));
    button1_->setObjectName("Button1");
    button1_->setDefault(true);
    button1_->setEnabled(false);
    connect(button1_, &QPushButton::clicked, this, &QDialog::accept);
    undoButton_ = new QPushButton(tr("&Undo Last Erase"));
    undoButton_->setObjectName("UndoButton");
    undoButton_->setVisible(false);
    connect(undoButton_, &QPushButton::clicked, this, &CleaningWindow::UndoErase);
    layout->addWidget(label1);
    layout->addWidget(label2_);
    layout->addWidget(listBox1_, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(label3, 1);
    bottom->addWidget(undoButton_);
    bottom->addWidget(button1_);
    layout->addLayout(bottom);
    timer1_ = new QTimer(this);
    timer1_->setObjectName("Timer1");
    timer1_->setInterval(100);
    connect(timer1_, &QTimer::timeout, this, &CleaningWindow::TimerTick);
    timer1_->start();
}

void CleaningWindow::reject() {
    if (Finished)
        QDialog::reject();
}

void CleaningWindow::runStage(TCleaningRun& run, TCleaningStage stage) {
    label2_->setText(QString::fromStdString(TCleaningRun::StartText(stage)));
    label2_->repaint();
    listBox1_->addItem(QString::fromStdString(run.Run(stage)));
    listBox1_->setCurrentRow(listBox1_->count() - 1);
    listBox1_->repaint();
}

void CleaningWindow::UndoErase() {
    timer1_->stop(); // the user is here: the window waits for Close
    const int restored = RestoreWindow::RestoreAndReport(this, *kestrin_.Journal, 0, log_);
    listBox1_->addItem(tr("Put back from the Trash: %1 files.").arg(restored));
    undoButton_->setEnabled(false);
}

void CleaningWindow::TimerTick() {
    if (StartPending) {
        StartPending = false; // ticks that arrive while the stages run find nothing to do
        Finished = false;
        TCleaningRun run(kestrin_, log_, shellUi_, traces_);
        for (TCleaningStage stage : run.Stages())
            runStage(run, stage);
        movedThisRun_ = run.Moved;
        label2_->setText(run.Declined ? tr("Declined.") : tr("Completely."));
        label2_->repaint();
        button1_->setEnabled(true);
        undoButton_->setVisible(movedThisRun_ > 0 && kestrin_.Journal);
        CloseTicks = 0;
        Finished = true;
    } else if (Finished && !undoButton_->underMouse()) { // a user about to undo keeps the window
        if (CloseTicks >= 30)
            accept();
        else
            ++CloseTicks;
    }
}
