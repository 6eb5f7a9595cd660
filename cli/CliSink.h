#pragma once
#include <string>
#include <vector>

#include "TScanSink.h"

// A terminal has no status bar or progress bar, and the activity log belongs to the desktop
// program: the command shows only its own results.
class CliSink : public TScanSink {
public:
    void setStatusText(int, std::string_view) override {}
    void setProgressMax(int) override {}
    void setProgressPosition(int) override {}
    void advanceProgress(int) override {}
    void addLogLine(const std::string&) override {}
    // No questions on the command line: the options given answer them.
    bool askZeroByteSearch() override { return true; }
    int askUnusedDays() override { return unusedDays; }

    int unusedDays = 0;
};
