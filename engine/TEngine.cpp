/*
 * Holds the state around a junk scan and carries out what follows it: moving ticked rows to the
 * trash, removing the folders this emptied, and emptying the trash. Calls to the system for folder
 * locations go through replaceable functions in system_, and the user's options sit in Choices,
 * where check lists are written from and read back by position. DeleteCheckedFiles takes the
 * ticked rows of Scan, opens the undo journal before the first move, and leaves its outcome in
 * LastErase. RemoveEmptyFolders then works from LastErase.FoldersMovedFrom, so it has to run after
 * the erase and before the next one resets that set. Reason texts are shared between threads under
 * a lock; the rows store just their index.
 */
#include "TEngine.h"

#include <QCoreApplication>
#include <QStringList>
#include <algorithm>

#include "PathText.h"
#include "TUndoJournal.h"
#include "TWildcard.h"
#include "TextFormat.h"
#include "platform/Clock.h"
#include "platform/Files.h"
#include "platform/PathSyntax.h"
#include "platform/Paths.h"
#include "platform/Registry.h"
#include "platform/Trash.h"
#include "platform/Volumes.h"

// A row from the zero-byte search shows the text for 0 even when its size record holds another
// number; totals still use that record.
std::string TResultRow::sizeText() const {
    return SizeText(zeroByteSearch ? 0 : size);
}

namespace {

// The "User Shell Folders" key first, then "Shell Folders"; values are expanded.
std::string shellFolderFrom(platform::RegistryRoot root, const std::string& name) {
    for (std::string_view keyPath : {platform::kUserShellFoldersKey, platform::kShellFoldersKey}) {
        auto key = platform::openRegistryKey(root, keyPath);
        if (!key)
            continue;
        // A value that is missing or empty under the first key is no answer yet: the loop goes on
        // to the second key.
        std::optional<std::string> value = key->readString(name);
        if (!value || value->empty())
            continue;
        // The cut to 2000 bytes comes after the expansion, so it limits the final path and not the
        // text stored in the registry.
        std::string expanded = platform::expandEnvironmentStrings(*value).substr(0, 2000);
        if (!expanded.empty() || keyPath == platform::kShellFoldersKey)
            return expanded;
    }
    return {};
}

// Drops one trailing separator but leaves a root whole. With a root length of 1, "/tmp/" (5
// characters) becomes "/tmp", while "/" fails the size test and stays. The lower bound of 1 also
// keeps back() from being called on an empty string.
void removeTrailingSeparator(std::string& path) {
    if (path.size() > std::max<size_t>(platform::pathRootLength(path), 1) &&
        platform::isPathSeparator(path.back()))
        path.pop_back();
}

} // namespace

// Nothing is asked of the system for folders here: the members are functions that do their work
// when called, so an engine built with these defaults sees volumes and folders as they are at the
// time of the call.
TSystemQueries TSystemQueries::platformDefaults() {
    TSystemQueries q;
    q.tempPath = platform::tempPath;
    q.themesFolder = platform::themesFolder;
    q.recycleFolders = [] { return platform::userTrashFolders(platform::fixedVolumes()); };
    q.userShellFolder = [](const std::string& name) {
        return shellFolderFrom(platform::RegistryRoot::CurrentUser, name);
    };
    q.existingTrashFolders = platform::existingTrashFolders;
    q.protectedFolders = platform::protectedUserFolders;
    q.privateFolders = platform::privateDataFolders;
    q.commonShellFolder = [](const std::string& name) {
        return shellFolderFrom(platform::RegistryRoot::LocalMachine, name);
    };
    q.ownFiles = [] {
        const platform::ProgramDataFolders data = platform::programDataFolders(platform::executableFolder());
        // The names are appended without a separator, so the two folder strings must bring their
        // own trailing one; ownFolders below uses JoinPath instead.
        return std::vector<std::string>{data.settings + "AshvaleConfig.ini", data.log + "AshvaleLog.log"};
    };
    q.ownFolders = [] { return std::vector<std::string>{JoinPath(platform::userStateFolder(), "ashvale")}; };
    return q;
}

// TempFolder is settled here, before Initialize, because DefaultExcludedFolders reads it. It is
// kept in long form without a trailing separator, as later tests compare it as text. An unset
// tempPath query counts as an empty path.
TEngine::TEngine(TSystemQueries system) : system_(std::move(system)) {
    Choices.TempFolder = ToLongPath(system_.tempPath ? system_.tempPath() : std::string());
    removeTrailingSeparator(Choices.TempFolder);
}

