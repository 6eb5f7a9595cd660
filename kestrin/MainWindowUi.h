#pragma once
// The controls of the main window and their layout, each under its own name.
#include <QStringList>

class QComboBox;
class QLabel;
class QListView;
class QListWidget;
class QProgressBar;
class QPushButton;
class QSplitter;
class QTabWidget;
class QTreeView;
class QWidget;
class QMenu;
class QStatusBar;
class TCheckListBox;
class THyperLabel;
class TPieChart;

struct MainWindowUi {
    void setupUi(QWidget* form, QWidget* folderTree);

    static QStringList ScanOptionTexts();
    static QStringList DeleteOptionTexts();

    QWidget* Panel4;
    QTabWidget* pages;
    QWidget *explorerTab, *junkTypesTab, *optionsTab, *disksTab, *toolsTab, *logTab, *helpTab;
    QSplitter* Splitter1;
    QWidget* Panel2;
    QTreeView* resultList;
    QWidget* Panel6;
    QPushButton *scanButton, *eraseButton, *selectAllButton, *selectNoneButton, *exitButton;
    QWidget* Panel5;
    QProgressBar* progressBar;
    QStatusBar* statusBar;
    QLabel *statusText, *statusDetail;
    // Disks Explorer
    QPushButton* refreshFolderTreeButton;
    // Junk Types
    QTreeView* junkTypeList;
    QPushButton *addTypeButton, *removeTypeButton, *modifyTypeButton, *defaultTypesButton;
    // Options
    QTabWidget* optionPages;
    TCheckListBox *scanOptionList, *deleteOptionList;
    QListView *excludedFileList, *excludedFolderList;
    QPushButton *addExcludedFileButton, *removeExcludedFileButton, *addExcludedFolderButton,
        *removeExcludedFolderButton, *defaultOptionsButton;
    // Disks Information
    QSplitter* Splitter2;
    QWidget* Panel7;
    TPieChart* pieChart;
    QLabel *freeSizeLabel, *totalSizeLabel;
    QComboBox* driveCombo;
    QPushButton *refreshAllButton, *folderDetailsButton;
    QTreeView* folderStatsList;
    // Tools
    QPushButton *additionalToolButton, *restoreErasedButton, *exportSettingsButton, *importSettingsButton;
    // Log
    QListWidget* logList;
    QPushButton *clearLogButton, *openLogFileButton, *undoLastEraseButton;
    // Help
    QPushButton* helpButton;
    THyperLabel* homePageLink;
    QMenu* resultMenu;
    QMenu* folderStatsMenu;
};
