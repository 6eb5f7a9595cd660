#include "TUndoJournal.h"

#include <QCoreApplication>
#include <algorithm>
#include <cstdlib>
#include <limits>
#include <unordered_map>

#include "PathText.h"
#include "TextFormat.h"
#include "platform/Files.h"
#include "platform/Paths.h"

namespace {

// Stands for every batch in scan, for no replaced batch in rewrite, and for "no batch line seen
// yet" in rewrite's counter.
constexpr size_t kAll = std::numeric_limits<size_t>::max();
constexpr int kWaitBeforeTellingMs = 1000;

// "B <time>" starts a batch, "B <time> emptied" one whose files the bin no longer holds; the lines of
// its files follow, paths percent-encoded so that any byte of a name survives a line-based file:
//   F  a file recorded before it moved: where it was, where it goes in the Trash, its identity;
//   C  the same fields, correcting the record of that file after its move (where the system names
//      the Trash entry only then, or the file changed in between);
//   N  a recorded file that did not move after all: where it was and its device and inode;
//   G  a file an emptying of the bin took: where it was and its size.
// A file is known within its batch by where it was and its device and inode.
constexpr const char* kEmptiedMark = "emptied";
constexpr size_t kFileFields = 14;

std::string batchLine(int64_t time, bool emptied = false) {
    return "B\t" + std::to_string(time) + (emptied ? std::string("\t") + kEmptiedMark : "") + "\n";
}

std::string fileLine(const platform::TrashedEntry& e, const char* tag = "F") {
    const platform::FileIdentity& id = e.identity;
    std::string line = std::string(tag) + "\t" + platform::encodeTrashPath(e.originalPath) + "\t" +
                       platform::encodeTrashPath(e.trashFolder) + "\t" +
                       platform::encodeTrashPath(e.trashName);
    for (uint64_t number : {uint64_t(e.size), e.device, e.inode, uint64_t(e.folderMode), uint64_t(id.type),
                            uint64_t(id.modifiedSeconds), uint64_t(id.modifiedNanoseconds),
                            uint64_t(id.bornSeconds), uint64_t(id.bornNanoseconds), id.generation})
        line += "\t" + std::to_string(number);
    return line + "\n";
}

std::string withdrawnLine(const platform::TrashedEntry& e) {
    return "N\t" + platform::encodeTrashPath(e.originalPath) + "\t" + std::to_string(e.device) + "\t" +
           std::to_string(e.inode) + "\n";
}

std::string goneLine(const TGoneFile& gone) {
    return "G\t" + platform::encodeTrashPath(gone.originalPath) + "\t" + std::to_string(gone.size) + "\n";
}

std::string fileKey(const std::string& originalPath, uint64_t device, uint64_t inode) {
    return originalPath + "\n" + std::to_string(device) + ":" + std::to_string(inode);
}

std::string fileKey(const platform::TrashedEntry& e) {
    return fileKey(e.originalPath, e.device, e.inode);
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
// A trash name may be empty: the system names the entry only once it is there.
bool parseFile(const std::vector<std::string>& f, platform::TrashedEntry& e) {
    uint64_t n[kFileFields - 4] = {};
    if (f.size() != kFileFields)
        return false;
    for (size_t i = 4; i < kFileFields; ++i)
        if (!parseNumber(f[i], n[i - 4]))
            return false;
    e.originalPath = platform::decodeTrashPath(f[1]);
    e.trashFolder = platform::decodeTrashPath(f[2]);
    e.trashName = platform::decodeTrashPath(f[3]);
    e.size = int64_t(n[0]);
    e.device = n[1];
    e.inode = n[2];
    e.folderMode = uint32_t(n[3] & 07777);
    e.identity = {uint32_t(n[4]), e.size, int64_t(n[5]), uint32_t(n[6]), int64_t(n[7]), uint32_t(n[8]), n[9]};
    return platform::isAbsolutePath(e.originalPath) &&
           platform::lastPathSeparator(e.trashName) == std::string::npos;
}

bool parseWithdrawn(const std::vector<std::string>& f, std::string& key) {
    uint64_t device = 0, inode = 0;
    if (f.size() != 4 || !parseNumber(f[2], device) || !parseNumber(f[3], inode))
        return false;
    key = fileKey(platform::decodeTrashPath(f[1]), device, inode);
    return true;
}

bool parseGone(const std::vector<std::string>& f, TGoneFile& gone) {
    uint64_t size = 0;
    if (f.size() != 3 || !parseNumber(f[2], size))
        return false;
    gone = {platform::decodeTrashPath(f[1]), int64_t(size)};
    return platform::isAbsolutePath(gone.originalPath);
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

// The files of one batch as its lines leave them: corrections applied, withdrawn files left out.
class BatchFiles {
public:
    explicit BatchFiles(TUndoBatch& batch) : batch_(batch) {}
    void add(platform::TrashedEntry&& e) {
        if (!at_.empty() || indexed_)
            at_[fileKey(e)] = batch_.files.size();
        batch_.files.push_back(std::move(e));
        removed_.push_back(false);
    }
    void correct(platform::TrashedEntry&& e) {
        const size_t* known = find(fileKey(e));
        if (!known)
            return add(std::move(e));
        batch_.files[*known] = std::move(e);
        removed_[*known] = false;
    }
    void withdraw(const std::string& key) {
        if (const size_t* known = find(key))
            removed_[*known] = true;
    }
    void finish() {
        size_t kept = 0;
        for (size_t i = 0; i < batch_.files.size(); ++i) {
            if (removed_[i])
                continue;
            if (kept != i)
                batch_.files[kept] = std::move(batch_.files[i]);
            ++kept;
        }
        batch_.files.resize(kept);
    }

private:
    // Most batches hold no correction: the index is made at the first one.
    const size_t* find(const std::string& key) {
        if (!indexed_) {
            for (size_t i = 0; i < batch_.files.size(); ++i)
                at_[fileKey(batch_.files[i])] = i;
            indexed_ = true;
        }
        const auto it = at_.find(key);
        return it == at_.end() ? nullptr : &it->second;
    }
    TUndoBatch& batch_;
    std::vector<bool> removed_;
    std::unordered_map<std::string, size_t> at_;
    bool indexed_ = false;
};

// Reads the journal a batch at a time, holding one batch, never the whole file.
class BatchReader {
public:
    platform::Result open(const std::string& path) { return reader_.open(path); }
    bool failed() const { return reader_.failed(); }
    void close() { reader_.close(); }
    bool endsUnterminated() const { return reader_.endsUnterminated(); }
    size_t unreadable() const { return unreadable_; }

    bool next(TUndoBatch& batch) {
        std::string line;
        while (!haveHeader_ && reader_.next(line)) {
            haveHeader_ = parseHeader(line);
            if (!haveHeader_)
                countUnreadable(line);
        }
        if (!haveHeader_)
            return false;
        haveHeader_ = false;
        batch = TUndoBatch{header_.time, header_.emptied, {}, {}};
        BatchFiles files(batch);
        while (reader_.next(line)) {
            if (parseHeader(line)) {
                haveHeader_ = true; // the next batch's
                break;
            }
            addLine(line, files, batch);
        }
        files.finish();
        return true;
    }

private:
    bool parseHeader(const std::string& line) {
        return line.starts_with("B\t") && parseBatch(fieldsOf(line), header_.time, header_.emptied);
    }
    void countUnreadable(const std::string& line) { unreadable_ += line.empty() ? 0 : 1; }
    void addLine(const std::string& line, BatchFiles& files, TUndoBatch& batch) {
        const std::vector<std::string> f = fieldsOf(line);
        platform::TrashedEntry entry;
        std::string key;
        TGoneFile gone;
        if (f[0] == "F" && parseFile(f, entry))
            files.add(std::move(entry));
        else if (f[0] == "C" && parseFile(f, entry))
            files.correct(std::move(entry));
        else if (f[0] == "N" && parseWithdrawn(f, key))
            files.withdraw(key);
        else if (f[0] == "G" && parseGone(f, gone))
            batch.gone.push_back(std::move(gone));
        else
            countUnreadable(line);
    }

    platform::LineReader reader_;
    struct {
        int64_t time = 0;
        bool emptied = false;
    } header_;
    bool haveHeader_ = false;
    size_t unreadable_ = 0;
};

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

// Every batch of the journal in order, empty ones too, so that an index names one batch for a later
// rewrite.
struct TUndoJournal::Scanned {
    std::vector<TUndoBatch> batches;
    std::vector<TUndoBatchSummary> summaries;
    std::string problem;       // what could not be read
    bool unopened = false;     // the journal is there but cannot be read at all
    bool unterminated = false; // the file ends in half a line
    // The batches that hold files, oldest first: indexes into `batches`.
    std::vector<size_t> nonEmpty() const {
        std::vector<size_t> indexes;
        for (size_t i = 0; i < summaries.size(); ++i)
            if (summaries[i].files > 0)
                indexes.push_back(i);
        return indexes;
    }
};

namespace {

TUndoBatchSummary summaryOf(const TUndoBatch& batch) {
    TUndoBatchSummary summary{batch.time,
                              batch.emptied,
                              batch.files.size() + batch.gone.size(),
                              batch.gone.size(),
                              0,
                              {},
                              std::to_string(batch.time)};
    for (const platform::TrashedEntry& e : batch.files) {
        summary.size += e.size;
        addFolder(summary.folders, ParentFolder(e.originalPath));
    }
    for (const TGoneFile& gone : batch.gone) {
        summary.size += gone.size;
        addFolder(summary.folders, ParentFolder(gone.originalPath));
    }
    if (batch.emptied)
        summary.gone = summary.files;
    if (!batch.files.empty())
        summary.key += "\n" + fileKey(batch.files.front());
    else if (!batch.gone.empty())
        summary.key += "\n" + batch.gone.front().originalPath;
    return summary;
}

std::string batchText(const TUndoBatch& batch) {
    std::string text = batchLine(batch.time, batch.emptied);
    for (const platform::TrashedEntry& e : batch.files)
        text += fileLine(e);
    for (const TGoneFile& gone : batch.gone)
        text += goneLine(gone);
    return text;
}

std::string readingProblem(size_t unreadable, bool failed) {
    if (failed)
        return "a read error";
    if (unreadable == 0)
        return {};
    return std::to_string(unreadable) +
           (unreadable == 1 ? " record cannot be read" : " records cannot be read");
}

} // namespace

int64_t TUndoBatch::TotalSize() const {
    int64_t total = 0;
    for (const platform::TrashedEntry& e : files)
        total += e.size;
    for (const TGoneFile& g : gone)
        total += g.size;
    return total;
}

std::string TUndoJournal::DefaultPath() {
    return JoinPath(JoinPath(platform::userStateFolder(), "ashvale"), "AshvaleUndo.journal");
}

TUndoJournal::TUndoJournal(std::string path) : path_(path.empty() ? DefaultPath() : std::move(path)) {}

TUndoJournal::~TUndoJournal() {
    (void)EndBatch(); // an erase that is still open reports its own failure
}

std::string TUndoJournal::folder() const {
    return ParentFolder(path_);
}

TUndoJournal::Scanned TUndoJournal::scan(bool keepFiles, size_t onlyBatch) const {
    Scanned scanned;
    BatchReader reader;
    if (const platform::Result opened = reader.open(path_); !opened) {
        scanned.unopened = !opened.text().empty(); // empty: no journal yet
        if (scanned.unopened)
            scanned.problem = path_ + ": " + opened.text();
        return scanned;
    }
    TUndoBatch batch;
    while (reader.next(batch)) {
        scanned.summaries.push_back(summaryOf(batch));
        if (!keepFiles || (onlyBatch != kAll && onlyBatch != scanned.batches.size())) {
            batch.files.clear();
            batch.gone.clear();
        }
        scanned.batches.push_back(std::move(batch));
    }
    scanned.problem = readingProblem(reader.unreadable(), reader.failed());
    if (!scanned.problem.empty())
        scanned.problem = path_ + ": " + scanned.problem;
    scanned.unterminated = reader.endsUnterminated();
    return scanned;
}

std::vector<TUndoBatch> TUndoJournal::Batches() const {
    Scanned scanned = scan(true, kAll);
    std::vector<TUndoBatch> batches;
    for (size_t i : scanned.nonEmpty())
        batches.push_back(std::move(scanned.batches[i]));
    return batches;
}

std::vector<TUndoBatchSummary> TUndoJournal::Summaries(std::string* problem) const {
    const Scanned scanned = scan(false, kAll);
    std::vector<TUndoBatchSummary> summaries;
    for (size_t i : scanned.nonEmpty())
        summaries.push_back(scanned.summaries[i]);
    if (problem)
        *problem = scanned.problem;
    return summaries;
}

bool TUndoJournal::lock(platform::ShellUi& ui) {
    if (!platform::makePrivateFolders(folder())) {
        error_ = "cannot make the folder " + folder();
        return false;
    }
    bool told = false;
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
        error_ = "cannot lock the folder " + folder() + " (it must be a folder of the user's, not a link)";
    return locked;
}

// Copies the journal a batch at a time, each as `edit` leaves it (false: the batch is left out), with
// corrections applied; empty batches and lines that cannot be read are left out.
bool TUndoJournal::rewrite(const BatchEdit& edit) {
    BatchReader reader;
    platform::AtomicFileWriter writer;
    const platform::Result opened = reader.open(path_);
    const platform::Result begun = opened ? writer.begin(path_, 0600, platform::LinkAtPath::Refuse) : opened;
    if (!begun) {
        error_ = "cannot rewrite " + path_ + ": " + begun.text();
        return false;
    }
    TUndoBatch batch;
    for (size_t index = 0; reader.next(batch); ++index)
        if (edit(index, batch) && (!batch.files.empty() || !batch.gone.empty()))
            writer.write(batchText(batch));
    reader.close();
    if (reader.failed()) { // the writer, dropped uncommitted, leaves the journal as it was
        error_ = "cannot rewrite " + path_ + ": a read error";
        return false;
    }
    if (const platform::Result committed = writer.commit(); !committed) {
        error_ = "cannot rewrite " + path_ + ": " + committed.text();
        return false;
    }
    return true;
}

platform::Result TUndoJournal::outcome(bool done) const {
    if (done)
        return {};
    return platform::Result::Failure(error_.empty() ? std::string("cannot write it") : error_);
}

platform::Result TUndoJournal::BeginBatch(std::function<int64_t()> clock, platform::ShellUi& ui) {
    (void)EndBatch(); // a batch still open was ended by its own erase
    error_.clear();
    if (!lock(ui))
        return outcome(false);
    const Scanned scanned = scan(false, kAll);
    const std::vector<size_t> nonEmpty = scanned.nonEmpty();
    if (nonEmpty.size() >= MaxBatches) {
        const size_t firstKept = nonEmpty[nonEmpty.size() - (MaxBatches - 1)];
        (void)rewrite(
            [firstKept](size_t index, TUndoBatch&) { return index >= firstKept; }); // error_ says why
    }
    if (error_.empty())
        if (const platform::Result opened = file_.open(path_, 0600); !opened)
            error_ = path_ + ": " + opened.text();
    if (error_.empty()) {
        // Written with the first files: a declined erase leaves none. After half a line left by a
        // crash, a line of its own.
        pendingBatchLine_ = scanned.unterminated ? "\n" : "";
        pendingClock_ = std::move(clock);
        return {};
    }
    (void)EndBatch(); // nothing was written
    return outcome(false);
}

bool TUndoJournal::appendLines(const std::string& lines) {
    const platform::Result appended = file_.append(lines);
    if (!appended)
        error_ = appended.text();
    return appended.ok();
}

platform::Result TUndoJournal::Record(const std::vector<platform::TrashedEntry>& entries) {
    std::string lines = pendingClock_ ? pendingBatchLine_ + batchLine(pendingClock_()) : std::string();
    for (const platform::TrashedEntry& e : entries)
        lines += fileLine(e);
    if (!appendLines(lines))
        return outcome(false);
    pendingBatchLine_.clear();
    pendingClock_ = nullptr;
    const platform::Result synced = file_.sync();
    if (!synced)
        error_ = synced.text();
    return outcome(synced.ok());
}

platform::Result TUndoJournal::Correct(const std::vector<platform::TrashedEntry>& corrected,
                                       const std::vector<platform::TrashedEntry>& unmoved) {
    std::string lines;
    for (const platform::TrashedEntry& e : corrected)
        lines += fileLine(e, "C");
    for (const platform::TrashedEntry& e : unmoved)
        lines += withdrawnLine(e);
    return outcome(lines.empty() ||
                   appendLines(lines)); // synced with the next chunk's records, or at the end
}

platform::Result TUndoJournal::EndBatch() {
    pendingBatchLine_.clear();
    pendingClock_ = nullptr;
    bool ended = true;
    if (file_.isOpen()) {
        const platform::Result synced = file_.sync();
        if (!synced)
            error_ = synced.text();
        const platform::Result closed = file_.close();
        ended = synced.ok() && closed.ok();
    }
    lock_.unlock();
    return outcome(ended);
}

// The index is taken once the journal is locked, so it names the batch that is there at that index then.
TRestoreReport TUndoJournal::Restore(size_t fromNewest, platform::ShellUi& ui) {
    return restoreChosen(
        [fromNewest](const Scanned& scanned) {
            const std::vector<size_t> nonEmpty = scanned.nonEmpty();
            return fromNewest < nonEmpty.size() ? nonEmpty[nonEmpty.size() - 1 - fromNewest] : kAll;
        },
        ui);
}

TRestoreReport TUndoJournal::Restore(const TUndoBatchSummary& wanted, platform::ShellUi& ui) {
    return restoreChosen(
        [&wanted](const Scanned& scanned) {
            for (size_t i : scanned.nonEmpty())
                if (scanned.summaries[i].key == wanted.key)
                    return i;
            return kAll;
        },
        ui);
}

TRestoreReport TUndoJournal::restoreChosen(const std::function<size_t(const Scanned&)>& choose,
                                           platform::ShellUi& ui) {
    TRestoreReport report;
    (void)EndBatch(); // a batch still open was ended by its own erase
    if (!lock(ui)) {
        report.error = error_;
        return report;
    }
    const Scanned scanned = scan(false, kAll);
    if (scanned.unopened) {
        report.error = scanned.problem;
        lock_.unlock();
        return report;
    }
    const size_t index = choose(scanned);
    if (index == kAll) {
        report.takenElsewhere = true;
        lock_.unlock();
        return report;
    }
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
    for (const TGoneFile& gone : batch.gone)
        report.gone.push_back(gone.originalPath);
    std::vector<platform::TrashedEntry> kept;
    const platform::TrashRestorer restorer;
    for (int i = 0; i < total; ++i) {
        const platform::TrashedEntry& e = batch.files[size_t(i)];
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
        if (status == platform::RestoreStatus::NotMoved) {
            ++report.notMoved; // nothing to put back, and nothing to keep
            continue;
        }
        report.left.emplace_back(e.originalPath, platform::restoreStatusText(status));
        if (canBeTriedAgain(status))
            kept.push_back(e);
    }
    ui.progress(total, total);
    // The gone files were named once; what can still come back stays recorded.
    if (!rewrite([&](size_t i, TUndoBatch& b) {
            if (i == index) {
                b.files = kept;
                b.gone.clear();
            }
            return true;
        }))
        report.journalError = error_;
    lock_.unlock();
    return report;
}

platform::Result TUndoJournal::MarkEmptied(const std::vector<std::string>& emptiedTrashFolders,
                                           platform::ShellUi& ui) {
    (void)EndBatch(); // a batch still open was ended by its own erase
    error_.clear();
    const auto inEmptiedFolder = [&](const platform::TrashedEntry& e) {
        return IsAtOrBelowAny(e.trashFolder, emptiedTrashFolders);
    };
    const auto anyGone = [&](const TUndoBatch& batch) {
        return !batch.emptied && std::any_of(batch.files.begin(), batch.files.end(), inEmptiedFolder);
    };
    std::vector<TUndoBatch> batches = Batches();
    if (std::none_of(batches.begin(), batches.end(), anyGone))
        return {};
    if (!lock(ui))
        return outcome(false);
    const bool marked = rewrite([&](size_t, TUndoBatch& batch) {
        if (!anyGone(batch))
            return true;
        std::vector<platform::TrashedEntry> stay;
        for (platform::TrashedEntry& e : batch.files) {
            if (inEmptiedFolder(e))
                batch.gone.push_back({e.originalPath, e.size});
            else
                stay.push_back(std::move(e));
        }
        batch.files = std::move(stay);
        batch.emptied = batch.files.empty();
        return true;
    });
    lock_.unlock();
    return outcome(marked);
}
