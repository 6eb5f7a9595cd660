#pragma once
// The main window's side of a long run: the status bar panels, the progress bar, the log and the
// run's questions. The run reports from its own thread; what it reports is kept here under a lock
// and painted by a timer on the window's thread every ~15 ms, not per row.
#include <QString>
#include <QTimer>
#include <atomic>
#include <functional>
#include <mutex>

#include "TScanSink.h"

class QLabel;
class QProgressBar;
class TBackgroundRun;
class TLog;

class TWindowSink : public TScanSink {
public:
    TWindowSink(QLabel* panel0, QLabel* panel1, QProgressBar* progress, TLog& log, TBackgroundRun& run);

    void setStatusText(int panel, std::string_view text) override;
    void setProgressMax(int maximum) override;
    void setProgressPosition(int position) override;
    void advanceProgress(int steps) override;
    void addLogLine(const std::string& text) override;
    // The questions go to the window's thread and the run waits for the answer.
    bool askZeroByteSearch() override;
    int askUnusedDays() override;
    std::function<bool()> zeroByteQuestion;
    std::function<int()> unusedDaysQuestion;

    // The run that work reported here goes on; one at a time.
    TBackgroundRun& Run() { return run_; }
    // A run begins: its status is painted at once and then on the timer, until EndRun.
    void StartRun();
    void EndRun();
    void RequestStop() { stop_ = true; }
    bool stopRequested() const override { return stop_; }
    // Paints what is pending now (texts, progress, rows), on the window's thread.
    void Flush();
    // Called by Flush before it paints: the results list shows its new rows.
    std::function<void()> beforePaint;
    static constexpr int kPaintIntervalMs = 15;

private:
    void endBusyAnimation();
    QLabel* panels_[2];
    QProgressBar* progress_;
    TLog& log_;
    TBackgroundRun& run_;
    QTimer paintTimer_;
    std::mutex lock_; // the texts and the bar's figures, written by the run and read by Flush
    QString texts_[2];
    int maximum_ = 100, position_ = 0;
    std::atomic<bool> stop_{false};
};
