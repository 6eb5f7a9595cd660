/*
 * Turns each pump of a running scan into a redraw of the found-files count, when one is due.
 */
#include "CliSink.h"

#include <string>

#include "TKestrin.h"

CliSink::CliSink(const TKestrin& kestrin, bool quiet)
    : kestrin_(&kestrin), line_(quiet, std::chrono::milliseconds(200), false) {}

void CliSink::pump() {
    if (line_.Due())
        line_.Draw("Scanning: " + std::to_string(kestrin_->Results.count()) + " files found");
}

void CliSink::Finish() {
    line_.Wipe();
}
