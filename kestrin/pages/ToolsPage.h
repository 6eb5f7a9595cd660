#pragma once
#include <QWidget>
#include <functional>

class QCheckBox;
class QLabel;
class QPushButton;
class QVBoxLayout;
class TEngine;
class TLog;
class TUndoJournal;
struct TTraceSources;

// "Tools": the traces window, putting erased files back, and the settings export and import.
class ToolsPage : public QWidget {
    Q_OBJECT
public:
    ToolsPage(TEngine& engine, TLog& log, TUndoJournal& journal, const TTraceSources& traces,
              QWidget* parent = nullptr);

    QPushButton *additionalToolButton, *restoreErasedButton, *exportSettingsButton, *importSettingsButton;
    QCheckBox* weeklyCleaningBox; // Clean automatically every week
    QLabel* weeklyCleaningReason; // why the box is greyed out, where it is

    std::function<void()> settingsImported; // the options shown must follow
    std::function<void()> restoreWindowClosed;

    void OpenTracesTool();
    void OpenRestoreWindow(); // the recorded erases, to put one back
    void ExportSettingsToChosenFile();
    void ImportSettingsFromChosenFile();
    // Shows whether the weekly cleaning is on, or greys the box out with the reason it cannot be.
    void ShowWeeklyCleaningState();
    void SwitchWeeklyCleaning(bool on);

protected:
    void showEvent(QShowEvent* event) override;

private:
    // A text with its button; `texts`, when given, receives the column the text stands in.
    QPushButton* addToolRow(QVBoxLayout* rows, const char* name, const QString& caption, const QString& text,
                            QVBoxLayout** texts = nullptr);

    TEngine& engine_;
    TLog& log_;
    TUndoJournal& journal_;
    const TTraceSources& traces_;
    bool weeklyCleaningAsked_ = false;
};
