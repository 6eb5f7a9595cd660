/*
 * Records the files an erase moves to the Trash, grouped in batches, and puts a chosen batch back.
 * Writing goes BeginBatch, Record for each file, EndBatch, with the folder's lock held from the
 * first to the last. Restore and MarkEmptied end an open batch, take the lock themselves, scan the
 * journal and rewrite it. scan and rewrite number the batch lines alike, empty batches included,
 * so an index found by one fits the other as long as the lock is held in between.
 */
#include "TUndoJournal.h"

#include <QCoreApplication>
#include <algorithm>
#include <cstdlib>
#include <limits>

#include "TPaths.h"
#include "TextFormat.h"
#include "platform/Files.h"
#include "platform/Paths.h"

namespace {

// Stands for every batch in scan, for no replaced batch in rewrite, and for "no batch line seen
// yet" in rewrite's counter.
constexpr size_t kAll = std::numeric_limits<size_t>::max();
constexpr int kWaitBeforeTellingMs = 1000;

// "B <time>" starts a batch, "B <time> emptied" one whose files the bin no longer holds; "F" lines follow,
// one per moved file, paths percent-encoded so that any byte of a name survives a line-based file. The file's
// identity ends the line.
constexpr const char* kEmptiedMark = "emptied";

std::string batchLine(int64_t time, bool emptied = false) {
    return "B\t" + std::to_string(time) + (emptied ? std::string("\t") + kEmptiedMark : "") + "\n";
}

std::string fileLine(const platform::TrashedEntry& e) {
    const platform::FileIdentity& id = e.identity;
    std::string line = "F\t" + platform::encodeTrashPath(e.originalPath) + "\t" +
                       platform::encodeTrashPath(e.trashFolder) + "\t" +
                       platform::encodeTrashPath(e.trashName);
    // parseFile reads these ten numbers back by position, so a change of their order or count has
    // to be made in both places.
    for (uint64_t number : {uint64_t(e.size), e.device, e.inode, uint64_t(e.folderMode), uint64_t(id.type),
                            uint64_t(id.modifiedSeconds), uint64_t(id.modifiedNanoseconds),
                            uint64_t(id.bornSeconds), uint64_t(id.bornNanoseconds), id.generation})
        line += "\t" + std::to_string(number);
    return line + "\n";
}

// Empty fields are kept, and even an empty line gives one field, so f[0] can be read without a
// check.
std::vector<std::string> fieldsOf(const std::string& line) {
    std::vector<std::string> fields;
    size_t start = 0;
    for (size_t tab = line.find('\t'); tab != std::string::npos; tab = line.find('\t', start)) {
        fields.push_back(line.substr(start, tab - start));
        start = tab + 1;
    }
    fields.push_back(line.substr(start));
    return fields;
}

bool parseNumber(const std::string& text, uint64_t& value) {
    // The digits are checked first because strtoull by itself accepts leading blanks and a sign,
    // and stops quietly at the first other character.
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos || text.size() > 19)
        return false;
    value = std::strtoull(text.c_str(), nullptr, 10);
    return true;
}

// A file line of the journal; false for a line cut short by a crash, written by someone else, or
// written before the journal kept the files' identity (such a file cannot be told from another).
bool parseFile(const std::vector<std::string>& f, platform::TrashedEntry& e) {
    // The mark, three paths and ten numbers. The numbers begin at field 4, so field 4 lands in
    // n[0] and field 13 in n[9].
    constexpr size_t kFields = 14;
    uint64_t n[kFields - 4] = {};
    if (f.size() != kFields || f[0] != "F")
        return false;
    for (size_t i = 4; i < kFields; ++i)
        if (!parseNumber(f[i], n[i - 4]))
            return false;
    e.originalPath = platform::decodeTrashPath(f[1]);
    e.trashFolder = platform::decodeTrashPath(f[2]);
    e.trashName = platform::decodeTrashPath(f[3]);
    e.size = int64_t(n[0]);
    e.device = n[1];
    e.inode = n[2];
    // Keeps the permission bits with setuid, setgid and sticky, and drops the bits for the file
    // type.
    e.folderMode = uint32_t(n[3] & 07777);
    e.identity = {uint32_t(n[4]), e.size, int64_t(n[5]), uint32_t(n[6]), int64_t(n[7]), uint32_t(n[8]), n[9]};
    // The name in the Trash must be a bare name: with a separator in it, it could lead out of the
    // trash folder it is joined to.
    return platform::isAbsolutePath(e.originalPath) && !e.trashName.empty() &&
           platform::lastPathSeparator(e.trashName) == std::string::npos;
}

