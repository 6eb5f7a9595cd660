/*
 * Builds a window that lists the given paths under a caption with their number; the list takes the
 * height left over, and the one button closes the window.
 */
#include "ErasedFilesDialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

ErasedFilesDialog::ErasedFilesDialog(const QString& erasedAt, const QStringList& paths, QWidget* parent)
    : QDialog(parent) {
    setObjectName("erasedFilesDialog");
    setWindowTitle(tr("Files Erased %1").arg(erasedAt));
    resize(600, 360);
    auto* layout = new QVBoxLayout(this);
    auto* caption = new QLabel(tr("%n files, where they were:", nullptr, int(paths.size())));
    fileList = new QListWidget;
    fileList->setObjectName("fileList");
    fileList->setAccessibleName(tr("Erased files"));
    fileList->setUniformItemSizes(true); // an erase may hold many thousands
    // A long path keeps both its beginning and its file name in view.
    fileList->setTextElideMode(Qt::ElideMiddle);
    fileList->addItems(paths);
    caption->setBuddy(fileList);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close);
    // Close has the reject role in a button box, so it raises rejected and not accepted.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(caption);
    layout->addWidget(fileList, 1);
    layout->addWidget(buttons);
}
