/*
 * Shows the space of the drives and counts folders. Choosing a drive reads a TSpaceView from
 * diskInfo_ and draws it at once. A count goes through count(), which switches the controls over,
 * hands the pass to the sink's background run and leaves countEnded() to switch them back. The
 * passes work on diskInfo_.FolderRows, the rows the list model is built on and that opening and
 * properties read. While counting_ is set, the Details button stops the run, a refresh is put off
 * and a second count cannot begin.
 */
#include "DisksPage.h"

#include <QAbstractItemView>

#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QSplitter>
#include <QTreeView>
#include <QVBoxLayout>

#include "PageParts.h"
#include "ProductName.h"
#include "TBackgroundRun.h"
#include "TDiskInfo.h"
#include "TWindowSink.h"
#include "platform/Shell.h"
#include "widgets/ListLayout.h"
#include "widgets/TFolderRowModel.h"
#include "widgets/TPieChart.h"
#include "widgets/TPropertiesDialog.h"

using namespace PageParts;

DisksPage::DisksPage(TDiskInfo& diskInfo, TWindowSink& sink, QWidget* parent)
    : QWidget(parent), diskInfo_(diskInfo), sink_(sink) {
    setObjectName("disksTab");
    auto* l = new QHBoxLayout(this);
    chartSplitter = named<QSplitter>("chartSplitter", Qt::Horizontal);
    chartSplitter->setChildrenCollapsible(false);
    chartSplitter->setHandleWidth(3);
    chartPanel = named<QWidget>("chartPanel");
    chartPanel->setMinimumWidth(200);
    auto* pl = new QVBoxLayout(chartPanel);
    pl->setContentsMargins(0, 0, 0, 0);
    pl->setSpacing(2);
    pieChart = named<TPieChart>("pieChart");
    pieChart->setAccessibleName(tr("Disk space"));
    pl->addWidget(pieChart, 1);
    freeSizeLabel = named<QLabel>("freeSizeLabel", tr("Free Size:"));
    totalSizeLabel = named<QLabel>("totalSizeLabel", tr("Total Size:"));
    for (QLabel* label : {freeSizeLabel, totalSizeLabel})
        pl->addWidget(label);
    driveCombo = named<QComboBox>("driveCombo");
    driveCombo->setAccessibleName(tr("Drive"));
    driveCombo->view()->setAccessibleName(tr("Drives"));
    pl->addWidget(driveCombo);
    auto* buttons = new QGridLayout;
    refreshAllButton = button("refreshAllButton", tr("&Refresh All"));
    folderDetailsButton = button("folderDetailsButton", tr("Detai&ls..."));
    chosenFolderButton = button("chosenFolderButton", tr("F&older..."));
    chosenFolderButton->setToolTip(tr("Count the folders inside a folder you choose"));
    buttons->addWidget(refreshAllButton, 0, 0);
    buttons->addWidget(folderDetailsButton, 0, 1);
    buttons->addWidget(chosenFolderButton, 1, 1); // under Details: the same count, of any folder
    pl->addLayout(buttons);
    folderStatsList = reportView("folderStatsList");
    folderStatsList->setAccessibleName(tr("Folder statistics"));
    folderStatsList->setSelectionMode(QAbstractItemView::SingleSelection);
    folderStatsList->setContextMenuPolicy(Qt::CustomContextMenu);
    chartSplitter->addWidget(chartPanel);
    chartSplitter->addWidget(folderStatsList);
    chartSplitter->setStretchFactor(1, 1);
    nameSplitterHandles(chartSplitter, tr("Resize the chart and the folder statistics"));
    l->addWidget(chartSplitter);

    folderRowModel_ = new TFolderRowModel(diskInfo_.FolderRows, this);
    folderStatsList->setModel(folderRowModel_);
    ListLayout::FitColumns(
        folderStatsList, 1,
        {ListLayout::WidestCountText(), ListLayout::WidestCountText(), ListLayout::WidestSizeText()});
    // Header sorting hangs on sectionClicked, which comes only from clickable sections.
    folderStatsList->header()->setSectionsClickable(true);
    buildFolderStatsMenu();

    connect(folderDetailsButton, &QPushButton::clicked, this, &DisksPage::CountFoldersOrStop);
    connect(refreshAllButton, &QPushButton::clicked, this, &DisksPage::RefreshDrives);
    connect(chosenFolderButton, &QPushButton::clicked, this, &DisksPage::CountChosenFolder);
    // Held in a member so that it can be replaced. CountChosenFolder() takes an empty string as a
    // cancelled dialog.
    chooseFolder = [this](const QString& start) {
        return QFileDialog::getExistingDirectory(this, tr("Folder Statistics"), start);
    };
    // activated fires for the user's own choice only, not for setCurrentIndex(), so refilling the
    // combo does not redraw the chart.
    connect(driveCombo, &QComboBox::activated, this, &DisksPage::ShowChosenDrive);
    connect(folderStatsList->header(), &QHeaderView::sectionClicked, this, &DisksPage::SortFoldersByColumn);
    connect(folderStatsList, &QTreeView::doubleClicked, this, &DisksPage::OpenFolderOfFolderRow);
    connect(folderStatsList, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        // A scroll area reports this point in viewport coordinates. Mapping it through the list
        // itself would put the menu too high by the height of the header.
        folderStatsMenu->popup(folderStatsList->viewport()->mapToGlobal(at));
    });
}

