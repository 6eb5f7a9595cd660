#pragma once
// The record of the recent erases, so that one can be put back from the Trash: each batch with, for
// every file, where it was, where in the Trash it went and what the file was. Lines are appended as
// the moves happen, so a crash leaves an accurate record; the last 20 batches are kept. Every
// change of the journal happens under a lock on its folder, so an erase and a restore running at
// once take turns instead of writing over each other.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/FileStreams.h"
#include "platform/Trash.h"

struct TUndoBatch {
    int64_t time = 0;     // when the erase ran, Unix seconds
    bool emptied = false; // the bin was emptied after it: its files are gone for good
    std::vector<platform::TrashedEntry> files;
    int64_t TotalSize() const;
};

// A batch as a list shows it, without its files.
struct TUndoBatchSummary {
    int64_t time = 0;
    bool emptied = false;
    size_t files = 0;
    int64_t size = 0;
    std::vector<std::string> folders; // where the files were, each folder once, sorted
};

struct TRestoreReport {
    int restored = 0;
    bool declined = false;
    bool emptied = false; // the batch's files were emptied from the bin: nothing was tried
    std::string error;    // why the journal could not be used; nothing was restored then
    std::vector<std::pair<std::string, std::string>> left; // original path, why it stayed in the Trash
};

class TUndoJournal {
public:
    // An empty path means the user's journal: $XDG_STATE_HOME/ashvale/AshvaleUndo.journal, shared by
    // the desktop program and the command line.
    explicit TUndoJournal(std::string path = {});
    ~TUndoJournal();
    TUndoJournal(const TUndoJournal&) = delete;
    TUndoJournal& operator=(const TUndoJournal&) = delete;

    static constexpr size_t MaxBatches = 20;
    const std::string& FilePath() const { return path_; }

    // Starts a batch (dropping the oldest beyond the last 20) and keeps the journal locked until
    // EndBatch; waits, keeping `ui` alive and telling it after a second, while another run holds
    // it. False, with LastError() saying why, when the journal cannot be written: nothing would be
    // recorded. Record appends one moved file.
    bool BeginBatch(int64_t now, platform::ShellUi& ui);
    bool Record(const platform::TrashedEntry& entry);
    void EndBatch();
    const std::string& LastError() const { return error_; }

    // Oldest first; batches whose files were all put back are gone. Read a line at a time.
    std::vector<TUndoBatch> Batches() const;
    std::vector<TUndoBatchSummary> Summaries() const;
    // Puts a batch back (0 = the newest) after one confirmation, with progress; what came back leaves
    // the journal, what stayed is kept with the reason.
    TRestoreReport Restore(size_t fromNewest, platform::ShellUi& ui);
    // After the bin was emptied: each batch whose every file was in one of the trash folders left
    // empty is marked emptied, so that it is no longer offered for putting back. False, with
    // LastError(), when the journal cannot be rewritten.
    bool MarkEmptied(const std::vector<std::string>& emptiedTrashFolders, platform::ShellUi& ui);

    static std::string DefaultPath();

private:
    struct Scanned;
    Scanned scan(bool keepFiles, size_t onlyBatch) const;
    bool lock(platform::ShellUi& ui);
    bool rewrite(size_t firstKept, size_t replacedBatch,
                 const std::vector<platform::TrashedEntry>& replacement,
                 const std::vector<bool>& markEmptied = {});
    std::string folder() const;

    std::string path_;
    std::string error_;
    std::string pendingBatchLine_;
    platform::AppendFile file_;
    platform::FolderLock lock_;
};
