/*
 * Runs the main window: it ties the widgets to the scan engine and the drive statistics and turns
 * clicks into calls on them. The constructor builds the frame, the menus and the connections
 * before FormCreate binds the lists and loads the settings; on the way out closeEvent waits for a
 * running job and FormClose saves. The engine's lists hold the data and the models only show them,
 * so handlers change the lists and leave the views alone. A scan and a folder count both let
 * window events through while they run, so a handler can be entered in the middle of one. Busy and
 * folderPassRunning_ are the flags that keep a second long job out.
 */
#include "Mainform.h"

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

#include "TIniFile.h"
#include "TJunkSearch.h"
#include "TListLayout.h"
#include "TLog.h"
#include "TPaths.h"
#include "TResultList.h"
#include "TSettings.h"
#include "TSpecialSearch.h"
#include "TWindowSink.h"
#include "Typeedit.h"
#include "Unit2.h"
#include "Unit3.h"
#include "Unit5.h"
#include "Unit6.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/Shell.h"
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

// Pixels for a first start: 568 by 483, with the upper pane 181 high and the lower one 483 - 181 =
// 302.
constexpr int kDesignWidth = 568, kDesignHeight = 483, kDesignSplitter1 = 181, kDesignSplitter2 = 200;
constexpr const char* kCaption = "Veltrano Ashvale";

// The widget's address serves as the handle. The destructor makes the same cast, so it unregisters
// exactly what the constructor registered; this is not the native id that winId would give.
platform::WindowHandle handleOf(const QWidget* w) {
    return reinterpret_cast<platform::WindowHandle>(w);
}

} // namespace

// An empty Setup is enough, since the other constructor fills in each folder and file left blank.
TForm1::TForm1(TLog& log) : TForm1(log, Setup{}) {}

// The engine and the drive information are built from setup_, not from the parameter, which has
// been moved from by then. The member setup_ must therefore stay declared before both of them.
TForm1::TForm1(TLog& log, Setup setup)
    : log_(log), setup_(std::move(setup)), kestrin_(setup_.system), diskInfo_(setup_.drives) {
    setObjectName("Form1");
    // Caption and class name from the first moment: the plug-in finds the window by both.
    setWindowTitle(kCaption);
    QFont designFont = font(); // an 11-pixel font keeps the labels inside the window's default size
    designFont.setPixelSize(11);
    setFont(designFont);
    platform::registerTopLevelWindow(handleOf(this), metaObject()->className(), kCaption);
    // ConfigFilePath appends the file name without adding a separator, so a folder that a caller
    // passes in must already end with one.
    if (setup_.dataFolder.empty())
        setup_.dataFolder = platform::programDataFolders(platform::executableFolder()).settings;
    if (setup_.manualFile.empty())
        setup_.manualFile = platform::executableFolder() + ASHVALE_DOCDIR_FROM_BINDIR + "/manual.html";
    // The order matters: RefreshFolderTree takes the last entry as the folder to select, so the
    // home folder has to stay at the end.
    if (setup_.treeFolders.empty())
        setup_.treeFolders = {"/", platform::homeFolder()};

    folderTree_ = new QTreeView;
    folderTree_->setObjectName("FolderTree");
    folderTree_->setHeaderHidden(true);
    folderTree_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    folderModel_ = new TFolderTreeModel(setup_.treeFolders, this);
    folderTree_->setModel(folderModel_);
    ui_.setupUi(this, folderTree_);
    // These sizes go in before FormCreate, because LoadWindowLayout uses the current geometry and
    // pane sizes for values that the settings file lacks.
    resize(kDesignWidth, kDesignHeight);
    ui_.Splitter1->setSizes({kDesignSplitter1, kDesignHeight - kDesignSplitter1});
    ui_.Splitter2->setSizes({kDesignSplitter2, kDesignWidth - kDesignSplitter2});
    buildPopupMenu1();
    buildPopupMenu2();
    connectCommands();
    // Comes last, since it fills and binds widgets that must exist by now.
    FormCreate();
}

// Deleting a model by hand also takes it off the window's list of children, so Qt doesn't delete
// it a second time. A new model that watches a list of kestrin_ or diskInfo_ has to be added to
// the loop below. folderModel_ is not in it and goes with the other children.
TForm1::~TForm1() {
    platform::unregisterTopLevelWindow(handleOf(this));
    // The models watch the engine's lists, which go before the window's children do.
    for (QAbstractItemModel* model : std::initializer_list<QAbstractItemModel*>{
             resultModel_, typeModel_, excludeFilesModel_, excludeFoldersModel_, folderRowModel_})
        delete model;
}

std::string TForm1::ConfigFilePath() const {
    return setup_.dataFolder + "AshvaleConfig.ini";
}

// The order of the steps counts. The sink must exist before bindLists, which sets its callbacks,
// and the settings must be loaded before ShowOptions, or the check boxes would show values from
// before the load.
void TForm1::FormCreate() {
    log_.Load();
    log_.AddLine("", true);
    log_.AddLine("Start Ashvale.", false);
    sink_ = std::make_unique<TWindowSink>(ui_.StatusPanel0, ui_.StatusPanel1, ui_.ProgressBar1, log_);
    bindLists();
    kestrin_.Initialize();
    kestrin_.Journal = &journal_; // each erase can be put back
    LoadSettings();
    RefreshDrives(); // the drive list and the "All Disks" summary
    kestrin_.ShowOptions(ui_.CheckListBox1, ui_.CheckListBox2);
    LoadWindowLayout();
    // Decided once at start; OpenManual checks again, because the file can disappear while the
    // program runs.
    ui_.Button9->setVisible(platform::fileExists(setup_.manualFile)); // no manual, no Help
}