// The four sort items end in SortFoldersByColumn(), with column 0 for the name up to 3 for the
// size, so they act just like a click on that header.
void DisksPage::buildFolderStatsMenu() {
    QMenu* menu = folderStatsMenu = new QMenu(this);
    menu->setObjectName("folderStatsMenu");
    menuItem(menu, "openFolderItem", tr("&Open folder"), this, &DisksPage::OpenFolderOfFolderRow);
    menuItem(menu, "propertiesItem", tr("&Properties"), this, &DisksPage::ShowFolderRowProperties);
    menu->addSeparator();
    QMenu* sort = subMenu(menu, "sortMenu", tr("S&ort"));
    menuItem(sort, "sortByNameItem", tr("By &Name"), this, &DisksPage::SortFoldersByName);
    menuItem(sort, "sortBySubfoldersItem", tr("By Sub-f&olders number"), this,
             &DisksPage::SortFoldersBySubfolders);
    menuItem(sort, "sortByFilesItem", tr("By &Files number"), this, &DisksPage::SortFoldersByFiles);
    menuItem(sort, "sortBySizeItem", tr("By &Size"), this, &DisksPage::SortFoldersBySize);
    menuItem(sort, "unsortedItem", tr("None"), this, &DisksPage::UnsortFolders);
}

void DisksPage::showSpace(const TSpaceView& view) {
    freeSizeLabel->setText(QString::fromStdString(view.totalText));
    totalSizeLabel->setText(QString::fromStdString(view.freeText));
    pieChart->Clear();
    // Set before the early return, so a drive without slices is left with a cleared chart and this
    // text, not the description of the drive shown before.
    pieChart->setAccessibleDescription(tr("No figures for this drive"));
    if (!view.hasSlices)
        return;
    // The slices take the exact percentages; the spoken description rounds each one on its own, so
    // 74.6 and 25.4 are read as 75 and 25.
    pieChart->AddSlice(tr("Used"), view.usedPercent, QColor(255, 0, 0));
    pieChart->AddSlice(tr("Free"), view.freePercent, QColor(0, 0, 255));
    // What the chart shows, in words, for a screen reader.
    pieChart->setAccessibleDescription(tr("Used %1 %, %2; free %3 %, %4")
                                           .arg(qRound(view.usedPercent))
                                           .arg(QString::fromStdString(view.usedSize))
                                           .arg(qRound(view.freePercent))
                                           .arg(QString::fromStdString(view.freeSize)));
}

void DisksPage::ShowChosenDrive() {
    // Entry 0 takes its figures from diskInfo_ itself and entry n from Disks[n - 1], so entry 3
    // reads Disks[2]. An empty combo gives -1; that, like an entry past DiskCount, leaves the page
    // as it was.
    const int index = driveCombo->currentIndex();
    if (index == 0)
        showSpace(diskInfo_.ShowSpace());
    else if (index > 0 && index <= diskInfo_.DiskCount)
        showSpace(diskInfo_.Disks[size_t(index - 1)].ShowSpace());
}

void DisksPage::RefreshDrives() {
    if (counting_) { // the count reads the drive slots: refresh once it is done
        // Several requests during one count end in a single refresh, made by countEnded().
        refreshAfterCount_ = true;
        return;
    }
    driveCombo->clear();
    for (const std::string& item : diskInfo_.RefreshDrives())
        driveCombo->addItem(QString::fromStdString(item));
    // This does not emit activated, so the space has to be shown by the explicit call that
    // follows.
    driveCombo->setCurrentIndex(0);
    ShowChosenDrive();
}

