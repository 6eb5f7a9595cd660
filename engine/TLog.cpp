#include "TLog.h"

#include "TextFormat.h"
#include "platform/FileStreams.h"
#include "platform/Files.h"
#include "platform/Paths.h"

TLog::TLog(std::string filePath) : filePath_(std::move(filePath)) {
    if (filePath_.empty())
        filePath_ = platform::programDataFolders(platform::executableFolder()).log + "AshvaleLog.log";
}

void TLog::AddLine(const std::string& text, bool plain) {
    Lines.push_back(plain ? text : NowText() + ":" + text);
    trimFront();
    appendToFile(Lines.back());
}

// Each line reaches the file as it is logged, so a crash keeps everything logged before it.
void TLog::appendToFile(const std::string& line) {
    fileError_ = !platform::appendToRegularFile(filePath_, line + "\r\n", 0666);
}

void TLog::trimFront() {
    while (int(Lines.size()) > MaxLines)
        Lines.pop_front();
}

bool TLog::Load() {
    fileError_ = false;
    std::string content;
    if (!platform::readWholeFile(filePath_, content)) {
        // No file yet: make an empty one, as the first run does. A FIFO or a folder in its place
        // is refused without waiting: the log then lives in memory.
        fileError_ = !platform::appendToRegularFile(filePath_, {}, 0666);
        Lines.clear();
        return true;
    }
    std::vector<std::string> lines = SplitLines(content);
    Lines.assign(std::make_move_iterator(lines.begin()), std::make_move_iterator(lines.end()));
    trimFront();
    return true;
}

// Trims the file to the lines kept, in one atomic replace: a crash leaves the old file or the new one.
bool TLog::Save() {
    std::string text;
    for (const std::string& line : Lines) {
        text += line;
        text += "\r\n";
    }
    fileError_ = !platform::replaceFileAtomically(filePath_, text, 0666);
    return true;
}