// Gives each view a model over one of the engine's lists. From here on a change to the list is
// enough to change the view.
void TForm1::bindLists() {
    resultModel_ = new TResultModel(kestrin_.Results, this);
    ui_.ListView2->setModel(resultModel_);
    // Ticks by keyboard (Space) change the totals as clicks do.
    connect(resultModel_, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex& first, const QModelIndex&, const QList<int>& roles) {
                // An empty role list is Qt's way of saying that anything may have changed, so it
                // counts as a tick too. During a scan the status line shows progress and must not
                // be overwritten with totals.
                if (!Busy && (roles.isEmpty() || roles.contains(Qt::CheckStateRole)))
                    ShowTickedTotals();
            });
    TListLayout::FitColumns(ui_.ListView2, 1, {TListLayout::WidestSizeText(), TListLayout::WidestDateText()});
    // Without this the header sends no sectionClicked signal, and sorting by a click on a column
    // would not work.
    ui_.ListView2->header()->setSectionsClickable(true);
    // Mouse events of a scrolling view arrive at its viewport, so a filter on the view itself
    // would miss them.
    ui_.ListView2->viewport()->installEventFilter(this);
    // During a scan new rows are held back in the model; this hands them over just before the
    // window is painted, so the list keeps up without an update for each row.
    sink_->beforePaint = [this] { resultModel_->FlushPending(); };
    // The scan puts its questions through the sink and so needs no knowledge of this window. The
    // callbacks capture this, which is sound as long as the window owns the sink.
    sink_->zeroByteQuestion = [this] { return AskZeroByteSearch(); };
    sink_->unusedDaysQuestion = [this] { return AskUnusedDays(); };

    typeModel_ = new TJunkTypeModel(kestrin_.Types, this);
    ui_.ListView1->setModel(typeModel_);
    ui_.ListView1->setColumnWidth(0, 100);
    ui_.ListView1->header()->setStretchLastSection(true);
    excludeFilesModel_ = new TStringRowsModel(kestrin_.ExcludeFiles, this);
    ui_.ListBox2->setModel(excludeFilesModel_);
    excludeFoldersModel_ = new TStringRowsModel(kestrin_.ExcludeFolders, this);
    ui_.ListBox3->setModel(excludeFoldersModel_);
    folderRowModel_ = new TFolderRowModel(diskInfo_.FolderRows, this);
    ui_.ListView3->setModel(folderRowModel_);
    TListLayout::FitColumns(
        ui_.ListView3, 1,
        {TListLayout::WidestCountText(), TListLayout::WidestCountText(), TListLayout::WidestSizeText()});
    ui_.ListView3->header()->setSectionsClickable(true);
}

void TForm1::connectCommands() {
    // Wraps a handler without parameters; the checked flag that clicked carries is dropped.
    auto on = [this](QPushButton* b, void (TForm1::*handler)()) {
        connect(b, &QPushButton::clicked, this, [this, handler] { (this->*handler)(); });
    };
    on(ui_.Button1, &TForm1::ScanOrStop);
    on(ui_.Button2, &TForm1::AddJunkType);
    on(ui_.Button3, &TForm1::RemoveJunkType);
    on(ui_.Button4, &TForm1::ModifyJunkType);
    on(ui_.Button12, &TForm1::ImportSettingsFromChosenFile);
    on(ui_.Button19, &TForm1::AddExcludedFile);
    on(ui_.Button20, &TForm1::RemoveExcludedFile);
    on(ui_.Button21, &TForm1::AddExcludedFolder);
    on(ui_.Button22, &TForm1::RemoveExcludedFolder);
    on(ui_.Button23, &TForm1::ExportSettingsToChosenFile);
    on(ui_.Button24, &TForm1::OpenTracesTool);
    on(ui_.Button26, &TForm1::OpenRestoreWindow);
    on(ui_.Button27, &TForm1::UndoLastErase);
    on(ui_.Button5, &TForm1::RunCleaning);
    on(ui_.Button6, &TForm1::ExitProgram);
    on(ui_.Button7, &TForm1::TickAll);
    on(ui_.Button8, &TForm1::TickNone);
    on(ui_.Button9, &TForm1::OpenManual);
    on(ui_.Button15, &TForm1::ClearLog);
    on(ui_.Button16, &TForm1::OpenLogFile);
    on(ui_.Button17, &TForm1::RestoreDefaultTypes);
    on(ui_.Button18, &TForm1::RestoreDefaultOptions);
    on(ui_.Button25, &TForm1::RefreshFolderTree);
    connect(ui_.CheckListBox1, &TCheckListBox::clickCheck, this, &TForm1::ApplyScanOptions);
    connect(ui_.CheckListBox2, &TCheckListBox::clickCheck, this, &TForm1::ApplyScanOptions);
    // The page is compared by pointer, not by index, so the tabs can be reordered. The log is
    // copied into its list only when its tab comes up.
    connect(ui_.PageControl1, &QTabWidget::currentChanged, this, [this](int index) {
        if (ui_.PageControl1->widget(index) == ui_.TabSheet6)
            ShowLogSnapshot();
    });
    connect(ui_.HyperLabel1, &THyperLabel::clicked, this, &TForm1::OpenHomePage);
    connect(ui_.ListView2->header(), &QHeaderView::sectionClicked, this, &TForm1::SortResultsByColumn);
    connect(ui_.ListView2, &QTreeView::doubleClicked, this, &TForm1::ShowResultProperties);
    on(ui_.Button10, &TForm1::CountFoldersOrStop);
    on(ui_.Button11, &TForm1::RefreshDrives);
    connect(ui_.ComboBox1, &QComboBox::activated, this, &TForm1::ShowChosenDrive);
    connect(ui_.ListView3->header(), &QHeaderView::sectionClicked, this, &TForm1::SortFoldersByColumn);
    connect(ui_.ListView3, &QTreeView::doubleClicked, this, &TForm1::OpenFolderOfFolderRow);
    // The position is in viewport coordinates. Mapping it from the view itself would open the menu
    // too high, by the height of the column header.
    connect(ui_.ListView3, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { ui_.PopupMenu2->popup(ui_.ListView3->viewport()->mapToGlobal(at)); });
    connect(ui_.ListView2, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { ui_.PopupMenu1->popup(ui_.ListView2->viewport()->mapToGlobal(at)); });
}

