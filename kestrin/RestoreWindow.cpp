#include "RestoreWindow.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "TDialogShellUi.h"
#include "TLog.h"
#include "TUndoJournal.h"
#include "TextFormat.h"
#include "TrashName.h"

RestoreWindow::RestoreWindow(TUndoJournal& journal, TLog& log, QWidget* parent)
    : QDialog(parent), journal_(journal), log_(log) {
    setObjectName("Form6");
    setWindowTitle(tr("Restore Erased Files"));
    resize(520, 300);
    auto* layout = new QVBoxLayout(this);
    auto* intro = new QLabel(tr("Every erase moves the files to the %1. Pick an erase to put its files back "
                                "where they were; a file whose place is taken again stays in the %1.")
                                 .arg(TrashName()));
    intro->setWordWrap(true);
    eraseList = new QTreeWidget;
    eraseList->setAccessibleName(tr("Recorded erases"));
    eraseList->setObjectName("eraseList");
    eraseList->setHeaderLabels({tr("Erased"), tr("Files"), tr("Size")});
    eraseList->setRootIsDecorated(false);
    eraseList->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    eraseList->header()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    eraseList->header()->setSectionResizeMode(2, QHeaderView::ResizeToContents);
    restoreButton = new QPushButton(tr("&Restore"));
    restoreButton->setObjectName("restoreButton");
    closeButton = new QPushButton(tr("&Close"));
    closeButton->setObjectName("closeButton");
    connect(restoreButton, &QPushButton::clicked, this, &RestoreWindow::RestoreChosenErase);
    connect(closeButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(eraseList, &QTreeWidget::itemSelectionChanged, this,
            [this] { restoreButton->setEnabled(!eraseList->selectedItems().isEmpty()); });
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(restoreButton);
    buttons->addWidget(closeButton);
    layout->addWidget(intro);
    layout->addWidget(eraseList, 1);
    layout->addLayout(buttons);
    FillBatches();
}

void RestoreWindow::FillBatches() {
    eraseList->clear();
    const std::vector<TUndoBatchSummary> batches = journal_.Summaries();
    for (auto it = batches.rbegin(); it != batches.rend(); ++it)
        new QTreeWidgetItem(eraseList,
                            {QString::fromStdString(DateText(it->time)), QString::number(it->files),
                             QString::fromStdString(SizeText(it->size))});
    if (eraseList->topLevelItemCount() > 0)
        eraseList->setCurrentItem(eraseList->topLevelItem(0));
    restoreButton->setEnabled(eraseList->currentItem() != nullptr);
}

void RestoreWindow::RestoreChosenErase() {
    const int row = eraseList->indexOfTopLevelItem(eraseList->currentItem());
    if (row < 0)
        return;
    RestoreAndReport(this, journal_, size_t(row), log_);
    FillBatches();
}

int RestoreWindow::RestoreAndReport(QWidget* owner, TUndoJournal& journal, size_t fromNewest, TLog& log,
                                    bool tellSuccess) {
    const std::vector<TUndoBatchSummary> batches = journal.Summaries();
    if (fromNewest >= batches.size()) {
        QMessageBox::information(owner, "Ashvale", tr("No erase is recorded that could be put back."));
        return 0;
    }
    const size_t total = batches[batches.size() - 1 - fromNewest].files;
    TDialogShellUi ui(owner, tr("Putting files back from the %1...").arg(TrashName()));
    const TRestoreReport report = journal.Restore(fromNewest, ui);
    if (!report.error.empty())
        QMessageBox::warning(
            owner, "Ashvale",
            tr("The undo journal cannot be used: %1").arg(QString::fromStdString(report.error)));
    if (report.declined || !report.error.empty())
        return 0;
    log.AddLine("Restored " + std::to_string(report.restored) + " of " + std::to_string(total) +
                    " files from the " + std::string(platform::kTrashName) + ".",
                false);
    if (!report.left.empty()) {
        QString stayed;
        for (size_t i = 0; i < report.left.size() && i < 10; ++i)
            stayed += "\n" + QString::fromStdString(report.left[i].first + ": " + report.left[i].second);
        if (report.left.size() > 10)
            stayed += tr("\n... and %1 more").arg(report.left.size() - 10);
        QMessageBox::warning(
            owner, "Ashvale",
            tr("%1 of %2 files stayed in the %3:").arg(report.left.size()).arg(total).arg(TrashName()) +
                stayed);
    } else if (tellSuccess) {
        QMessageBox::information(owner, "Ashvale",
                                 tr("Put %1 files back from the %2.").arg(report.restored).arg(TrashName()));
    }
    return report.restored;
}