void DisksPage::CountFoldersOrStop() {
    if (counting_) { // the button is "Stop" while a count runs: the rows counted so far stay
        // Only a request: the controls change back when the pass has returned and countEnded()
        // runs.
        sink_.RequestStop();
        return;
    }
    const int index = driveCombo->currentIndex();
    // The index is copied into the pass because a widget must not be read from the background
    // thread. An empty combo gives -1 and starts nothing.
    if (index >= 0)
        count([this, index] { countChosenDrive(index); });
}

void DisksPage::CountChosenFolder() {
    if (counting_)
        return;
    const QString folder = chooseFolder(lastChosenFolder_.isEmpty() ? QDir::homePath() : lastChosenFolder_);
    if (folder.isEmpty())
        return;
    // Reached only with a real choice, so a cancelled dialog keeps the earlier folder as the next
    // starting point.
    lastChosenFolder_ = folder;
    const std::string path = QDir::toNativeSeparators(folder).toStdString();
    count([this, path] { diskInfo_.ListFoldersOf(path, sink_); });
}

// Runs a statistics pass on the background run, with Details as its Stop button.
void DisksPage::count(std::function<void()> pass) {
    // Set before the pass starts, so a click that arrives during the run already finds the page in
    // its counting state.
    counting_ = true;
    detailsCaption_ = folderDetailsButton->text();
    folderDetailsButton->setText(tr("&Stop"));
    // This disables the header as well, so no double-click or header click reads or reorders the
    // rows while the pass fills them.
    folderStatsList->setEnabled(false);
    chosenFolderButton->setEnabled(false);
    // New rows come in the order the pass finds them. Mode 0 and a cleared indicator keep the
    // header from announcing a sort left over from the last count.
    diskInfo_.FolderSortMode = 0;
    ListLayout::ShowSortIndicator(folderStatsList, 0);
    if (countingChanged)
        countingChanged(true);
    // Paired with EndRun() in countEnded().
    sink_.StartRun();
    // Start fails only while a run goes on; the window starts none while a count does.
    (void)sink_.Run().Start(std::move(pass), [this] { countEnded(); });
}

void DisksPage::countEnded() {
    sink_.EndRun();
    folderDetailsButton->setText(detailsCaption_);
    folderStatsList->setEnabled(true);
    chosenFolderButton->setEnabled(true);
    // Must come before RefreshDrives(), which would otherwise still see a count going on and put
    // itself off again.
    counting_ = false;
    if (refreshAfterCount_) {
        refreshAfterCount_ = false;
        RefreshDrives();
    }
    // Told last, when the buttons, the list and any postponed refresh are settled, so the callback
    // finds the page idle.
    if (countingChanged)
        countingChanged(false);
}

// On the background run's thread: the engine's pass alone.
void DisksPage::countChosenDrive(int index) {
    if (index == 0) {
        diskInfo_.ListAllFolders(sink_);
    } else if (index <= diskInfo_.DiskCount) {
        diskInfo_.ClearFolderRows();
        TOneDisk& disk = diskInfo_.Disks[size_t(index - 1)];
        // Points the drive at the shared rows the list shows, so its pass fills those; set again
        // for each count of a single drive.
        disk.FolderRows = &diskInfo_.FolderRows;
        disk.ListFolders(sink_);
    }
}

void DisksPage::SortFoldersByColumn(int column) {
    // The present mode goes in with the column, so the outcome can depend on the click before. The
    // result must be stored before SortFolderRows(), which is given no mode of its own.
    diskInfo_.FolderSortMode =
        TSortMode::AfterColumnClick(diskInfo_.FolderSortMode, TDiskInfo::SortColumn(column));
    diskInfo_.SortFolderRows();
    ListLayout::ShowSortIndicator(folderStatsList, diskInfo_.FolderSortMode);
}

// Clears the mode and the indicator but moves no rows: they stay in the order of the last sort.
void DisksPage::UnsortFolders() {
    diskInfo_.FolderSortMode = 0;
    ListLayout::ShowSortIndicator(folderStatsList, 0);
}

void DisksPage::OpenFolderOfFolderRow() {
    const int row = selectedRowOf(folderStatsList);
    // A copy of the path, so the message below does not depend on the row still being there.
    // Without a selection the row is negative and nothing is opened.
    const std::string path = row >= 0 ? diskInfo_.FolderRows[row].path : std::string();
    if (row >= 0 && !platform::openWithDefaultApplication(path))
        QMessageBox::warning(this, ProductName(),
                             tr("Could not open the folder: %1").arg(QString::fromStdString(path)));
}

void DisksPage::ShowFolderRowProperties() {
    const int row = selectedRowOf(folderStatsList);
    if (row >= 0)
        TPropertiesDialog::Show(diskInfo_.FolderRows[row].path, this);
}
