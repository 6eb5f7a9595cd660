#pragma once
// The activity log: time-stamped lines, the newest 1000 kept, saved beside the program.
#include <deque>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

class TLog {
public:
    // An empty path means the log file beside the program.
    explicit TLog(std::string filePath = {});

    const int MaxLines = 1000;
    // Read directly only while no run on another thread logs; a window reads Snapshot().
    std::deque<std::string> Lines;

    // Lines come from a run's thread while the window shows them: each call holds the log's lock.
    void AddLine(const std::string& text, bool plain);
    std::vector<std::string> Snapshot() const;
    void Clear();
    // False when the file cannot be used: a link, FIFO, folder or device in its place is refused,
    // the lines then stay in memory and one line of the log says why.
    [[nodiscard]] bool Load();
    [[nodiscard]] bool Save();
    const std::string& FilePath() const { return filePath_; }
    // Set when the last Load, Save or line could not reach the file; the lines stay in memory.
    bool LastFileError() const { return !fileError_.empty(); }
    const std::string& FileErrorText() const { return fileError_; }

private:
    void trimFront();
    void appendToFile(const std::string& line);
    void tellFileError();
    std::string filePath_;
    std::string fileError_;
    bool told_ = false; // the file's failure is told once
    mutable std::mutex lock_;
};
