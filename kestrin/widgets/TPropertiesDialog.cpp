/*
 * Builds a form of labels about one path, for use when the platform cannot show properties itself.
 * Show asks the platform first and builds the dialog only when that returns false. The constructor
 * then queries the file once and turns the result into rows, so the form is a snapshot that is not
 * refreshed while it stays open.
 */
#include "TPropertiesDialog.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>

#include "TextFormat.h"
#include "platform/Files.h"
#include "platform/Shell.h"

namespace {

// Tests nine bits from 0400 downwards, one letter each, so mode 0100644 gives "rw-r--r-- (0644)".
// The mask 07777 drops the file type bits but keeps set-user-ID, set-group-ID and sticky, which
// show only in the octal number.
QString permissionsText(uint32_t mode) {
    QString text;
    const char* letters = "rwxrwxrwx";
    for (int bit = 0; bit < 9; ++bit)
        text += (mode & (0400u >> bit)) ? QChar(letters[bit]) : QChar('-');
    return text + QString(" (%1)").arg(mode & 07777, 4, 8, QChar('0'));
}

QString kindText(platform::EntryKind kind) {
    switch (kind) {
    case platform::EntryKind::File:
        return QCoreApplication::translate("TPropertiesDialog", "File");
    case platform::EntryKind::Directory:
        return QCoreApplication::translate("TPropertiesDialog", "Folder");
    case platform::EntryKind::SymLink:
        return QCoreApplication::translate("TPropertiesDialog", "Symbolic link");
    case platform::EntryKind::Special:
        return QCoreApplication::translate("TPropertiesDialog", "Special file");
    default:
        return QCoreApplication::translate("TPropertiesDialog", "Unknown");
    }
}

} // namespace

TPropertiesDialog::TPropertiesDialog(const std::string& path, QWidget* parent) : QDialog(parent) {
    setObjectName("PropertiesDialog");
    setWindowTitle(tr("Properties"));
    auto* form = new QFormLayout(this);
    auto* pathLabel = new QLabel(QString::fromStdString(path));
    pathLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    pathLabel->setWordWrap(true);
    form->addRow(tr("Location:"), pathLabel);
    platform::FileInfo info;
    if (!platform::queryFileInfo(path, info)) {
        form->addRow("", new QLabel(tr("The file no longer exists.")));
    } else {
        form->addRow(tr("Type:"), new QLabel(kindText(info.kind)));
        form->addRow(tr("Size:"), new QLabel(QString::fromStdString(SizeText(info.size)) +
                                             tr(" (%1 bytes)").arg(info.size)));
        form->addRow(tr("Modified:"), new QLabel(QString::fromStdString(TimeStampText(info.lastWrite))));
        form->addRow(tr("Accessed:"), new QLabel(QString::fromStdString(TimeStampText(info.lastAccess))));
        form->addRow(tr("Created:"), new QLabel(QString::fromStdString(TimeStampText(info.creation))));
        form->addRow(tr("Permissions:"), new QLabel(permissionsText(info.mode)));
    }
    // Close has the reject role, so a click emits rejected and not accepted; without this
    // connection the button would do nothing.
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    form->addRow(buttons);
}

void TPropertiesDialog::Show(const std::string& path, QWidget* owner) {
    if (platform::showItemProperties(path))
        return;
    // The dialog can live on the stack because exec returns only after it has closed.
    TPropertiesDialog dialog(path, owner);
    dialog.exec();
}
