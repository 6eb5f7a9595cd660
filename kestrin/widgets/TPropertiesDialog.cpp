#include "TPropertiesDialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <sys/stat.h>

#include "TextFormat.h"
#include "platform/Files.h"

namespace {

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
        return "File";
    case platform::EntryKind::Directory:
        return "Folder";
    case platform::EntryKind::SymLink:
        return "Symbolic link";
    case platform::EntryKind::Special:
        return "Special file";
    default:
        return "Unknown";
    }
}

} // namespace

TPropertiesDialog::TPropertiesDialog(const std::string& path, QWidget* parent) : QDialog(parent) {
    setObjectName("PropertiesDialog");
    setWindowTitle("Properties");
    auto* form = new QFormLayout(this);
    auto* pathLabel = new QLabel(QString::fromStdString(path));
    pathLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    pathLabel->setWordWrap(true);
    form->addRow("Location:", pathLabel);
    platform::FileInfo info;
    if (!platform::queryFileInfo(path, info)) {
        form->addRow("", new QLabel("The file no longer exists."));
    } else {
        form->addRow("Type:", new QLabel(kindText(info.kind)));
        form->addRow("Size:", new QLabel(QString::fromStdString(SizeText(info.size)) +
                                         QString(" (%1 bytes)").arg(info.size)));
        form->addRow("Modified:", new QLabel(QString::fromStdString(TimeStampText(info.lastWrite))));
        form->addRow("Accessed:", new QLabel(QString::fromStdString(TimeStampText(info.lastAccess))));
        form->addRow("Created:", new QLabel(QString::fromStdString(TimeStampText(info.creation))));
        form->addRow("Permissions:", new QLabel(permissionsText(info.mode)));
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    form->addRow(buttons);
}
