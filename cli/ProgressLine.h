#pragma once
// One line on standard error that shows how far long work is and updates itself in place, drawn
// only on a terminal (never into a pipe or a file) and wiped when the work ends.
#include <chrono>
#include <string>

class ProgressLine {
public:
    // `quiet` draws nothing; `every` is the least time between two drawings; with `firstAtOnce`
    // the first comes at once, else only after `every` (a short job then draws nothing).
    ProgressLine(bool quiet, std::chrono::milliseconds every, bool firstAtOnce);
    ~ProgressLine();
    ProgressLine(const ProgressLine&) = delete;
    ProgressLine& operator=(const ProgressLine&) = delete;

    bool Drawing() const { return drawing_; }
    // Whether a drawing is due now; when it is, the caller draws.
    bool Due();
    void Draw(const std::string& text);
    void Wipe();

private:
    bool drawing_;
    bool shown_ = false;
    bool drawnOnce_;
    std::chrono::milliseconds every_;
    std::chrono::steady_clock::time_point lastDrawn_;
};