void TEngine::Initialize() {
    Initialize(DefaultExcludedFolders());
}

// Both steps are needed for a fresh engine: SetDefaults leaves the junk types untouched, so a
// reset of the options alone keeps the user's type list.
void TEngine::Initialize(std::vector<std::string> defaultExcludedFolders) {
    SetDefaults(std::move(defaultExcludedFolders));
    FillDefaultTypes();
}

void TEngine::SetDefaults() {
    SetDefaults(DefaultExcludedFolders());
}

// Resets options and exclusions but not Types, TempFolder or the rows of the last scan. The list
// passed in replaces the current exclusions; nothing is merged.
void TEngine::SetDefaults(std::vector<std::string> excludedFolders) {
    Scan.SortMode = 0;
    // Read from a fresh TScanChoices, so the default mask is defined in one place, the struct's
    // initialiser.
    Choices.IncludedAttributes = TScanChoices{}.IncludedAttributes; // read-only and hidden files
    Choices.SearchZeroByte = false;
    Choices.UnusedDays = 0;
    Choices.SearchInvalidLinks = false;
    // Differs from the struct's own initial value, which is off. The default exclusions keep the
    // junk search out of the temporary folder, so this separate search is what covers it.
    Choices.SearchTempFolder = true;
    Choices.SearchStaleThumbnails = false;
    Choices.SearchCaches = false;
    // The index stays below kDeleteOptions, so deleteOption cannot return null here and the result
    // may be written through directly.
    for (int i = 0; i < kDeleteOptions; ++i)
        *deleteOption(i) = false;
    Choices.ExcludedNames.clear();
    Choices.ExcludedFolders.assign(std::move(excludedFolders));
}

// Collects the folders in a fixed order and skips a source whose query is unset. Duplicates are
// not filtered out; a folder named by two sources simply appears twice.
std::vector<std::string> TEngine::DefaultExcludedFolders() const {
    std::vector<std::string> folders;
    if (!Choices.TempFolder.empty())
        folders.push_back(Choices.TempFolder);
    if (system_.themesFolder)
        folders.push_back(system_.themesFolder());
    if (system_.recycleFolders)
        for (const std::string& trash : system_.recycleFolders())
            folders.push_back(trash);
    if (system_.privateFolders)
        for (const std::string& folder : system_.privateFolders())
            folders.push_back(folder);
    for (const char* name : {"SendTo", "Cookies", "Cache", "History"}) {
        std::string folder = UserShellFolder(name);
        // These shell folders are optional, so one that does not exist adds no entry to the list
        // the user sees.
        if (!platform::directoryExists(folder))
            continue;
        removeTrailingSeparator(folder);
        folders.push_back(folder);
    }
    return folders;
}

