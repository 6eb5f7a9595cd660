#pragma once
#include <chrono>
#include <string>
#include <vector>

#include "ProgressLine.h"
#include "TScanSink.h"

class TEngine;

// A terminal has no status bar or progress bar, and the activity log belongs to the desktop
// program: the command shows only its own results, and on a terminal one line on standard error
// that counts the files found so far.
class CliSink : public TScanSink {
public:
    CliSink() = default; // draws nothing
    // Counts the rows of `engine` as they come, unless `quiet`.
    CliSink(const TEngine& engine, bool quiet);
    void setStatusText(int, std::string_view) override {}
    void setProgressMax(int) override {}
    void setProgressPosition(int) override {}
    void advanceProgress(int) override {}
    void pump() override;
    void addLogLine(const std::string&) override {}
    // No questions on the command line: the options given answer them.
    bool askZeroByteSearch() override { return true; }
    int askUnusedDays() override { return unusedDays; }
    // Wipes the line before the results are printed.
    void Finish();

    int unusedDays = 0;

private:
    const TEngine* engine_ = nullptr;
    // A short scan draws nothing: the first line comes after the first redraw interval.
    ProgressLine line_{true, std::chrono::milliseconds(200), false};
};