bool parseBatch(const std::vector<std::string>& f, int64_t& time, bool& emptied) {
    uint64_t value = 0;
    if (f.size() < 2 || f.size() > 3 || f[0] != "B" || !parseNumber(f[1], value) ||
        (f.size() == 3 && f[2] != kEmptiedMark))
        return false;
    time = int64_t(value);
    emptied = f.size() == 3;
    return true;
}

// What is still in the Trash as recorded can be tried again; what is gone from it, or what the
// record cannot be trusted for, cannot.
bool canBeTriedAgain(platform::RestoreStatus status) {
    // Restore writes an entry back to the journal only for the statuses named here, so a new
    // status drops its entry unless it is added.
    switch (status) {
    case platform::RestoreStatus::Taken:
    case platform::RestoreStatus::VolumeAway:
    case platform::RestoreStatus::LinkOnPath:
    case platform::RestoreStatus::Permission:
    case platform::RestoreStatus::Failed:
        return true;
    default:
        return false;
    }
}

// Keeps the list sorted and free of duplicates: adding /a, /c, /b and /a again gives /a, /b, /c.
void addFolder(std::vector<std::string>& folders, const std::string& folder) {
    const auto at = std::lower_bound(folders.begin(), folders.end(), folder);
    if (at == folders.end() || *at != folder)
        folders.insert(at, folder);
}

} // namespace

// Every batch line of the journal in order, empty ones too, so that an index names one batch for
// a later rewrite.
struct TUndoJournal::Scanned {
    // The two vectors run in parallel, one element each per batch line. A summary counts its files
    // even when scan was told not to keep them, which is why nonEmpty looks at the summaries.
    std::vector<TUndoBatch> batches;
    std::vector<TUndoBatchSummary> summaries;
    // The batches that hold files, oldest first: indexes into `batches`.
    std::vector<size_t> nonEmpty() const {
        std::vector<size_t> indexes;
        for (size_t i = 0; i < summaries.size(); ++i)
            if (summaries[i].files > 0)
                indexes.push_back(i);
        return indexes;
    }
};

int64_t TUndoBatch::TotalSize() const {
    int64_t total = 0;
    for (const platform::TrashedEntry& e : files)
        total += e.size;
    return total;
}

std::string TUndoJournal::DefaultPath() {
    return JoinPath(JoinPath(platform::userStateFolder(), "ashvale"), "AshvaleUndo.journal");
}

TUndoJournal::TUndoJournal(std::string path) : path_(path.empty() ? DefaultPath() : std::move(path)) {}

// Closes a batch the caller left open, so that its lines are synced and the lock is given up.
TUndoJournal::~TUndoJournal() {
    EndBatch();
}

std::string TUndoJournal::folder() const {
    return ParentFolder(path_);
}

// Reads the whole journal once. Files are kept only if keepFiles is set, and then for every batch
// or just for `onlyBatch`; the summaries are complete either way. A journal that cannot be opened
// counts as one without batches.
TUndoJournal::Scanned TUndoJournal::scan(bool keepFiles, size_t onlyBatch) const {
    Scanned scanned;
    platform::LineReader reader;
    if (!reader.open(path_))
        return scanned;
    std::string line;
    while (reader.next(line)) {
        const std::vector<std::string> f = fieldsOf(line);
        int64_t time = 0;
        bool emptied = false;
        platform::TrashedEntry entry;
        if (parseBatch(f, time, emptied)) {
            scanned.batches.push_back({time, emptied, {}});
            scanned.summaries.push_back({time, emptied, 0, 0, {}});
        } else if (!scanned.batches.empty() && parseFile(f, entry)) {
            TUndoBatchSummary& summary = scanned.summaries.back();
            ++summary.files;
            summary.size += entry.size;
            addFolder(summary.folders, ParentFolder(entry.originalPath));
            if (keepFiles && (onlyBatch == kAll || onlyBatch == scanned.batches.size() - 1))
                scanned.batches.back().files.push_back(std::move(entry));
        }
    }
    return scanned;
}

std::vector<TUndoBatch> TUndoJournal::Batches() const {
    Scanned scanned = scan(true, kAll);
    std::vector<TUndoBatch> batches;
    for (size_t i : scanned.nonEmpty())
        batches.push_back(std::move(scanned.batches[i]));
    return batches;
}

