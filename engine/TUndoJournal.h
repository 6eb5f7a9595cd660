#pragma once
// The record of the recent erases, so that one can be put back from the Trash: each batch with, for
// every file, where it was, where in the Trash it went and what the file was. Each chunk of files is
// recorded and synced before it moves, so a crash leaves every moved file recorded (and perhaps a few
// that never moved, which a restore skips); the last 20 batches are kept. Every change of the
// journal happens under a lock on its folder, so an erase and a restore running at once take turns
// instead of writing over each other. The journal is the program's own: a link, FIFO, folder or
// device in its place is refused.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/FileStreams.h"
#include "platform/Trash.h"

// A file of a batch that an emptying of the bin took: where it was, and its size.
struct TGoneFile {
    std::string originalPath;
    int64_t size = 0;
};

struct TUndoBatch {
    int64_t time = 0;     // when the erase ran, Unix seconds
    bool emptied = false; // the bin was emptied after it: its files are gone for good
    std::vector<platform::TrashedEntry> files;
    std::vector<TGoneFile> gone; // files an emptying took while others of the batch stayed
    int64_t TotalSize() const;
};

// A batch as a list shows it, without its files.
struct TUndoBatchSummary {
    int64_t time = 0;
    bool emptied = false;
    size_t files = 0; // every file of the erase, the gone ones too
    size_t gone = 0;  // of those, the ones an emptying took
    int64_t size = 0;
    std::vector<std::string> folders; // where the files were, each folder once, sorted
    std::string key;                  // tells this batch from every other, for Restore
};

struct TRestoreReport {
    int restored = 0;
    int notMoved = 0; // recorded by an erase that stopped before moving them: still in place
    bool declined = false;
    bool emptied = false;        // the batch's files were emptied from the bin: nothing was tried
    bool takenElsewhere = false; // another run restored or changed the batch first: nothing was tried
    std::string error;           // why the journal could not be used; nothing was restored then
    std::string journalError;    // why the journal could not be brought up to date after the restore
    std::vector<std::pair<std::string, std::string>> left; // original path, why it stayed in the Trash
    std::vector<std::string> gone;                         // taken by an emptying: cannot come back
};

class TUndoJournal : public platform::TrashRecord {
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
    // it. A failure says why when the journal cannot be written: nothing would be
    // recorded. The batch takes its time from `clock` when its first files are written: after the
    // user's answer, when the erase itself begins.
    platform::Result BeginBatch(std::function<int64_t()> clock, platform::ShellUi& ui);
    // The files about to move, appended and synced before they move; a failure when they could not
    // be (the journal is left as it was before).
    platform::Result Record(const std::vector<platform::TrashedEntry>& entries);
    // After the moves: records changed by the move, and recorded files that did not move.
    platform::Result Correct(const std::vector<platform::TrashedEntry>& corrected,
                             const std::vector<platform::TrashedEntry>& unmoved);
    // Syncs and closes the batch; a failure when its last lines did not reach the disk.
    platform::Result EndBatch();

    // The record of a trash batch, as the trash asks for it.
    platform::Result willMove(const std::vector<platform::TrashedEntry>& entries) override {
        return Record(entries);
    }
    platform::Result moved(const std::vector<platform::TrashedEntry>& corrected,
                           const std::vector<platform::TrashedEntry>& unmoved) override {
        return Correct(corrected, unmoved);
    }

    // Oldest first; batches whose files were all put back are gone. Read a line at a time. `problem`,
    // when given, says what could not be read (the journal itself, or how many of its records).
    std::vector<TUndoBatch> Batches() const;
    std::vector<TUndoBatchSummary> Summaries(std::string* problem = nullptr) const;
    // Puts a batch back after one confirmation, with progress; what came back leaves the journal,
    // what stayed is kept with the reason. The batch is the one a list showed: when another run
    // restored or changed it since, nothing is tried (takenElsewhere).
    TRestoreReport Restore(const TUndoBatchSummary& batch, platform::ShellUi& ui);
    // The same for the batch at `fromNewest` (0 = the newest) once the journal is ours; when there is
    // none, nothing is tried (takenElsewhere).
    TRestoreReport Restore(size_t fromNewest, platform::ShellUi& ui);
    // After the bin was emptied: each file that was in one of the trash folders left empty is marked
    // gone for good, and a batch whose every file went is marked emptied, so that it is no longer
    // offered for putting back. A failure when the journal cannot be rewritten.
    platform::Result MarkEmptied(const std::vector<std::string>& emptiedTrashFolders, platform::ShellUi& ui);

    static std::string DefaultPath();

private:
    struct Scanned;
    // Success, or the failure that error_ holds.
    platform::Result outcome(bool done) const;
    using BatchEdit = std::function<bool(size_t index, TUndoBatch& batch)>;
    Scanned scan(bool keepFiles, size_t onlyBatch) const;
    TRestoreReport restoreChosen(const std::function<size_t(const Scanned&)>& choose, platform::ShellUi& ui);
    bool lock(platform::ShellUi& ui);
    bool rewrite(const BatchEdit& edit);
    bool appendLines(const std::string& lines);
    std::string folder() const;

    std::string path_;
    std::string error_;
    std::string pendingBatchLine_; // what comes before the batch's line (a line end), while unwritten
    std::function<int64_t()> pendingClock_; // set while the batch's line is still to be written
    platform::AppendFile file_;
    platform::FolderLock lock_;
};
