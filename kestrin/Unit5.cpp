/*
 * Carries out one cleaning run and shows its progress. The constructor builds the window and
 * starts a 100 ms timer; the first tick that finds StartPending set takes the list from stages()
 * and passes each enabled stage to runStage(), which adds one result line to the list box. Once
 * the run has finished, further ticks count towards closing the window by itself. StartPending,
 * Finished and CloseTicks carry this state from tick to tick, while movedThisRun_ and declined_
 * hand the outcome of the file deletion to the final caption and the Undo button.
 */
#include "Unit5.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "TKestrin.h"
#include "TLog.h"
#include "TUndoJournal.h"
#include "TextFormat.h"
#include "Unit6.h"
#include "platform/Trash.h"

// CustomizeWindowHint with only WindowTitleHint gives a title bar without a close button, so the
// window offers no way out while the stages run; reject() covers the Escape key.
TForm5::TForm5(TKestrin& kestrin, TLog& log, platform::ShellUi& shellUi, TTraceSources traces,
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
    connect(undoButton_, &QPushButton::clicked, this, &TForm5::UndoButtonClick);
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
    connect(timer1_, &QTimer::timeout, this, &TForm5::Timer1Timer);
    // The first tick arrives through the event loop after the constructor has returned, so the
    // long work never runs inside the construction of the window.
    timer1_->start();
}

// QDialog calls this for Escape. Until Finished is set the request is dropped, as closing would
// not stop the stages.
void TForm5::reject() {
    if (Finished)
        QDialog::reject();
}

// Builds the stages in the order they run. Each pairs its option with a caption and a function
// that does the work and returns the line for the list box. The first is always enabled, because
// it also reports that nothing was ticked.
std::vector<TForm5::Stage> TForm5::stages() {
    TKestrin& k = kestrin_;
    return {
        {true, tr("Building files list to be deleted...Please wait."),
         [&] {
             // Counted before the deletion, so the messages speak of what was ticked when the run
             // began.
             int ticked = 0;
             for (const ResultRow& row : k.Results)
                 ticked += row.checked ? 1 : 0;
             const ScanTotals deleted = k.DeleteCheckedFiles(shellUi_, log_);
             // Kept for Timer1Timer(), which offers Undo only if this run moved at least one file.
             movedThisRun_ = deleted.FileCount;
             declined_ = k.EraseDeclined;
             if (ticked == 0)
                 return tr("No file is ticked: nothing was moved to the Trash.");
             if (k.EraseDeclined)
                 return tr("Declined: the %1 ticked files stay where they are.").arg(ticked);
             QString line = tr("Moved %1 files (%2) to the Trash.")
                                .arg(deleted.FileCount)
                                .arg(QString::fromStdString(SizeText(deleted.TotalSize)));
             if (!k.LeftInPlace.empty())
                 line += tr(" %1 stayed in place (see the log).").arg(k.LeftInPlace.size());
             return line;
         }},
        // The empty folders go before the Trash is emptied, although the options list them the other way.
        {k.bRemoveEmpty, tr("Removing empty folders..."),
         [&] { return tr("Removed empty folders: %1 folders removed.").arg(k.RemoveEmptyFolders(log_)); }},
        {k.bClearRB, tr("Clearing Trash..."),
         [&] { return QString::fromStdString(TKestrin::EmptyTrashText(k.EmptyRecycleBin(shellUi_))); }},
        {k.bIECache, tr("Clearing browser cache...this may take a few minutes."),
         [this] { return clearTraces(tcCache, tr("Cleared browser cache.")); }},
        {k.bIECookies, tr("Clearing browser cookies..."),
         [this] { return clearTraces(tcCookies, tr("Cleared browser cookies.")); }},
        {k.bIEHistory, tr("Clearing browser history..."),
         [this] { return clearTraces(tcHistory, tr("Cleared browser history.")); }},
        {k.bIETyped, tr("Clearing browser typed URLs..."),
         [this] { return clearTraces(tcTypedUrls, tr("Cleared browser typed URLs.")); }},
        {k.bStartMenuDoc, tr("Clearing recent files..."),
         [this] { return clearTraces(tcRecentDocs, tr("Cleared recent files.")); }},
        {k.bStartMenuRun, tr("Clearing run history..."),
         [this] { return clearTraces(tcRunList, tr("Cleared run history.")); }},
    };
}

// Clears one trace category with its own local tools and rows, so no ticks from elsewhere take
// part. An empty category skips the question and still reports its line. Declining returns before
// anything is ticked or deleted and leaves declined_ alone, so the final caption can still read
// "Completely."
QString TForm5::clearTraces(int category, const QString& line) {
    TTools tools(traces_);
    TTraceRows rows;
    // Must be set before ListTraces(): the listing lands in these rows, and the test for an empty
    // category reads them.
    tools.Rows = &rows;
    tools.SetCategory(category);
    tools.ListTraces();
    // Nothing of this comes back from a Trash: asked first, saying what will go.
    if (!rows.empty() && !shellUi_.confirm(tools.DeletionQuestion(true)))
        return tr("Kept %1: declined.").arg(QString::fromStdString(tools.DeletionSubject(true)));
    rows.SetAllChecked(true);
    tools.DeleteTraces(log_);
    return line; // appended whatever the deletion achieved
}

void TForm5::runStage(const Stage& stage) {
    label2_->setText(stage.text);
    // The stages run inside a timer slot, so ordinary paint events wait; repaint() draws the
    // caption at once, before the work blocks.
    label2_->repaint();
    listBox1_->addItem(stage.work());
    listBox1_->setCurrentRow(listBox1_->count() - 1);
    listBox1_->repaint();
}

// Reached only through a button that is shown when Journal is set, which is why the pointer is
// dereferenced without a test.
void TForm5::UndoButtonClick() {
    timer1_->stop(); // the user is here: the window waits for Close
    const int restored = TForm6::RestoreAndReport(this, *kestrin_.Journal, 0, log_);
    listBox1_->addItem(tr("Put back from the Trash: %1 files.").arg(restored));
    undoButton_->setEnabled(false);
}

// The first pass does all the work within a single tick. A question asked by a stage can run its
// own event loop and let more ticks in; with StartPending and Finished both false, these pass
// through both branches.
void TForm5::Timer1Timer() {
    if (StartPending) {
        StartPending = false; // ticks that arrive while the stages run find nothing to do
        Finished = false;
        for (const Stage& stage : stages())
            if (stage.enabled)
                runStage(stage);
        // Reflects the answer about the ticked files alone: the other enabled stages have run even
        // if that was declined.
        label2_->setText(declined_ ? tr("Declined.") : tr("Completely."));
        label2_->repaint();
        button1_->setEnabled(true);
        undoButton_->setVisible(movedThisRun_ > 0 && kestrin_.Journal);
        CloseTicks = 0;
        Finished = true;
    } else if (Finished && !undoButton_->underMouse()) { // a user about to undo keeps the window
        // CloseTicks goes from 0 to 30 in 30 ticks and the 31st closes the window, about 3.1
        // seconds after the run. Hovering over Undo pauses the count without resetting it.
        if (CloseTicks >= 30)
            accept();
        else
            ++CloseTicks;
    }
}
