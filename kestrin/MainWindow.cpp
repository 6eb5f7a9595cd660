#include "MainWindow.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QGuiApplication>
#include <QHeaderView>
#include <QInputDialog>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QSplitter>
#include <QStatusBar>
#include <QTabWidget>
#include <QTimer>
#include <QTreeView>

#include "CleaningWindow.h"
#include "JunkTypeDialog.h"
#include "RestoreWindow.h"
#include "TIniFile.h"
#include "TJunkSearch.h"
#include "TListLayout.h"
#include "TLog.h"
#include "TPaths.h"
#include "TResultList.h"
#include "TSettings.h"
#include "TSpecialSearch.h"
#include "TWindowSink.h"
#include "TracesWindow.h"
#include "UnusedDaysDialog.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/Shell.h"
#include "platform/TrackClearRecord.h"
#include "platform/Windows.h"
#include "widgets/TCheckListBox.h"
#include "widgets/TDialogShellUi.h"
#include "widgets/TFolderRowModel.h"
#include "widgets/TFolderTreeModel.h"
#include "widgets/THyperLabel.h"
#include "widgets/TJunkTypeModel.h"
#include "widgets/TPieChart.h"
#include "widgets/TPropertiesDialog.h"
#include "widgets/TResultModel.h"
#include "widgets/TStringRowsModel.h"

namespace {

constexpr int kDesignWidth = 568, kDesignHeight = 483, kDesignSplitter1 = 181, kDesignSplitter2 = 200;

platform::WindowHandle handleOf(const QWidget* w) {
    return reinterpret_cast<platform::WindowHandle>(w);
}

} // namespace

MainWindow::MainWindow(TLog& log) : MainWindow(log, Setup{}) {}

MainWindow::MainWindow(TLog& log, Setup setup)
    : log_(log), setup_(std::move(setup)), kestrin_(setup_.system), diskInfo_(setup_.drives),
      ticks_(TTickCommands::Over(
          kestrin_.Results, [this] { return selectedResultRow(); }, [this] { ShowTickedTotals(); })) {
    setObjectName("Form1");
    // Caption and class name from the first moment: the plug-in finds the window by both.
    setWindowTitle(kMainWindowCaption);
    QFont designFont = font(); // an 11-pixel font keeps the labels inside the window's default size
    designFont.setPixelSize(11);
    setFont(designFont);
    platform::registerTopLevelWindow(handleOf(this), kMainWindowClass, kMainWindowCaption);
    if (setup_.dataFolder.empty())
        setup_.dataFolder = platform::programDataFolders(platform::executableFolder()).settings;
    if (setup_.manualFile.empty())
        setup_.manualFile = platform::executableFolder() + ASHVALE_DOCDIR_FROM_BINDIR + "/manual.html";
    if (setup_.treeFolders.empty())
        setup_.treeFolders = {"/", platform::homeFolder()};

    folderTree_ = new QTreeView;
    folderTree_->setObjectName("FolderTree");
    folderTree_->setHeaderHidden(true);
    folderTree_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    folderModel_ = new TFolderTreeModel(setup_.treeFolders, this);
    folderTree_->setModel(folderModel_);
    ui_.setupUi(this, folderTree_);
    resize(kDesignWidth, kDesignHeight);
    ui_.Splitter1->setSizes({kDesignSplitter1, kDesignHeight - kDesignSplitter1});
    ui_.Splitter2->setSizes({kDesignSplitter2, kDesignWidth - kDesignSplitter2});
    buildResultMenu();
    buildFolderStatsMenu();
    connectCommands();
    FormCreate();
}

MainWindow::~MainWindow() {
    platform::unregisterTopLevelWindow(handleOf(this));
    // The models watch the engine's lists, which go before the window's children do.
    for (QAbstractItemModel* model : std::initializer_list<QAbstractItemModel*>{
             resultModel_, typeModel_, excludeFilesModel_, excludeFoldersModel_, folderRowModel_})
        delete model;
}

std::string MainWindow::ConfigFilePath() const {
    return setup_.dataFolder + "AshvaleConfig.ini";
}

void MainWindow::FormCreate() {
    log_.Load();
    log_.AddLine("", true);
    log_.AddLine("Start Ashvale.", false);
    sink_ = std::make_unique<TWindowSink>(ui_.statusText, ui_.statusDetail, ui_.progressBar, log_);
    bindLists();
    kestrin_.Initialize();
    kestrin_.Journal = &journal_; // each erase can be put back
    LoadSettings();
    RefreshDrives(); // the drive list and the "All Disks" summary
    kestrin_.ShowOptions(ui_.scanOptionList, ui_.deleteOptionList);
    LoadWindowLayout();
    ui_.helpButton->setVisible(platform::fileExists(setup_.manualFile)); // no manual, no Help
}