// The table is built once, on the first call, and shared from then on. QT_TRANSLATE_NOOP merely
// marks a description for extraction, so the stored text is the untranslated source; whoever shows
// it has to translate it in the "JunkTypes" context. The last field is whether the type starts
// ticked.
const std::vector<TJunkType>& TEngine::DefaultTypes() {
    static const std::vector<TJunkType> types = {
        {"*.??$", QT_TRANSLATE_NOOP("JunkTypes", "Temporary file"), true},
        {"*.??~", QT_TRANSLATE_NOOP("JunkTypes", "Temporary file"), false},
        {"*.~*", QT_TRANSLATE_NOOP("JunkTypes", "Temporary file"), true},
        {"*.bak", QT_TRANSLATE_NOOP("JunkTypes", "Temporary backup file"), true},
        {"*.chk", QT_TRANSLATE_NOOP("JunkTypes", "Disk check fragment file"), false},
        {"*.ftg", QT_TRANSLATE_NOOP("JunkTypes", "Help system temporary file"), false},
        {"*.fts", QT_TRANSLATE_NOOP("JunkTypes", "Help system temporary file"), false},
        {"*.gid", QT_TRANSLATE_NOOP("JunkTypes", "Help system temporary file"), true},
        {"*.old", QT_TRANSLATE_NOOP("JunkTypes", "Old backup file"), false},
        {"*.tmp", QT_TRANSLATE_NOOP("JunkTypes", "Temporary file"), true},
        {"~*.*", QT_TRANSLATE_NOOP("JunkTypes", "Temporary file"), true},
        {"*._mp", QT_TRANSLATE_NOOP("JunkTypes", "Temporary file"), false},
        {"*.syd", QT_TRANSLATE_NOOP("JunkTypes", "Temporary file"), true},
        {"*.ms", QT_TRANSLATE_NOOP("JunkTypes", "Backup file of Microsoft products"),
         false}, // troff documents on Linux
        {"*.diz", QT_TRANSLATE_NOOP("JunkTypes", "Description file for downloaded software"), true},
        {"*.dmp", QT_TRANSLATE_NOOP("JunkTypes", "Memory dump file(Win2000/XP)"), false},
        {"*.wbk", QT_TRANSLATE_NOOP("JunkTypes", "MS Word backup file"), false},
        {"*.xlk", QT_TRANSLATE_NOOP("JunkTypes", "MS Excel backup file"), false},
        {"*.cdr_", QT_TRANSLATE_NOOP("JunkTypes", "Corel Draw backup file"), false},
        {"*.$$$", QT_TRANSLATE_NOOP("JunkTypes", "Error backup file"), false},
        {"*.@@@", QT_TRANSLATE_NOOP("JunkTypes", "Error backup file"), false},
        {"*.---", QT_TRANSLATE_NOOP("JunkTypes", "Temporary installation file"), true},
        {"mscreate.dir", QT_TRANSLATE_NOOP("JunkTypes", "Microsoft temporary installation file"), true},
        {"0???????.nch", QT_TRANSLATE_NOOP("JunkTypes", "Newsgroup temporary stored file"), true},
        // What shared-mime-info itself calls trash, beside the rows above that hold it already.
        {"*~", QT_TRANSLATE_NOOP("JunkTypes", "Editor backup file"), true},
        {"*%", QT_TRANSLATE_NOOP("JunkTypes", "Editor backup file"), true},
        {"*.sik", QT_TRANSLATE_NOOP("JunkTypes", "Backup file"), true},
        // Files that a look inside decides on (TJunkGuard).
        {".*.swp", QT_TRANSLATE_NOOP("JunkTypes", "Editor swap file (editor closed)"), true},
        {".*.swo", QT_TRANSLATE_NOOP("JunkTypes", "Editor swap file (editor closed)"), true},
        {"core", QT_TRANSLATE_NOOP("JunkTypes", "Core dump"), true},
        {"core.*", QT_TRANSLATE_NOOP("JunkTypes", "Core dump"), true},
    };
    return types;
}

void TEngine::FillDefaultTypes() {
    Choices.Types.assign(DefaultTypes());
}

// Returns the index of an equal text if there is one, otherwise appends it. Search and append
// happen under one lock, so two threads bringing the same new text cannot both add it. Index 0 is
// the empty text that the deque starts with, which lets a row's default code mean "no reason".
uint16_t TEngine::ReasonCode(const std::string& why) {
    std::lock_guard<std::mutex> hold(rowReasonsLock_);
    const auto known = std::find(rowReasons_.begin(), rowReasons_.end(), why);
    if (known != rowReasons_.end())
        return uint16_t(known - rowReasons_.begin());
    // A code has 16 bits. With 65535 texts stored, one more still fits and gets code 65535; with
    // 65536 stored the test holds, and a new text falls back to the empty one at 0.
    if (rowReasons_.size() > UINT16_MAX)
        return 0;
    // The container must remain a deque: push_back leaves references to its elements valid, and
    // ReasonText hands out such references that are used after the lock is gone. A vector would
    // move its texts when it grows.
    rowReasons_.push_back(why);
    return uint16_t(rowReasons_.size() - 1);
}

// A code beyond the list gives the empty first text. The lock covers the lookup, not the later use
// of the reference, which holds because texts are neither changed nor removed.
const std::string& TEngine::ReasonText(uint16_t code) const {
    std::lock_guard<std::mutex> hold(rowReasonsLock_);
    return code < rowReasons_.size() ? rowReasons_[code] : rowReasons_.front();
}

// Drops the rows alone. Scan's totals and folder lists are not reset here, and the reason texts
// stay, so codes handed out earlier keep their meaning.
void TEngine::ClearResults() {
    Scan.Rows.clear();
}