std::vector<TUndoBatchSummary> TUndoJournal::Summaries() const {
    const Scanned scanned = scan(false, kAll);
    std::vector<TUndoBatchSummary> summaries;
    for (size_t i : scanned.nonEmpty())
        summaries.push_back(scanned.summaries[i]);
    return summaries;
}

bool TUndoJournal::lock(platform::ShellUi& ui) {
    // The lock is taken on the folder, so the folder has to exist first.
    if (!platform::makePrivateFolders(folder())) {
        error_ = "cannot make the folder " + folder();
        return false;
    }
    bool told = false;
    // Called while another holder has the lock: the window is kept alive each time, but the notice
    // is shown once, and only after a second of waiting.
    const bool locked = lock_.lock(folder(), [&](int waitedMs) {
        ui.keepAlive();
        if (waitedMs >= kWaitBeforeTellingMs && !told) {
            ui.notice(
                QCoreApplication::translate(
                    "TUndoJournal", "Waiting for another erase or restore to finish with the undo journal...")
                    .toStdString());
            told = true;
        }
    });
    if (!locked)
        error_ = "cannot lock the folder " + folder();
    return locked;
}

// Copies the journal a line at a time, leaving out the batches before `firstKept`, empty batches
// and lines it cannot read, and with the files of `replacedBatch` replaced; the batches set in
// `markEmptied` are marked emptied.
bool TUndoJournal::rewrite(size_t firstKept, size_t replacedBatch,
                           const std::vector<platform::TrashedEntry>& replacement,
                           const std::vector<bool>& markEmptied) {
    platform::LineReader reader;
    platform::AtomicFileWriter writer;
    if (!reader.open(path_) || !writer.begin(path_, 0600))
        return false;
    std::string line, pendingBatchLine;
    size_t batch = kAll;
    while (reader.next(line)) {
        const std::vector<std::string> f = fieldsOf(line);
        int64_t time = 0;
        bool emptied = false;
        platform::TrashedEntry entry;
        if (parseBatch(f, time, emptied)) {
            // The first batch line wraps the counter from kAll to 0; from then on it matches the
            // indexes scan gives.
            ++batch;
            // An earlier mark is carried over. Callers that mark nothing pass an empty vector,
            // hence the bounds check.
            pendingBatchLine = batchLine(time, emptied || (batch < markEmptied.size() && markEmptied[batch]));
            // The replacement is written at once and the batch's old file lines are skipped below.
            // With an empty replacement the batch disappears, since its pending line is never
            // written and the next batch line overwrites it.
            if (batch == replacedBatch && !replacement.empty()) {
                writer.write(pendingBatchLine);
                pendingBatchLine.clear();
                for (const platform::TrashedEntry& e : replacement)
                    writer.write(fileLine(e));
            }
        } else if (batch != kAll && batch >= firstKept && batch != replacedBatch && parseFile(f, entry)) {
            writer.write(pendingBatchLine); // a batch line goes out with its first file
            pendingBatchLine.clear();
            writer.write(line + "\n");
        }
    }
    // After a read error the copy may lack batches, so it is not committed.
    return !reader.failed() && writer.commit();
}

bool TUndoJournal::BeginBatch(int64_t now, platform::ShellUi& ui) {
    // Ends a batch still open, which also gives up its lock before it is asked for again.
    EndBatch();
    error_.clear();
    if (!lock(ui))
        return false;
    const Scanned scanned = scan(false, kAll);
    const std::vector<size_t> nonEmpty = scanned.nonEmpty();
    // Makes room for the batch to come. Were MaxBatches 5 with 7 batches holding files, the first
    // one kept would be nonEmpty[7 - 4], that is nonEmpty[3], which leaves four and room for the
    // fifth.
    if (nonEmpty.size() >= MaxBatches && !rewrite(nonEmpty[nonEmpty.size() - (MaxBatches - 1)], kAll, {}))
        error_ = "cannot rewrite " + path_;
    else if (!file_.open(path_, 0600))
        error_ = path_ + ": " + file_.error();
    if (error_.empty()) {
        // On success the lock stays held until EndBatch, so no other erase or restore can change
        // the journal between two records.
        pendingBatchLine_ = batchLine(now); // written with the first file: a declined erase leaves none
        return true;
    }
    EndBatch();
    return false;
}

bool TUndoJournal::Record(const platform::TrashedEntry& entry) {
    // The batch line goes out in the same append as the first file. If that append fails, the
    // pending line stays and is tried again with the next file.
    const bool written = file_.append(pendingBatchLine_ + fileLine(entry));
    if (written)
        pendingBatchLine_.clear();
    return written;
}

