#include "UnusedDaysDialog.h"

#include <algorithm>
#include <cmath>

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "ProductName.h"

namespace {

double relativeLuminance(const QColor& c) {
    const auto channel = [](double v) {
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

double contrastRatio(const QColor& a, const QColor& b) {
    const double la = relativeLuminance(a), lb = relativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

} // namespace

// A red that reads on the window's own background, light or dark, at the 4.5:1 WCAG asks of
// text: pure red reaches only 4:1 on white and on a dark grey. It is darkened on a light window and
// lightened on a dark one until it does.
QColor UnusedDaysDialog::CautionColor(const QColor& background) {
    const bool dark = relativeLuminance(background) < 0.18;
    QColor red(Qt::red);
    for (int step = 0; step < 20 && contrastRatio(red, background) < 4.6; ++step)
        red = dark ? QColor(red.red(), std::min(255, red.green() + 16), std::min(255, red.blue() + 16))
                   : QColor(std::max(0, red.red() - 12), red.green(), red.blue());
    return red;
}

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
    intro->setWordWrap(true); // longer in some languages than the dialog is wide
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
    red.setColor(QPalette::WindowText, CautionColor(red.color(QPalette::Window)));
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
