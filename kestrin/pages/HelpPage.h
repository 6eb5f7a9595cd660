#pragma once
#include <QWidget>
#include <string>

class QLabel;
class QPushButton;
class THyperLabel;

// "Help": the product, its version, the manual and the home page.
class HelpPage : public QWidget {
    Q_OBJECT
public:
    // `manualFile`: the HTML manual; without it the Help button is hidden.
    explicit HelpPage(std::string manualFile, QWidget* parent = nullptr);

    QLabel* versionLabel;
    QPushButton* helpButton;
    THyperLabel* homePageLink;

    void OpenManual();
    void OpenHomePage();

private:
    std::string manualFile_;
};