void TForm1::buildPopupMenu1() {
    QMenu* menu = ui_.PopupMenu1 = new QMenu(this);
    menu->setObjectName("PopupMenu1");
    // Captions change with the language, so each action also gets a fixed object name by which it
    // can be found. The separate menu parameter lets the same helper fill the sort submenu.
    auto item = [this](QMenu* m, const char* name, const QString& caption, void (TForm1::*handler)()) {
        QAction* a = m->addAction(caption);
        a->setObjectName(name);
        connect(a, &QAction::triggered, this, [this, handler] { (this->*handler)(); });
    };
    item(menu, "Openfolder1", tr("&Open folder"), &TForm1::OpenResultFolder);
    item(menu, "Properties1", tr("&Properties"), &TForm1::ShowResultProperties);
    menu->addSeparator();
    item(menu, "SelectAll1", tr("Select &All"), &TForm1::TickAll);
    item(menu, "SelectNone1", tr("Select &None"), &TForm1::TickNone);
    menu->addSeparator();
    item(menu, "Selectallabove1", tr("Select all a&bove "), &TForm1::TickAbove);
    item(menu, "Selectallbelow1", tr("Select all be&low"), &TForm1::TickBelow);
    menu->addSeparator();
    item(menu, "Deselectallabove1", tr("Deselect all above"), &TForm1::UntickAbove);
    item(menu, "Deselectallbelow1", tr("Deselect all below"), &TForm1::UntickBelow);
    menu->addSeparator();
    item(menu, "Inverseselection1", tr("&Inverse selection"), &TForm1::InvertTicks);
    menu->addSeparator();
    QMenu* sort = menu->addMenu(tr("S&ort"));
    sort->menuAction()->setObjectName("Sort1");
    item(sort, "ByName1", tr("By &Name"), &TForm1::SortResultsByName);
    item(sort, "BySize1", tr("By &Size"), &TForm1::SortResultsBySize);
    item(sort, "None1", tr("N&one"), &TForm1::UnsortResults);
}

// --- Closing ---------------------------------------------------------------------------------

void TForm1::closeEvent(QCloseEvent* event) {
    if (Busy) { // a search runs: it stops, and the window closes once it has
        kestrin_.Stopped = true;
        // The window stays open for now. ScanOrStop sees this flag once the searches have returned
        // and then asks for the close again.
        closeAfterScan_ = true;
        event->ignore();
        return;
    }
    if (folderPassRunning_) { // the pass stops; then the window closes
        // CountFoldersOrStop clears this flag at its end and calls close, which then gets past
        // both checks.
        closeAfterPass_ = true;
        sink_->RequestStop();
        event->ignore();
        return;
    }
    FormClose();
    event->accept();
}

// The layout is read first, while the window is still shown. SaveSettings follows SaveWindowLayout
// and reports a failed write for both. The rows are cleared last, while the models that watch them
// are still alive.
void TForm1::FormClose() {
    SaveWindowLayout();
    hide();
    log_.AddLine("Exit Ashvale.", false);
    log_.Save();
    SaveSettings();
    kestrin_.ClearResults();
    diskInfo_.ClearFolderRows();
}

void TForm1::ExitProgram() {
    close();
}

// --- Settings file ---------------------------------------------------------------------------

void TForm1::LoadSettings() {
    TIniFile ini(ConfigFilePath());
    // Without a file the engine simply keeps the values it had after Initialize.
    if (ini.FileExisted())
        ReadSettingsSections(ini, kestrin_);
}

// Shows a message when the file can't be written, but doesn't stop the close: FormClose goes on
// either way.
void TForm1::SaveSettings() {
    TIniFile ini(ConfigFilePath());
    WriteSettingsSections(ini, kestrin_);
    if (!ini.UpdateFile())
        QMessageBox::critical(this, "Ashvale",
                              tr("Unable to write to %1").arg(QString::fromStdString(ConfigFilePath())));
}