void TUndoJournal::EndBatch() {
    pendingBatchLine_.clear();
    if (file_.isOpen()) {
        // Synced and closed before the lock is released, so whoever takes it next finds the
        // batch's lines in place. With no batch open, only the unlock remains to do.
        file_.sync();
        file_.close();
    }
    lock_.unlock();
}

// Counts from the newest batch with files, which is 0. A number past the oldest gives an empty
// report without an error.
TRestoreReport TUndoJournal::Restore(size_t fromNewest, platform::ShellUi& ui) {
    TRestoreReport report;
    EndBatch();
    if (!lock(ui)) {
        report.error = error_;
        return report;
    }
    // The lock taken above covers both scans and the rewrite, so the index stays true throughout.
    const std::vector<size_t> nonEmpty = scan(false, kAll).nonEmpty();
    if (fromNewest >= nonEmpty.size()) {
        lock_.unlock();
        return report;
    }
    // With files in batches 0, 2 and 3, fromNewest 1 picks position 3 - 1 - 1 = 1, which is batch
    // 2.
    const size_t index = nonEmpty[nonEmpty.size() - 1 - fromNewest];
    // A second scan loads the files of this one batch, so the rest of the journal is not held in
    // memory.
    TUndoBatch batch = std::move(scan(true, index).batches[index]);
    if (batch.emptied) {
        report.emptied = true;
        lock_.unlock();
        return report;
    }
    const int total = int(batch.files.size());
    if (!ui.confirm(QCoreApplication::translate("TUndoJournal", "Put %1 files back from the %2?")
                        .arg(total)
                        .arg(TrashNameText())
                        .toStdString())) {
        report.declined = true;
        lock_.unlock();
        return report;
    }
    std::vector<platform::TrashedEntry> kept;
    const platform::TrashRestorer restorer;
    for (int i = 0; i < total; ++i) {
        const platform::TrashedEntry& e = batch.files[size_t(i)];
        // Asked before file i is touched, so on a cancel file i and those after it are untried;
        // they are reported and kept for a later restore.
        if (!ui.progress(i, total)) {
            kept.insert(kept.end(), batch.files.begin() + i, batch.files.end());
            for (auto it = batch.files.begin() + i; it != batch.files.end(); ++it)
                report.left.emplace_back(it->originalPath, "not asked for (cancelled)");
            break;
        }
        const platform::RestoreStatus status = restorer.restore(e);
        if (status == platform::RestoreStatus::Restored) {
            ++report.restored;
            continue;
        }
        // Every file not put back is reported, even one whose entry is then dropped from the
        // journal.
        report.left.emplace_back(e.originalPath, platform::restoreStatusText(status));
        if (canBeTriedAgain(status))
            kept.push_back(e);
    }
    ui.progress(total, total);
    // Only the kept entries remain in the batch. Of 5 files with 3 restored, one Taken and one
    // whose status rules out another try, a single entry is written back; with none kept the batch
    // goes.
    rewrite(0, index, kept);
    lock_.unlock();
    return report;
}

bool TUndoJournal::MarkEmptied(const std::vector<std::string>& emptiedTrashFolders, platform::ShellUi& ui) {
    EndBatch();
    error_.clear();
    // Looked up without the lock, so that with nothing recorded no folder is made and nobody has
    // to wait.
    if (Summaries().empty())
        return true;
    if (!lock(ui))
        return false;
    const Scanned scanned = scan(true, kAll);
    std::vector<bool> marks(scanned.batches.size(), false);
    bool any = false;
    for (size_t i = 0; i < scanned.batches.size(); ++i) {
        const TUndoBatch& batch = scanned.batches[i];
        // A batch is marked only when all its files lay in the emptied folders: with one file in
        // another Trash it stays unmarked and can still be restored. The test for files is needed
        // because all_of is true for an empty list.
        marks[i] = !batch.emptied && !batch.files.empty() &&
                   std::all_of(batch.files.begin(), batch.files.end(), [&](const platform::TrashedEntry& e) {
                       return std::any_of(
                           emptiedTrashFolders.begin(), emptiedTrashFolders.end(),
                           [&](const std::string& trash) { return IsAtOrBelow(e.trashFolder, trash); });
                   });
        any = any || marks[i];
    }
    // With nothing to mark the journal is left untouched, and that counts as success.
    const bool marked = !any || rewrite(0, kAll, {}, marks);
    if (!marked)
        error_ = "cannot rewrite " + path_;
    lock_.unlock();
    return marked;
}
