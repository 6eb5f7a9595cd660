#pragma once
// The main window's side of a long run: the status bar panels, the progress bar, the log, and a
// message pump that lets the window live at most every ~15 ms. Texts and progress are kept here and
// painted on the pump, not per row.
#include <QElapsedTimer>
#include <QString>
#include <functional>

#include "TScanSink.h"

class QLabel;
class QProgressBar;
class TLog;

class TWindowSink : public TScanSink {
public:
    TWindowSink(QLabel* panel0, QLabel* panel1, QProgressBar* progress, TLog& log);

    void setStatusText(int panel, std::string_view text) override;
    void repaintStatus() override;
    void setProgressMax(int maximum) override;
    void setProgressPosition(int position) override;
    void advanceProgress(int steps) override;
    void pump() override;
    void addLogLine(const std::string& text) override;
    bool askZeroByteSearch() override { return zeroByteQuestion ? zeroByteQuestion() : false; }
    int askUnusedDays() override { return unusedDaysQuestion ? unusedDaysQuestion() : 0; }
    std::function<bool()> zeroByteQuestion;
    std::function<int()> unusedDaysQuestion;

    // A run begins: its first pump lets the window show the run's first status at once.
    void StartRun() {
        pumpNow_ = true;
        stop_ = false;
    }
    void RequestStop() { stop_ = true; }
    bool stopRequested() const override { return stop_; }
    // Shows what is pending now (texts, progress, rows); called at the end of a run too.
    void Flush();
    // Called by Flush before the window processes events: the results list shows its new rows.
    std::function<void()> beforePaint;
    static constexpr int kPumpIntervalMs = 15;

private:
    void endBusyAnimation();
    QLabel* panels_[2];
    QProgressBar* progress_;
    TLog& log_;
    QString texts_[2];
    int maximum_ = 100, position_ = 0;
    QElapsedTimer sinceLastPump_;
    bool pumpNow_ = false;
    bool stop_ = false;
};
