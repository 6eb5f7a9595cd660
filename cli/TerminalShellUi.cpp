#include "TerminalShellUi.h"

#include <cstdio>
#include <iostream>

#include "platform/Terminal.h"

namespace {
constexpr std::chrono::milliseconds kRedrawEvery{100};
}

TerminalShellUi::TerminalShellUi(bool assumeYes, std::string unit, bool quiet)
    : assumeYes_(assumeYes), unit_(std::move(unit)), drawing_(!quiet && platform::standardErrorIsTerminal()) {
}

TerminalShellUi::~TerminalShellUi() {
    wipeLine();
}

bool TerminalShellUi::confirm(const std::string& question) {
    if (assumeYes_)
        return true;
    wipeLine();
    std::fprintf(stderr, "%s [y/N] ", question.c_str());
    std::fflush(stderr);
    std::string answer;
    if (!std::getline(std::cin, answer))
        return false;
    return answer == "y" || answer == "Y" || answer == "yes" || answer == "Yes";
}

bool TerminalShellUi::progress(int done, int total) {
    if (!drawing_)
        return true;
    const auto now = std::chrono::steady_clock::now();
    if (!started_)
        started_ = now;
    if (done >= total) {
        wipeLine();
        return true;
    }
    if (lineShown_ && now - lastDrawn_ < kRedrawEvery)
        return true;
    lastDrawn_ = now;
    const double seconds = std::chrono::duration<double>(now - *started_).count();
    std::string line = "\r" + std::to_string(done) + " of " + std::to_string(total) + " " + unit_;
    if (seconds >= 0.5)
        line += ", " + std::to_string(int64_t(done / seconds)) + "/s";
    std::fputs((line + "\033[K").c_str(), stderr); // the rest of a longer line before goes
    std::fflush(stderr);
    lineShown_ = true;
    return true;
}

void TerminalShellUi::notice(const std::string& text) {
    wipeLine();
    std::fprintf(stderr, "ashvale: %s\n", text.c_str());
}

void TerminalShellUi::wipeLine() {
    if (!lineShown_)
        return;
    std::fputs("\r\033[K", stderr);
    std::fflush(stderr);
    lineShown_ = false;
}