// The present geometry is the default for each missing value, so a missing or partly filled file
// leaves the window usable.
void TForm1::LoadWindowLayout() {
    TIniFile ini(ConfigFilePath());
    const QRect bounds = geometry();
    const int left = ini.ReadInteger("Window", "Left", bounds.x());
    const int top = ini.ReadInteger("Window", "Top", bounds.y());
    const int width = ini.ReadInteger("Window", "Width", bounds.width());
    const int height = ini.ReadInteger("Window", "Height", bounds.height());
    // With neither value stored the window isn't moved, which leaves its place to the window
    // system. If just one is stored, the other keeps its present value.
    if (ini.ValueExists("Window", "Left") || ini.ValueExists("Window", "Top"))
        move(left, top);
    // A stored size below 200 is raised, so a width of 50 becomes 200 and the window can still be
    // grabbed.
    resize(std::max(width, 200), std::max(height, 200));
    // Has to come before the splitters are set, because their panes are worked out from the final
    // window size.
    fitToScreen();
    const QList<int> upper = ui_.Splitter1->sizes();
    const int splitter1 = ini.ReadInteger("Window", "Splitter1", upper.value(0, kDesignSplitter1));
    // Only the first pane is stored; the second gets the rest. With panes of 181 and 302 and a
    // stored 200, the second becomes 483 - 200 = 283. A stored 600 would give -117, which is
    // raised to 1.
    ui_.Splitter1->setSizes({splitter1, std::max(upper.value(0) + upper.value(1) - splitter1, 1)});
    const QList<int> chart = ui_.Splitter2->sizes();
    const int splitter2 = ini.ReadInteger("Window", "Splitter2", chart.value(0, kDesignSplitter2));
    ui_.Splitter2->setSizes({splitter2, std::max(chart.value(0) + chart.value(1) - splitter2, 1)});
    // State last, so the bounds read before it are the normal bounds. Unknown values mean normal.
    const int state = ini.ReadInteger("Window", "State", isMaximized() ? 2 : isMinimized() ? 1 : 0);
    // Uses the numbers that SaveWindowLayout writes: 2 for maximized, 1 for minimized, 0 for
    // normal.
    setWindowState(state == 2 ? Qt::WindowMaximized : state == 1 ? Qt::WindowMinimized : Qt::WindowNoState);
}

// Bounds saved on another screen, or at another scale, may not fit the screen the window opens on.
void TForm1::fitToScreen() {
    // The middle of the window decides which screen counts. If it lies on none, for example after
    // a monitor was unplugged, the screen Qt assigns to the window is used, and without that
    // nothing is changed.
    QScreen* target = QGuiApplication::screenAt(geometry().center());
    if (!target)
        target = screen();
    if (!target)
        return;
    // The available geometry leaves out the space taken by panels and task bars, so the window
    // isn't fitted underneath them.
    const QRect fitted = TListLayout::FittedToScreen(geometry(), target->availableGeometry());
    if (fitted.size() != size())
        resize(fitted.size());
    if (fitted.topLeft() != geometry().topLeft())
        move(fitted.topLeft());
}

void TForm1::SaveWindowLayout() {
    TIniFile ini(ConfigFilePath());
    const int state = isMaximized() ? 2 : isMinimized() ? 1 : 0;
    ini.WriteInteger("Window", "State", state);
    // The bounds of a maximized or minimized window are not worth keeping. Leaving them out keeps
    // the last normal bounds in the file, so the window can return to them later.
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

void TForm1::EnableControls(bool enabled) {
    // The scan button is left out on purpose, since it serves as the stop button during a scan.
    // Disabling the tab widget disables the controls on all its pages as well.
    for (QWidget* w : std::initializer_list<QWidget*>{ui_.PageControl1, ui_.Button5, ui_.Button6, ui_.Button7,
                                                      ui_.Button8, ui_.ListView2})
        w->setEnabled(enabled);
}

// One long job at a time: while the folder statistics count, nothing else may start a scan, an erase
// or an undo inside their event loop.
void TForm1::EnableLongJobs(bool enabled) {
    // Here the scan button is included, because no scan may start during a count. The count button
    // is not, since it is then the way to stop.
    for (QWidget* w : std::initializer_list<QWidget*>{ui_.Button1, ui_.Button5, ui_.Button27})
        w->setEnabled(enabled);
}

void TForm1::ScanOrStop() {
    if (folderPassRunning_)
        return;
    // This branch runs inside the event processing of an earlier call to ScanOrStop that is still
    // on the stack. It only sets the flag and restores the controls; the earlier call ends when
    // the searches notice Stopped. Until then Busy can still be set although the erase button
    // works again, which is why RunCleaning tests it.
    if (Busy) { // the click arrived while a search processes window events: a stop request
        kestrin_.Stopped = true;
        ui_.Button1->setText(tr("&Scan"));
        EnableControls(true);
        return;
    }
    EnableControls(false);
    ui_.Button1->setText(tr("&Stop"));
    // Holds new rows back so that the list is updated in batches, through the beforePaint
    // callback. It must be switched off again after the searches.
    resultModel_->setDeferAppends(true);
    sink_->StartRun();
    // Returns only when the searches have ended or were stopped, with clicks and close requests
    // handled in between.
    RunScanSearches(kestrin_, folderModel_->TickedFolders(), *sink_);
    TListLayout::ShowSortIndicator(ui_.ListView2, kestrin_.SortMode);
    resultModel_->setDeferAppends(false);
    sink_->Flush();
    // After a stop by click the caption has already been put back by the branch above.
    if (!kestrin_.Stopped)
        ui_.Button1->setText(tr("&Scan"));
    EnableControls(true);
    if (closeAfterScan_) {
        closeAfterScan_ = false;
        // The close waits for the event loop, so FormClose doesn't clear the results while this
        // method is still on the stack.
        QTimer::singleShot(0, this, &QWidget::close);
    }
}

// --- Results list ----------------------------------------------------------------------------

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
    // After the view has handled the click (a tick included), the status line follows.
    if (watched == ui_.ListView2->viewport() && event->type() == QEvent::MouseButtonRelease)
        QTimer::singleShot(0, this, &TForm1::ShowTickedTotals);
    // The event is passed on, not consumed. Returning true would keep the release from the view,
    // and the click would never be completed.
    return QWidget::eventFilter(watched, event);
}

// Returns the topmost highlighted row, or -1 for none. The selection isn't sorted by position, so
// the lowest number has to be searched for: rows highlighted as 7, 3, 5 give 7, then 3, and 3
// stays.
int TForm1::selectedResultRow() const {
    int first = -1;
    for (const QModelIndex& index : ui_.ListView2->selectionModel()->selectedRows())
        if (first < 0 || index.row() < first)
            first = index.row();
    return first;
}