void MainWindow::bindLists() {
    resultModel_ = new TResultModel(kestrin_.Results, this);
    ui_.resultList->setModel(resultModel_);
    // Ticks by keyboard (Space) change the totals as clicks do.
    connect(resultModel_, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex& first, const QModelIndex&, const QList<int>& roles) {
                if (!kestrin_.Searching && (roles.isEmpty() || roles.contains(Qt::CheckStateRole)))
                    ShowTickedTotals();
            });
    TListLayout::FitColumns(ui_.resultList, 1,
                            {TListLayout::WidestSizeText(), TListLayout::WidestDateText()});
    ui_.resultList->header()->setSectionsClickable(true);
    ui_.resultList->viewport()->installEventFilter(this);
    sink_->beforePaint = [this] { resultModel_->FlushPending(); };
    sink_->zeroByteQuestion = [this] { return AskZeroByteSearch(); };
    sink_->unusedDaysQuestion = [this] { return AskUnusedDays(); };

    typeModel_ = new TJunkTypeModel(kestrin_.Types, this);
    ui_.junkTypeList->setModel(typeModel_);
    ui_.junkTypeList->setColumnWidth(0, 100);
    ui_.junkTypeList->header()->setStretchLastSection(true);
    excludeFilesModel_ = new TStringRowsModel(kestrin_.ExcludeFiles, this);
    ui_.excludedFileList->setModel(excludeFilesModel_);
    excludeFoldersModel_ = new TStringRowsModel(kestrin_.ExcludeFolders, this);
    ui_.excludedFolderList->setModel(excludeFoldersModel_);
    folderRowModel_ = new TFolderRowModel(diskInfo_.FolderRows, this);
    ui_.folderStatsList->setModel(folderRowModel_);
    TListLayout::FitColumns(
        ui_.folderStatsList, 1,
        {TListLayout::WidestCountText(), TListLayout::WidestCountText(), TListLayout::WidestSizeText()});
    ui_.folderStatsList->header()->setSectionsClickable(true);
}

void MainWindow::connectCommands() {
    auto on = [this](QPushButton* b, void (MainWindow::*handler)()) {
        connect(b, &QPushButton::clicked, this, [this, handler] { (this->*handler)(); });
    };
    on(ui_.scanButton, &MainWindow::ScanOrStop);
    on(ui_.addTypeButton, &MainWindow::AddJunkType);
    on(ui_.removeTypeButton, &MainWindow::RemoveJunkType);
    on(ui_.modifyTypeButton, &MainWindow::ModifyJunkType);
    on(ui_.importSettingsButton, &MainWindow::ImportSettingsFromChosenFile);
    on(ui_.addExcludedFileButton, &MainWindow::AddExcludedFile);
    on(ui_.removeExcludedFileButton, &MainWindow::RemoveExcludedFile);
    on(ui_.addExcludedFolderButton, &MainWindow::AddExcludedFolder);
    on(ui_.removeExcludedFolderButton, &MainWindow::RemoveExcludedFolder);
    on(ui_.exportSettingsButton, &MainWindow::ExportSettingsToChosenFile);
    on(ui_.additionalToolButton, &MainWindow::OpenTracesTool);
    on(ui_.restoreErasedButton, &MainWindow::OpenRestoreWindow);
    on(ui_.undoLastEraseButton, &MainWindow::UndoLastErase);
    on(ui_.eraseButton, &MainWindow::RunCleaning);
    on(ui_.exitButton, &MainWindow::ExitProgram);
    connect(ui_.selectAllButton, &QPushButton::clicked, this, [this] { ticks_.TickAll(); });
    connect(ui_.selectNoneButton, &QPushButton::clicked, this, [this] { ticks_.TickNone(); });
    on(ui_.helpButton, &MainWindow::OpenManual);
    on(ui_.clearLogButton, &MainWindow::ClearLog);
    on(ui_.openLogFileButton, &MainWindow::OpenLogFile);
    on(ui_.defaultTypesButton, &MainWindow::RestoreDefaultTypes);
    on(ui_.defaultOptionsButton, &MainWindow::RestoreDefaultOptions);
    on(ui_.refreshFolderTreeButton, &MainWindow::RefreshFolderTree);
    connect(ui_.scanOptionList, &TCheckListBox::clickCheck, this, &MainWindow::ApplyScanOptions);
    connect(ui_.deleteOptionList, &TCheckListBox::clickCheck, this, &MainWindow::ApplyScanOptions);
    connect(ui_.pages, &QTabWidget::currentChanged, this, [this](int index) {
        if (ui_.pages->widget(index) == ui_.logTab)
            ShowLogSnapshot();
    });
    connect(ui_.homePageLink, &THyperLabel::clicked, this, &MainWindow::OpenHomePage);
    connect(ui_.resultList->header(), &QHeaderView::sectionClicked, this, &MainWindow::SortResultsByColumn);
    connect(ui_.resultList, &QTreeView::doubleClicked, this, &MainWindow::ShowResultProperties);
    on(ui_.folderDetailsButton, &MainWindow::CountFoldersOrStop);
    on(ui_.refreshAllButton, &MainWindow::RefreshDrives);
    connect(ui_.driveCombo, &QComboBox::activated, this, &MainWindow::ShowChosenDrive);
    connect(ui_.folderStatsList->header(), &QHeaderView::sectionClicked, this,
            &MainWindow::SortFoldersByColumn);
    connect(ui_.folderStatsList, &QTreeView::doubleClicked, this, &MainWindow::OpenFolderOfFolderRow);
    connect(ui_.folderStatsList, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        ui_.folderStatsMenu->popup(ui_.folderStatsList->viewport()->mapToGlobal(at));
    });
    connect(ui_.resultList, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { ui_.resultMenu->popup(ui_.resultList->viewport()->mapToGlobal(at)); });
}

