#pragma once
#include <QWidget>
#include <functional>
#include <future>
#include <memory>
#include <string>
#include <vector>

#include "MainWindowUi.h"
#include "TBackgroundRun.h"
#include "TDiskInfo.h"
#include "TEngine.h"
#include "TTickCommands.h"
#include "TTools.h"
#include "TUndoJournal.h"

class TIniFile;

class QTreeView;
class TFolderTreeModel;
class TLog;
class TResultModel;
class TWindowSink;
namespace platform {
class ShellUi;
}

// The main window: owns the scan engine, runs the start-up and close sequences and hands each
// command to the engine.
class MainWindow : public QWidget {
    Q_OBJECT
public:
    struct Setup {
        std::string dataFolder; // where the configuration file lives; empty: the program's rule
        std::string manualFile; // the HTML manual the Help button opens; empty: the installed one
        std::vector<std::string> treeFolders; // the folder tree's top folders; empty: the platform's
        TSystemQueries system = TSystemQueries::platformDefaults();
        TDriveQueries drives = TDriveQueries::platformDefaults();
        TTraceSources traces = TTraceSources::Platform();
        // The shell's questions and progress; empty: message boxes owned by the main window.
        std::function<std::unique_ptr<platform::ShellUi>(QWidget* owner)> shellUi;
    };
    explicit MainWindow(TLog& log);
    MainWindow(TLog& log, Setup setup);
    ~MainWindow() override;

    TEngine& Engine() { return engine_; }
    TDiskInfo& DiskInfo() { return diskInfo_; }
    const MainWindowUi& Ui() const { return ui_; }
    QTreeView* FolderTree() const;
    TFolderTreeModel* FolderModel() const;
    // Ticks the given folders in the tree and shows them (the command line's FOLDER...); a folder
    // that is missing or not in the tree is skipped with a line in the log.
    void TickFolders(const std::vector<std::string>& folders);
    std::string ConfigFilePath() const;

    // A long job runs: a scan, the folder statistics or a cleaning run.
    bool Busy() const { return job_ != LongJob::None; }
    void EnableControls(bool enabled);
    void EnableLongJobs(bool enabled);
    bool AskZeroByteSearch();
    int AskUnusedDays();

    // Command handlers.
    void ScanOrStop();
    void RunCleaning();
    void UndoLastErase();
    void ExitProgram();
    void ShowTickedTotals();
    void SortResultsByColumn(int column);
    void OpenResultFolder();
    void ShowResultProperties();
    // The result list's tick commands (the Select buttons, the context menu).
    TTickCommands& Ticks() { return ticks_; }
    void SortResultsByName() { SortResultsByColumn(0); }
    void SortResultsBySize() { SortResultsByColumn(2); }
    void UnsortResults();
    void fitToScreen();
    void orderFocus();
    void showResultSortIndicator();
    void openAtFirstStartBounds();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void LoadAtStart();
    void SaveAtClose();
    void LoadSettings();
    void SaveSettings();
    void LoadWindowLayout();
    void SaveWindowLayout();
    bool warnWhenSettingsCannotBeSaved();
    void watchSettingsChanges();
    bool settingsChangeSeen_ = false;
    void loadTickedFolders(const TIniFile& ini);
    void saveTickedFolders(TIniFile& ini) const;
    void addPages();
    void bindResultList();
    void connectCommands();
    void buildResultMenu();
    void countingChanged(bool counting);
    void scanEnded();
    // One long job at a time, and nothing else that changes the engine while it runs: a scan or
    // the statistics on the background run (Stop stops them, a close waits for them), or a
    // cleaning run in its own modal window, or the Log tab's undo.
    enum class LongJob { None, Scan, Count, Cleaning, Restore };
    void stopRun();
    void closeWhenIdle();
    int selectedResultRow() const;

    TLog& log_;
    Setup setup_;
    TUndoJournal journal_;
    TEngine engine_;
    // Asking the system for them takes a while (the registry and every browser profile under Wine):
    // they are made while the window is built.
    std::future<std::vector<std::string>> defaultExclusions_;
    TDiskInfo diskInfo_;
    LongJob job_ = LongJob::None;
    bool closeWhenIdle_ = false;
    MainWindowUi ui_;
    TResultModel* resultModel_ = nullptr;
    std::unique_ptr<TWindowSink> sink_;
    TTickCommands ticks_;
    TBackgroundRun run_; // last: its work uses the members above until it is waited for
};
