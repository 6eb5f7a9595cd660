#pragma once
#include <QDialog>
#include <memory>

#include "TTickCommands.h"
#include "TTools.h"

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
    void DeleteOrClear();
    void SortByColumn(int column);
    // The trace list's tick commands (the Select buttons, the context menu).
    TTickCommands& Ticks() { return ticks_; }
    const TTraceModel* Model() const { return model_; }

private:
    void LoadAtStart();
    void showCaptions(const std::array<const char*, 3>& captions);
    void buildLayout();
    void buildTraceMenu();
    int selectedRow() const;
    // "Clear the other profiles?" after a deletion refused because databases cannot be read.
    bool askToSkipUnreadable(const std::vector<std::string>& unreadable);
    // The progress bar the deletions drive.
    void setMaximum(int maximum) override;
    void setPosition(int position) override;
    int position() const override;

    TLog& log_;
    TTraceModel* model_ = nullptr;
    TTickCommands ticks_;
};
