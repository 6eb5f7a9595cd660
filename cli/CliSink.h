#pragma once
#include <string>
#include <vector>

#include "TScanSink.h"

// A terminal has no status bar or progress bar: the command keeps the log lines and prints them
// on request.
class CliSink : public TScanSink {
public:
    void setStatusText(int, std::string_view) override {}
    void setProgressMax(int) override {}
    void setProgressPosition(int) override {}
    void advanceProgress(int) override {}
    void addLogLine(const std::string& text) override { logLines.push_back(text); }
    // No questions on the command line: the options given answer them.
    bool askZeroByteSearch() override { return true; }
    int askUnusedDays() override { return unusedDays; }

    std::vector<std::string> logLines;
    int unusedDays = 0;
};
