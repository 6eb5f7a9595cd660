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
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QTreeView>

#include "CleaningWindow.h"
#include "JunkTypeDialog.h"
#include "ListLayout.h"
#include "PathText.h"
#include "ProductName.h"
#include "RestoreWindow.h"
#include "ResultList.h"
#include "TElideStartDelegate.h"
#include "TIniFile.h"
#include "TJunkSearch.h"
#include "TLog.h"
#include "TSettings.h"
#include "TSpecialSearch.h"
#include "TWindowSink.h"
#include "TracesWindow.h"
#include "UnusedDaysDialog.h"
#include "morvane/TrackClearRecord.h"
#include "pages/PageParts.h"
#include "platform/FileStreams.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/Shell.h"
#include "platform/WindowList.h"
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

constexpr int kDefaultWidth = 568, kDefaultHeight = 483, kDefaultPagesHeight = 181, kDefaultChartWidth = 200;

// The widget's address serves as its handle, so the destructor unregisters the very window that
// the constructor registered.
platform::WindowHandle handleOf(const QWidget* w) {
    return reinterpret_cast<platform::WindowHandle>(w);
}

} // namespace

MainWindow::MainWindow(TLog& log) : MainWindow(log, Setup{}) {}

MainWindow::MainWindow(TLog& log, Setup setup)
    : log_(log), setup_(std::move(setup)), engine_(setup_.system), diskInfo_(setup_.drives),
      ticks_(TTickCommands::Over(
          engine_.Scan.Rows, [this] { return selectedResultRow(); }, [this] { ShowTickedTotals(); })) {
    setObjectName("mainWindow");
    defaultExclusions_ = std::async(std::launch::async, [this] { return engine_.DefaultExcludedFolders(); });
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
        setup_.treeFolders = platform::folderTreeRoots();

    ui_.setupUi(this);
    sink_ = std::make_unique<TWindowSink>(ui_.statusText, ui_.statusDetail, ui_.progressBar, log_, run_);
    addPages();
    resize(kDefaultWidth, kDefaultHeight);
    ui_.resultsSplitter->setSizes({kDefaultPagesHeight, kDefaultHeight - kDefaultPagesHeight});
    ui_.disksTab->chartSplitter->setSizes({kDefaultChartWidth, kDefaultWidth - kDefaultChartWidth});
    buildResultMenu();
    connectCommands();
    orderFocus();
    LoadAtStart();
}

// As the eye reads: the folder tree first, then the tabs, the results and the buttons below them.
void MainWindow::orderFocus() {
    const std::initializer_list<QWidget*> chain{ui_.explorerTab->folderTree,
                                                ui_.explorerTab->refreshFolderTreeButton,
                                                ui_.pages->tabBar(),
                                                ui_.resultList,
                                                ui_.scanButton,
                                                ui_.eraseButton,
                                                ui_.selectAllButton,
                                                ui_.selectNoneButton,
                                                ui_.exitButton};
    for (auto it = chain.begin(); it + 1 != chain.end(); ++it)
        setTabOrder(*it, *(it + 1));
    ui_.explorerTab->folderTree->setFocus();
}

void MainWindow::addPages() {
    auto* tools = new ToolsPage(engine_, log_, journal_, setup_.traces);
    auto* options = new OptionsPage(engine_);
    auto* logPage = new LogPage(log_);
    auto* disks = new DisksPage(diskInfo_, *sink_);
    tools->settingsImported = [options] { options->ShowOptions(); };
    tools->restoreWindowClosed = [logPage] { logPage->ShowLogSnapshot(); };
    logPage->undoLastErase = [this] { UndoLastErase(); };
    disks->countingChanged = [this](bool counting) { countingChanged(counting); };
    ui_.addPages(new ExplorerPage(setup_.treeFolders), new JunkTypesPage(engine_), options, disks, tools,
                 logPage, new HelpPage(setup_.manualFile));
}

MainWindow::~MainWindow() {
    stopRun(); // a session that ends mid-run waits for the run's work, which uses the engine
    run_.Abandon();
    platform::unregisterTopLevelWindow(handleOf(this));
    // The models watch the engine's lists, which go before the window's children do.
    delete resultModel_;
    delete ui_.pages;
}

QTreeView* MainWindow::FolderTree() const {
    return ui_.explorerTab->folderTree;
}

TFolderTreeModel* MainWindow::FolderModel() const {
    return ui_.explorerTab->folderModel;
}

