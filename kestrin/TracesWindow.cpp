#include "TracesWindow.h"

#include <QMessageBox>
#include <algorithm>

#include "ProductName.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QThread>
#include <QTreeView>
#include <QVBoxLayout>

#include "ListLayout.h"
#include "TLog.h"
#include "widgets/TTraceModel.h"

TracesWindow::TracesWindow(TLog& log, TTraceSources sources, QWidget* parent)
    : QDialog(parent), Tools(std::move(sources)), log_(log),
      ticks_(TTickCommands::Over(Rows, [this] { return selectedRow(); }, {})) {
    setObjectName("tracesWindow");
    setWindowTitle(tr("Additional Tool (Cookies & History Manager)"));
    resize(573, 455);
    buildLayout();
    buildTraceMenu();
    LoadAtStart();
}

TracesWindow::~TracesWindow() {
    delete model_; // it watches Rows, which goes before the window's children do
}

void TracesWindow::buildLayout() {
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    categoryCombo = new QComboBox;
    categoryCombo->setAccessibleName(tr("Trace category"));
    categoryCombo->setObjectName("categoryCombo");
    categoryCombo->setFixedWidth(281);
    auto* introLabel =
        new QLabel(tr("Please choose what you want to view and manage from the combo box left."));
    introLabel->setObjectName("introLabel");
    introLabel->setWordWrap(true);
    introLabel->setBuddy(categoryCombo);
    top->addWidget(categoryCombo);
    top->addWidget(introLabel, 1);
    layout->addLayout(top);
    traceList = new QTreeView;
    traceList->setAccessibleName(tr("Traces"));
    traceList->setObjectName("traceList");
    traceList->setRootIsDecorated(false);
    traceList->setUniformRowHeights(true);
    traceList->setSelectionBehavior(QAbstractItemView::SelectRows);
    traceList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    traceList->setContextMenuPolicy(Qt::CustomContextMenu);
    model_ = new TTraceModel(Rows, this);
    traceList->setModel(model_);
    traceList->header()->setSectionsClickable(true);
    ListLayout::FitColumns(traceList, 2, {ListLayout::WidestDateText()});
    layout->addWidget(traceList, 1);
    auto* buttons = new QHBoxLayout;
    auto button = [&](QPushButton*& b, const char* name, const QString& caption) {
        b = new QPushButton(caption);
        b->setObjectName(name);
        b->setMinimumSize(75, 25);
        buttons->addWidget(b);
    };
    button(selectAllButton, "selectAllButton", tr("Select &All"));
    button(selectNoneButton, "selectNoneButton", tr("Select &None"));
    button(deleteButton, "deleteButton", tr("&Delete"));
    QFont bold = deleteButton->font();
    bold.setBold(true);
    deleteButton->setFont(bold);
    buttons->addStretch();
    button(closeButton, "closeButton", tr("&Close"));
    layout->addLayout(buttons);
    progressBar = new QProgressBar;
    progressBar->setAccessibleName(tr("Progress"));
    progressBar->setObjectName("progressBar");
    progressBar->setTextVisible(false);
    progressBar->setFixedHeight(12);
    layout->addWidget(progressBar);

    connect(categoryCombo, &QComboBox::activated, this, &TracesWindow::ShowChosenCategory);
    connect(selectAllButton, &QPushButton::clicked, this, [this] { ticks_.TickAll(); });
    connect(selectNoneButton, &QPushButton::clicked, this, [this] { ticks_.TickNone(); });
    connect(deleteButton, &QPushButton::clicked, this, &TracesWindow::DeleteOrClear);
    connect(closeButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(traceList->header(), &QHeaderView::sectionClicked, this, &TracesWindow::SortByColumn);
    connect(traceList, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { traceMenu->popup(traceList->viewport()->mapToGlobal(at)); });
}

void TracesWindow::buildTraceMenu() {
    traceMenu = new QMenu(this);
    traceMenu->setObjectName("traceMenu");
    ticks_.AddMenuItems(traceMenu, this);
}

void TracesWindow::LoadAtStart() {
    Tools.TraceProgressBar = this;
    Tools.Rows = &Rows;
    categoryCombo->clear();
    for (const std::string& text : Tools.FillCategories())
        categoryCombo->addItem(QCoreApplication::translate("TTools", text.c_str()));
    categoryCombo->setCurrentIndex(tcCookies);
    showCaptions(Tools.Source(tcCookies).ColumnCaptions());
    SortCode = 0;
}

// A column without a caption holds nothing for this category: it is not shown.
void TracesWindow::showCaptions(const std::array<const char*, 3>& captions) {
    model_->SetCaptions(captions);
    for (int column = 0; column < 3; ++column)
        traceList->setColumnHidden(column, *captions[size_t(column)] == '\0');
}

void TracesWindow::ShowChosenCategory() {
    const int index = categoryCombo->currentIndex();
    if (index < 0)
        return;
    for (QWidget* w : std::initializer_list<QWidget*>{categoryCombo, selectAllButton, selectNoneButton,
                                                      deleteButton, closeButton})
        w->setEnabled(false);
    if (Tools.SetCategory(index))
        showCaptions(Tools.Source(index).ColumnCaptions());
    traceList->setColumnHidden(TTraceModel::kProfileColumn, !Tools.Source(index).NamesProfiles());
    Tools.ListTraces();
    ListLayout::ShowSortIndicator(traceList, SortCode);
    const bool clearOnly = Tools.Source(index).IsClearOnly();
    model_->SetCheckBoxesShown(!clearOnly);
    selectAllButton->setEnabled(!clearOnly);
    selectNoneButton->setEnabled(!clearOnly);
    deleteButton->setEnabled(true);
    deleteButton->setText(clearOnly ? tr("&Clear") : tr("&Delete"));
    categoryCombo->setEnabled(true);
    closeButton->setEnabled(true);
}

// What goes here no Trash brings back: the user says yes to exactly what will go, hears which
// browser to close when some of it had to stay, and decides whether the profiles that can be read
// are cleared when others cannot.
void TracesWindow::DeleteOrClear() {
    if (Deleting())
        return;
    enableCommands(false);
    auto clearing = std::make_shared<TTraceClearing>();
    // Start fails only while a deletion runs, which Deleting() ruled out.
    (void)background_.Start([this, clearing] { *clearing = Tools.DeleteAfterAsking(false, workerUi_, log_); },
                            [this, clearing] { deletionEnded(*clearing); });
}

void TracesWindow::deletionEnded(const TTraceClearing& clearing) {
    if (!clearing.unusable.empty()) {
        enableCommands(true);
        QMessageBox::warning(this, ProductName(),
                             tr("Nothing was cleared: %1.").arg(QString::fromStdString(clearing.unusable)));
        return;
    }
    if (!clearing.unreadable.empty() && askToSkipUnreadable(clearing.unreadable))
        return deleteReadableOnes();
    enableCommands(true);
    tellWhatStayed(clearing.busy);
}

// The second pass, after the user said the profiles that can be read are cleared.
void TracesWindow::deleteReadableOnes() {
    auto busy = std::make_shared<std::vector<std::string>>();
    (void)background_.Start(
        [this, busy] { // started from the end of the first pass, when no run goes on
            Tools.SkipUnreadable = true;
            Tools.DeleteTraces(log_);
            Tools.SkipUnreadable = false;
            if (!Rows.empty())
                *busy = Tools.BusyBrowsers();
        },
        [this, busy] {
            enableCommands(true);
            tellWhatStayed(*busy);
        });
}

void TracesWindow::tellWhatStayed(const std::vector<std::string>& busy) {
    if (busy.empty())
        return;
    QString names;
    for (const std::string& name : busy)
        names += (names.isEmpty() ? "" : ", ") + QString::fromStdString(name);
    QMessageBox::warning(this, ProductName(),
                         tr("Some traces were left in place. Close %1 and try again.").arg(names));
}

void TracesWindow::enableCommands(bool enabled) {
    for (QWidget* w : std::initializer_list<QWidget*>{categoryCombo, selectAllButton, selectNoneButton,
                                                      deleteButton, closeButton, traceList})
        w->setEnabled(enabled);
    if (enabled) { // a category that can only be cleared has no ticks to change
        const bool clearOnly = Tools.Source(Tools.Category).IsClearOnly();
        selectAllButton->setEnabled(!clearOnly);
        selectNoneButton->setEnabled(!clearOnly);
    }
}

void TracesWindow::reject() {
    if (!Deleting())
        QDialog::reject();
}

bool TracesWindow::askToSkipUnreadable(const std::vector<std::string>& unreadable) {
    QString lines;
    for (const std::string& line : unreadable)
        lines += tr("Cannot read %1.").arg(QString::fromStdString(line)) + "\n";
    const QString rest = Tools.Source(Tools.Category).NamesProfiles()
                             ? tr("Nothing was cleared. Clear the other profiles?")
                             : tr("Nothing was cleared. Clear what can be read?");
    return QMessageBox::question(this, ProductName(), lines + "\n" + rest, QMessageBox::Yes | QMessageBox::No,
                                 QMessageBox::No) == QMessageBox::Yes;
}

void TracesWindow::SortByColumn(int column) {
    SortCode = TSortMode::AfterColumnClick(SortCode, Tools.Source(Tools.Category).SortColumn(column));
    TTools::Sort(Rows, SortCode);
    ListLayout::ShowSortIndicator(traceList, SortCode);
}

// Qt promises no order for selectedRows, so the topmost is searched for: rows 7, 3 and 5 give 3,
// no selection gives -1.
int TracesWindow::selectedRow() const {
    int first = -1;
    for (const QModelIndex& index : traceList->selectionModel()->selectedRows())
        if (first < 0 || index.row() < first)
            first = index.row();
    return first;
}

void TracesWindow::setMaximum(int maximum) {
    maximum_ = std::max(maximum, 0);
    showProgress();
}

void TracesWindow::setPosition(int position) {
    position_ = position;
    showProgress();
}

// A listing on the window's thread paints the bar at once; a deletion's thread has it painted by
// one queued call at a time.
void TracesWindow::showProgress() {
    if (QThread::currentThread() != thread()) {
        background_.PostOnce(progressQueued_, [this] { showProgress(); });
        return;
    }
    progressBar->setMaximum(maximum_);
    progressBar->setValue(position_);
    progressBar->repaint();
}

int TracesWindow::position() const {
    return position_;
}