void MainWindow::buildResultMenu() {
    QMenu* menu = ui_.resultMenu = new QMenu(this);
    menu->setObjectName("resultMenu");
    auto item = [this](QMenu* m, const char* name, const QString& caption, void (MainWindow::*handler)()) {
        QAction* a = m->addAction(caption);
        a->setObjectName(name);
        connect(a, &QAction::triggered, this, [this, handler] { (this->*handler)(); });
    };
    item(menu, "Openfolder1", tr("&Open folder"), &MainWindow::OpenResultFolder);
    item(menu, "Properties1", tr("&Properties"), &MainWindow::ShowResultProperties);
    menu->addSeparator();
    ticks_.AddMenuItems(menu, this);
    menu->addSeparator();
    QMenu* sort = menu->addMenu(tr("S&ort"));
    sort->menuAction()->setObjectName("Sort1");
    item(sort, "ByName1", tr("By &Name"), &MainWindow::SortResultsByName);
    item(sort, "BySize1", tr("By &Size"), &MainWindow::SortResultsBySize);
    item(sort, "None1", tr("N&one"), &MainWindow::UnsortResults);
}

// --- Closing ---------------------------------------------------------------------------------

void MainWindow::closeEvent(QCloseEvent* event) {
    if (kestrin_.Searching) { // a search runs: it stops, and the window closes once it has
        kestrin_.Stopped = true;
        closeAfterScan_ = true;
        event->ignore();
        return;
    }
    if (folderPassRunning_) { // the pass stops; then the window closes
        closeAfterPass_ = true;
        sink_->RequestStop();
        event->ignore();
        return;
    }
    FormClose();
    event->accept();
}

void MainWindow::FormClose() {
    SaveWindowLayout();
    hide();
    log_.AddLine("Exit Ashvale.", false);
    log_.Save();
    SaveSettings();
    kestrin_.ClearResults();
    diskInfo_.ClearFolderRows();
}

void MainWindow::ExitProgram() {
    close();
}

// --- Settings file ---------------------------------------------------------------------------

void MainWindow::LoadSettings() {
    TIniFile ini(ConfigFilePath());
    if (ini.FileExisted())
        ReadSettingsSections(ini, kestrin_);
}

void MainWindow::SaveSettings() {
    TIniFile ini(ConfigFilePath());
    WriteSettingsSections(ini, kestrin_);
    if (!ini.UpdateFile())
        QMessageBox::critical(this, "Ashvale",
                              tr("Unable to write to %1").arg(QString::fromStdString(ConfigFilePath())));
}

