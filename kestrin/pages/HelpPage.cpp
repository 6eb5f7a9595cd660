/*
 * Shows the product name, version, manual button and home page link, and opens the last two
 * through the system's default application. The manual's path is kept from construction, whereas
 * the home page address is read back from the link's own text. A failed opening ends in a warning
 * that quotes the target.
 */
#include "HelpPage.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

#include "PageParts.h"
#include "ProductName.h"
#include "platform/Files.h"
#include "platform/Shell.h"
#include "widgets/THyperLabel.h"

using namespace PageParts;

HelpPage::HelpPage(std::string manualFile, QWidget* parent)
    : QWidget(parent), manualFile_(std::move(manualFile)) {
    setObjectName("helpTab");
    auto* l = new QVBoxLayout(this);
    auto* product = new QLabel(ProductName());
    QFont big("Arial");
    big.setPixelSize(20);
    big.setBold(true);
    big.setItalic(true);
    product->setFont(big);
    l->addWidget(product);
    versionLabel = named<QLabel>("versionLabel", tr("Version %1").arg(QStringLiteral(ASHVALE_VERSION)));
    l->addWidget(versionLabel);
    auto* row = new QHBoxLayout;
    helpButton = button("helpButton", tr("&Help"));
    row->addWidget(helpButton);
    row->addStretch();
    l->addLayout(row);
    l->addStretch();
    homePageLink = named<THyperLabel>("homePageLink", QString::fromUtf8(ASHVALE_HOME_PAGE));
    l->addWidget(homePageLink);
    // Decided once, here: a manual that appears later does not bring the button back.
    helpButton->setVisible(platform::fileExists(manualFile_)); // no manual, no Help

    connect(helpButton, &QPushButton::clicked, this, &HelpPage::OpenManual);
    connect(homePageLink, &THyperLabel::clicked, this, &HelpPage::OpenHomePage);
}

// When no program takes the page, the user is told which page it was, to open it by hand.
void HelpPage::OpenManual() {
    // The file is tested again because it may have gone since the button was shown.
    if (!platform::fileExists(manualFile_) || !platform::openWithDefaultApplication(manualFile_))
        QMessageBox::warning(this, ProductName(),
                             tr("Could not open the manual: %1").arg(QString::fromStdString(manualFile_)));
}

void HelpPage::OpenHomePage() {
    // The label's text is the address that gets opened, so it must not be replaced by a friendlier
    // caption.
    if (!platform::openWithDefaultApplication(homePageLink->text().toStdString()))
        QMessageBox::warning(this, ProductName(),
                             tr("Could not open the home page: %1").arg(homePageLink->text()));
}