void TForm1::ShowTickedTotals() {
    ui_.StatusPanel1->setText(QString::fromStdString(ResultList::StatusLine(kestrin_)));
}

// The next mode depends on both the current one and the column, so it must be worked out before
// the rows are sorted. The arrow in the header is set from the same mode and can't disagree with
// the order.
void TForm1::SortResultsByColumn(int column) {
    kestrin_.SortMode = TSortMode::AfterColumnClick(kestrin_.SortMode, ResultList::SortColumn(column));
    ResultList::Sort(kestrin_.Results, kestrin_.SortMode);
    TListLayout::ShowSortIndicator(ui_.ListView2, kestrin_.SortMode);
}

// Drops the sort mode and the arrow but moves no row; the earlier order isn't brought back.
void TForm1::UnsortResults() {
    kestrin_.SortMode = 0;
    TListLayout::ShowSortIndicator(ui_.ListView2, 0);
}

void TForm1::UnsortFolders() {
    diskInfo_.FolderSortMode = 0;
    TListLayout::ShowSortIndicator(ui_.ListView3, 0);
}

void TForm1::TickAll() {
    kestrin_.Results.SetAllChecked(true);
    ShowTickedTotals();
}

void TForm1::TickNone() {
    kestrin_.Results.SetAllChecked(false);
    ShowTickedTotals();
}

void TForm1::InvertTicks() {
    kestrin_.Results.InvertChecks();
    ShowTickedTotals();
}

void TForm1::TickAbove() {
    tickFromSelection(&TResultRows::SetCheckedAbove, true);
}

void TForm1::TickBelow() {
    tickFromSelection(&TResultRows::SetCheckedFromDown, true);
}

void TForm1::UntickAbove() {
    tickFromSelection(&TResultRows::SetCheckedAbove, false);
}

void TForm1::UntickBelow() {
    tickFromSelection(&TResultRows::SetCheckedFromDown, false);
}

// The "above" and "below" commands: nothing at all, not even the status line, without a selection.
void TForm1::tickFromSelection(void (TResultRows::*range)(int, bool), bool checked) {
    // With several rows highlighted the topmost one is the starting point, for "above" and "below"
    // alike.
    const int row = selectedResultRow();
    if (row < 0)
        return;
    (kestrin_.Results.*range)(row, checked);
    ShowTickedTotals();
}

void TForm1::OpenResultFolder() {
    const int row = selectedResultRow();
    if (row >= 0)
        platform::showItemInFolder(kestrin_.Results[row].path);
}

void TForm1::ShowResultProperties() {
    const int row = selectedResultRow();
    if (row >= 0)
        ShowProperties(kestrin_.Results[row].path);
}

void TForm1::ShowProperties(const std::string& path) {
    // The desktop's own properties window is tried first; the built-in dialog is the fallback when
    // that call reports failure.
    if (platform::showItemProperties(path))
        return;
    TPropertiesDialog dialog(path, this);
    dialog.exec();
}

// --- Tabs ------------------------------------------------------------------------------------

void TForm1::RestoreDefaultTypes() {
    kestrin_.FillDefaultTypes();
}

void TForm1::RestoreDefaultOptions() {
    kestrin_.SetDefaults();
    // The check boxes have no model behind them, so they must be filled again whenever code
    // changes the options. Otherwise the next click would send the old ticks back to the engine
    // through ApplyScanOptions.
    kestrin_.ShowOptions(ui_.CheckListBox1, ui_.CheckListBox2);
}

void TForm1::ApplyScanOptions() {
    kestrin_.ReadOptions(ui_.CheckListBox1, ui_.CheckListBox2);
}

void TForm1::RefreshFolderTree() {
    folderModel_->Rebuild();
    // The initial folder is the home folder; it is selected when found after the first node.
    QModelIndex home = folderModel_->IndexOfPath(setup_.treeFolders.back());
    // Nothing is selected when the folder isn't in the tree or is already the first node.
    if (home.isValid() && home != folderModel_->index(0, 0))
        folderTree_->setCurrentIndex(home);
}

// Copies the log as it is now. Lines added later don't show up by themselves, so commands that
// write to the log call this again when they are done.
void TForm1::ShowLogSnapshot() {
    QListWidget* list = ui_.ListBox1;
    list->clear();
    QStringList lines;
    lines.reserve(qsizetype(log_.Lines.size()));
    for (const std::string& line : log_.Lines)
        lines << QString::fromStdString(line);
    list->addItems(lines);
    // Makes the newest line current, which also scrolls to it; an empty log has no row to choose.
    if (list->count() > 0)
        list->setCurrentRow(list->count() - 1);
}

void TForm1::ClearLog() {
    ui_.ListBox1->clear();
    log_.Lines.clear();
    // Writes the emptied log at once, or the file would keep the old lines until the next save.
    log_.Save();
}

void TForm1::OpenLogFile() {
    // The lines of this session may exist only in memory, so they are written before another
    // program opens the file.
    log_.Save();
    platform::openWithDefaultApplication(log_.FilePath());
}

void TForm1::OpenManual() {
    if (platform::fileExists(setup_.manualFile))
        platform::openWithDefaultApplication(setup_.manualFile);
}

void TForm1::OpenHomePage() {
    // The label's visible text is also the address that gets opened, so changing the caption
    // changes the target.
    platform::openWithDefaultApplication(ui_.HyperLabel1->text().toStdString());
}

// --- Cleaning run ----------------------------------------------------------------------------

