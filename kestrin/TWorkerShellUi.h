#pragma once
// The shell's questions and progress for work on a background run's thread: each reaches the
// window's own ShellUi on the window's thread. Progress is passed on about every 15 ms and at its
// end, however often the work reports it; a cancel there is seen by the work at its next step.
#include <atomic>
#include <chrono>

#include "platform/Trash.h"

class TBackgroundRun;

class TWorkerShellUi : public platform::ShellUi {
public:
    TWorkerShellUi(platform::ShellUi& window, TBackgroundRun& run) : window_(window), run_(run) {}

    bool confirm(const std::string& question) override;
    bool confirmMove(int files, const std::string& question) override;
    bool progress(int done, int total) override;
    void keepAlive() override {} // the window lives on its own thread
    void notice(const std::string& text) override;

private:
    platform::ShellUi& window_;
    TBackgroundRun& run_;
    std::atomic<int> done_{0}, total_{0};
    std::atomic<bool> progressQueued_{false};
    std::atomic<bool> canceled_{false};
    std::chrono::steady_clock::time_point lastPost_; // the work's thread alone reads and sets it
    static constexpr std::chrono::milliseconds kProgressEvery{15};
};
