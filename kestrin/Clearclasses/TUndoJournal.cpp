/*
 * Keeps a text journal of the files each erase moved to the Trash, and uses it to put an erase
 * back. A batch is written by BeginBatch, then Record for each file, then EndBatch, which share
 * the open descriptor fd_. Reading goes the other way: Batches splits the text into lines, and
 * fieldsOf and parseFile turn them into entries. Restore takes one batch from there, hands its
 * entries to the platform code and rewrites the journal with what may be tried again.
 */
#include "TUndoJournal.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "TLog.h"
#include "TextFormat.h"
#include "platform/Files.h"
#include "platform/Paths.h"

namespace {

// "B <time>" starts a batch; "F" lines follow, one per moved file, paths percent-encoded so that
// any byte of a name survives a line-based file.
std::string batchLine(int64_t time) {
    return "B\t" + std::to_string(time) + "\n";
}

// Eight fields, the tag included, in the order parseFile reads them back, so a change here needs
// the same change there. The mode is written in decimal, not octal.
std::string fileLine(const platform::TrashedEntry& e) {
    return "F\t" + platform::encodeTrashPath(e.originalPath) + "\t" +
           platform::encodeTrashPath(e.trashFolder) + "\t" + platform::encodeTrashPath(e.trashName) + "\t" +
           std::to_string(e.size) + "\t" + std::to_string(e.device) + "\t" + std::to_string(e.inode) + "\t" +
           std::to_string(e.folderMode) + "\n";
}

// Empty fields are kept, so the positions stay fixed. Even an empty line gives one field, which is
// why Batches may look at f[0] without a check.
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
    // Refuses the signs and leading spaces that strtoull would accept. Nineteen digits stay below
    // the uint64_t limit of about 1.8e19, so the conversion cannot overflow.
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos || text.size() > 19)
        return false;
    value = std::strtoull(text.c_str(), nullptr, 10);
    return true;
}

// A file line of the journal; false for a line cut short by a crash or written by someone else.
bool parseFile(const std::vector<std::string>& f, platform::TrashedEntry& e) {
    uint64_t size = 0, mode = 0;
    if (f.size() != 8 || !parseNumber(f[4], size) || !parseNumber(f[5], e.device) ||
        !parseNumber(f[6], e.inode) || !parseNumber(f[7], mode))
        return false;
    e.originalPath = platform::decodeTrashPath(f[1]);
    e.trashFolder = platform::decodeTrashPath(f[2]);
    e.trashName = platform::decodeTrashPath(f[3]);
    e.size = int64_t(size);
    // Drops the file type bits: octal 040755 becomes 0755.
    e.folderMode = uint32_t(mode & 07777);
    return e.originalPath.starts_with('/') && !e.trashName.empty() &&
           e.trashName.find('/') == std::string::npos;
}

} // namespace

int64_t TUndoBatch::TotalSize() const {
    int64_t total = 0;
    for (const platform::TrashedEntry& e : files)
        total += e.size;
    return total;
}

std::string TUndoJournal::DefaultPath() {
    return platform::xdgStateHome() + "/ashvale/AshvaleUndo.journal";
}

TUndoJournal::TUndoJournal(std::string path) : path_(path.empty() ? DefaultPath() : std::move(path)) {}

TUndoJournal::~TUndoJournal() {
    EndBatch();
}

std::vector<TUndoBatch> TUndoJournal::Batches() const {
    std::vector<TUndoBatch> batches;
    std::string text;
    // A failed read gives the same empty list as a journal without batches.
    if (!platform::readWholeFile(path_, text))
        return batches;
    for (const std::string& line : SplitLines(text)) {
        const std::vector<std::string> f = fieldsOf(line);
        uint64_t time = 0;
        platform::TrashedEntry entry;
        // A file line joins the latest batch read above it. Lines that do not parse are skipped
        // without giving up on the rest.
        if (f.size() == 2 && f[0] == "B" && parseNumber(f[1], time))
            batches.push_back({int64_t(time), {}});
        else if (!batches.empty() && f[0] == "F" && parseFile(f, entry))
            batches.back().files.push_back(std::move(entry));
    }
    std::erase_if(batches, [](const TUndoBatch& b) { return b.files.empty(); });
    return batches;
}

bool TUndoJournal::rewrite(const std::vector<TUndoBatch>& batches) const {
    std::string text;
    for (const TUndoBatch& batch : batches) {
        if (batch.files.empty())
            continue;
        text += batchLine(batch.time);
        for (const platform::TrashedEntry& e : batch.files)
            text += fileLine(e);
    }
    return platform::replaceFileAtomically(path_, text, 0600);
}

bool TUndoJournal::BeginBatch(int64_t now) {
    EndBatch();
    platform::makePrivateFolders(path_.substr(0, path_.rfind('/')));
    std::vector<TUndoBatch> batches = Batches();
    if (batches.size() >= MaxBatches) {
        // Makes room for the new batch: with 20 on file the oldest goes and the last 19 stay.
        batches.erase(batches.begin(), batches.end() - long(MaxBatches - 1));
        if (!rewrite(batches))
            return false;
    }
    // Opened after the rewrite, which replaces the file: an earlier descriptor would go on writing
    // to the old one. O_NOFOLLOW makes the open fail when the path ends in a symbolic link.
    fd_ = ::open(path_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    return fd_ >= 0 && platform::writeAll(fd_, batchLine(now));
}

bool TUndoJournal::Record(const platform::TrashedEntry& entry) {
    return fd_ >= 0 && platform::writeAll(fd_, fileLine(entry));
}

void TUndoJournal::EndBatch() {
    if (fd_ < 0)
        return;
    fsync(fd_);
    ::close(fd_);
    fd_ = -1;
}

TRestoreReport TUndoJournal::Restore(size_t fromNewest, platform::ShellUi& ui) {
    TRestoreReport report;
    std::vector<TUndoBatch> batches = Batches();
    if (fromNewest >= batches.size())
        return report;
    // The list is oldest first: of 5 batches, 0 picks index 4 and 2 picks index 2.
    TUndoBatch& batch = batches[batches.size() - 1 - fromNewest];
    const int total = int(batch.files.size());
    if (!ui.confirm("Put " + std::to_string(total) + " files back from the Trash?")) {
        report.declined = true;
        return report;
    }
    std::vector<platform::TrashedEntry> kept;
    for (int i = 0; i < total; ++i) {
        const platform::TrashedEntry& e = batch.files[size_t(i)];
        if (!ui.progress(i, total)) {
            // Cancelling at file i keeps it and those after it for a later try, behind the earlier
            // failures already in kept.
            kept.insert(kept.end(), batch.files.begin() + i, batch.files.end());
            for (auto it = batch.files.begin() + i; it != batch.files.end(); ++it)
                report.left.emplace_back(it->originalPath, "not asked for (cancelled)");
            break;
        }
        const platform::RestoreStatus status = platform::restoreFromTrash(e);
        if (status == platform::RestoreStatus::Restored) {
            ++report.restored;
            continue;
        }
        report.left.emplace_back(e.originalPath, platform::restoreStatusText(status));
        // What is still in the Trash can be tried again; what is gone from it cannot.
        if (status != platform::RestoreStatus::Gone && status != platform::RestoreStatus::Replaced)
            kept.push_back(e);
    }
    ui.progress(total, total);
    // batch refers into batches, so this changes the list that is written next. With nothing kept,
    // the batch disappears from the file.
    batch.files = std::move(kept);
    rewrite(batches);
    return report;
}
