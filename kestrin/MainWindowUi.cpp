#include "MainWindowUi.h"

#include <algorithm>

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSplitter>
#include <QStatusBar>
#include <QTabWidget>
#include <QTreeView>
#include <QVBoxLayout>

#include "pages/PageParts.h"

using namespace PageParts;

namespace {

QString text(const char* source) {
    return QCoreApplication::translate("MainWindow", source);
}

} // namespace

void MainWindowUi::setupUi(QWidget* form) {
    auto* root = new QVBoxLayout(form);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);

    resultsSplitter = named<QSplitter>("resultsSplitter", Qt::Vertical);
    resultsSplitter->setChildrenCollapsible(false);
    resultsSplitter->setHandleWidth(3);
    pagesPanel = named<QWidget>("pagesPanel");
    pagesPanel->setMinimumHeight(179);
    pages = named<QTabWidget>("pages");
    auto* upper = new QVBoxLayout(pagesPanel);
    upper->setContentsMargins(2, 2, 2, 0);
    upper->addWidget(pages);

    // Results and the button row
    resultsPanel = named<QWidget>("resultsPanel");
    {
        auto* l = new QVBoxLayout(resultsPanel);
        l->setContentsMargins(2, 0, 2, 0);
        l->setSpacing(2);
        resultList = reportView("resultList");
        resultList->setAccessibleName(text(QT_TRANSLATE_NOOP("MainWindow", "Junk files found")));
        resultList->setSelectionMode(QAbstractItemView::ExtendedSelection);
        resultList->setContextMenuPolicy(Qt::CustomContextMenu);
        resultList->setTextElideMode(Qt::ElideRight); // a cut name keeps its start; the folder column its end
        l->addWidget(resultList, 1);
        commandRow = named<QWidget>("commandRow");
        commandRow->setFixedHeight(33);
        auto* row = new QHBoxLayout(commandRow);
        row->setContentsMargins(0, 4, 0, 4);
        scanButton = button("scanButton", text(QT_TRANSLATE_NOOP("MainWindow", "&Scan")), true);
        eraseButton = button("eraseButton", text(QT_TRANSLATE_NOOP("MainWindow", "&Erase")), true);
        selectAllButton = button("selectAllButton", text(QT_TRANSLATE_NOOP("MainWindow", "Select &All")));
        selectNoneButton = button("selectNoneButton", text(QT_TRANSLATE_NOOP("MainWindow", "Select &None")));
        exitButton = button("exitButton", text(QT_TRANSLATE_NOOP("MainWindow", "E&xit")));
        for (QPushButton* b : {scanButton, eraseButton, selectAllButton, selectNoneButton})
            row->addWidget(b);
        row->addStretch();
        row->addWidget(exitButton);
        l->addWidget(commandRow);
    }
    resultsSplitter->addWidget(pagesPanel);
    resultsSplitter->addWidget(resultsPanel);
    // Both grow with the window: the folder tree and the tabs get a third of the added height.
    resultsSplitter->setStretchFactor(0, 1);
    resultsSplitter->setStretchFactor(1, 2);
    PageParts::nameSplitterHandles(resultsSplitter,
                                   text(QT_TRANSLATE_NOOP("MainWindow", "Resize the tabs and the results")));
    root->addWidget(resultsSplitter, 1);

    // Status area
    statusPanel = named<QWidget>("statusPanel");
    {
        auto* l = new QVBoxLayout(statusPanel);
        l->setContentsMargins(0, 0, 0, 0);
        l->setSpacing(0);
        progressBar = named<QProgressBar>("progressBar");
        progressBar->setAccessibleName(text(QT_TRANSLATE_NOOP("MainWindow", "Progress")));
        progressBar->setRange(0, 100);
        progressBar->setValue(0);
        progressBar->setTextVisible(false);
        progressBar->setFixedHeight(16);
        statusBar = named<QStatusBar>("statusBar");
        statusBar->setAccessibleName(text(QT_TRANSLATE_NOOP("MainWindow", "Status")));
        statusBar->setSizeGripEnabled(true);
        statusText = named<QLabel>("statusText", text(QT_TRANSLATE_NOOP("MainWindow", "Ready.")));
        statusText->setFixedWidth(200);
        statusDetail = named<QLabel>("statusDetail");
        statusDetail->setMinimumWidth(50);
        statusDetail->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        statusBar->addWidget(statusText);
        statusBar->addWidget(statusDetail, 1);
        l->addWidget(progressBar);
        l->addWidget(statusBar);
    }
    root->addWidget(statusPanel);
}

void MainWindowUi::addPages(ExplorerPage* explorer, JunkTypesPage* junkTypes, OptionsPage* options,
                            DisksPage* disks, ToolsPage* tools, LogPage* log, HelpPage* help) {
    explorerTab = explorer;
    junkTypesTab = junkTypes;
    optionsTab = options;
    disksTab = disks;
    toolsTab = tools;
    logTab = log;
    helpTab = help;
    pages->addTab(explorer, text(QT_TRANSLATE_NOOP("MainWindow", "Disks Explorer")));
    pages->addTab(junkTypes, text(QT_TRANSLATE_NOOP("MainWindow", "Junk Types")));
    pages->addTab(options, text(QT_TRANSLATE_NOOP("MainWindow", "Options")));
    pages->addTab(disks, text(QT_TRANSLATE_NOOP("MainWindow", "Disks Information")));
    pages->addTab(tools, text(QT_TRANSLATE_NOOP("MainWindow", "Tools")));
    pages->addTab(log, text(QT_TRANSLATE_NOOP("MainWindow", "Log")));
    pages->addTab(help, text(QT_TRANSLATE_NOOP("MainWindow", "Help")));
    // The splitter never squeezes the tabs below what the tallest page needs to show whole.
    pagesPanel->setMinimumHeight(
        std::max(pagesPanel->minimumHeight(), pages->minimumSizeHint().height() + 2));
}