std::string MainWindow::ConfigFilePath() const {
    // No slash is added, so the data folder has to end in one.
    return setup_.dataFolder + "AshvaleConfig.ini";
}

void MainWindow::LoadAtStart() {
    (void)log_.Load(); // a log that cannot be used says so in its own first line
    log_.AddLine("", true);
    log_.AddLine("Start Ashvale.", false);
    bindResultList();
    engine_.Initialize(defaultExclusions_.get());
    engine_.Journal = &journal_; // each erase can be put back
    LoadSettings();
    ui_.disksTab->RefreshDrives(); // the drive list and the "All Disks" summary
    ui_.optionsTab->ShowOptions();
    LoadWindowLayout();
    if (!warnWhenSettingsCannotBeSaved())
        watchSettingsChanges();
}

// The file may turn read-only while the window is open: the first change the user makes looks
// again, so the warning comes while the change can still be written down elsewhere.
void MainWindow::watchSettingsChanges() {
    const auto firstChange = [this] {
        // All the connections below share this flag: the first signal from any of the models sets
        // it, and later ones return at once, so the file is probed one more time at most.
        if (settingsChangeSeen_)
            return;
        settingsChangeSeen_ = true;
        warnWhenSettingsCannotBeSaved();
    };
    for (QWidget* page : std::initializer_list<QWidget*>{ui_.optionsTab, ui_.junkTypesTab, ui_.explorerTab})
        for (QAbstractItemView* view : page->findChildren<QAbstractItemView*>()) {
            QAbstractItemModel* model = view->model();
            if (!model)
                continue;
            connect(model, &QAbstractItemModel::dataChanged, this, firstChange);
            connect(model, &QAbstractItemModel::rowsInserted, this, firstChange);
            connect(model, &QAbstractItemModel::rowsRemoved, this, firstChange);
        }
}

// A read-only or immutable settings file, or a folder the user cannot write in, is told at once,
// beside the window, not only when the window closes and the changes are lost. True when told.
bool MainWindow::warnWhenSettingsCannotBeSaved() {
    platform::AtomicFileWriter probe; // abandoned unwritten: nothing changes
    if (probe.begin(ConfigFilePath(), 0600))
        return false;
    auto* box = new QMessageBox(QMessageBox::Warning, ProductName(),
                                tr("Your changes cannot be saved: %1 cannot be written.")
                                    .arg(QString::fromStdString(ConfigFilePath())),
                                QMessageBox::Ok, this);
    box->setObjectName("settingsWarning");
    box->setAttribute(Qt::WA_DeleteOnClose);
    // Nobody waits for an answer, so the box does not block the window and deletes itself when
    // closed.
    box->setWindowModality(Qt::NonModal);
    QTimer::singleShot(0, box, &QWidget::show); // once the window is up
    return true;
}

void MainWindow::bindResultList() {
    resultModel_ = new TResultModel(engine_, this);
    ui_.resultList->setModel(resultModel_);
    // Ticks by keyboard (Space) change the totals as clicks do.
    connect(resultModel_, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex& first, const QModelIndex&, const QList<int>& roles) {
                if (!Busy() && (roles.isEmpty() || roles.contains(Qt::CheckStateRole)))
                    ShowTickedTotals();
            });
    // The name and its folder share the width; the folder is cut at its start, near the name.
    ListLayout::FitColumns(ui_.resultList, 2,
                           {ListLayout::WidestSizeText(), ListLayout::WidestDateText(),
                            TResultModel::TypeReasonText("Temporary backup file", "*.bak")});
    // Why shares the rest with them: at the default width a reason is cut sooner than a name.
    ui_.resultList->header()->setSectionResizeMode(ResultList::kColumns - 1, QHeaderView::Stretch);
    ui_.resultList->setItemDelegateForColumn(1, new TElideStartDelegate(ui_.resultList));
    ui_.resultList->header()->setSectionsClickable(true);
    ui_.resultList->viewport()->installEventFilter(this);
    sink_->beforePaint = [this] { resultModel_->FlushPending(); };
    sink_->zeroByteQuestion = [this] { return AskZeroByteSearch(); };
    sink_->unusedDaysQuestion = [this] { return AskUnusedDays(); };
}

