#pragma once
// What a long run (a search, folder statistics, a cleaning run) reports to the window or terminal
// it runs for: the status bar panels, the progress bar, the activity log and its questions. A
// window's run goes on a thread of its own, so a sink may be called from there.
#include <string>
#include <string_view>

class TScanSink {
public:
    virtual ~TScanSink() = default;
    virtual void setStatusText(int panel, std::string_view text) = 0;
    virtual void setProgressMax(int maximum) = 0;
    virtual void setProgressPosition(int position) = 0;
    virtual void advanceProgress(int steps) = 0;
    // A point where the run may show how far it is; called once per examined entry, so it must be
    // cheap.
    virtual void pump() {}
    virtual void addLogLine(const std::string& text) = 0;
    // The questions of the scan: whether to search zero-byte files, and the day count for unused
    // files (0 or less: no search).
    virtual bool askZeroByteSearch() { return false; }
    virtual int askUnusedDays() { return 0; }
    // Whether the user asked the running pass to stop (the folder statistics poll it; the searches
    // poll the engine's own flag).
    virtual bool stopRequested() const { return false; }
};
