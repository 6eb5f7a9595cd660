#pragma once
// Files the programs keep for themselves (the journal, the log) and lists they are given: read a
// line at a time, replaced atomically piece by piece, appended to, and shared between processes
// under an advisory lock. Nothing here blocks on a FIFO or writes into a folder or a device.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/Result.h"

namespace platform {

// Appends `text` to a regular file of the user's that the program keeps for itself (made with
// `newFileMode` less the umask when missing). A link, FIFO, folder or device in its place is
// refused without waiting, and nothing it points to is opened for writing.
Result appendToRegularFile(const std::string& path, std::string_view text, unsigned newFileMode);

// A regular file opened for appending, as above, and kept open for a series of appends.
class AppendFile {
public:
    AppendFile() = default;
    ~AppendFile();
    AppendFile(const AppendFile&) = delete;
    AppendFile& operator=(const AppendFile&) = delete;
    Result open(const std::string& path, unsigned newFileMode);
    // All of `text` or nothing: an append cut short (a full disk, a size limit) is taken back, so
    // the file never ends in half a line.
    Result append(std::string_view text);
    Result sync(); // to the disk
    // A failure when anything written did not reach the file.
    Result close();
    bool isOpen() const { return fd_ >= 0; }

private:
    Result failure() const; // the last failure, as error_ and errorCode_ hold it
    int fd_ = -1;
    std::string error_;
    int errorCode_ = 0;
};

// Reads a regular file a line at a time ("\n" ends a line; a last line without one is returned
// too), holding one buffer, never the whole file.
class LineReader {
public:
    LineReader() = default;
    ~LineReader();
    LineReader(const LineReader&) = delete;
    LineReader& operator=(const LineReader&) = delete;
    // A failure when the file is missing (its text is empty) or not a regular file of the user's
    // (its text says why).
    Result open(const std::string& path);
    bool next(std::string& line);
    // Done with the file: on Windows an open file cannot be replaced, even by its own rewrite.
    void close();
    bool failed() const { return failed_; }
    // The last line returned had no "\n" after it: the file ends in it.
    bool endsUnterminated() const { return unterminated_; }

private:
    bool fill();
    Result failure() const;
    int fd_ = -1;
    std::string buffer_;
    size_t pos_ = 0;
    bool end_ = false;
    bool failed_ = false;
    bool unterminated_ = false;
    std::string error_;
};

// What a replacement does with a link at the path. A file the user keeps (the settings, which
// dotfile managers link) is replaced where the link points, and the link stays; a file the program
// keeps for itself (the journal, the log) is refused, so that nothing outside its folder is written.
enum class LinkAtPath : uint8_t { WriteTarget, Refuse };

// Writes a file's replacement beside it and renames it over the file on commit(); dropped without a
// commit, the replacement goes and the file stays as it was. The rules of replaceFileAtomically hold.
class AtomicFileWriter {
public:
    AtomicFileWriter() = default;
    ~AtomicFileWriter();
    AtomicFileWriter(const AtomicFileWriter&) = delete;
    AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;
    Result begin(const std::string& path, unsigned newFileMode, LinkAtPath atLink = LinkAtPath::WriteTarget);
    // False once a write failed: commit() then fails too.
    bool write(std::string_view text);
    Result commit();

private:
    void abandon();
    Result failure() const;
    int fd_ = -1;
    bool ok_ = true;
    std::string temp_;
    std::string target_;
    std::string pending_;
    std::string error_;
    int errorCode_ = 0;
};

// replaceFileAtomically for a file the program keeps for itself: a link in its place is refused.
Result replaceOwnFileAtomically(const std::string& path, std::string_view content, unsigned newFileMode);

// An advisory lock on a folder, shared by every process that takes it there; released when the
// object goes.
class FolderLock {
public:
    FolderLock() = default;
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;
    // Waits until the lock is ours; while another process holds it, `waiting` is called every few
    // milliseconds with the milliseconds waited so far. False when the folder cannot be opened, or
    // is a link, or is not the user's.
    [[nodiscard]] bool lock(const std::string& folder, const std::function<void(int waitedMs)>& waiting);
    void unlock();
    bool held() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};

// The whole content of a list given by name: a regular file, or a pipe or FIFO (read to its end, as
// `--from /dev/stdin` or `--from <(...)` give). False for a folder, a device or what cannot be read.
Result readListFile(const std::string& path, std::string& content);

} // namespace platform
