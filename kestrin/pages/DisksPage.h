#pragma once
#include <QWidget>
#include <functional>

class QComboBox;
class QLabel;
class QMenu;
class QPushButton;
class QSplitter;
class QTreeView;
class TDiskInfo;
class TFolderRowModel;
class TPieChart;
class TWindowSink;
struct TSpaceView;

// "Disks Information": the space of each drive as a pie chart, and the statistics of its folders.
class DisksPage : public QWidget {
    Q_OBJECT
public:
    DisksPage(TDiskInfo& diskInfo, TWindowSink& sink, QWidget* parent = nullptr);

    QSplitter* chartSplitter;
    QWidget* chartPanel;
    TPieChart* pieChart;
    QLabel *freeSizeLabel, *totalSizeLabel;
    QComboBox* driveCombo;
    QPushButton *refreshAllButton, *folderDetailsButton, *chosenFolderButton;
    QTreeView* folderStatsList;
    QMenu* folderStatsMenu;

    // Called with true when the folder statistics start counting, with false when they end.
    std::function<void(bool counting)> countingChanged;

    void ShowChosenDrive();
    void RefreshDrives();
    // Counts the folders of the chosen drive; while it counts, the same button stops it.
    void CountFoldersOrStop();
    // Asks for a folder and counts the folders inside it.
    void CountChosenFolder();
    // Where the folder dialog opens; tests answer it.
    std::function<QString(const QString& startFolder)> chooseFolder;
    void SortFoldersByColumn(int column);
    void SortFoldersByName() { SortFoldersByColumn(0); }
    void SortFoldersBySubfolders() { SortFoldersByColumn(1); }
    void SortFoldersByFiles() { SortFoldersByColumn(2); }
    void SortFoldersBySize() { SortFoldersByColumn(3); }
    void UnsortFolders();
    void OpenFolderOfFolderRow();
    void ShowFolderRowProperties();

private:
    void buildFolderStatsMenu();
    void showSpace(const TSpaceView& view);
    void countChosenDrive(int index);
    void count(std::function<void()> pass);
    void countEnded();

    TDiskInfo& diskInfo_;
    TWindowSink& sink_;
    TFolderRowModel* folderRowModel_;
    bool counting_ = false;
    bool refreshAfterCount_ = false;
    QString lastChosenFolder_;
    QString detailsCaption_; // the Details button's caption while it is Stop
};
