#pragma once
// The activity log: time-stamped lines, the newest 1000 kept, saved beside the program.
#include <deque>
#include <string>
#include <string_view>
#include <vector>

class TLog {
public:
    // An empty path means the log file beside the program.
    explicit TLog(std::string filePath = {});

    const int MaxLines = 1000;
    std::deque<std::string> Lines;

    void AddLine(const std::string& text, bool plain);
    bool Load();
    bool Save();
    const std::string& FilePath() const { return filePath_; }
    // Set when the last Load or Save could not reach the file; the lines stay in memory.
    bool LastFileError() const { return fileError_; }

private:
    void trimFront();
    void appendToFile(const std::string& line);
    std::string filePath_;
    bool fileError_ = false;
};