void MainWindow::LoadWindowLayout() {
    TIniFile ini(ConfigFilePath());
    const QRect bounds = geometry();
    const int left = ini.ReadInteger("Window", "Left", bounds.x());
    const int top = ini.ReadInteger("Window", "Top", bounds.y());
    const int width = ini.ReadInteger("Window", "Width", bounds.width());
    const int height = ini.ReadInteger("Window", "Height", bounds.height());
    if (ini.ValueExists("Window", "Left") || ini.ValueExists("Window", "Top"))
        move(left, top);
    resize(std::max(width, 200), std::max(height, 200));
    fitToScreen();
    const QList<int> upper = ui_.Splitter1->sizes();
    const int splitter1 = ini.ReadInteger("Window", "Splitter1", upper.value(0, kDesignSplitter1));
    ui_.Splitter1->setSizes({splitter1, std::max(upper.value(0) + upper.value(1) - splitter1, 1)});
    const QList<int> chart = ui_.Splitter2->sizes();
    const int splitter2 = ini.ReadInteger("Window", "Splitter2", chart.value(0, kDesignSplitter2));
    ui_.Splitter2->setSizes({splitter2, std::max(chart.value(0) + chart.value(1) - splitter2, 1)});
    // State last, so the bounds read before it are the normal bounds. Unknown values mean normal.
    const int state = ini.ReadInteger("Window", "State", isMaximized() ? 2 : isMinimized() ? 1 : 0);
    setWindowState(state == 2 ? Qt::WindowMaximized : state == 1 ? Qt::WindowMinimized : Qt::WindowNoState);
}

// Bounds saved on another screen, or at another scale, may not fit the screen the window opens on.
void MainWindow::fitToScreen() {
    QScreen* target = QGuiApplication::screenAt(geometry().center());
    if (!target)
        target = screen();
    if (!target)
        return;
    const QRect fitted = TListLayout::FittedToScreen(geometry(), target->availableGeometry());
    if (fitted.size() != size())
        resize(fitted.size());
    if (fitted.topLeft() != geometry().topLeft())
        move(fitted.topLeft());
}

void MainWindow::SaveWindowLayout() {
    TIniFile ini(ConfigFilePath());
    const int state = isMaximized() ? 2 : isMinimized() ? 1 : 0;
    ini.WriteInteger("Window", "State", state);
    if (state == 0) {
        ini.WriteInteger("Window", "Left", x());
        ini.WriteInteger("Window", "Top", y());
        ini.WriteInteger("Window", "Width", width());
        ini.WriteInteger("Window", "Height", height());
    }
    ini.WriteInteger("Window", "Splitter1", ui_.Splitter1->sizes().value(0));
    ini.WriteInteger("Window", "Splitter2", ui_.Splitter2->sizes().value(0));
    ini.UpdateFile(); // a failure is reported once, by SaveSettings
}

// --- Scan ------------------------------------------------------------------------------------

void MainWindow::EnableControls(bool enabled) {
    for (QWidget* w :
         std::initializer_list<QWidget*>{ui_.pages, ui_.eraseButton, ui_.exitButton, ui_.selectAllButton,
                                         ui_.selectNoneButton, ui_.resultList})
        w->setEnabled(enabled);
}

// One long job at a time: while the folder statistics count, nothing else may start a scan, an erase
// or an undo inside their event loop.
void MainWindow::EnableLongJobs(bool enabled) {
    for (QWidget* w :
         std::initializer_list<QWidget*>{ui_.scanButton, ui_.eraseButton, ui_.undoLastEraseButton})
        w->setEnabled(enabled);
}

void MainWindow::ScanOrStop() {
    if (folderPassRunning_)
        return;
    if (kestrin_.Searching) { // the click arrived while a search processes window events: a stop request
        kestrin_.Stopped = true;
        ui_.scanButton->setText(tr("&Scan"));
        EnableControls(true);
        return;
    }
    EnableControls(false);
    ui_.scanButton->setText(tr("&Stop"));
    resultModel_->setDeferAppends(true);
    sink_->StartRun();
    RunScanSearches(kestrin_, folderModel_->TickedFolders(), *sink_);
    TListLayout::ShowSortIndicator(ui_.resultList, kestrin_.SortMode);
    resultModel_->setDeferAppends(false);
    sink_->Flush();
    if (!kestrin_.Stopped)
        ui_.scanButton->setText(tr("&Scan"));
    EnableControls(true);
    if (closeAfterScan_) {
        closeAfterScan_ = false;
        QTimer::singleShot(0, this, &QWidget::close);
    }
}

