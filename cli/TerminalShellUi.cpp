/*
 * Answers the shell interface on a terminal: questions, notices and a progress line that share
 * standard error. Questions and notices wipe the line first, or their text would run on from it.
 */
#include "TerminalShellUi.h"

#include <cstdio>
#include <iostream>

TerminalShellUi::TerminalShellUi(bool assumeYes, std::string unit, bool quiet)
    : assumeYes_(assumeYes), unit_(std::move(unit)), line_(quiet, std::chrono::milliseconds(100), true) {}

bool TerminalShellUi::confirm(const std::string& question) {
    if (assumeYes_)
        return true;
    line_.Wipe();
    std::fprintf(stderr, "%s [y/N] ", question.c_str());
    std::fflush(stderr);
    std::string answer;
    // The end of input counts as a no, so a closed standard input never agrees.
    if (!std::getline(std::cin, answer))
        return false;
    return answer == "y" || answer == "Y" || answer == "yes" || answer == "Yes";
}

bool TerminalShellUi::progress(int done, int total) {
    if (!line_.Drawing())
        return true;
    const auto now = std::chrono::steady_clock::now();
    // The clock starts at the first progress call, not at construction, so time spent on the
    // question does not lower the rate.
    if (!started_)
        started_ = now;
    if (done >= total) {
        line_.Wipe();
        return true;
    }
    if (!line_.Due())
        return true;
    const double seconds = std::chrono::duration<double>(now - *started_).count();
    std::string text = std::to_string(done) + " of " + std::to_string(total) + " " + unit_;
    // Very early rates would jump about. From half a second on, 1500 files in 0.5 s show as
    // 3000/s.
    if (seconds >= 0.5)
        text += ", " + std::to_string(int64_t(done / seconds)) + "/s";
    line_.Draw(text);
    return true;
}

void TerminalShellUi::notice(const std::string& text) {
    line_.Wipe();
    std::fprintf(stderr, "ashvale: %s\n", text.c_str());
}
