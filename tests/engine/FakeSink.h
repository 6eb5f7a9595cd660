/*
 * Each report lands in a public field, and the two questions get answers that a test sets
 * beforehand.
 */
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "TScanSink.h"

// Records what a run reports; onPump lets a test act while the run is in progress.
class FakeSink : public TScanSink {
public:
    void setStatusText(int panel, std::string_view text) override { panels[panel] = std::string(text); }
    void setProgressMax(int maximum) override { progressMax = maximum; }
    void setProgressPosition(int position) override { progress = position; }
    // The sum in advanced outlives setProgressPosition, so it still tells the steps taken after
    // the bar is reset.
    void advanceProgress(int steps) override {
        progress += steps;
        advanced += steps;
    }
    void pump() override {
        ++pumps;
        // Calling an empty std::function throws, and onPump stays empty unless a test sets it.
        if (onPump)
            onPump();
    }
    void addLogLine(const std::string& text) override { log.push_back(text); }
    bool askZeroByteSearch() override { return answerZero; }
    int askUnusedDays() override { return answerDays; }

    std::string panels[2];
    int progressMax = 0, progress = 0, advanced = 0, pumps = 0;
    std::vector<std::string> log;
    bool answerZero = true;
    int answerDays = 0;
    std::function<void()> onPump;
};