// --- Results list ----------------------------------------------------------------------------

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    // After the view has handled the click (a tick included), the status line follows.
    if (watched == ui_.resultList->viewport() && event->type() == QEvent::MouseButtonRelease)
        QTimer::singleShot(0, this, &MainWindow::ShowTickedTotals);
    return QWidget::eventFilter(watched, event);
}

int MainWindow::selectedResultRow() const {
    int first = -1;
    for (const QModelIndex& index : ui_.resultList->selectionModel()->selectedRows())
        if (first < 0 || index.row() < first)
            first = index.row();
    return first;
}

void MainWindow::ShowTickedTotals() {
    ui_.statusDetail->setText(QString::fromStdString(ResultList::StatusLine(kestrin_)));
}

void MainWindow::SortResultsByColumn(int column) {
    kestrin_.SortMode = TSortMode::AfterColumnClick(kestrin_.SortMode, ResultList::SortColumn(column));
    ResultList::Sort(kestrin_.Results, kestrin_.SortMode);
    TListLayout::ShowSortIndicator(ui_.resultList, kestrin_.SortMode);
}

void MainWindow::UnsortResults() {
    kestrin_.SortMode = 0;
    TListLayout::ShowSortIndicator(ui_.resultList, 0);
}

void MainWindow::UnsortFolders() {
    diskInfo_.FolderSortMode = 0;
    TListLayout::ShowSortIndicator(ui_.folderStatsList, 0);
}

void MainWindow::OpenResultFolder() {
    const int row = selectedResultRow();
    if (row >= 0)
        platform::showItemInFolder(kestrin_.Results[row].path);
}

void MainWindow::ShowResultProperties() {
    const int row = selectedResultRow();
    if (row >= 0)
        ShowProperties(kestrin_.Results[row].path);
}

void MainWindow::ShowProperties(const std::string& path) {
    if (platform::showItemProperties(path))
        return;
    TPropertiesDialog dialog(path, this);
    dialog.exec();
}

// --- Tabs ------------------------------------------------------------------------------------

void MainWindow::RestoreDefaultTypes() {
    kestrin_.FillDefaultTypes();
}

void MainWindow::RestoreDefaultOptions() {
    kestrin_.SetDefaults();
    kestrin_.ShowOptions(ui_.scanOptionList, ui_.deleteOptionList);
}

void MainWindow::ApplyScanOptions() {
    kestrin_.ReadOptions(ui_.scanOptionList, ui_.deleteOptionList);
}

void MainWindow::RefreshFolderTree() {
    folderModel_->Rebuild();
    // The initial folder is the home folder; it is selected when found after the first node.
    QModelIndex home = folderModel_->IndexOfPath(setup_.treeFolders.back());
    if (home.isValid() && home != folderModel_->index(0, 0))
        folderTree_->setCurrentIndex(home);
}

void MainWindow::ShowLogSnapshot() {
    QListWidget* list = ui_.logList;
    list->clear();
    QStringList lines;
    lines.reserve(qsizetype(log_.Lines.size()));
    for (const std::string& line : log_.Lines)
        lines << QString::fromStdString(line);
    list->addItems(lines);
    if (list->count() > 0)
        list->setCurrentRow(list->count() - 1);
}

void MainWindow::ClearLog() {
    ui_.logList->clear();
    log_.Lines.clear();
    log_.Save();
}

void MainWindow::OpenLogFile() {
    log_.Save();
    platform::openWithDefaultApplication(log_.FilePath());
}

void MainWindow::OpenManual() {
    if (platform::fileExists(setup_.manualFile))
        platform::openWithDefaultApplication(setup_.manualFile);
}

void MainWindow::OpenHomePage() {
    platform::openWithDefaultApplication(ui_.homePageLink->text().toStdString());
}

// --- Cleaning run ----------------------------------------------------------------------------

void MainWindow::RunCleaning() {
    if (folderPassRunning_ || kestrin_.Searching)
        return;
    EnableControls(false);
    std::unique_ptr<platform::ShellUi> shellUi =
        setup_.shellUi ? setup_.shellUi(this) : std::make_unique<TDialogShellUi>(this);
    CleaningWindow progress(kestrin_, log_, *shellUi, setup_.traces, this);
    progress.StartPending = true;
    progress.exec();
    EnableControls(true);
    ShowTickedTotals(); // the totals of what is left
}

// --- Junk types and exclusions ---------------------------------------------------------------