void MainWindow::connectCommands() {
    auto on = [this](QPushButton* b, void (MainWindow::*handler)()) {
        connect(b, &QPushButton::clicked, this, [this, handler] { (this->*handler)(); });
    };
    on(ui_.scanButton, &MainWindow::ScanOrStop);
    on(ui_.eraseButton, &MainWindow::RunCleaning);
    on(ui_.exitButton, &MainWindow::ExitProgram);
    connect(ui_.selectAllButton, &QPushButton::clicked, this, [this] { ticks_.TickAll(); });
    connect(ui_.selectNoneButton, &QPushButton::clicked, this, [this] { ticks_.TickNone(); });
    connect(ui_.pages, &QTabWidget::currentChanged, this, [this](int index) {
        if (ui_.pageAt(index) == ui_.logTab)
            ui_.logTab->ShowLogSnapshot();
    });
    connect(ui_.resultList->header(), &QHeaderView::sectionClicked, this, &MainWindow::SortResultsByColumn);
    connect(ui_.resultList, &QTreeView::doubleClicked, this, &MainWindow::ShowResultProperties);
    connect(ui_.resultList, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { ui_.resultMenu->popup(ui_.resultList->viewport()->mapToGlobal(at)); });
}

void MainWindow::buildResultMenu() {
    QMenu* menu = ui_.resultMenu = new QMenu(this);
    menu->setObjectName("resultMenu");
    PageParts::menuItem(menu, "openFolderItem", tr("&Open folder"), this, &MainWindow::OpenResultFolder);
    PageParts::menuItem(menu, "propertiesItem", tr("&Properties"), this, &MainWindow::ShowResultProperties);
    menu->addSeparator();
    ticks_.AddMenuItems(menu, this);
    menu->addSeparator();
    QMenu* sort = PageParts::subMenu(menu, "sortMenu", tr("S&ort"));
    PageParts::menuItem(sort, "sortByNameItem", tr("By &Name"), this, &MainWindow::SortResultsByName);
    PageParts::menuItem(sort, "sortBySizeItem", tr("By &Size"), this, &MainWindow::SortResultsBySize);
    PageParts::menuItem(sort, "unsortedItem", tr("N&one"), this, &MainWindow::UnsortResults);
}

// --- Closing ---------------------------------------------------------------------------------

void MainWindow::closeEvent(QCloseEvent* event) {
    if (Busy()) { // the run stops, and the window closes once it has
        closeWhenIdle_ = true;
        stopRun();
        event->ignore();
        return;
    }
    SaveAtClose();
    event->accept();
}

void MainWindow::SaveAtClose() {
    SaveWindowLayout();
    hide();
    log_.AddLine("Exit Ashvale.", false);
    if (!log_.Save()) // nothing is shown any more: the session's log lines would be lost unsaid
        qWarning("Ashvale: the log file %s cannot be written: %s", log_.FilePath().c_str(),
                 log_.FileErrorText().c_str());
    SaveSettings();
    engine_.ClearResults();
    diskInfo_.ClearFolderRows();
}

// Goes through closeEvent like the window's own close button, so a running scan or count is
// stopped first and the settings are saved.
void MainWindow::ExitProgram() {
    close();
}

// --- Settings file ---------------------------------------------------------------------------

void MainWindow::LoadSettings() {
    TIniFile ini(ConfigFilePath());
    if (ini.FileExisted())
        ReadSettingsSections(ini, engine_);
}

void MainWindow::SaveSettings() {
    TIniFile ini(ConfigFilePath());
    WriteSettingsSections(ini, engine_);
    if (!ini.UpdateFile())
        QMessageBox::critical(this, ProductName(),
                              tr("Unable to write to %1").arg(QString::fromStdString(ConfigFilePath())));
}

void MainWindow::LoadWindowLayout() {
    TIniFile ini(ConfigFilePath());
    const QRect bounds = geometry();
    TWindowLayout now;
    now.left = bounds.x();
    now.top = bounds.y();
    now.width = bounds.width();
    now.height = bounds.height();
    now.pagesHeight = now.chartWidth = -1; // the splitters' own, once the window has its size
    now.state = isMaximized() ? 2 : isMinimized() ? 1 : 0;
    const TWindowLayout saved = ReadWindowLayout(ini, now);
    if (saved.hasPosition)
        move(saved.left, saved.top);
    resize(std::max(saved.width, 200), std::max(saved.height, 200));
    if (!saved.hasSize)
        openAtFirstStartBounds(); // the design size leaves paths too narrow to decide on
    fitToScreen();
    const QList<int> upper = ui_.resultsSplitter->sizes();
    const int pagesHeight = saved.pagesHeight >= 0 ? saved.pagesHeight : upper.value(0, kDefaultPagesHeight);
    ui_.resultsSplitter->setSizes({pagesHeight, std::max(upper.value(0) + upper.value(1) - pagesHeight, 1)});
    QSplitter* chartSplitter = ui_.disksTab->chartSplitter;
    const QList<int> chart = chartSplitter->sizes();
    const int chartWidth = saved.chartWidth >= 0 ? saved.chartWidth : chart.value(0, kDefaultChartWidth);
    chartSplitter->setSizes({chartWidth, std::max(chart.value(0) + chart.value(1) - chartWidth, 1)});
    // State last, so the bounds read before it are the normal bounds. Unknown values mean normal.
    setWindowState(saved.state == 2   ? Qt::WindowMaximized
                   : saved.state == 1 ? Qt::WindowMinimized
                                      : Qt::WindowNoState);
    loadTickedFolders(ini);
}

