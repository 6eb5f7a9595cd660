/*
 * Shows a running count of the engine's result rows, redrawn only when the line says it is due.
 */
#include "CliSink.h"

#include <string>

#include "TEngine.h"

CliSink::CliSink(const TEngine& engine, bool quiet)
    : engine_(&engine), line_(quiet, std::chrono::milliseconds(200), false) {}

void CliSink::pump() {
    if (line_.Due())
        line_.Draw("Scanning: " + std::to_string(engine_->Scan.Rows.count()) + " files found");
}

void CliSink::Finish() {
    line_.Wipe();
}