namespace {

// Files are remembered by device and inode, so an own file is recognised under another path or
// through a hard link too. Folders are left out.
void noteIdentity(const platform::FileInfo& info, std::set<std::pair<uint64_t, uint64_t>>& into) {
    if (info.kind == platform::EntryKind::File || info.kind == platform::EntryKind::Special)
        into.insert({info.device, info.inode});
}

// The files of an own folder and of the folders in it (the journal's lock).
void noteFolderFiles(const std::string& folder, int depth, std::set<std::pair<uint64_t, uint64_t>>& into) {
    platform::DirectoryReader reader;
    // A folder that cannot be opened adds nothing, which also covers a journal folder that does
    // not exist yet.
    if (!reader.openWithoutLinks(folder))
        return;
    for (const platform::DirectoryReader::Entry& entry : reader.entries()) {
        platform::FileInfo info;
        // depth counts the levels still to enter: with 1, the folder and its direct subfolders are
        // read. At 0 a directory goes to the query branch instead, where noteIdentity drops it by
        // its kind.
        if (entry.kind == platform::EntryKind::Directory && depth > 0)
            noteFolderFiles(JoinPath(folder, entry.name), depth - 1, into);
        else if (reader.query(entry.name, info))
            noteIdentity(info, into);
    }
}

} // namespace

// Rebuilds the set from nothing. A file that was deleted and written anew may have another inode,
// so an old set can miss it: call this again before a scan. Files that cannot be queried are left
// out.
void TEngine::NoteOwnFiles() {
    ownFiles_.clear();
    if (system_.ownFiles)
        for (const std::string& file : system_.ownFiles()) {
            platform::FileInfo info;
            if (platform::queryFileInfo(file, info))
                noteIdentity(info, ownFiles_);
        }
    if (system_.ownFolders)
        for (const std::string& folder : system_.ownFolders())
            noteFolderFiles(folder, 1, ownFiles_);
}

// Reads the set without a lock, so NoteOwnFiles must not run at the same time on another thread.
bool TEngine::IsOwnFile(uint64_t device, uint64_t inode) const {
    return ownFiles_.contains({device, inode});
}

// Maps a row of the delete check list to its option. The array's order is the order of the rows,
// shared by ShowOptions and ReadOptions, so a new option needs its place here, a matching list row
// and a higher kDeleteOptions. Outside 0 to 8 the result is null.
bool* TEngine::deleteOption(int index) {
    bool* options[] = {
        &Choices.EmptyTrash,           &Choices.RemoveFoldersLeftEmpty, &Choices.ClearBrowserCache,
        &Choices.ClearCookies,         &Choices.ClearHistory,           &Choices.ClearTypedAddresses,
        &Choices.ClearRecentDocuments, &Choices.ClearRunHistory,        &Choices.ClearSiteData};
    return index >= 0 && index < kDeleteOptions ? options[index] : nullptr;
}

// Copies the options into the two check lists by row position. If one list is missing, neither is
// touched and the result is false.
bool TEngine::ShowOptions(TCheckList* scanOptions, TCheckList* deleteOptions) const {
    if (!scanOptions || !deleteOptions)
        return false;
    const uint32_t attributes = Choices.IncludedAttributes;
    // The position in this array is the row number that ReadOptions uses in its scanTick calls:
    // row 3 is the temporary folder in both. Change the two together.
    const bool scan[] = {(attributes & platform::faReadOnly) != 0,
                         (attributes & platform::faHidden) != 0,
                         (attributes & platform::faSysFile) != 0,
                         Choices.SearchTempFolder,
                         Choices.SearchInvalidLinks,
                         Choices.SearchZeroByte,
                         Choices.UnusedDays > 0,
                         Choices.SearchStaleThumbnails,
                         Choices.SearchCaches};
    // Stops at the shorter of the two, so a list with fewer rows shows the options it has room
    // for.
    for (int i = 0; i < 9 && i < scanOptions->count(); ++i)
        scanOptions->setChecked(i, scan[i]);
    // deleteOption is not const because SetDefaults and ReadOptions write through it; here the
    // pointer is just read, so the engine stays unchanged.
    auto* self = const_cast<TEngine*>(this);
    for (int i = 0; i < kDeleteOptions && i < deleteOptions->count(); ++i)
        deleteOptions->setChecked(i, *self->deleteOption(i));
    return true;
}

