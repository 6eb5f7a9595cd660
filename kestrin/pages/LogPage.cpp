/*
 * Shows a copy of the log's lines and offers to clear the log, open its file or undo the last
 * erase. The list does not follow the log by itself: ShowLogSnapshot() has to be called to bring
 * it up to date.
 */
#include "LogPage.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>

#include "PageParts.h"
#include "ProductName.h"
#include "TLog.h"
#include "platform/Shell.h"

using namespace PageParts;

LogPage::LogPage(TLog& log, QWidget* parent) : QWidget(parent), log_(log) {
    setObjectName("logTab");
    auto* l = new QHBoxLayout(this);
    logList = named<QListWidget>("logList");
    logList->setAccessibleName(tr("Activity log"));
    // Lets the view measure one item for all, which keeps a long log quick; it needs lines of
    // equal height.
    logList->setUniformItemSizes(true);
    l->addWidget(logList, 1);
    clearLogButton = button("clearLogButton", tr("&Clear Log"));
    openLogFileButton = button("openLogFileButton", tr("Open &Log file"));
    undoLastEraseButton = button("undoLastEraseButton", tr("&Undo Last Erase"));
    l->addLayout(buttonColumn({clearLogButton, openLogFileButton, undoLastEraseButton}));

    connect(clearLogButton, &QPushButton::clicked, this, &LogPage::ClearLog);
    connect(openLogFileButton, &QPushButton::clicked, this, &LogPage::OpenLogFile);
    connect(undoLastEraseButton, &QPushButton::clicked, this, &LogPage::UndoLastErase);
}

void LogPage::ShowLogSnapshot() {
    logList->clear();
    // One copy serves both the size to reserve and the lines, so the two agree.
    const std::vector<std::string> snapshot = log_.Snapshot();
    QStringList lines;
    lines.reserve(qsizetype(snapshot.size()));
    for (const std::string& line : snapshot)
        lines << QString::fromStdString(line);
    logList->addItems(lines);
    // Selecting the last line also scrolls to it; an empty log has no row to select.
    if (logList->count() > 0)
        logList->setCurrentRow(logList->count() - 1);
}

void LogPage::ClearLog() {
    logList->clear();
    // Cleared before saving, so that the save writes the emptied log. The list stays empty if it
    // succeeds.
    log_.Clear();
    if (!log_.Save()) // the log's own line says why; show it
        for (const std::string& line : log_.Snapshot())
            logList->addItem(QString::fromStdString(line));
}

void LogPage::OpenLogFile() {
    (void)log_.Save(); // the file opened shows what reached it; a failure is in the log's own line
    if (!platform::openWithDefaultApplication(log_.FilePath()))
        QMessageBox::warning(
            this, ProductName(),
            tr("Could not open the log file: %1").arg(QString::fromStdString(log_.FilePath())));
}

void LogPage::UndoLastErase() {
    // Does nothing until a callback has been set; calling an empty std::function would throw.
    if (undoLastErase)
        undoLastErase();
}
