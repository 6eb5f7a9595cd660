#pragma once
// The record of the recent erases, so that one can be put back from the Trash: each batch with, for
// every file, where it was and where in the Trash it went. Lines are appended as the moves happen,
// so a crash leaves an accurate record; the last 20 batches are kept.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Trash.h"

struct TUndoBatch {
    int64_t time = 0; // when the erase ran, Unix seconds
    std::vector<platform::TrashedEntry> files;
    int64_t TotalSize() const;
};

struct TRestoreReport {
    int restored = 0;
    bool declined = false;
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

    // Starts a batch (dropping the oldest beyond the last 20); Record appends one moved file.
    bool BeginBatch(int64_t now);
    bool Record(const platform::TrashedEntry& entry);
    void EndBatch();

    // Oldest first; batches whose files were all put back are gone.
    std::vector<TUndoBatch> Batches() const;
    // Puts a batch back (0 = the newest) after one confirmation, with progress; what came back leaves
    // the journal, what stayed is kept with the reason.
    TRestoreReport Restore(size_t fromNewest, platform::ShellUi& ui);

    static std::string DefaultPath();

private:
    bool rewrite(const std::vector<TUndoBatch>& batches) const;
    std::string path_;
    int fd_ = -1;
};