void TForm1::RunCleaning() {
    // Needed although the button is normally disabled: a stop request enables it again while the
    // search may still be winding down.
    if (folderPassRunning_ || Busy)
        return;
    EnableControls(false);
    // Declared before the progress window, which uses it by reference and so has to be destroyed
    // first. A factory in the setup takes precedence over the message boxes.
    std::unique_ptr<platform::ShellUi> shellUi =
        setup_.shellUi ? setup_.shellUi(this) : std::make_unique<TDialogShellUi>(this);
    TForm5 progress(kestrin_, log_, *shellUi, setup_.traces, this);
    // Must be set before exec, which doesn't return until the window is closed.
    progress.StartPending = true;
    progress.exec();
    EnableControls(true);
    ShowTickedTotals(); // the totals of what is left
}

// --- Junk types and exclusions ---------------------------------------------------------------

int TForm1::selectedRowOf(const QAbstractItemView* view) {
    // A view without a model has no selection model, and that counts as nothing selected. The
    // callers take -1 as a sign to do nothing.
    const QModelIndexList rows =
        view->selectionModel() ? view->selectionModel()->selectedRows() : QModelIndexList();
    return rows.isEmpty() ? -1 : rows.first().row();
}

namespace {

// The type's own text goes in as bytes of the file; the rest of the message is translated.
QString typeMessage(const std::string& pattern, const char* message) {
    return QCoreApplication::translate("TForm1", message).arg(QString::fromStdString(pattern));
}

// Shared by adding and modifying, so both put the same question. typeMessage fills in the pattern
// after the translation, so translators have to keep the %1.
const char* kAllFilesMessage = QT_TRANSLATE_NOOP(
    "TForm1",
    "The type \"%1\" will cause the software to search ALL files under a folder or disk, are you sure?");

} // namespace

