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
    QTabWidget* PageControl1;
    QWidget *TabSheet1, *TabSheet2, *TabSheet3, *TabSheet4, *TabSheet5, *TabSheet6, *TabSheet7;
    QSplitter* Splitter1;
    QWidget* Panel2;
    QTreeView* ListView2;
    QWidget* Panel6;
    QPushButton *Button1, *Button5, *Button7, *Button8, *Button6;
    QWidget* Panel5;
    QProgressBar* ProgressBar1;
    QStatusBar* StatusBar1;
    QLabel *StatusPanel0, *StatusPanel1;
    // Disks Explorer
    QPushButton* Button25;
    // Junk Types
    QTreeView* ListView1;
    QPushButton *Button2, *Button3, *Button4, *Button17;
    // Options
    QTabWidget* PageControl2;
    TCheckListBox *CheckListBox1, *CheckListBox2;
    QListView *ListBox2, *ListBox3;
    QPushButton *Button19, *Button20, *Button21, *Button22, *Button18;
    // Disks Information
    QSplitter* Splitter2;
    QWidget* Panel7;
    TPieChart* Chart1;
    QLabel *Label1, *Label2;
    QComboBox* ComboBox1;
    QPushButton *Button11, *Button10;
    QTreeView* ListView3;
    // Tools
    QPushButton *Button24, *Button26, *Button23, *Button12;
    // Log
    QListWidget* ListBox1;
    QPushButton *Button15, *Button16, *Button27;
    // Help
    QPushButton* Button9;
    THyperLabel* HyperLabel1;
    QMenu* PopupMenu1;
    QMenu* PopupMenu2;
};