// The reverse of ShowOptions. A row that the list does not have reads as unticked, so a shorter
// list turns the options beyond its end off instead of keeping them.
bool TEngine::ReadOptions(const TCheckList* scanOptions, const TCheckList* deleteOptions) {
    if (!scanOptions || !deleteOptions)
        return false;
    auto scanTick = [&](int i) { return i < scanOptions->count() && scanOptions->isChecked(i); };
    // The mask is built from zero, so bits other than these three do not survive the call. Rows 0
    // and 1 ticked give read-only plus hidden, the same as the default.
    Choices.IncludedAttributes = (scanTick(0) ? uint32_t(platform::faReadOnly) : 0u) |
                                 (scanTick(1) ? uint32_t(platform::faHidden) : 0u) |
                                 (scanTick(2) ? uint32_t(platform::faSysFile) : 0u);
    Choices.SearchTempFolder = scanTick(3);
    Choices.SearchInvalidLinks = scanTick(4);
    Choices.SearchZeroByte = scanTick(5);
    // A tick carries on or off, not a number of days: 30 days show as a tick and come back as 1. A
    // caller with its own day count has to set it after this call.
    Choices.UnusedDays = scanTick(6) ? 1 : 0;
    Choices.SearchStaleThumbnails = scanTick(7);
    Choices.SearchCaches = scanTick(8);
    for (int i = 0; i < kDeleteOptions; ++i)
        *deleteOption(i) = i < deleteOptions->count() && deleteOptions->isChecked(i);
    return true;
}

bool TEngine::IsExcludedFolder(const std::string& folder) const {
    return IsAtOrBelowAny(folder, Choices.ExcludedFolders);
}

// The exclusion list decides first: a temporary folder that is not on it counts as searched. For
// an excluded folder, lying at or below TempFolder takes precedence over the general answer, even
// if another entry covers it as well.
TEngine::NotSearched TEngine::WhyNotSearched(const std::string& tickedFolder) const {
    if (!IsExcludedFolder(tickedFolder))
        return NotSearched::No;
    return !Choices.TempFolder.empty() && IsAtOrBelow(tickedFolder, Choices.TempFolder)
               ? NotSearched::InTempFolder
               : NotSearched::Excluded;
}

// The returned function owns its copy of the list, so it stays usable while the original is
// edited. Later edits do not reach it; a new scan needs a new copy.
std::function<bool(const std::string&)> TEngine::ExcludedFolderTestOnACopy() const {
    return
        [folders = std::vector<std::string>(Choices.ExcludedFolders.begin(), Choices.ExcludedFolders.end())](
            const std::string& path) { return IsAtOrBelowAny(path, folders); };
}

// Uses the same comparison as AddExclusion, so an entry refused there as a duplicate is already
// covered here.
bool TEngine::IsExcludedName(std::string_view name) const {
    return std::any_of(Choices.ExcludedNames.begin(), Choices.ExcludedNames.end(),
                       [name](const std::string& entry) { return SameFileName(entry, name); });
}

// An unset query gives an empty string, the same result as a folder that neither registry key
// names.
std::string TEngine::UserShellFolder(const std::string& name) const {
    return system_.userShellFolder ? system_.userShellFolder(name) : std::string();
}

std::string TEngine::CommonShellFolder(const std::string& name) const {
    return system_.commonShellFolder ? system_.commonShellFolder(name) : std::string();
}

std::string TEngine::ToLongPath(const std::string& path) {
    return platform::longPathName(path);
}

