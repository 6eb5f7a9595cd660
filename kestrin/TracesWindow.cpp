#include "TracesWindow.h"

#include <QMessageBox>
#include <algorithm>

#include "TDialogShellUi.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>

#include "TListLayout.h"
#include "TLog.h"
#include "widgets/TTraceModel.h"

TracesWindow::TracesWindow(TLog& log, TTraceSources sources, QWidget* parent)
    : QDialog(parent), Tools(std::move(sources)), log_(log) {
    setObjectName("Form3");
    setWindowTitle(tr("Additional Tool (Cookies & History Manager)"));
    resize(573, 455);
    buildLayout();
    buildPopupMenu1();
    FormCreate();
}

TracesWindow::~TracesWindow() {
    delete model_; // it watches Rows, which goes before the window's children do
}

void TracesWindow::buildLayout() {
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    ComboBox1 = new QComboBox;
    ComboBox1->setObjectName("ComboBox1");
    ComboBox1->setFixedWidth(281);
    auto* label1 = new QLabel(tr("Please choose what you want to view and manage from the combo box left."));
    label1->setObjectName("Label1");
    label1->setWordWrap(true);
    top->addWidget(ComboBox1);
    top->addWidget(label1, 1);
    layout->addLayout(top);
    ListView1 = new QTreeView;
    ListView1->setObjectName("ListView1");
    ListView1->setRootIsDecorated(false);
    ListView1->setUniformRowHeights(true);
    ListView1->setSelectionBehavior(QAbstractItemView::SelectRows);
    ListView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ListView1->setContextMenuPolicy(Qt::CustomContextMenu);
    model_ = new TTraceModel(Rows, this);
    ListView1->setModel(model_);
    ListView1->header()->setSectionsClickable(true);
    TListLayout::FitColumns(ListView1, 2, {TListLayout::WidestDateText()});
    layout->addWidget(ListView1, 1);
    auto* buttons = new QHBoxLayout;
    auto button = [&](QPushButton*& b, const char* name, const QString& caption) {
        b = new QPushButton(caption);
        b->setObjectName(name);
        b->setMinimumSize(75, 25);
        buttons->addWidget(b);
    };
    button(Button1, "Button1", tr("Select &All"));
    button(Button2, "Button2", tr("Select &None"));
    button(Button3, "Button3", tr("&Delete"));
    QFont bold = Button3->font();
    bold.setBold(true);
    Button3->setFont(bold);
    buttons->addStretch();
    button(Button4, "Button4", tr("&Close"));
    layout->addLayout(buttons);
    ProgressBar1 = new QProgressBar;
    ProgressBar1->setObjectName("ProgressBar1");
    ProgressBar1->setTextVisible(false);
    ProgressBar1->setFixedHeight(12);
    layout->addWidget(ProgressBar1);

    connect(ComboBox1, &QComboBox::activated, this, &TracesWindow::ShowChosenCategory);
    connect(Button1, &QPushButton::clicked, this, &TracesWindow::TickAll);
    connect(Button2, &QPushButton::clicked, this, &TracesWindow::TickNone);
    connect(Button3, &QPushButton::clicked, this, &TracesWindow::DeleteOrClear);
    connect(Button4, &QPushButton::clicked, this, &QDialog::accept);
    connect(ListView1->header(), &QHeaderView::sectionClicked, this, &TracesWindow::SortByColumn);
    connect(ListView1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { PopupMenu1->popup(ListView1->viewport()->mapToGlobal(at)); });
}

void TracesWindow::buildPopupMenu1() {
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName("PopupMenu1");
    auto item = [this](const char* name, const QString& caption, void (TracesWindow::*handler)()) {
        QAction* a = PopupMenu1->addAction(caption);
        a->setObjectName(name);
        connect(a, &QAction::triggered, this, [this, handler] { (this->*handler)(); });
    };
    item("SelectAll1", tr("Select &All"), &TracesWindow::TickAll);
    item("SelectNone1", tr("Select &None"), &TracesWindow::TickNone);
    PopupMenu1->addSeparator();
    item("Selectallabove1", tr("Select all a&bove "), &TracesWindow::TickAbove);
    item("Selectallbelow1", tr("Select all be&low"), &TracesWindow::TickBelow);
    PopupMenu1->addSeparator();
    item("Deselectallabove1", tr("Deselect all above"), &TracesWindow::UntickAbove);
    item("Deselectallbelow1", tr("Deselect all below"), &TracesWindow::UntickBelow);
    PopupMenu1->addSeparator();
    item("Inverseselection1", tr("&Inverse selection"), &TracesWindow::InvertTicks);
}

