#include "TLog.h"

#include "TextFormat.h"
#include "platform/Clock.h"
#include "platform/FileStreams.h"
#include "platform/Files.h"
#include "platform/Paths.h"

TLog::TLog(std::string filePath) : filePath_(std::move(filePath)) {
    if (filePath_.empty())
        filePath_ = platform::programDataFolders(platform::executableFolder()).log + "AshvaleLog.log";
}

void TLog::AddLine(const std::string& text, bool plain) {
    std::lock_guard<std::mutex> hold(lock_);
    std::string line = plain ? text : LogTimeStampText(platform::nowUnixSeconds()) + ":" + text;
    appendToFile(line); // a file that fails says so first, in a line before this one
    Lines.push_back(std::move(line));
    trimFront();
}

// Each line reaches the file as it is logged, so a crash keeps everything logged before it.
void TLog::appendToFile(const std::string& line) {
    fileError_ = platform::appendToRegularFile(filePath_, line + "\r\n", 0666).text();
    tellFileError();
}

// One line in the log itself, which the Log tab shows: the lines go on in memory.
void TLog::tellFileError() {
    if (told_ || fileError_.empty())
        return;
    told_ = true;
    Lines.push_back(LogTimeStampText(platform::nowUnixSeconds()) + ":The log file " + filePath_ +
                    " cannot be written (" + fileError_ + "): the log is kept in memory only.");
    trimFront();
}

void TLog::trimFront() {
    while (int(Lines.size()) > MaxLines)
        Lines.pop_front();
}

std::vector<std::string> TLog::Snapshot() const {
    std::lock_guard<std::mutex> hold(lock_);
    return {Lines.begin(), Lines.end()};
}

void TLog::Clear() {
    std::lock_guard<std::mutex> hold(lock_);
    Lines.clear();
}

bool TLog::Load() {
    std::lock_guard<std::mutex> hold(lock_);
    fileError_.clear();
    Lines.clear();
    platform::LineReader reader;
    if (const platform::Result opened = reader.open(filePath_); !opened) {
        // No file yet: make an empty one, as the first run does. A link, FIFO or folder in its place
        // is refused without waiting: the log then lives in memory.
        fileError_ = opened.text(); // empty for a missing file
        if (fileError_.empty())
            fileError_ = platform::appendToRegularFile(filePath_, {}, 0666).text();
        tellFileError();
        return fileError_.empty();
    }
    // The reader ends lines at "\n" only; SplitLines knows every line end the log may hold.
    std::string line, content;
    while (reader.next(line))
        content += line + "\n";
    if (reader.failed())
        fileError_ = "a read error";
    std::vector<std::string> lines = SplitLines(content);
    Lines.assign(std::make_move_iterator(lines.begin()), std::make_move_iterator(lines.end()));
    trimFront();
    tellFileError();
    return fileError_.empty();
}

// Trims the file to the lines kept, in one atomic replace: a crash leaves the old file or the new one.
bool TLog::Save() {
    std::lock_guard<std::mutex> hold(lock_);
    std::string text;
    for (const std::string& line : Lines) {
        text += line;
        text += "\r\n";
    }
    fileError_ = platform::replaceOwnFileAtomically(filePath_, text, 0666).text();
    tellFileError();
    return fileError_.empty();
}