// Works in three steps: gather the ticked rows, move them as one batch, then sort the outcome row
// by row. Rows that were moved or had vanished leave the list; the others stay ticked with a
// reason in LastErase. The returned totals cover just what this call moved.
TScanTotals TEngine::DeleteCheckedFiles(platform::ShellUi& ui, TLog& log) {
    LastErase.FoldersMovedFrom.clear();
    LastErase.JournalStop.clear();
    LastErase.LeftInPlace.clear();
    LastErase.AlreadyGone.clear();
    LastErase.Declined = false;
    TScanTotals deleted;
    // ticked, items and the batch's status and duplicateOf run in parallel: entry j of each
    // belongs to row ticked[j].
    std::vector<int> ticked;
    std::vector<platform::TrashItem> items;
    for (int i = 0; i < Scan.Rows.count(); ++i) {
        const TResultRow& row = Scan.Rows[i];
        // mayTick is tested again beside the tick, so a cache folder held by a running program is
        // not moved even if its row got ticked.
        if (!row.checked || !row.mayTick())
            continue;
        ticked.push_back(i);
        // The identity seen by the scan goes along with the path, so that a different file now
        // standing at that path is not taken for the listed one.
        items.push_back({row.path.string(), row.device, row.inode, row.wholeFolder});
    }
    // Leaves before the journal is touched, so an erase with nothing ticked opens no batch.
    if (items.empty())
        return deleted;
    if (!startRecording(ui)) {
        LastErase.Declined = true;
        for (const platform::TrashItem& item : items)
            LastErase.LeftInPlace.push_back({item.path, "the erase cannot be recorded for undo"});
        log.AddLine("The erase cannot be recorded for undo (" + LastErase.JournalError +
                        "): nothing was moved.",
                    false);
        return deleted;
    }
    // The user may have agreed to erase without a record. The journal is then set but JournalError
    // is not empty, and no journal goes to trashItems and no EndBatch is called for a batch that
    // did not begin.
    const bool recording = Journal && LastErase.JournalError.empty();
    const platform::TrashBatchResult batch = platform::trashItems(items, ui, recording ? Journal : nullptr);
    if (recording)
        if (const platform::Result ended = Journal->EndBatch(); !ended)
            LastErase.JournalStop = "the undo journal could not be written: " + ended.text();
    ui.keepAlive(); // the record's sync can take a while
    noteJournalStop(batch, log);
    LastErase.Declined = batch.declined;
    // Indexed by list row, not by batch position. Removal waits until the loop is done, because
    // taking a row out earlier would shift the rows that ticked[j] points to.
    std::vector<bool> gone(size_t(Scan.Rows.count()), false);
    // Kept apart from deleted, which counts files moved. Say three ticked rows of 100 bytes are a
    // moved file, a second listing of it, and a file already gone: unlisted ends at 3 rows and 300
    // bytes, deleted at 1 file and 100 bytes.
    TScanTotals unlisted;        // the rows that leave the list
    std::string_view lastFolder; // rows come folder by folder: each folder is noted once in a row
    for (size_t j = 0; j < items.size(); ++j) {
        if (j % 1024 == 0)
            ui.keepAlive();
        const TResultRow& row = Scan.Rows[ticked[j]];
        const platform::TrashStatus status = batch.status[j];
        if (status == platform::TrashStatus::Vanished) {
            LastErase.AlreadyGone.push_back(row.path.string()); // nothing to do, and nothing to list any more
            gone[size_t(ticked[j])] = true;
            unlisted += TScanTotals{1, row.size};
            continue;
        }
        if (status != platform::TrashStatus::Moved) {
            LastErase.LeftInPlace.push_back({row.path.string(), platform::trashStatusText(status)});
            continue;
        }
        gone[size_t(ticked[j])] = true;
        unlisted += TScanTotals{1, row.size};
        // Two rows can stand for the same file. The second one leaves the list too, but adding it
        // to deleted would report one move twice.
        if (batch.duplicateOf[j] != platform::TrashBatchResult::kFirst)
            continue; // counted with its first listing
        deleted.FileCount += 1;
        deleted.TotalSize += row.size;
        const std::string_view folder = ParentFolderOf(row.path);
        if (folder != lastFolder)
            LastErase.FoldersMovedFrom.emplace(folder);
        lastFolder = folder;
    }
    // The scan's totals drop by the rows taken out, so they keep matching the rows that remain.
    Scan.Rows.removeRows(gone);
    Scan.FileCount -= unlisted.FileCount;
    Scan.TotalSize -= unlisted.TotalSize;
    log.AddLine("Delete files completely. Total " + SizeText(deleted.TotalSize) + ", " +
                    std::to_string(deleted.FileCount) + " files were moved to the " +
                    std::string(platform::kTrashName) + ".",
                false);
    if (!LastErase.LeftInPlace.empty())
        log.AddLine(LeftInPlaceSummary(), false);
    return deleted;
}

// A journal that failed part way stopped the batch before its next move: one line says why and how
// many files stayed. The last sync failing stops nothing, but the record may not be complete.
void TEngine::noteJournalStop(const platform::TrashBatchResult& batch, TLog& log) {
    const auto notRecorded =
        std::count(batch.status.begin(), batch.status.end(), platform::TrashStatus::NotRecorded);
    // Replaces a message that EndBatch may have left: files that stayed behind matter more than a
    // failed finish. With neither failure JournalStop is still empty and nothing is logged.
    if (notRecorded > 0)
        LastErase.JournalStop = "the undo journal could not be written: " + batch.recordError + "; " +
                                std::to_string(notRecorded) + " files were not moved";
    if (!LastErase.JournalStop.empty())
        log.AddLine("The erase stopped: " + LastErase.JournalStop + ".", false);
}

