#include "MainWindowUi.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListView>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QSplitter>
#include <QStatusBar>
#include <QTabWidget>
#include <QTreeView>
#include <QVBoxLayout>

#include "widgets/TCheckListBox.h"
#include "widgets/THyperLabel.h"
#include "widgets/TPieChart.h"

namespace {

template <typename W, typename... Args> W* named(const char* name, Args&&... args) {
    W* w = new W(std::forward<Args>(args)...);
    w->setObjectName(name);
    return w;
}

QPushButton* button(const char* name, const QString& caption, bool bold = false) {
    auto* b = named<QPushButton>(name, caption);
    b->setMinimumSize(75, 25);
    if (bold) {
        QFont f = b->font();
        f.setBold(true);
        b->setFont(f);
    }
    return b;
}

// A column of buttons at the right edge of a tab, top-aligned.
QVBoxLayout* buttonColumn(std::initializer_list<QPushButton*> buttons) {
    auto* column = new QVBoxLayout;
    for (QPushButton* b : buttons)
        column->addWidget(b);
    column->addStretch();
    return column;
}

QTreeView* reportView(const char* name) {
    auto* view = named<QTreeView>(name);
    view->setRootIsDecorated(false);
    view->setUniformRowHeights(true);
    view->setAllColumnsShowFocus(true);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    return view;
}

QWidget* tab(const char* name) {
    return named<QWidget>(name);
}

} // namespace

QStringList MainWindowUi::ScanOptionTexts() {
    QStringList texts{QCoreApplication::translate("MainWindow", "Includes read-only files."),
                      QCoreApplication::translate("MainWindow", "Includes hidden files."),
                      QCoreApplication::translate("MainWindow", "Includes system files."),
                      QCoreApplication::translate("MainWindow", "Search system temporary folder."),
                      QCoreApplication::translate("MainWindow", "Search invalid shortcut links."),
                      QCoreApplication::translate("MainWindow", "Search zero-byte files."),
                      QCoreApplication::translate("MainWindow", "Search unused files.")};
    return texts;
}

QStringList MainWindowUi::DeleteOptionTexts() {
    QStringList texts{
        QCoreApplication::translate("MainWindow", "Clean the Trash after deleting."),
        QCoreApplication::translate("MainWindow", "Remove empty folders automatically after deleting."),
        QCoreApplication::translate("MainWindow", "Clean browser cache."),
        QCoreApplication::translate("MainWindow", "Clean cookies."),
        QCoreApplication::translate("MainWindow", "Clean browser history."),
        QCoreApplication::translate("MainWindow", "Clean browser typed URLs."),
        QCoreApplication::translate("MainWindow", "Clean recent files."),
        QCoreApplication::translate("MainWindow", "Clean run history.")};
    return texts;
}

