#include "UnusedDaysDialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "ProductName.h"

UnusedDaysDialog::UnusedDaysDialog(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint) {
    setObjectName("unusedDaysDialog");
    setWindowTitle(ProductName());
    setFixedSize(323, 194);
    QFont designFont = font();
    designFont.setPixelSize(11);
    setFont(designFont);
    auto* layout = new QVBoxLayout(this);
    auto* heading = new QLabel(tr("Search Unused files"));
    QFont headingFont("Verdana");
    headingFont.setPointSize(10);
    headingFont.setBold(true);
    heading->setFont(headingFont);
    auto* intro = new QLabel(tr("Ashvale is now going to search for unused files."));
    QFont bold = intro->font();
    bold.setBold(true);
    intro->setFont(bold);
    auto* row = new QHBoxLayout;
    daysSpin = new QSpinBox;
    daysSpin->setAccessibleName(tr("Days unused"));
    daysSpin->setObjectName("daysSpin");
    daysSpin->setRange(-99999, 99999);
    daysSpin->setValue(200);
    auto* caption = new QLabel(tr("Search for files that unused within"));
    caption->setBuddy(daysSpin);
    row->addWidget(caption);
    row->addWidget(daysSpin);
    row->addWidget(new QLabel(tr("Days.")));
    row->addStretch();
    auto* caution = new QLabel(
        tr("Caution: Not all unused files are junk files, the system or other programs may need some "
           "of the unused files. so if you can not ensure, please don't search unused files!"));
    caution->setWordWrap(true);
    QPalette red = caution->palette();
    red.setColor(QPalette::WindowText, Qt::red);
    caution->setPalette(red);
    auto* buttons = new QHBoxLayout;
    auto* search = new QPushButton(tr("&Search"));
    search->setObjectName("searchButton");
    search->setDefault(true);
    auto* cancel = new QPushButton(tr("&Cancel"));
    cancel->setObjectName("cancelButton");
    connect(search, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    buttons->addStretch();
    buttons->addWidget(search);
    buttons->addWidget(cancel);
    layout->addWidget(heading);
    layout->addWidget(intro);
    layout->addLayout(row);
    layout->addWidget(caution);
    layout->addLayout(buttons);
}
