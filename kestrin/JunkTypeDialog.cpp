#include "JunkTypeDialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

JunkTypeDialog::JunkTypeDialog(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint) {
    setObjectName("TypeEditForm");
    setWindowTitle(tr("New Junk Type"));
    setFixedSize(279, 154);
    QFont designFont = font();
    designFont.setPixelSize(11);
    setFont(designFont);
    auto* layout = new QVBoxLayout(this);
    auto* label1 = new QLabel(tr("Type( e.g. *.tmp):"));
    label1->setObjectName("Label1");
    Edit1 = new QLineEdit;
    Edit1->setObjectName("Edit1");
    auto* label2 = new QLabel(tr("Description:"));
    label2->setObjectName("Label2");
    Edit2 = new QLineEdit(tr("My new junk file type"));
    Edit2->setObjectName("Edit2");
    for (QLineEdit* edit : {Edit1, Edit2})
        edit->setFixedWidth(265);
    auto* buttons = new QHBoxLayout;
    auto* ok = new QPushButton(tr("&OK"));
    ok->setObjectName("Button1");
    ok->setDefault(true);
    auto* cancel = new QPushButton(tr("&Cancel"));
    cancel->setObjectName("Button2");
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout->addWidget(label1);
    layout->addWidget(Edit1);
    layout->addWidget(label2);
    layout->addWidget(Edit2);
    layout->addLayout(buttons);
}