int MainWindow::selectedRowOf(const QAbstractItemView* view) {
    const QModelIndexList rows =
        view->selectionModel() ? view->selectionModel()->selectedRows() : QModelIndexList();
    return rows.isEmpty() ? -1 : rows.first().row();
}

namespace {

// The type's own text goes in as bytes of the file; the rest of the message is translated.
QString typeMessage(const std::string& pattern, const char* message) {
    return QCoreApplication::translate("MainWindow", message).arg(QString::fromStdString(pattern));
}

const char* kAllFilesMessage = QT_TRANSLATE_NOOP(
    "MainWindow",
    "The type \"%1\" will cause the software to search ALL files under a folder or disk, are you sure?");

} // namespace

void MainWindow::AddJunkType() {
    JunkTypeDialog dialog(this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const std::string pattern = dialog.patternEdit->text().toStdString();
    const std::string description = dialog.descriptionEdit->text().toStdString();
    if (pattern.empty()) {
        QMessageBox::critical(this, "Ashvale", tr("File type must not be empty!"));
        return;
    }
    if (TKestrin::IsAllFilesPattern(pattern) &&
        QMessageBox::critical(this, "Ashvale", typeMessage(pattern, kAllFilesMessage),
                              QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes)
        return;
    if (kestrin_.FindType(pattern) >= 0) {
        QMessageBox::critical(
            this, "Ashvale",
            typeMessage(pattern, QT_TRANSLATE_NOOP("MainWindow", "The type \"%1\" Already exists.")));
        return;
    }
    kestrin_.Types.append({pattern, description, true});
}

void MainWindow::ModifyJunkType() {
    const int row = selectedRowOf(ui_.junkTypeList);
    if (row < 0)
        return;
    JunkTypeDialog dialog(this);
    dialog.patternEdit->setText(QString::fromStdString(kestrin_.Types[row].pattern));
    dialog.descriptionEdit->setText(QString::fromStdString(kestrin_.Types[row].description));
    if (dialog.exec() != QDialog::Accepted)
        return;
    const std::string pattern = dialog.patternEdit->text().toStdString();
    if (pattern.empty()) {
        QMessageBox::critical(this, "", tr("Type must not be empty!"));
        return;
    }
    if (TKestrin::IsAllFilesPattern(pattern) &&
        QMessageBox::critical(this, "", typeMessage(pattern, kAllFilesMessage),
                              QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes)
        return;
    if (kestrin_.FindType(pattern, row) >= 0) {
        QMessageBox::critical(
            this, "",
            typeMessage(pattern, QT_TRANSLATE_NOOP("MainWindow", "The type \"%1\" Already existed.")));
        return;
    }
    const std::string description = dialog.descriptionEdit->text().toStdString();
    kestrin_.Types.update(row, row, [&](JunkType& type) {
        type.pattern = pattern;
        type.description = description;
    });
}

void MainWindow::RemoveJunkType() {
    const int row = selectedRowOf(ui_.junkTypeList);
    if (row >= 0)
        kestrin_.Types.removeAt(row);
}

void MainWindow::AddExcludedFile() {
    bool ok = false;
    const QString name =
        QInputDialog::getText(this, tr("Exclude File"), tr("Input a file name (no path info. please):"),
                              QLineEdit::Normal, "", &ok);
    if (!ok || name.isEmpty())
        return;
    if (!TKestrin::AddExclusion(kestrin_.ExcludeFiles, name.toStdString()))
        QMessageBox::critical(this, "Ashvale", tr("The specified file name has already in the list."));
}

void MainWindow::AddExcludedFolder() {
    const QString folder = QFileDialog::getExistingDirectory(this, tr("Exclude Folder"), QDir::homePath());
    if (folder.isEmpty())
        return;
    if (!TKestrin::AddExclusion(kestrin_.ExcludeFolders,
                                NormalizedFolder(QFile::encodeName(folder).toStdString())))
        QMessageBox::critical(this, "Ashvale", tr("The specified folder has already in the list."));
}

void MainWindow::removeSelectedEntry(QListView* list, TStringRows& rows) {
    const QModelIndex current = list->currentIndex();
    if (current.isValid() && list->selectionModel()->isSelected(current))
        rows.removeAt(current.row());
}

void MainWindow::RemoveExcludedFile() {
    removeSelectedEntry(ui_.excludedFileList, kestrin_.ExcludeFiles);
}
void MainWindow::RemoveExcludedFolder() {
    removeSelectedEntry(ui_.excludedFolderList, kestrin_.ExcludeFolders);
}

// --- Export and import -----------------------------------------------------------------------

namespace {

QFileDialog* settingsDialog(QWidget* owner, const QString& title, QFileDialog::AcceptMode mode) {
    auto* dialog = new QFileDialog(owner, title);
    dialog->setObjectName(mode == QFileDialog::AcceptSave ? "SaveDialog1" : "OpenDialog1");
    dialog->setAcceptMode(mode);
    dialog->setFileMode(mode == QFileDialog::AcceptSave ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog->setNameFilters({QCoreApplication::translate("MainWindow", "Text file (*.txt)"),
                            QCoreApplication::translate("MainWindow", "Any file (*)")});
    dialog->setDefaultSuffix("txt");
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->setDirectory(QDir::homePath());
    dialog->setAttribute(Qt::WA_DeleteOnClose, false);
    return dialog;
}

} // namespace

void MainWindow::ExportSettingsToChosenFile() {
    std::unique_ptr<QFileDialog> dialog(settingsDialog(this, tr("Export Settings"), QFileDialog::AcceptSave));
    if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty())
        return;
    const std::string path = QFile::encodeName(dialog->selectedFiles().first()).toStdString();
    if (!ExportSettings(path, kestrin_))
        QMessageBox::critical(this, "Ashvale", tr("Unable to write to %1").arg(QString::fromStdString(path)));
}

void MainWindow::ImportSettingsFromChosenFile() {
    std::unique_ptr<QFileDialog> dialog(settingsDialog(this, tr("Import Settings"), QFileDialog::AcceptOpen));
    if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty())
        return;
    if (!ImportSettings(QFile::encodeName(dialog->selectedFiles().first()).toStdString(), kestrin_)) {
        QMessageBox::critical(this, "Ashvale", tr("Can't analyse the file, is it an exported file?"));
        return;
    }
    kestrin_.ShowOptions(ui_.scanOptionList, ui_.deleteOptionList);
}

// --- Disks Information -----------------------------------------------------------------------

void MainWindow::buildFolderStatsMenu() {
    QMenu* menu = ui_.folderStatsMenu = new QMenu(this);
    menu->setObjectName("folderStatsMenu");
    auto item = [this](QMenu* m, const char* name, const QString& caption, void (MainWindow::*handler)()) {
        QAction* a = m->addAction(caption);
        a->setObjectName(name);
        connect(a, &QAction::triggered, this, [this, handler] { (this->*handler)(); });
    };
    item(menu, "MenuItem1", tr("&Open folder"), &MainWindow::OpenFolderOfFolderRow);
    item(menu, "MenuItem2", tr("&Properties"), &MainWindow::ShowFolderRowProperties);
    menu->addSeparator();
    QMenu* sort = menu->addMenu(tr("S&ort"));
    sort->menuAction()->setObjectName("MenuItem15");
    item(sort, "MenuItem16", tr("By &Name"), &MainWindow::SortFoldersByName);
    item(sort, "BySubfolders1", tr("By Sub-f&olders number"), &MainWindow::SortFoldersBySubfolders);
    item(sort, "ByFiles1", tr("By &Files number"), &MainWindow::SortFoldersByFiles);
    item(sort, "MenuItem17", tr("By &Size"), &MainWindow::SortFoldersBySize);
    item(sort, "MenuItem18", tr("None"), &MainWindow::UnsortFolders);
}

void MainWindow::showSpace(const SpaceView& view) {
    ui_.freeSizeLabel->setText(QString::fromStdString(view.totalText));
    ui_.totalSizeLabel->setText(QString::fromStdString(view.freeText));
    ui_.pieChart->Clear();
    if (!view.hasSlices)
        return;
    ui_.pieChart->AddSlice(tr("Used"), view.usedPercent, QColor(255, 0, 0));
    ui_.pieChart->AddSlice(tr("Free"), view.freePercent, QColor(0, 0, 255));
}

void MainWindow::ShowChosenDrive() {
    const int index = ui_.driveCombo->currentIndex();
    if (index == 0)
        showSpace(diskInfo_.ShowSpace());
    else if (index > 0 && index <= diskInfo_.DiskCount)
        showSpace(diskInfo_.Disks[size_t(index - 1)].ShowSpace());
}

void MainWindow::RefreshDrives() {
    if (folderPassRunning_) { // the pass reads the drive slots: refresh once it is done
        refreshAfterPass_ = true;
        return;
    }
    ui_.driveCombo->clear();
    for (const std::string& item : diskInfo_.RefreshDrives())
        ui_.driveCombo->addItem(QString::fromStdString(item));
    ui_.driveCombo->setCurrentIndex(0);
    ShowChosenDrive();
}

void MainWindow::CountFoldersOrStop() {
    if (folderPassRunning_) { // the button is "Stop" while a pass runs: the rows counted so far stay
        sink_->RequestStop();
        return;
    }
    const int index = ui_.driveCombo->currentIndex();
    if (index < 0)
        return;
    folderPassRunning_ = true;
    const QString caption = ui_.folderDetailsButton->text();
    ui_.folderDetailsButton->setText(tr("&Stop"));
    ui_.folderStatsList->setEnabled(false);
    EnableLongJobs(false);
    diskInfo_.FolderSortMode = 0;
    TListLayout::ShowSortIndicator(ui_.folderStatsList, 0);
    sink_->StartRun();
    if (index == 0) {
        diskInfo_.ListAllFolders(*sink_);
    } else if (index <= diskInfo_.DiskCount) {
        diskInfo_.ClearFolderRows();
        TOneDisk& disk = diskInfo_.Disks[size_t(index - 1)];
        disk.FolderRows = &diskInfo_.FolderRows;
        disk.ListFolders(*sink_);
    }
    sink_->Flush();
    ui_.folderDetailsButton->setText(caption);
    ui_.folderStatsList->setEnabled(true);
    EnableLongJobs(true);
    folderPassRunning_ = false;
    if (refreshAfterPass_) {
        refreshAfterPass_ = false;
        RefreshDrives();
    }
    if (closeAfterPass_) {
        closeAfterPass_ = false;
        close();
    }
}

void MainWindow::SortFoldersByColumn(int column) {
    diskInfo_.FolderSortMode =
        TSortMode::AfterColumnClick(diskInfo_.FolderSortMode, TDiskInfo::SortColumn(column));
    diskInfo_.SortFolderRows();
    TListLayout::ShowSortIndicator(ui_.folderStatsList, diskInfo_.FolderSortMode);
}

int MainWindow::selectedFolderRow() const {
    return selectedRowOf(ui_.folderStatsList);
}

void MainWindow::OpenFolderOfFolderRow() {
    const int row = selectedFolderRow();
    if (row >= 0)
        platform::openWithDefaultApplication(diskInfo_.FolderRows[row].path);
}

void MainWindow::ShowFolderRowProperties() {
    const int row = selectedFolderRow();
    if (row >= 0)
        ShowProperties(diskInfo_.FolderRows[row].path);
}

// --- The scan's questions --------------------------------------------------------------------

bool MainWindow::AskZeroByteSearch() {
    resultModel_->FlushPending();
    return QMessageBox::warning(
               this, "Ashvale",
               tr("Ashvale is now going to search for zero-byte files.\n\nCaution:Not all zero-byte files "
                  "are junk files, some of these files may be used by the system or other programs, if you "
                  "can not ensure, please don't search zero-byte files.\n\nDo you want to search "
                  "zero-byte files?"),
               QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

int MainWindow::AskUnusedDays() {
    resultModel_->FlushPending();
    UnusedDaysDialog dialog(this);
    if (dialog.exec() != QDialog::Accepted)
        return 0;
    return dialog.daysSpin->value();
}

void MainWindow::TickFolders(const std::vector<std::string>& folders) {
    for (const std::string& given : folders) {
        const std::string folder = NormalizedFolder(platform::longPathName(given));
        const QModelIndex index =
            platform::directoryExists(folder) ? folderModel_->IndexOfPath(folder) : QModelIndex();
        if (!index.isValid()) {
            log_.AddLine("Folder not found, not ticked: " + given, false);
            continue;
        }
        folderModel_->SetTicked(index, true);
        folderTree_->scrollTo(index);
        folderTree_->setCurrentIndex(index);
    }
}

void MainWindow::OpenTracesTool() {
    TracesWindow traces(log_, setup_.traces, this);
    traces.exec();
}

void MainWindow::OpenRestoreWindow() {
    RestoreWindow restore(journal_, log_, this);
    restore.exec();
    ShowLogSnapshot();
}

void MainWindow::UndoLastErase() {
    if (folderPassRunning_ || kestrin_.Searching)
        return;
    RestoreWindow::RestoreAndReport(this, journal_, 0, log_);
    ShowLogSnapshot();
}
