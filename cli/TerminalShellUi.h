#pragma once
#include <chrono>
#include <optional>
#include <string>

#include "ProgressLine.h"
#include "platform/Trash.h"

// The shell's questions on the terminal: "y" or "yes" agrees; --yes answers them all in advance.
// On a terminal, long work draws one line on standard error that updates itself ("1200 of 50000
// files, 3100/s") and is wiped when the work ends; nothing is drawn into a pipe or a file.
class TerminalShellUi : public platform::ShellUi {
public:
    // `unit` names what is counted ("files"); `quiet` draws nothing.
    TerminalShellUi(bool assumeYes, std::string unit = "files", bool quiet = false);

    bool confirm(const std::string& question) override;
    bool progress(int done, int total) override;
    void notice(const std::string& text) override;

private:
    bool assumeYes_;
    std::string unit_;
    ProgressLine line_;
    std::optional<std::chrono::steady_clock::time_point> started_;
};