// The folders ticked in the tree when the window last closed; one that is gone is left out.
void MainWindow::loadTickedFolders(const TIniFile& ini) {
    for (const std::string& folder : ReadTickedFolders(ini)) {
        const QModelIndex index = FolderModel()->IndexOfPath(folder);
        if (index.isValid())
            FolderModel()->SetTicked(index, true);
    }
}

void MainWindow::saveTickedFolders(TIniFile& ini) const {
    WriteTickedFolders(ini, FolderModel()->TickedFolders());
}

// Bounds saved on another screen, or at another scale, may not fit the screen the window opens on.
void MainWindow::openAtFirstStartBounds() {
    const QScreen* target = screen();
    if (!target)
        return;
    setGeometry(
        ListLayout::FirstStartBounds(QSize(kDefaultWidth, kDefaultHeight), target->availableGeometry()));
}

void MainWindow::fitToScreen() {
    QScreen* target = QGuiApplication::screenAt(geometry().center());
    if (!target)
        target = screen();
    if (!target)
        return;
    const QRect fitted = ListLayout::FittedToScreen(geometry(), target->availableGeometry());
    if (fitted.size() != size())
        resize(fitted.size());
    if (fitted.topLeft() != geometry().topLeft())
        move(fitted.topLeft());
}

void MainWindow::SaveWindowLayout() {
    TIniFile ini(ConfigFilePath());
    TWindowLayout layout;
    layout.state = isMaximized() ? 2 : isMinimized() ? 1 : 0;
    layout.saveBounds = layout.state == 0;
    layout.left = x();
    layout.top = y();
    layout.width = width();
    layout.height = height();
    layout.pagesHeight = ui_.resultsSplitter->sizes().value(0);
    layout.chartWidth = ui_.disksTab->chartSplitter->sizes().value(0);
    WriteWindowLayout(ini, layout);
    saveTickedFolders(ini);
    (void)ini.UpdateFile(); // a failure is reported once, by SaveSettings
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
         std::initializer_list<QWidget*>{ui_.scanButton, ui_.eraseButton, ui_.logTab->undoLastEraseButton})
        w->setEnabled(enabled);
}

void MainWindow::countingChanged(bool counting) {
    job_ = counting ? LongJob::Count : LongJob::None;
    EnableLongJobs(!counting);
    if (!counting)
        closeWhenIdle();
}

void MainWindow::stopRun() {
    engine_.Stopped = true; // the searches poll it
    sink_->RequestStop();   // the statistics poll this
}

void MainWindow::closeWhenIdle() {
    if (closeWhenIdle_ && !Busy()) {
        closeWhenIdle_ = false;
        QTimer::singleShot(0, this, &QWidget::close);
    }
}

// Scan starts the searches on the background run; while they run, the same button stops them.
void MainWindow::ScanOrStop() {
    if (job_ == LongJob::Scan) {
        stopRun();
        ui_.scanButton->setEnabled(false); // until the search has stopped, within a folder's read
    }
    if (Busy())
        return;
    job_ = LongJob::Scan;
    EnableControls(false);
    ui_.scanButton->setText(tr("&Stop"));
    engine_.Stopped = false;
    engine_.ClearResults(); // here, so the list empties at once
    resultModel_->setDeferAppends(true);
    sink_->StartRun();
    const std::vector<std::string> folders = FolderModel()->TickedFolders();
    // Start fails only while a run goes on, which Busy() ruled out.
    (void)run_.Start([this, folders] { RunScanSearches(engine_, folders, *sink_); }, [this] { scanEnded(); });
}

void MainWindow::scanEnded() {
    job_ = LongJob::None;
    sink_->EndRun();
    showResultSortIndicator();
    resultModel_->setDeferAppends(false);
    ui_.scanButton->setText(tr("&Scan"));
    ui_.scanButton->setEnabled(true);
    EnableControls(true);
    closeWhenIdle();
}