void TracesWindow::FormCreate() {
    Tools.TraceProgressBar = this;
    Tools.Rows = &Rows;
    ComboBox1->clear();
    for (const std::string& text : Tools.FillCategories())
        ComboBox1->addItem(QCoreApplication::translate("TTools", text.c_str()));
    ComboBox1->setCurrentIndex(tcCookies);
    model_->SetCaptions(TTools::ColumnCaptions(tcCookies));
    SortCode = 0;
}

void TracesWindow::ShowChosenCategory() {
    const int index = ComboBox1->currentIndex();
    if (index < 0)
        return;
    for (QWidget* w : std::initializer_list<QWidget*>{ComboBox1, Button1, Button2, Button3, Button4})
        w->setEnabled(false);
    if (Tools.SetCategory(index))
        model_->SetCaptions(TTools::ColumnCaptions(index));
    Tools.ListTraces();
    TListLayout::ShowSortIndicator(ListView1, SortCode);
    const bool clearOnly = TTools::IsClearOnly(index);
    model_->SetCheckBoxesShown(!clearOnly);
    Button1->setEnabled(!clearOnly);
    Button2->setEnabled(!clearOnly);
    Button3->setEnabled(true);
    Button3->setText(clearOnly ? tr("&Clear") : tr("&Delete"));
    ComboBox1->setEnabled(true);
    Button4->setEnabled(true);
}

// What goes here no Trash brings back: the user says yes to exactly what will go, and hears which
// browser to close when some of it had to stay.
void TracesWindow::DeleteOrClear() {
    const bool clearAll = TTools::IsClearOnly(Tools.Category);
    const bool anyTicked = std::any_of(Rows.begin(), Rows.end(), [](const TraceRow& r) { return r.checked; });
    if (!Rows.empty() && (clearAll || anyTicked) &&
        !TDialogShellUi(this).confirm(Tools.DeletionQuestion(clearAll)))
        return;
    Tools.DeleteTraces(log_);
    const std::vector<std::string> busy = Tools.BusyBrowsers();
    if (busy.empty())
        return;
    QString names;
    for (const std::string& name : busy)
        names += (names.isEmpty() ? "" : ", ") + QString::fromStdString(name);
    QMessageBox::warning(this, "Ashvale",
                         tr("Some traces were left in place. Close %1 and try again.").arg(names));
}

void TracesWindow::SortByColumn(int column) {
    SortCode = TSortMode::AfterColumnClick(SortCode, TTools::SortColumn(Tools.Category, column));
    TTools::Sort(Rows, SortCode);
    TListLayout::ShowSortIndicator(ListView1, SortCode);
}

int TracesWindow::selectedRow() const {
    int first = -1;
    for (const QModelIndex& index : ListView1->selectionModel()->selectedRows())
        if (first < 0 || index.row() < first)
            first = index.row();
    return first;
}

void TracesWindow::TickAll() {
    Rows.SetAllChecked(true);
}
void TracesWindow::TickNone() {
    Rows.SetAllChecked(false);
}
void TracesWindow::TickAbove() {
    Rows.SetCheckedAbove(selectedRow(), true);
}
void TracesWindow::TickBelow() {
    Rows.SetCheckedFromDown(selectedRow(), true);
}
void TracesWindow::UntickAbove() {
    Rows.SetCheckedAbove(selectedRow(), false);
}
void TracesWindow::UntickBelow() {
    Rows.SetCheckedFromDown(selectedRow(), false);
}
void TracesWindow::InvertTicks() {
    Rows.InvertChecks();
}

void TracesWindow::setMaximum(int maximum) {
    ProgressBar1->setMaximum(std::max(maximum, 0));
    ProgressBar1->repaint();
}

void TracesWindow::setPosition(int position) {
    ProgressBar1->setValue(position);
    ProgressBar1->repaint();
}

int TracesWindow::position() const {
    return ProgressBar1->value();
}
