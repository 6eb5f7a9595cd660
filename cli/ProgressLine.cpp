/*
 * Draws one self-updating line on standard error: Due() limits the rate by a steady clock, Draw()
 * writes, and Wipe(), also run by the destructor, clears what is shown.
 */
#include "ProgressLine.h"

#include <cstdio>

#include "platform/Terminal.h"

// Without firstAtOnce, drawnOnce_ starts out true, so the first Due() already has to wait for
// every_ from construction.
ProgressLine::ProgressLine(bool quiet, std::chrono::milliseconds every, bool firstAtOnce)
    : drawing_(!quiet && platform::standardErrorIsTerminal()), drawnOnce_(!firstAtOnce), every_(every),
      lastDrawn_(std::chrono::steady_clock::now()) {}

ProgressLine::~ProgressLine() {
    Wipe();
}

bool ProgressLine::Due() {
    if (!drawing_)
        return false;
    const auto now = std::chrono::steady_clock::now();
    if (drawnOnce_ && now - lastDrawn_ < every_)
        return false;
    drawnOnce_ = true;
    lastDrawn_ = now;
    return true;
}

void ProgressLine::Draw(const std::string& text) {
    std::fputs(("\r" + text + "\033[K").c_str(), stderr); // the rest of a longer line before goes
    std::fflush(stderr);
    shown_ = true;
}

void ProgressLine::Wipe() {
    if (!shown_)
        return;
    std::fputs("\r\033[K", stderr);
    std::fflush(stderr);
    shown_ = false;
}