// --- Results list ----------------------------------------------------------------------------

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    // After the view has handled the click (a tick included), the status line follows.
    if (watched == ui_.resultList->viewport() && event->type() == QEvent::MouseButtonRelease)
        QTimer::singleShot(0, this, &MainWindow::ShowTickedTotals);
    // The filter just watches: the base class returns false, so the view still gets the click. It
    // sees the event before the view does, which is why the update above waits for a zero timer.
    return QWidget::eventFilter(watched, event);
}

// The topmost selected row, or -1 without a selection. Selected rows come in no promised order, so
// the smallest number is looked for.
int MainWindow::selectedResultRow() const {
    int first = -1;
    for (const QModelIndex& index : ui_.resultList->selectionModel()->selectedRows())
        if (first < 0 || index.row() < first)
            first = index.row();
    return first;
}

void MainWindow::ShowTickedTotals() {
    ui_.statusDetail->setText(QString::fromStdString(ResultList::StatusLine(engine_)));
}

void MainWindow::SortResultsByColumn(int column) {
    engine_.Scan.SortMode =
        TSortMode::AfterColumnClick(engine_.Scan.SortMode, ResultList::SortColumn(column));
    ResultList::Sort(engine_.Scan.Rows, engine_.Scan.SortMode, engine_.RowReasons());
    showResultSortIndicator();
}

void MainWindow::showResultSortIndicator() {
    ListLayout::ShowSortIndicatorAt(ui_.resultList, ResultList::SortedColumn(engine_.Scan.SortMode),
                                    engine_.Scan.SortMode % 2 == 1);
}

void MainWindow::UnsortResults() {
    engine_.Scan.SortMode = 0;
    showResultSortIndicator();
}

void MainWindow::OpenResultFolder() {
    const int row = selectedResultRow();
    const std::string path = row >= 0 ? engine_.Scan.Rows[row].path.string() : std::string();
    if (row >= 0 && !platform::showItemInFolder(path))
        QMessageBox::warning(
            this, ProductName(),
            tr("Could not show the file in its folder: %1").arg(QString::fromStdString(path)));
}

void MainWindow::ShowResultProperties() {
    const int row = selectedResultRow();
    if (row >= 0)
        TPropertiesDialog::Show(engine_.Scan.Rows[row].path.string(), this);
}

// --- Cleaning run ----------------------------------------------------------------------------

void MainWindow::RunCleaning() {
    if (Busy())
        return;
    job_ = LongJob::Cleaning;
    EnableControls(false);
    std::unique_ptr<platform::ShellUi> shellUi =
        setup_.shellUi ? setup_.shellUi(this) : std::make_unique<TDialogShellUi>(this);
    CleaningWindow progress(engine_, log_, *shellUi, setup_.traces, this);
    progress.StartPending = true;
    progress.exec();
    job_ = LongJob::None;
    EnableControls(true);
    ShowTickedTotals(); // the totals of what is left
}

// The Log tab's "Undo Last Erase", as a long job of the window.
void MainWindow::UndoLastErase() {
    if (Busy())
        return;
    job_ = LongJob::Restore;
    EnableControls(false);
    EnableLongJobs(false);
    RestoreWindow::RestoreInBackground(this, run_, journal_, 0, log_, true, [this](int) {
        job_ = LongJob::None;
        EnableControls(true);
        EnableLongJobs(true);
        ui_.logTab->ShowLogSnapshot();
        closeWhenIdle();
    });
}

// --- The scan's questions --------------------------------------------------------------------

bool MainWindow::AskZeroByteSearch() {
    resultModel_->FlushPending();
    return QMessageBox::warning(
               this, ProductName(),
               tr("Ashvale is now going to search for zero-byte files.\n\nCaution: Not all zero-byte files "
                  "are junk files, some of these files may be used by the system or other programs, if you "
                  "can not ensure, please don't search zero-byte files.\n\nDo you want to search "
                  "zero-byte files?"),
               QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

int MainWindow::AskUnusedDays() {
    resultModel_->FlushPending();
    UnusedDaysDialog dialog(this);
    // Cancelling gives 0 in place of a number of days.
    if (dialog.exec() != QDialog::Accepted)
        return 0;
    return dialog.daysSpin->value();
}

void MainWindow::TickFolders(const std::vector<std::string>& folders) {
    ui_.explorerTab->TickFolders(folders, log_);
}