// The journal is opened before the first move, so that an erase that cannot be undone is known
// while nothing has moved yet. False when the erase must not go on.
bool TEngine::startRecording(platform::ShellUi& ui) {
    // Cleared before the test for a journal, so with none set the erase goes on with an empty
    // error. A true result with an error text means the user accepted an erase without a record.
    LastErase.JournalError.clear();
    if (!Journal)
        return true;
    const platform::Result begun = Journal->BeginBatch(platform::nowUnixSeconds, ui);
    if (begun)
        return true;
    LastErase.JournalError = begun.text();
    // With Refuse the test stops here and no question is shown; with Ask the user's answer
    // decides.
    return WhenUnrecorded == UnrecordedErase::Ask &&
           ui.confirm(
               QCoreApplication::translate("TEngine", "The erase cannot be recorded for undo: erase anyway?")
                   .toStdString());
}

// One line for the log: how many ticked files stayed, by reason, in the order the reasons first came.
std::string TEngine::LeftInPlaceSummary() const {
    // A vector keeps the order of first appearance, which a map would replace by alphabetical
    // order. Two rows left for reason A and one for B give "3 files were left in place (A: 2, B:
    // 1).".
    std::vector<std::pair<std::string, int>> byReason;
    for (const TLeftInPlace& left : LastErase.LeftInPlace) {
        auto known = std::find_if(byReason.begin(), byReason.end(),
                                  [&](const auto& entry) { return entry.first == left.reason; });
        if (known == byReason.end())
            byReason.push_back({left.reason, 1});
        else
            ++known->second;
    }
    std::string text = std::to_string(LastErase.LeftInPlace.size()) + " files were left in place (";
    for (size_t i = 0; i < byReason.size(); ++i)
        text += (i ? ", " : "") + byReason[i].first + ": " + std::to_string(byReason[i].second);
    return text + ").";
}

namespace {
size_t depthOf(const std::string& path) {
    return PathDepth(path);
}
} // namespace

// Strictly below one of the ticked folders: a parent that may go once its last child went.
bool TEngine::isBelowScanRoot(const std::string& folder) const {
    return std::any_of(Scan.Roots.begin(), Scan.Roots.end(), [&](const std::string& root) {
        // The prefix ends in a separator, so a mere common beginning does not count: for the root
        // "/data/a" the folder "/data/ab" is not below it. The size test rules out the root
        // itself.
        const std::string prefix = JoinPath(root, "");
        return folder.size() > prefix.size() && folder.starts_with(prefix);
    });
}

int32_t TEngine::RemoveEmptyFolders(TLog& log) {
    if (LastErase.FoldersMovedFrom.empty())
        return 0;
    // Holds long path names, since the removal loop compares as text; TempFolder was brought to
    // that form in the constructor.
    std::set<std::string> kept;
    if (system_.protectedFolders)
        for (const std::string& folder : system_.protectedFolders())
            kept.insert(platform::longPathName(folder));
    if (!Choices.TempFolder.empty())
        kept.insert(Choices.TempFolder);
    // Deepest first, so that a folder emptied by removing its child goes too.
    std::set<std::pair<size_t, std::string>, std::greater<>> pending;
    // The pair sorts by depth first, and std::greater puts the largest depth at begin(). Being a
    // set, it holds a parent once however many of its children were removed.
    for (const std::string& folder : LastErase.FoldersMovedFrom)
        pending.insert({depthOf(folder), folder});
    int32_t removed = 0;
    while (!pending.empty()) {
        const std::string folder = pending.begin()->second;
        // Taken out before the attempt, so a folder that must stay or is not empty is not tried
        // again. Its parent is not queued on its account either.
        pending.erase(pending.begin());
        if (kept.contains(folder) || kept.contains(platform::longPathName(folder)) ||
            !platform::removeOwnEmptyFolder(folder))
            continue;
        ++removed;
        const std::string parent = ParentFolder(folder);
        // A parent is one level higher and so comes after the deeper folders still waiting. With
        // root "/r", removing "/r/a/b" queues "/r/a"; once that goes too, "/r" is not strictly
        // below the root and the climb ends.
        if (isBelowScanRoot(parent))
            pending.insert({depthOf(parent), parent});
    }
    log.AddLine("Removed empty folders, Total " + std::to_string(removed) + " folders removed.", false);
    return removed;
}

platform::EmptyTrashResult TEngine::EmptyRecycleBin(platform::ShellUi& ui) {
    platform::EmptyTrashResult result = platform::emptyTrash(ui, TrashFolders());
    // A journal that cannot say so still fails at restore, but the emptying says it now.
    if (Journal && !result.declined)
        if (const platform::Result marked = Journal->MarkEmptied(result.emptied, ui); !marked)
            result.left.emplace_back(Journal->FilePath(),
                                     "the undo journal could not be updated: " + marked.text());
    return result;
}