// The checks run from empty to too broad to duplicate, and the list isn't touched until they have
// all passed. Cancelling the dialog or failing a check leaves the types as they were.
void TForm1::AddJunkType() {
    TTypeEditForm dialog(this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const std::string pattern = dialog.Edit1->text().toStdString();
    const std::string description = dialog.Edit2->text().toStdString();
    if (pattern.empty()) {
        QMessageBox::critical(this, "Ashvale", tr("File type must not be empty!"));
        return;
    }
    // Only a clear Yes goes on; closing the box counts as No.
    if (TKestrin::IsAllFilesPattern(pattern) &&
        QMessageBox::critical(this, "Ashvale", typeMessage(pattern, kAllFilesMessage),
                              QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes)
        return;
    if (kestrin_.FindType(pattern) >= 0) {
        QMessageBox::critical(
            this, "Ashvale",
            typeMessage(pattern, QT_TRANSLATE_NOOP("TForm1", "The type \"%1\" Already exists.")));
        return;
    }
    // The list view's model watches Types, so the new row appears without a refresh.
    kestrin_.Types.append({pattern, description, true});
}

void TForm1::ModifyJunkType() {
    const int row = selectedRowOf(ui_.ListView1);
    if (row < 0)
        return;
    TTypeEditForm dialog(this);
    dialog.Edit1->setText(QString::fromStdString(kestrin_.Types[row].pattern));
    dialog.Edit2->setText(QString::fromStdString(kestrin_.Types[row].description));
    if (dialog.exec() != QDialog::Accepted)
        return;
    const std::string pattern = dialog.Edit1->text().toStdString();
    if (pattern.empty()) {
        QMessageBox::critical(this, "", tr("Type must not be empty!"));
        return;
    }
    if (TKestrin::IsAllFilesPattern(pattern) &&
        QMessageBox::critical(this, "", typeMessage(pattern, kAllFilesMessage),
                              QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes)
        return;
    // The edited row is passed along so that it isn't taken for its own duplicate. Without it,
    // changing just the description would be refused.
    if (kestrin_.FindType(pattern, row) >= 0) {
        QMessageBox::critical(
            this, "", typeMessage(pattern, QT_TRANSLATE_NOOP("TForm1", "The type \"%1\" Already existed.")));
        return;
    }
    const std::string description = dialog.Edit2->text().toStdString();
    // The change goes through update, not through a plain assignment, so that the model hears of
    // it. Only these two fields are replaced; whatever else the type holds, it keeps.
    kestrin_.Types.update(row, row, [&](JunkType& type) {
        type.pattern = pattern;
        type.description = description;
    });
}

void TForm1::RemoveJunkType() {
    const int row = selectedRowOf(ui_.ListView1);
    if (row >= 0)
        kestrin_.Types.removeAt(row);
}

void TForm1::AddExcludedFile() {
    bool ok = false;
    const QString name =
        QInputDialog::getText(this, tr("Exclude File"), tr("Input a file name (no path info. please):"),
                              QLineEdit::Normal, "", &ok);
    // Cancelling and an empty name both end quietly; only a name that is already listed brings a
    // message.
    if (!ok || name.isEmpty())
        return;
    if (!TKestrin::AddExclusion(kestrin_.ExcludeFiles, name.toStdString()))
        QMessageBox::critical(this, "Ashvale", tr("The specified file name has already in the list."));
}

void TForm1::AddExcludedFolder() {
    const QString folder = QFileDialog::getExistingDirectory(this, tr("Exclude Folder"), QDir::homePath());
    if (folder.isEmpty())
        return;
    // The path is turned into the file system's own bytes and brought to one form first, so that a
    // folder is compared in the same spelling each time.
    if (!TKestrin::AddExclusion(kestrin_.ExcludeFolders,
                                NormalizedFolder(QFile::encodeName(folder).toStdString())))
        QMessageBox::critical(this, "Ashvale", tr("The specified folder has already in the list."));
}

// Serves both exclusion lists. A list can have a current row that isn't highlighted, so both are
// tested; otherwise a row the user can't see as chosen might be removed.
void TForm1::removeSelectedEntry(QListView* list, TStringRows& rows) {
    const QModelIndex current = list->currentIndex();
    if (current.isValid() && list->selectionModel()->isSelected(current))
        rows.removeAt(current.row());
}

void TForm1::RemoveExcludedFile() {
    removeSelectedEntry(ui_.ListBox2, kestrin_.ExcludeFiles);
}
void TForm1::RemoveExcludedFolder() {
    removeSelectedEntry(ui_.ListBox3, kestrin_.ExcludeFolders);
}

// --- Export and import -----------------------------------------------------------------------

namespace {

QFileDialog* settingsDialog(QWidget* owner, const QString& title, QFileDialog::AcceptMode mode) {
    auto* dialog = new QFileDialog(owner, title);
    dialog->setObjectName(mode == QFileDialog::AcceptSave ? "SaveDialog1" : "OpenDialog1");
    dialog->setAcceptMode(mode);
    // Saving has to accept a name that doesn't exist yet, while opening insists on an existing
    // file.
    dialog->setFileMode(mode == QFileDialog::AcceptSave ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog->setNameFilters({QCoreApplication::translate("TForm1", "Text file (*.txt)"),
                            QCoreApplication::translate("TForm1", "Any file (*)")});
    // Added when the user types no ending, so "settings" is saved as "settings.txt".
    dialog->setDefaultSuffix("txt");
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->setDirectory(QDir::homePath());
    // The callers hold the dialog in a unique_ptr and read the chosen file after it has closed.
    // Deletion on close would break that and free it twice.
    dialog->setAttribute(Qt::WA_DeleteOnClose, false);
    return dialog;
}

} // namespace

void TForm1::ExportSettingsToChosenFile() {
    std::unique_ptr<QFileDialog> dialog(settingsDialog(this, tr("Export Settings"), QFileDialog::AcceptSave));
    if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty())
        return;
    const std::string path = QFile::encodeName(dialog->selectedFiles().first()).toStdString();
    if (!ExportSettings(path, kestrin_))
        QMessageBox::critical(this, "Ashvale", tr("Unable to write to %1").arg(QString::fromStdString(path)));
}

void TForm1::ImportSettingsFromChosenFile() {
    std::unique_ptr<QFileDialog> dialog(settingsDialog(this, tr("Import Settings"), QFileDialog::AcceptOpen));
    if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty())
        return;
    if (!ImportSettings(QFile::encodeName(dialog->selectedFiles().first()).toStdString(), kestrin_)) {
        QMessageBox::critical(this, "Ashvale", tr("Can't analyse the file, is it an exported file?"));
        return;
    }
    // The imported lists show through their models, but the option boxes have to be filled by
    // hand.
    kestrin_.ShowOptions(ui_.CheckListBox1, ui_.CheckListBox2);
}

// --- Disks Information -----------------------------------------------------------------------

void TForm1::buildPopupMenu2() {
    QMenu* menu = ui_.PopupMenu2 = new QMenu(this);
    menu->setObjectName("PopupMenu2");
    auto item = [this](QMenu* m, const char* name, const QString& caption, void (TForm1::*handler)()) {
        QAction* a = m->addAction(caption);
        a->setObjectName(name);
        connect(a, &QAction::triggered, this, [this, handler] { (this->*handler)(); });
    };
    item(menu, "MenuItem1", tr("&Open folder"), &TForm1::OpenFolderOfFolderRow);
    item(menu, "MenuItem2", tr("&Properties"), &TForm1::ShowFolderRowProperties);
    menu->addSeparator();
    QMenu* sort = menu->addMenu(tr("S&ort"));
    sort->menuAction()->setObjectName("MenuItem15");
    item(sort, "MenuItem16", tr("By &Name"), &TForm1::SortFoldersByName);
    item(sort, "BySubfolders1", tr("By Sub-f&olders number"), &TForm1::SortFoldersBySubfolders);
    item(sort, "ByFiles1", tr("By &Files number"), &TForm1::SortFoldersByFiles);
    item(sort, "MenuItem17", tr("By &Size"), &TForm1::SortFoldersBySize);
    item(sort, "MenuItem18", tr("None"), &TForm1::UnsortFolders);
}

void TForm1::showSpace(const SpaceView& view) {
    ui_.Label1->setText(QString::fromStdString(view.totalText));
    ui_.Label2->setText(QString::fromStdString(view.freeText));
    // The old slices go before the test below, so a drive without usable figures gets an empty
    // chart, not the one of the drive before.
    ui_.Chart1->Clear();
    if (!view.hasSlices)
        return;
    ui_.Chart1->AddSlice(tr("Used"), view.usedPercent, QColor(255, 0, 0));
    ui_.Chart1->AddSlice(tr("Free"), view.freePercent, QColor(0, 0, 255));
}

void TForm1::ShowChosenDrive() {
    // Entry 0 stands for all disks together, and entry n for Disks[n - 1], so entry 3 shows
    // Disks[2]. An empty box gives -1, which matches neither case.
    const int index = ui_.ComboBox1->currentIndex();
    if (index == 0)
        showSpace(diskInfo_.ShowSpace());
    else if (index > 0 && index <= diskInfo_.DiskCount)
        showSpace(diskInfo_.Disks[size_t(index - 1)].ShowSpace());
}

void TForm1::RefreshDrives() {
    if (folderPassRunning_) { // the pass reads the drive slots: refresh once it is done
        refreshAfterPass_ = true;
        return;
    }
    ui_.ComboBox1->clear();
    for (const std::string& item : diskInfo_.RefreshDrives())
        ui_.ComboBox1->addItem(QString::fromStdString(item));
    ui_.ComboBox1->setCurrentIndex(0);
    // Setting the index from code sends no activated signal, so the labels and the chart have to
    // be updated here.
    ShowChosenDrive();
}

void TForm1::CountFoldersOrStop() {
    if (folderPassRunning_) { // the button is "Stop" while a pass runs: the rows counted so far stay
        sink_->RequestStop();
        return;
    }
    const int index = ui_.ComboBox1->currentIndex();
    if (index < 0)
        return;
    // Set before the count starts, since window events are handled during it and the other
    // commands look at this flag.
    folderPassRunning_ = true;
    // The caption is kept and put back afterwards, so it needs no second copy of the translated
    // text.
    const QString caption = ui_.Button10->text();
    ui_.Button10->setText(tr("&Stop"));
    ui_.ListView3->setEnabled(false);
    EnableLongJobs(false);
    // Rows come in as they are counted, so the arrow of an earlier sort would no longer be true.
    diskInfo_.FolderSortMode = 0;
    TListLayout::ShowSortIndicator(ui_.ListView3, 0);
    sink_->StartRun();
    if (index == 0) {
        diskInfo_.ListAllFolders(*sink_);
    } else if (index <= diskInfo_.DiskCount) {
        diskInfo_.ClearFolderRows();
        TOneDisk& disk = diskInfo_.Disks[size_t(index - 1)];
        // The disk writes its rows into the list that the view's model watches, so the pointer has
        // to be set before ListFolders runs.
        disk.FolderRows = &diskInfo_.FolderRows;
        disk.ListFolders(*sink_);
    }
    sink_->Flush();
    ui_.Button10->setText(caption);
    ui_.ListView3->setEnabled(true);
    EnableLongJobs(true);
    // Must be cleared before the two postponed actions below. RefreshDrives and closeEvent both
    // test it, and with the flag still set they would only put themselves off again.
    folderPassRunning_ = false;
    if (refreshAfterPass_) {
        refreshAfterPass_ = false;
        RefreshDrives();
    }
    // The close comes last because nothing should touch the window's data once FormClose has run.
    if (closeAfterPass_) {
        closeAfterPass_ = false;
        close();
    }
}

void TForm1::SortFoldersByColumn(int column) {
    diskInfo_.FolderSortMode =
        TSortMode::AfterColumnClick(diskInfo_.FolderSortMode, TDiskInfo::SortColumn(column));
    diskInfo_.SortFolderRows();
    TListLayout::ShowSortIndicator(ui_.ListView3, diskInfo_.FolderSortMode);
}

int TForm1::selectedFolderRow() const {
    return selectedRowOf(ui_.ListView3);
}

void TForm1::OpenFolderOfFolderRow() {
    const int row = selectedFolderRow();
    if (row >= 0)
        platform::openWithDefaultApplication(diskInfo_.FolderRows[row].path);
}

void TForm1::ShowFolderRowProperties() {
    const int row = selectedFolderRow();
    if (row >= 0)
        ShowProperties(diskInfo_.FolderRows[row].path);
}

// --- The scan's questions --------------------------------------------------------------------

bool TForm1::AskZeroByteSearch() {
    // The question stops the scan, so the rows still held back are shown first and the user sees
    // all that was found so far.
    resultModel_->FlushPending();
    return QMessageBox::warning(
               this, "Ashvale",
               tr("Ashvale is now going to search for zero-byte files.\n\nCaution:Not all zero-byte files "
                  "are junk files, some of these files may be used by the system or other programs, if you "
                  "can not ensure, please don't search zero-byte files.\n\nDo you want to search "
                  "zero-byte files?"),
               QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

int TForm1::AskUnusedDays() {
    resultModel_->FlushPending();
    TForm2 dialog(this);
    // A cancelled dialog gives 0, which the scan receives in place of a number of days.
    if (dialog.exec() != QDialog::Accepted)
        return 0;
    return dialog.CSpinEdit1->value();
}

void TForm1::TickFolders(const std::vector<std::string>& folders) {
    for (const std::string& given : folders) {
        // The folder is brought to the form of NormalizedFolder before the lookup, as the excluded
        // folders are, so that another spelling on the command line can still match.
        const std::string folder = NormalizedFolder(platform::longPathName(given));
        const QModelIndex index =
            platform::directoryExists(folder) ? folderModel_->IndexOfPath(folder) : QModelIndex();
        if (!index.isValid()) {
            log_.AddLine("Folder not found, not ticked: " + given, false);
            // One bad folder doesn't stop the others. For "/a", "/missing" and "/b" the first and
            // last are ticked, provided the tree has them, and "/b" ends up as the current row.
            continue;
        }
        folderModel_->SetTicked(index, true);
        folderTree_->scrollTo(index);
        folderTree_->setCurrentIndex(index);
    }
}

void TForm1::OpenTracesTool() {
    TForm3 traces(log_, setup_.traces, this);
    traces.exec();
}

void TForm1::OpenRestoreWindow() {
    TForm6 restore(journal_, log_, this);
    restore.exec();
    // The restore window is given the log and may have written to it, so the copy on the log page
    // is renewed.
    ShowLogSnapshot();
}

void TForm1::UndoLastErase() {
    // An undo must not run inside the event loop of a scan or a count, so it is refused here even
    // if the button could be clicked.
    if (folderPassRunning_ || Busy)
        return;
    TForm6::RestoreAndReport(this, journal_, 0, log_);
    ShowLogSnapshot();
}
