#pragma once
#include <QWidget>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Mainform_ui.h"
#include "TDiskInfo.h"
#include "TKestrin.h"
#include "TTools.h"
#include "TUndoJournal.h"

class QAbstractItemView;
class QListView;
class QTreeView;
class TFolderTreeModel;
class TJunkTypeModel;
class TLog;
class TResultModel;
class TStringRowsModel;
class TWindowSink;
namespace platform {
class ShellUi;
}

// The main window: owns the scan engine, runs the start-up and close sequences and hands each
// command to the engine.
class TForm1 : public QWidget {
    Q_OBJECT
public:
    struct Setup {
        std::string dataFolder; // where the configuration file lives; empty: the program's rule
        std::string manualFile; // the HTML manual the Help button opens; empty: the installed one
        std::vector<std::string> treeFolders; // the folder tree's top folders; empty: "/" and the home folder
        TSystemQueries system = TSystemQueries::platformDefaults();
        TDriveQueries drives = TDriveQueries::platformDefaults();
        TTraceSources traces = TTraceSources::Platform();
        // The shell's questions and progress; empty: message boxes owned by the main window.
        std::function<std::unique_ptr<platform::ShellUi>(QWidget* owner)> shellUi;
    };
    explicit TForm1(TLog& log);
    TForm1(TLog& log, Setup setup);
    ~TForm1() override;

    TKestrin& Kestrin() { return kestrin_; }
    TDiskInfo& DiskInfo() { return diskInfo_; }
    const TForm1Ui& Ui() const { return ui_; }
    QTreeView* FolderTree() const { return folderTree_; }
    // Ticks the given folders in the tree and shows them (the command line's FOLDER...); a folder
    // that is missing or not in the tree is skipped with a line in the log.
    void TickFolders(const std::vector<std::string>& folders);
    TFolderTreeModel* FolderModel() const { return folderModel_; }
    std::string ConfigFilePath() const;

    void EnableControls(bool enabled);
    void ShowProperties(const std::string& path);
    bool AskZeroByteSearch();
    int AskUnusedDays();

    // Command handlers.
    void Button1Click();
    void Button5Click();
    void Button6Click();
    void Button2Click();
    void Button3Click();
    void Button4Click();
    void Button12Click();
    void Button19Click();
    void Button20Click();
    void Button21Click();
    void Button22Click();
    void Button23Click();
    void Button24Click();
    void Button26Click(); // the recorded erases, to put one back
    void Button27Click(); // the last erase put back
    void Button7Click() { SelectAll1Click(); }
    void Button8Click() { SelectNone1Click(); }
    void Button9Click();
    void Button15Click();
    void Button16Click();
    void Button17Click();
    void Button18Click();
    void Button25Click();
    void CheckListBox1ClickCheck();
    void TabSheet6Show();
    void HyperLabel1Click();
    void ListView2Click();
    void ListView2ColumnClick(int column);
    void ListView2DblClick() { Properties1Click(); }
    void Openfolder1Click();
    void Properties1Click();
    void SelectAll1Click();
    void SelectNone1Click();
    void Selectallabove1Click();
    void Selectallbelow1Click();
    void Deselectallabove1Click();
    void Deselectallbelow1Click();
    void Inverseselection1Click();
    void ByName1Click() { ListView2ColumnClick(0); }
    void BySize1Click() { ListView2ColumnClick(1); }
    void None1Click();
    // Disks Information
    void ComboBox1Change();
    void Button10Click();
    void Button11Click();
    void ListView3ColumnClick(int column);
    void ListView3DblClick() { MenuItem1Click(); }
    void MenuItem1Click();
    void MenuItem2Click();
    void MenuItem16Click() { ListView3ColumnClick(0); }
    void BySubfolders1Click() { ListView3ColumnClick(1); }
    void ByFiles1Click() { ListView3ColumnClick(2); }
    void MenuItem17Click() { ListView3ColumnClick(3); }
    void MenuItem18Click();
    void fitToScreen();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormCreate();
    void FormClose();
    void LoadSettings();
    void SaveSettings();
    void LoadWindowLayout();
    void SaveWindowLayout();
    void bindLists();
    void connectCommands();
    void buildPopupMenu1();
    void buildPopupMenu2();
    void showSpace(const SpaceView& view);
    int selectedFolderRow() const;
    int selectedResultRow() const;
    void tickFromSelection(void (TResultRows::*range)(int, bool), bool checked);
    static int selectedRowOf(const QAbstractItemView* view);
    void removeSelectedEntry(QListView* list, TStringRows& rows);

    TLog& log_;
    Setup setup_;
    TUndoJournal journal_;
    TKestrin kestrin_;
    TDiskInfo diskInfo_;
    bool folderPassRunning_ = false;
    bool closeAfterPass_ = false;
    bool closeAfterScan_ = false;
    bool refreshAfterPass_ = false;
    TForm1Ui ui_;
    QTreeView* folderTree_;
    TFolderTreeModel* folderModel_;
    TResultModel* resultModel_ = nullptr;
    TJunkTypeModel* typeModel_ = nullptr;
    TStringRowsModel* excludeFilesModel_ = nullptr;
    TStringRowsModel* excludeFoldersModel_ = nullptr;
    class TFolderRowModel* folderRowModel_ = nullptr;
    std::unique_ptr<TWindowSink> sink_;
};
