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
    const QStringList texts{QCoreApplication::translate("MainWindow", "Includes read-only files."),
                            QCoreApplication::translate("MainWindow", "Includes hidden files."),
                            QCoreApplication::translate("MainWindow", "Includes system files."),
                            QCoreApplication::translate("MainWindow", "Search system temporary folder."),
                            QCoreApplication::translate("MainWindow", "Search invalid shortcut links."),
                            QCoreApplication::translate("MainWindow", "Search zero-byte files."),
                            QCoreApplication::translate("MainWindow", "Search unused files.")};
    return texts;
}

QStringList MainWindowUi::DeleteOptionTexts() {
    const QStringList texts{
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
    PageControl1 = named<QTabWidget>("PageControl1");
    auto* upper = new QVBoxLayout(Panel4);
    upper->setContentsMargins(2, 2, 2, 0);
    upper->addWidget(PageControl1);

    // Disks Explorer
    TabSheet1 = tab("TabSheet1");
    {
        auto* l = new QHBoxLayout(TabSheet1);
        auto* left = new QVBoxLayout;
        auto* label = new QLabel(QCoreApplication::translate(
            "MainWindow", "Please choose one or more disks/folders to search for junk files:"));
        label->setWordWrap(true);
        left->addWidget(label);
        left->addWidget(folderTree);
        l->addLayout(left, 1);
        Button25 = button("Button25", QCoreApplication::translate("MainWindow", "&Refresh"));
        l->addLayout(buttonColumn({Button25}));
    }
    PageControl1->addTab(TabSheet1, QCoreApplication::translate("MainWindow", "Disks Explorer"));

    // Junk Types
    TabSheet2 = tab("TabSheet2");
    {
        auto* l = new QHBoxLayout(TabSheet2);
        auto* left = new QVBoxLayout;
        left->addWidget(new QLabel(QCoreApplication::translate("MainWindow", "Junk file types:")));
        ListView1 = reportView("ListView1");
        ListView1->header()->setSectionsClickable(false);
        left->addWidget(ListView1);
        l->addLayout(left, 1);
        Button2 = button("Button2", QCoreApplication::translate("MainWindow", "A&dd..."));
        Button3 = button("Button3", QCoreApplication::translate("MainWindow", "&Remove"));
        Button4 = button("Button4", QCoreApplication::translate("MainWindow", "&Modify..."));
        Button17 = button("Button17", QCoreApplication::translate("MainWindow", "Defa&ult"));
        l->addLayout(buttonColumn({Button2, Button3, Button4, Button17}));
    }
    PageControl1->addTab(TabSheet2, QCoreApplication::translate("MainWindow", "Junk Types"));

    // Options
    TabSheet3 = tab("TabSheet3");
    {
        auto* l = new QHBoxLayout(TabSheet3);
        PageControl2 = named<QTabWidget>("PageControl2");
        CheckListBox1 = named<TCheckListBox>("CheckListBox1", ScanOptionTexts());
        CheckListBox2 = named<TCheckListBox>("CheckListBox2", DeleteOptionTexts());
        PageControl2->addTab(CheckListBox1, QCoreApplication::translate("MainWindow", "Scan Options"));
        PageControl2->addTab(CheckListBox2, QCoreApplication::translate("MainWindow", "Delete Options"));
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
            PageControl2->addTab(page, caption);
        };
        listTab(QCoreApplication::translate("MainWindow", "Excluded files"), ListBox2, "ListBox2", Button19,
                "Button19", Button20, "Button20");
        listTab(QCoreApplication::translate("MainWindow", "Excluded folders"), ListBox3, "ListBox3", Button21,
                "Button21", Button22, "Button22");
        l->addWidget(PageControl2, 1);
        Button18 = button("Button18", QCoreApplication::translate("MainWindow", "Defa&ult"));
        l->addLayout(buttonColumn({Button18}));
    }
    PageControl1->addTab(TabSheet3, QCoreApplication::translate("MainWindow", "Options"));

    // Disks Information
    TabSheet4 = tab("TabSheet4");
    {
        auto* l = new QHBoxLayout(TabSheet4);
        Splitter2 = named<QSplitter>("Splitter2", Qt::Horizontal);
        Splitter2->setChildrenCollapsible(false);
        Splitter2->setHandleWidth(3);
        Panel7 = named<QWidget>("Panel7");
        Panel7->setMinimumWidth(200);
        auto* pl = new QVBoxLayout(Panel7);
        pl->setContentsMargins(0, 0, 0, 0);
        pl->setSpacing(2);
        Chart1 = named<TPieChart>("Chart1");
        pl->addWidget(Chart1, 1);
        Label1 = named<QLabel>("Label1", QCoreApplication::translate("MainWindow", "Free Size:"));
        Label2 = named<QLabel>("Label2", QCoreApplication::translate("MainWindow", "Total Size:"));
        for (QLabel* label : {Label1, Label2})
            pl->addWidget(label);
        ComboBox1 = named<QComboBox>("ComboBox1");
        pl->addWidget(ComboBox1);
        auto* row = new QHBoxLayout;
        Button11 = button("Button11", QCoreApplication::translate("MainWindow", "&Refresh All"));
        Button10 = button("Button10", QCoreApplication::translate("MainWindow", "Detai&ls..."));
        row->addWidget(Button11);
        row->addWidget(Button10);
        pl->addLayout(row);
        ListView3 = reportView("ListView3");
        ListView3->setSelectionMode(QAbstractItemView::SingleSelection);
        ListView3->setContextMenuPolicy(Qt::CustomContextMenu);
        Splitter2->addWidget(Panel7);
        Splitter2->addWidget(ListView3);
        Splitter2->setStretchFactor(1, 1);
        l->addWidget(Splitter2);
    }
    PageControl1->addTab(TabSheet4, QCoreApplication::translate("MainWindow", "Disks Information"));

    // Tools
    TabSheet5 = tab("TabSheet5");
    {
        // The texts need more height than the tab has at the design size: they scroll, never clip.
        auto* page = new QVBoxLayout(TabSheet5);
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
            Button24, "Button24", QCoreApplication::translate("MainWindow", "Additional &Tool"),
            QCoreApplication::translate(
                "MainWindow",
                "You can use the powerful \"Additional Tool\" to view and manage the browser history, "
                "cookies, cache and typed URLs, the recent files and the run history. The tool allows you "
                "to clear all items or delete one or more items."));
        toolRow(Button26, "Button26", QCoreApplication::translate("MainWindow", "&Restore Erased Files"),
                QCoreApplication::translate("MainWindow",
                                            "Put the files of a recent erase back from the Trash."));
        toolRow(Button23, "Button23", QCoreApplication::translate("MainWindow", "Ex&port Settings"),
                QCoreApplication::translate(
                    "MainWindow",
                    "You can export all current settings of the software by clicking the \"Export Settings\" "
                    "button: settings such as the junk file types and the options will all be exported and "
                    "saved to a text file."));
        toolRow(Button12, "Button12", QCoreApplication::translate("MainWindow", "&Import Settings"),
                QCoreApplication::translate(
                    "MainWindow",
                    "If you have an exported text file that contains the settings of the software, you can "
                    "import all the settings in the text file by clicking the \"Import Settings\" button."));
        grid->addStretch();
    }
    PageControl1->addTab(TabSheet5, QCoreApplication::translate("MainWindow", "Tools"));

    // Log
    TabSheet6 = tab("TabSheet6");
    {
        auto* l = new QHBoxLayout(TabSheet6);
        ListBox1 = named<QListWidget>("ListBox1");
        ListBox1->setUniformItemSizes(true);
        l->addWidget(ListBox1, 1);
        Button15 = button("Button15", QCoreApplication::translate("MainWindow", "&Clear Log"));
        Button16 = button("Button16", QCoreApplication::translate("MainWindow", "Open &Log file"));
        Button27 = button("Button27", QCoreApplication::translate("MainWindow", "&Undo Last Erase"));
        l->addLayout(buttonColumn({Button15, Button16, Button27}));
    }
    PageControl1->addTab(TabSheet6, QCoreApplication::translate("MainWindow", "Log"));

    // Help
    TabSheet7 = tab("TabSheet7");
    {
        auto* l = new QVBoxLayout(TabSheet7);
        auto* product = new QLabel("Ashvale");
        QFont big("Arial");
        big.setPixelSize(20);
        big.setBold(true);
        big.setItalic(true);
        product->setFont(big);
        l->addWidget(product);
        l->addWidget(new QLabel(QCoreApplication::translate("MainWindow", "Version 2.1")));
        auto* row = new QHBoxLayout;
        Button9 = button("Button9", QCoreApplication::translate("MainWindow", "&Help"));
        row->addWidget(Button9);
        row->addStretch();
        l->addLayout(row);
        l->addStretch();
        HyperLabel1 = named<THyperLabel>("HyperLabel1", QString::fromUtf8(ASHVALE_HOME_PAGE));
        l->addWidget(HyperLabel1);
    }
    PageControl1->addTab(TabSheet7, QCoreApplication::translate("MainWindow", "Help"));

    // Results and the button row
    Panel2 = named<QWidget>("Panel2");
    {
        auto* l = new QVBoxLayout(Panel2);
        l->setContentsMargins(2, 0, 2, 0);
        l->setSpacing(2);
        ListView2 = reportView("ListView2");
        ListView2->setSelectionMode(QAbstractItemView::ExtendedSelection);
        ListView2->setContextMenuPolicy(Qt::CustomContextMenu);
        l->addWidget(ListView2, 1);
        Panel6 = named<QWidget>("Panel6");
        Panel6->setFixedHeight(33);
        auto* row = new QHBoxLayout(Panel6);
        row->setContentsMargins(0, 4, 0, 4);
        Button1 = button("Button1", QCoreApplication::translate("MainWindow", "&Scan"), true);
        Button5 = button("Button5", QCoreApplication::translate("MainWindow", "&Erase"), true);
        Button7 = button("Button7", QCoreApplication::translate("MainWindow", "Select &All"));
        Button8 = button("Button8", QCoreApplication::translate("MainWindow", "Select &None"));
        Button6 = button("Button6", QCoreApplication::translate("MainWindow", "E&xit"));
        for (QPushButton* b : {Button1, Button5, Button7, Button8})
            row->addWidget(b);
        row->addStretch();
        row->addWidget(Button6);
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
        ProgressBar1 = named<QProgressBar>("ProgressBar1");
        ProgressBar1->setRange(0, 100);
        ProgressBar1->setValue(0);
        ProgressBar1->setTextVisible(false);
        ProgressBar1->setFixedHeight(16);
        StatusBar1 = named<QStatusBar>("StatusBar1");
        StatusBar1->setSizeGripEnabled(true);
        StatusPanel0 = named<QLabel>("StatusPanel0", QCoreApplication::translate("MainWindow", "Ready."));
        StatusPanel0->setFixedWidth(200);
        StatusPanel1 = named<QLabel>("StatusPanel1");
        StatusPanel1->setMinimumWidth(50);
        StatusPanel1->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        StatusBar1->addWidget(StatusPanel0);
        StatusBar1->addWidget(StatusPanel1, 1);
        l->addWidget(ProgressBar1);
        l->addWidget(StatusBar1);
    }
    root->addWidget(Panel5);
}
