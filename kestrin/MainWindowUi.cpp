/*
 * Builds the fixed frame of the main window: an upper tab area, a result list with its button row,
 * and a status area at the bottom. setupUi must run first, because it creates the tab widget to
 * which addPages later adds pages that the caller has made. Both store the widgets in the struct's
 * public fields, through which the rest of the window reaches them. The layouts, the splitter and
 * the tab widget take the widgets as children, so they go when the form goes.
 */
#include "MainWindowUi.h"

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

// Looks a caption up at run time. The translation tools can't follow a string through this call,
// so each literal passed in is also marked with QT_TRANSLATE_NOOP, and both must name the same
// "MainWindow" context.
QString text(const char* source) {
    return QCoreApplication::translate("MainWindow", source);
}

} // namespace

void MainWindowUi::setupUi(QWidget* form) {
    auto* root = new QVBoxLayout(form);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);

    Splitter1 = named<QSplitter>("Splitter1", Qt::Vertical);
    // Dragging the handle can't shrink either half to nothing; the upper one stops at its minimum
    // of 179 pixels.
    Splitter1->setChildrenCollapsible(false);
    Splitter1->setHandleWidth(3);
    Panel4 = named<QWidget>("Panel4");
    Panel4->setMinimumHeight(179);
    pages = named<QTabWidget>("pages");
    auto* upper = new QVBoxLayout(Panel4);
    upper->setContentsMargins(2, 2, 2, 0);
    upper->addWidget(pages);

    // Results and the button row
    Panel2 = named<QWidget>("Panel2");
    {
        auto* l = new QVBoxLayout(Panel2);
        l->setContentsMargins(2, 0, 2, 0);
        l->setSpacing(2);
        resultList = reportView("resultList");
        resultList->setAccessibleName(text(QT_TRANSLATE_NOOP("MainWindow", "Junk files found")));
        resultList->setSelectionMode(QAbstractItemView::ExtendedSelection);
        // The view draws no menu itself; it only emits customContextMenuRequested, which the
        // window has to answer.
        resultList->setContextMenuPolicy(Qt::CustomContextMenu);
        resultList->setTextElideMode(Qt::ElideMiddle); // a cut path keeps its file name in view
        l->addWidget(resultList, 1);
        Panel6 = named<QWidget>("Panel6");
        Panel6->setFixedHeight(33);
        auto* row = new QHBoxLayout(Panel6);
        row->setContentsMargins(0, 4, 0, 4);
        scanButton = button("scanButton", text(QT_TRANSLATE_NOOP("MainWindow", "&Scan")), true);
        eraseButton = button("eraseButton", text(QT_TRANSLATE_NOOP("MainWindow", "&Erase")), true);
        selectAllButton = button("selectAllButton", text(QT_TRANSLATE_NOOP("MainWindow", "Select &All")));
        selectNoneButton = button("selectNoneButton", text(QT_TRANSLATE_NOOP("MainWindow", "Select &None")));
        exitButton = button("exitButton", text(QT_TRANSLATE_NOOP("MainWindow", "E&xit")));
        for (QPushButton* b : {scanButton, eraseButton, selectAllButton, selectNoneButton})
            row->addWidget(b);
        // The stretch takes the spare width, which keeps the exit button at the right edge, away
        // from the others.
        row->addStretch();
        row->addWidget(exitButton);
        l->addWidget(Panel6);
    }
    Splitter1->addWidget(Panel4);
    Splitter1->addWidget(Panel2);
    // Both grow with the window: the folder tree and the tabs get a third of the added height.
    Splitter1->setStretchFactor(0, 1);
    // The factors are 1 and 2, so a window made 30 pixels taller gives about 10 to the tabs and 20
    // to the results.
    Splitter1->setStretchFactor(1, 2);
    root->addWidget(Splitter1, 1);

    // Status area
    Panel5 = named<QWidget>("Panel5");
    {
        auto* l = new QVBoxLayout(Panel5);
        l->setContentsMargins(0, 0, 0, 0);
        l->setSpacing(0);
        progressBar = named<QProgressBar>("progressBar");
        progressBar->setAccessibleName(text(QT_TRANSLATE_NOOP("MainWindow", "Progress")));
        progressBar->setRange(0, 100);
        progressBar->setValue(0);
        progressBar->setTextVisible(false);
        progressBar->setFixedHeight(16);
        statusBar = named<QStatusBar>("statusBar");
        statusBar->setSizeGripEnabled(true);
        statusText = named<QLabel>("statusText", text(QT_TRANSLATE_NOOP("MainWindow", "Ready.")));
        statusText->setFixedWidth(200);
        statusDetail = named<QLabel>("statusDetail");
        statusDetail->setMinimumWidth(50);
        // Ignored makes the layout disregard the width of the text, so a long path can't force the
        // window wider. The label gets what the 200-pixel status text leaves, but no less than 50.
        statusDetail->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        statusBar->addWidget(statusText);
        statusBar->addWidget(statusDetail, 1);
        l->addWidget(progressBar);
        l->addWidget(statusBar);
    }
    root->addWidget(Panel5);
}

// Tabs appear in the order of the addTab calls, not of the assignments. Code that needs a certain
// page should go through its field, so that the order can change freely.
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
}
