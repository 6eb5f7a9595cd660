#include "platform/FileStreams.h"

#include "StreamBuffers.h"
#include "platform/Files.h"

// The parts of the file streams that only put the system's reads and writes together.
namespace platform {

Result appendToRegularFile(const std::string& path, std::string_view text, unsigned newFileMode) {
    AppendFile file;
    if (file.open(path, newFileMode) && file.append(text) && file.close())
        return {};
    return Result::Failure(file.error().empty() ? std::string("cannot write it") : file.error(),
                           file.errorCode());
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
    if (pending_.size() >= kReadChunk) {
        ok_ = ok_ && fd_ >= 0 && writeAll(fd_, pending_);
        pending_.clear();
    }
    return ok_;
}

bool replaceFileAtomically(const std::string& path, std::string_view content, unsigned newFileMode) {
    AtomicFileWriter writer;
    return writer.begin(path, newFileMode) && writer.write(content) && writer.commit();
}

Result replaceOwnFileAtomically(const std::string& path, std::string_view content, unsigned newFileMode) {
    AtomicFileWriter writer;
    if (writer.begin(path, newFileMode, LinkAtPath::Refuse) && writer.write(content) && writer.commit())
        return {};
    return Result::Failure(writer.error().empty() ? std::string("cannot write it") : writer.error(),
                           writer.errorCode());
}

} // namespace platform