std::vector<std::string> TEngine::TrashFolders() const {
    return system_.existingTrashFolders ? system_.existingTrashFolders() : std::vector<std::string>{};
}

namespace {
// A trash folder named by what the user knows: the volume it is on, or the home folder. A
// drive's Recycle Bin is named by its drive.
std::string volumeOfTrash(const std::string& trash) {
    // The path is nothing but a root, as for a drive's bin, and already names its volume.
    if (platform::pathRootLength(trash) == trash.size())
        return trash;
    for (const std::string marker : {"/.Trash-", "/.Trash/"}) {
        const size_t at = trash.rfind(marker);
        // The part before the marker is the mount point: "/media/usb/.Trash-1000" gives
        // "/media/usb". For "/.Trash-1000" the marker is at 0 and that part would be empty, so "/"
        // is returned. Without a marker the trash counts as the home one.
        if (at != std::string::npos)
            return at == 0 ? "/" : trash.substr(0, at);
    }
    return QCoreApplication::translate("TEngine", "home folder").toStdString();
}
} // namespace

// In the user's language where a translation is loaded (the window); the command line stays English.
std::string TEngine::EmptyTrashText(const platform::EmptyTrashResult& result) {
    // The order of the tests decides which sentence is given: declined, already empty, items that
    // stayed, and last the plain success. If items stayed, their number is told and the emptied
    // volumes are not listed.
    const QString bin = TrashNameText();
    // The texts reach translate through a parameter, where the extraction tool cannot see them;
    // that is why each literal below is marked with QT_TRANSLATE_NOOP in the same context.
    auto text = [](const char* source) { return QCoreApplication::translate("TEngine", source); };
    if (result.declined)
        return text(QT_TRANSLATE_NOOP("TEngine", "Emptying the %1 was declined.")).arg(bin).toStdString();
    if (result.wasEmpty)
        return text(QT_TRANSLATE_NOOP("TEngine", "The %1 was already empty.")).arg(bin).toStdString();
    if (result.stayed > 0)
        return text(QT_TRANSLATE_NOOP(
                        "TEngine",
                        "The %1 was emptied, but %2 items stayed (a mount point inside, or no permission)."))
            .arg(bin)
            .arg(result.stayed)
            .toStdString();
    if (result.emptied.empty())
        return text(QT_TRANSLATE_NOOP("TEngine", "Cleared %1.")).arg(bin).toStdString();
    QStringList volumes;
    for (const std::string& trash : result.emptied)
        volumes << QString::fromStdString(volumeOfTrash(trash));
    // Both values go into one arg call, which replaces them in a single pass. Chained calls would
    // also replace a "%2" that happened to be part of the first value.
    return text(QT_TRANSLATE_NOOP("TEngine", "Cleared %1: %2.")).arg(bin, volumes.join(", ")).toStdString();
}

// exceptRow lets an edited row keep its own pattern without being reported as its own duplicate.
// Its default of -1 matches no row, so the whole list is searched, and the first match is
// returned.
int TEngine::FindType(const std::string& pattern, int exceptRow) const {
    const std::string upper = UpperCase(pattern);
    for (int i = 0; i < Choices.Types.count(); ++i)
        if (i != exceptRow && UpperCase(Choices.Types[i].pattern) == upper)
            return i;
    return -1;
}

// The named forms, and any other pattern that takes names of every shape ("**", "*.**", "*?").
bool TEngine::IsAllFilesPattern(const std::string& pattern) {
    if (pattern == "*" || pattern == "*.*" || pattern == "????????.???")
        return true;
    // Judged by trial: the pattern must match eight names of different shapes, among them one
    // without a dot, one starting with a dot, one ending in a dot and one with non-ASCII letters.
    // A single miss settles it: "*.tmp" already fails on "a".
    const TWildcard wildcard(pattern);
    for (const char* name : {"a", "report.odt", ".profile", "x.", "archive.tar.gz",
                             "Long Name With Spaces.docx", "\xC3\xA9t\xC3\xA9", "z.1"})
        if (!wildcard.matches(name))
            return false;
    return true;
}

// The first spelling stays: an entry that SameFileName takes for an existing one is refused, not
// swapped in, and the list is left as it was.
bool TEngine::AddExclusion(TStringRows& list, const std::string& entry) {
    for (const std::string& existing : list)
        if (SameFileName(existing, entry))
            return false;
    list.append(entry);
    return true;
}
