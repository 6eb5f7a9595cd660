#pragma once
// The main window's frame: the tab pages above, the result list and its buttons below, the status
// area at the bottom. Each page is a class of its own (pages/); the frame holds them under their
// names.
#include "pages/DisksPage.h"
#include "pages/ExplorerPage.h"
#include "pages/HelpPage.h"
#include "pages/JunkTypesPage.h"
#include "pages/LogPage.h"
#include "pages/OptionsPage.h"
#include "pages/ToolsPage.h"

class QLabel;
class QMenu;
class QProgressBar;
class QPushButton;
class QSplitter;
class QStatusBar;
class QTabWidget;
class QTreeView;
class QWidget;

struct MainWindowUi {
    void setupUi(QWidget* form);
    // The pages, in the order of their tabs.
    void addPages(ExplorerPage* explorer, JunkTypesPage* junkTypes, OptionsPage* options, DisksPage* disks,
                  ToolsPage* tools, LogPage* log, HelpPage* help);

    QWidget* pagesPanel;
    QTabWidget* pages;
    ExplorerPage* explorerTab = nullptr;
    JunkTypesPage* junkTypesTab = nullptr;
    OptionsPage* optionsTab = nullptr;
    DisksPage* disksTab = nullptr;
    ToolsPage* toolsTab = nullptr;
    LogPage* logTab = nullptr;
    HelpPage* helpTab = nullptr;
    QSplitter* resultsSplitter;
    QWidget* resultsPanel;
    QTreeView* resultList;
    QWidget* commandRow;
    QPushButton *scanButton, *eraseButton, *selectAllButton, *selectNoneButton, *exitButton;
    QWidget* statusPanel;
    QProgressBar* progressBar;
    QStatusBar* statusBar;
    QLabel *statusText, *statusDetail;
    QMenu* resultMenu;

    // The page of a tab, and the tab of a page made current.
    QWidget* pageAt(int index) const;
    void showPage(QWidget* page) const;

private:
    QWidget* holderOf(QWidget* page);
    void placePage(int index);
};