void MainWindowUi::setupUi(QWidget* form, QWidget* folderTree) {
    auto* root = new QVBoxLayout(form);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);

    Splitter1 = named<QSplitter>("Splitter1", Qt::Vertical);
    Splitter1->setChildrenCollapsible(false);
    Splitter1->setHandleWidth(3);
    Panel4 = named<QWidget>("Panel4");
    Panel4->setMinimumHeight(179);
    pages = named<QTabWidget>("pages");
    auto* upper = new QVBoxLayout(Panel4);
    upper->setContentsMargins(2, 2, 2, 0);
    upper->addWidget(pages);

    // Disks Explorer
    explorerTab = tab("explorerTab");
    {
        auto* l = new QHBoxLayout(explorerTab);
        auto* left = new QVBoxLayout;
        auto* label = new QLabel(QCoreApplication::translate(
            "MainWindow", "Please choose one or more disks/folders to search for junk files:"));
        label->setWordWrap(true);
        left->addWidget(label);
        left->addWidget(folderTree);
        l->addLayout(left, 1);
        refreshFolderTreeButton =
            button("refreshFolderTreeButton", QCoreApplication::translate("MainWindow", "&Refresh"));
        l->addLayout(buttonColumn({refreshFolderTreeButton}));
    }
    pages->addTab(explorerTab, QCoreApplication::translate("MainWindow", "Disks Explorer"));

    // Junk Types
    junkTypesTab = tab("junkTypesTab");
    {
        auto* l = new QHBoxLayout(junkTypesTab);
        auto* left = new QVBoxLayout;
        left->addWidget(new QLabel(QCoreApplication::translate("MainWindow", "Junk file types:")));
        junkTypeList = reportView("junkTypeList");
        junkTypeList->header()->setSectionsClickable(false);
        left->addWidget(junkTypeList);
        l->addLayout(left, 1);
        addTypeButton = button("addTypeButton", QCoreApplication::translate("MainWindow", "A&dd..."));
        removeTypeButton = button("removeTypeButton", QCoreApplication::translate("MainWindow", "&Remove"));
        modifyTypeButton =
            button("modifyTypeButton", QCoreApplication::translate("MainWindow", "&Modify..."));
        defaultTypesButton =
            button("defaultTypesButton", QCoreApplication::translate("MainWindow", "Defa&ult"));
        l->addLayout(buttonColumn({addTypeButton, removeTypeButton, modifyTypeButton, defaultTypesButton}));
    }
    pages->addTab(junkTypesTab, QCoreApplication::translate("MainWindow", "Junk Types"));

    // Options
    optionsTab = tab("optionsTab");
    {
        auto* l = new QHBoxLayout(optionsTab);
        optionPages = named<QTabWidget>("optionPages");
        scanOptionList = named<TCheckListBox>("scanOptionList", ScanOptionTexts());
        deleteOptionList = named<TCheckListBox>("deleteOptionList", DeleteOptionTexts());
        optionPages->addTab(scanOptionList, QCoreApplication::translate("MainWindow", "Scan Options"));
        optionPages->addTab(deleteOptionList, QCoreApplication::translate("MainWindow", "Delete Options"));
        auto listTab = [&](const QString& caption, QListView*& list, const char* listName, QPushButton*& add,
                           const char* addName, QPushButton*& remove, const char* removeName) {
            auto* page = new QWidget;
            auto* pl = new QHBoxLayout(page);
            list = named<QListView>(listName);
            list->setEditTriggers(QAbstractItemView::NoEditTriggers);
            pl->addWidget(list, 1);
            add = button(addName, QCoreApplication::translate("MainWindow", "A&dd..."));
            remove = button(removeName, QCoreApplication::translate("MainWindow", "&Remove"));
            pl->addLayout(buttonColumn({add, remove}));
            optionPages->addTab(page, caption);
        };
        listTab(QCoreApplication::translate("MainWindow", "Excluded files"), excludedFileList,
                "excludedFileList", addExcludedFileButton, "addExcludedFileButton", removeExcludedFileButton,
                "removeExcludedFileButton");
        listTab(QCoreApplication::translate("MainWindow", "Excluded folders"), excludedFolderList,
                "excludedFolderList", addExcludedFolderButton, "addExcludedFolderButton",
                removeExcludedFolderButton, "removeExcludedFolderButton");
        l->addWidget(optionPages, 1);
        defaultOptionsButton =
            button("defaultOptionsButton", QCoreApplication::translate("MainWindow", "Defa&ult"));
        l->addLayout(buttonColumn({defaultOptionsButton}));
    }
    pages->addTab(optionsTab, QCoreApplication::translate("MainWindow", "Options"));

    // Disks Information
    disksTab = tab("disksTab");
    {
        auto* l = new QHBoxLayout(disksTab);
        Splitter2 = named<QSplitter>("Splitter2", Qt::Horizontal);
        Splitter2->setChildrenCollapsible(false);
        Splitter2->setHandleWidth(3);
        Panel7 = named<QWidget>("Panel7");
        Panel7->setMinimumWidth(200);
        auto* pl = new QVBoxLayout(Panel7);
        pl->setContentsMargins(0, 0, 0, 0);
        pl->setSpacing(2);
        pieChart = named<TPieChart>("pieChart");
        pl->addWidget(pieChart, 1);
        freeSizeLabel =
            named<QLabel>("freeSizeLabel", QCoreApplication::translate("MainWindow", "Free Size:"));
        totalSizeLabel =
            named<QLabel>("totalSizeLabel", QCoreApplication::translate("MainWindow", "Total Size:"));
        for (QLabel* label : {freeSizeLabel, totalSizeLabel})
            pl->addWidget(label);
        driveCombo = named<QComboBox>("driveCombo");
        pl->addWidget(driveCombo);
        auto* row = new QHBoxLayout;
        refreshAllButton =
            button("refreshAllButton", QCoreApplication::translate("MainWindow", "&Refresh All"));
        folderDetailsButton =
            button("folderDetailsButton", QCoreApplication::translate("MainWindow", "Detai&ls..."));
        row->addWidget(refreshAllButton);
        row->addWidget(folderDetailsButton);
        pl->addLayout(row);
        folderStatsList = reportView("folderStatsList");
        folderStatsList->setSelectionMode(QAbstractItemView::SingleSelection);
        folderStatsList->setContextMenuPolicy(Qt::CustomContextMenu);
        Splitter2->addWidget(Panel7);
        Splitter2->addWidget(folderStatsList);
        Splitter2->setStretchFactor(1, 1);
        l->addWidget(Splitter2);
    }
    pages->addTab(disksTab, QCoreApplication::translate("MainWindow", "Disks Information"));

    // Tools
    toolsTab = tab("toolsTab");
    {
        // The texts need more height than the tab has at the design size: they scroll, never clip.
        auto* page = new QVBoxLayout(toolsTab);
        page->setContentsMargins(0, 0, 0, 0);
        auto* scroll = new QScrollArea;
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setWidgetResizable(true);
        scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        auto* content = new QWidget;
        auto* grid = new QVBoxLayout(content);
        grid->setSpacing(4);
        scroll->setWidget(content);
        page->addWidget(scroll);
        auto toolRow = [&](QPushButton*& b, const char* name, const QString& caption, const QString& text) {
            auto* row = new QHBoxLayout;
            auto* label = new QLabel(text);
            label->setWordWrap(true);
            row->addWidget(label, 1);
            b = button(name, caption);
            row->addWidget(b, 0, Qt::AlignTop);
            grid->addLayout(row);
        };
        toolRow(
            additionalToolButton, "additionalToolButton",
            QCoreApplication::translate("MainWindow", "Additional &Tool"),
            QCoreApplication::translate(
                "MainWindow",
                "You can use the powerful \"Additional Tool\" to view and manage the browser history, "
                "cookies, cache and typed URLs, the recent files and the run history. The tool allows you "
                "to clear all items or delete one or more items."));
        toolRow(restoreErasedButton, "restoreErasedButton",
                QCoreApplication::translate("MainWindow", "&Restore Erased Files"),
                QCoreApplication::translate("MainWindow",
                                            "Put the files of a recent erase back from the Trash."));
        toolRow(exportSettingsButton, "exportSettingsButton",
                QCoreApplication::translate("MainWindow", "Ex&port Settings"),
                QCoreApplication::translate(
                    "MainWindow",
                    "You can export all current settings of the software by clicking the \"Export Settings\" "
                    "button: settings such as the junk file types and the options will all be exported and "
                    "saved to a text file."));
        toolRow(importSettingsButton, "importSettingsButton",
                QCoreApplication::translate("MainWindow", "&Import Settings"),
                QCoreApplication::translate(
                    "MainWindow",
                    "If you have an exported text file that contains the settings of the software, you can "
                    "import all the settings in the text file by clicking the \"Import Settings\" button."));
        grid->addStretch();
    }
    pages->addTab(toolsTab, QCoreApplication::translate("MainWindow", "Tools"));

    // Log
    logTab = tab("logTab");
    {
        auto* l = new QHBoxLayout(logTab);
        logList = named<QListWidget>("logList");
        logList->setUniformItemSizes(true);
        l->addWidget(logList, 1);
        clearLogButton = button("clearLogButton", QCoreApplication::translate("MainWindow", "&Clear Log"));
        openLogFileButton =
            button("openLogFileButton", QCoreApplication::translate("MainWindow", "Open &Log file"));
        undoLastEraseButton =
            button("undoLastEraseButton", QCoreApplication::translate("MainWindow", "&Undo Last Erase"));
        l->addLayout(buttonColumn({clearLogButton, openLogFileButton, undoLastEraseButton}));
    }
    pages->addTab(logTab, QCoreApplication::translate("MainWindow", "Log"));

    // Help
    helpTab = tab("helpTab");
    {
        auto* l = new QVBoxLayout(helpTab);
        auto* product = new QLabel("Ashvale");
        QFont big("Arial");
        big.setPixelSize(20);
        big.setBold(true);
        big.setItalic(true);
        product->setFont(big);
        l->addWidget(product);
        l->addWidget(new QLabel(QCoreApplication::translate("MainWindow", "Version 2.1")));
        auto* row = new QHBoxLayout;
        helpButton = button("helpButton", QCoreApplication::translate("MainWindow", "&Help"));
        row->addWidget(helpButton);
        row->addStretch();
        l->addLayout(row);
        l->addStretch();
        homePageLink = named<THyperLabel>("homePageLink", QString::fromUtf8(ASHVALE_HOME_PAGE));
        l->addWidget(homePageLink);
    }
    pages->addTab(helpTab, QCoreApplication::translate("MainWindow", "Help"));

    // Results and the button row
    Panel2 = named<QWidget>("Panel2");
    {
        auto* l = new QVBoxLayout(Panel2);
        l->setContentsMargins(2, 0, 2, 0);
        l->setSpacing(2);
        resultList = reportView("resultList");
        resultList->setSelectionMode(QAbstractItemView::ExtendedSelection);
        resultList->setContextMenuPolicy(Qt::CustomContextMenu);
        l->addWidget(resultList, 1);
        Panel6 = named<QWidget>("Panel6");
        Panel6->setFixedHeight(33);
        auto* row = new QHBoxLayout(Panel6);
        row->setContentsMargins(0, 4, 0, 4);
        scanButton = button("scanButton", QCoreApplication::translate("MainWindow", "&Scan"), true);
        eraseButton = button("eraseButton", QCoreApplication::translate("MainWindow", "&Erase"), true);
        selectAllButton = button("selectAllButton", QCoreApplication::translate("MainWindow", "Select &All"));
        selectNoneButton =
            button("selectNoneButton", QCoreApplication::translate("MainWindow", "Select &None"));
        exitButton = button("exitButton", QCoreApplication::translate("MainWindow", "E&xit"));
        for (QPushButton* b : {scanButton, eraseButton, selectAllButton, selectNoneButton})
            row->addWidget(b);
        row->addStretch();
        row->addWidget(exitButton);
        l->addWidget(Panel6);
    }
    Splitter1->addWidget(Panel4);
    Splitter1->addWidget(Panel2);
    // Both grow with the window: the folder tree and the tabs get a third of the added height.
    Splitter1->setStretchFactor(0, 1);
    Splitter1->setStretchFactor(1, 2);
    root->addWidget(Splitter1, 1);

    // Status area
    Panel5 = named<QWidget>("Panel5");
    {
        auto* l = new QVBoxLayout(Panel5);
        l->setContentsMargins(0, 0, 0, 0);
        l->setSpacing(0);
        progressBar = named<QProgressBar>("progressBar");
        progressBar->setRange(0, 100);
        progressBar->setValue(0);
        progressBar->setTextVisible(false);
        progressBar->setFixedHeight(16);
        statusBar = named<QStatusBar>("statusBar");
        statusBar->setSizeGripEnabled(true);
        statusText = named<QLabel>("statusText", QCoreApplication::translate("MainWindow", "Ready."));
        statusText->setFixedWidth(200);
        statusDetail = named<QLabel>("statusDetail");
        statusDetail->setMinimumWidth(50);
        statusDetail->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        statusBar->addWidget(statusText);
        statusBar->addWidget(statusDetail, 1);
        l->addWidget(progressBar);
        l->addWidget(statusBar);
    }
    root->addWidget(Panel5);
}
