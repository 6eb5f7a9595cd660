#include "CliSink.h"

#include <cstdio>

#include "TKestrin.h"
#include "platform/Terminal.h"

namespace {
constexpr std::chrono::milliseconds kRedrawEvery{200};
}

CliSink::CliSink(const TKestrin& kestrin, bool quiet)
    : kestrin_(&kestrin), drawing_(!quiet && platform::standardErrorIsTerminal()),
      lastDrawn_(std::chrono::steady_clock::now()) {}

// A short scan draws nothing: the first line comes after the first redraw interval.
void CliSink::pump() {
    if (!drawing_)
        return;
    const auto now = std::chrono::steady_clock::now();
    if (now - lastDrawn_ < kRedrawEvery)
        return;
    lastDrawn_ = now;
    std::fprintf(stderr, "\rScanning: %d files found\033[K", kestrin_->Results.count());
    std::fflush(stderr);
    lineShown_ = true;
}

void CliSink::Finish() {
    if (!lineShown_)
        return;
    std::fputs("\r\033[K", stderr);
    std::fflush(stderr);
    lineShown_ = false;
}
