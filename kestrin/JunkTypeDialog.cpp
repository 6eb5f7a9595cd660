/*
 * Builds a fixed-size modal-style form in code and leaves both line edits public, so the caller
 * sets and reads their text directly. OK and Cancel only set the dialog result; the text is not
 * checked here, so an empty pattern is accepted too.
 */
#include "JunkTypeDialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

JunkTypeDialog::JunkTypeDialog(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint) {
    setObjectName("junkTypeDialog");
    setWindowTitle(tr("New Junk Type"));
    setFixedSize(279, 154);
    // The window cannot grow, so the font is set in pixels and does not follow the desktop's point
    // size.
    QFont designFont = font();
    designFont.setPixelSize(11);
    setFont(designFont);
    auto* layout = new QVBoxLayout(this);
    auto* patternLabel = new QLabel(tr("Type( e.g. *.tmp):"));
    patternLabel->setObjectName("patternLabel");
    patternEdit = new QLineEdit;
    patternEdit->setObjectName("patternEdit");
    auto* descriptionLabel = new QLabel(tr("Description:"));
    descriptionLabel->setObjectName("descriptionLabel");
    descriptionEdit = new QLineEdit(tr("My new junk file type"));
    descriptionEdit->setObjectName("descriptionEdit");
    // 265 of the 279 pixels leaves 14 for the two side margins together.
    for (QLineEdit* edit : {patternEdit, descriptionEdit})
        edit->setFixedWidth(265);
    patternLabel->setBuddy(patternEdit); // each field is read with its caption
    descriptionLabel->setBuddy(descriptionEdit);
    auto* buttons = new QHBoxLayout;
    auto* ok = new QPushButton(tr("&OK"));
    ok->setObjectName("okButton");
    // Enter in either field presses OK.
    ok->setDefault(true);
    auto* cancel = new QPushButton(tr("&Cancel"));
    cancel->setObjectName("cancelButton");
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    // The widgets were created without a parent; adding them to the dialog's layout makes the
    // dialog own and delete them.
    layout->addWidget(patternLabel);
    layout->addWidget(patternEdit);
    layout->addWidget(descriptionLabel);
    layout->addWidget(descriptionEdit);
    layout->addLayout(buttons);
}
