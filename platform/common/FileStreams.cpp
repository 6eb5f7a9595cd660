#include "platform/FileStreams.h"

#include "StreamBuffers.h"
#include "platform/Files.h"

// The parts of the file streams that only put the system's reads and writes together.
namespace platform {

Result appendToRegularFile(const std::string& path, std::string_view text, unsigned newFileMode) {
    AppendFile file;
    if (Result opened = file.open(path, newFileMode); !opened)
        return opened;
    if (Result appended = file.append(text); !appended)
        return appended;
    return file.close();
}

namespace {

// A write that failed without saying why still says that it failed.
Result writeFailure(const std::string& error, int code) {
    return Result::Failure(error.empty() ? std::string("cannot write it") : error, code);
}

} // namespace

Result AppendFile::failure() const {
    return writeFailure(error_, errorCode_);
}

Result AtomicFileWriter::failure() const {
    return writeFailure(error_, errorCode_);
}

Result LineReader::failure() const {
    return Result::Failure(error_); // empty for a missing file
}

bool LineReader::next(std::string& line) {
    if (fd_ < 0)
        return false;
    for (;;) {
        const size_t newline = buffer_.find('\n', pos_);
        if (newline != std::string::npos) {
            line.assign(buffer_, pos_, newline - pos_);
            pos_ = newline + 1;
            unterminated_ = false;
            return true;
        }
        if (end_ || !fill()) {
            if (pos_ >= buffer_.size())
                return false;
            line.assign(buffer_, pos_, std::string::npos);
            pos_ = buffer_.size();
            unterminated_ = true;
            return true;
        }
    }
}

bool AtomicFileWriter::write(std::string_view text) {
    pending_.append(text);
    // Smaller pieces wait in pending_, so true may only mean that the text was stored. Once ok_ is
    // false, later calls write nothing and return false.
    if (pending_.size() >= kReadChunk) {
        ok_ = ok_ && fd_ >= 0 && writeAll(fd_, pending_);
        pending_.clear();
    }
    return ok_;
}

namespace {

Result replaceWith(const std::string& path, std::string_view content, unsigned newFileMode,
                   LinkAtPath atLink) {
    AtomicFileWriter writer;
    if (Result begun = writer.begin(path, newFileMode, atLink); !begun)
        return begun;
    (void)writer.write(content); // a failed write fails the commit
    return writer.commit();
}

} // namespace

Result replaceFileAtomically(const std::string& path, std::string_view content, unsigned newFileMode) {
    return replaceWith(path, content, newFileMode, LinkAtPath::WriteTarget);
}

Result replaceOwnFileAtomically(const std::string& path, std::string_view content, unsigned newFileMode) {
    return replaceWith(path, content, newFileMode, LinkAtPath::Refuse);
}

} // namespace platform
