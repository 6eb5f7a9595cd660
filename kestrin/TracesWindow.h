#pragma once
#include <QDialog>
#include <atomic>
#include <memory>

#include "TBackgroundRun.h"
#include "TDialogShellUi.h"
#include "TTickCommands.h"
#include "TTools.h"
#include "TWorkerShellUi.h"

class QComboBox;
class QMenu;
class QProgressBar;
class QPushButton;
class QTreeView;
class TLog;
class TTraceModel;

// The traces manager: one category at a time in a checkable list; delete the checked traces or
// clear the whole category.
class TracesWindow : public QDialog, private TTraceProgress {
    Q_OBJECT
public:
    TracesWindow(TLog& log, TTraceSources sources, QWidget* parent = nullptr);
    ~TracesWindow() override;

    TTools Tools;
    int32_t SortCode = 0;
    TTraceRows Rows;

    QComboBox* categoryCombo;
    QTreeView* traceList;
    QPushButton *selectAllButton, *selectNoneButton, *deleteButton, *closeButton;
    QProgressBar* progressBar;
    QMenu* traceMenu;

    void ShowChosenCategory();
    // Deletes on a background run; the window's buttons wait for its end.
    void DeleteOrClear();
    bool Deleting() const { return background_.Running(); }
    void SortByColumn(int column);
    // The trace list's tick commands (the Select buttons, the context menu).
    TTickCommands& Ticks() { return ticks_; }
    const TTraceModel* Model() const { return model_; }

protected:
    void reject() override; // not while a deletion runs

private:
    void LoadAtStart();
    void enableCommands(bool enabled);
    void deletionEnded(const TTraceClearing& clearing);
    void deleteReadableOnes();
    void tellWhatStayed(const std::vector<std::string>& busy);
    void showCaptions(const std::array<const char*, 3>& captions);
    void buildLayout();
    void buildTraceMenu();
    int selectedRow() const;
    // "Clear the other profiles?" after a deletion refused because databases cannot be read.
    bool askToSkipUnreadable(const std::vector<std::string>& unreadable);
    // The progress bar the listing and the deletions drive; a deletion's thread posts its figures.
    void setMaximum(int maximum) override;
    void setPosition(int position) override;
    int position() const override;
    void showProgress();

    TLog& log_;
    TTraceModel* model_ = nullptr;
    TTickCommands ticks_;
    std::atomic<int> maximum_{0}, position_{0};
    std::atomic<bool> progressQueued_{false};
    TDialogShellUi shellUi_{this};
    // The deletion's thread uses workerUi_ until background_, destroyed first, has waited for it.
    TWorkerShellUi workerUi_{shellUi_, background_};
    TBackgroundRun background_;
};
