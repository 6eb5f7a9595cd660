#include "TDialogShellUi.h"

#include "ProductName.h"
#include "TrashName.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QProgressDialog>

TDialogShellUi::TDialogShellUi(QWidget* owner, QString progressText)
    : owner_(owner),
      progressText_(progressText.isEmpty() ? QStringLiteral("Moving files to the %1...").arg(TrashName())
                                           : std::move(progressText)) {}

TDialogShellUi::~TDialogShellUi() = default;

bool TDialogShellUi::confirm(const std::string& question) {
    return QMessageBox::question(owner_, ProductName(), QString::fromStdString(question),
                                 QMessageBox::Yes | QMessageBox::No, QMessageBox::No) == QMessageBox::Yes;
}

// A wait the user did not ask for is shown where progress would be, so the window does not look hung.
void TDialogShellUi::notice(const std::string& text) {
    if (!progress_)
        makeProgress(0);
    progress_->setLabelText(QString::fromStdString(text));
    progress_->setRange(0, 0);
    progress_->show();
}

void TDialogShellUi::makeProgress(int total) {
    progress_ = std::make_unique<QProgressDialog>(
        progressText_, QCoreApplication::translate("TDialogShellUi", "Cancel"), 0, total, owner_);
    progress_->setWindowTitle(ProductName());
    progress_->setWindowModality(Qt::NonModal);
    progress_->setMinimumDuration(500);
}

bool TDialogShellUi::progress(int done, int total) {
    if (total < kLongBatch)
        return true;
    if (!progress_)
        makeProgress(total);
    if (progress_->maximum() != total) {
        progress_->setLabelText(progressText_);
        progress_->setRange(0, total);
    }
    progress_->setValue(done);
    return !progress_->wasCanceled();
}
