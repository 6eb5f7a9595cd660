#pragma once
// The scan engine's state: junk types, scan and delete options, exclusion lists, result rows and
// the totals of the last scan.
#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "TCheckList.h"
#include "TFolderList.h"
#include "TLog.h"
#include "TPassedOver.h"
#include "TRowList.h"
#include "TRowPath.h"
#include "platform/Files.h"

namespace platform {
class ShellUi;
struct EmptyTrashResult;
} // namespace platform
class TUndoJournal;
namespace platform {
struct TrashBatchResult;
}

struct TJunkType {
    std::string pattern; // as typed, case kept
    std::string description;
    bool checked = false;
};

// A row is kept small and its texts are made when shown: a scan of millions of files lists tens of
// thousands of rows.
struct TResultRow {
    TRowPath path;
    int64_t size = 0;    // the row's size record
    uint64_t device = 0; // what the search saw at that path; the erase moves only that entry
    uint64_t inode = 0;
    int64_t lastWrite = 0; // Unix seconds; 0 when unknown. Shown as DateText(lastWrite)
    uint16_t why = 0;      // why the row is listed: an index of TEngine::RowReasons
    // A folder listed whole (a cache) that a running program holds: that program's name, as an index
    // of TEngine::RowReasons; 0 when none does. Such a row cannot be ticked.
    uint16_t heldBy = 0;
    bool checked = false;
    bool zeroByteSearch = false; // listed by the zero-byte search, which shows its own "0 bytes"
    bool wholeFolder = false;    // a folder that the erase moves whole, as one entry

    std::string sizeText() const;
    bool mayTick() const { return heldBy == 0; }
};

// A ticked row that the last erase left in place, and why.
struct TLeftInPlace {
    std::string path;
    std::string reason;
};

struct TScanTotals {
    int64_t FileCount = 0;
    int64_t TotalSize = 0;
    TScanTotals& operator+=(const TScanTotals& o) {
        FileCount += o.FileCount;
        TotalSize += o.TotalSize;
        return *this;
    }
};

using TJunkTypes = TRowList<TJunkType>;
using TResultRows = TRowList<TResultRow>;
using TStringRows = TRowList<std::string>;

// What the defaults ask of the system; tests replace it.
struct TSystemQueries {
    std::function<std::string()> tempPath;
    std::function<std::string()> themesFolder;
    std::function<std::vector<std::string>()> recycleFolders; // the trash folders of the fixed drives
    std::function<std::string(const std::string&)> userShellFolder;
    std::function<std::string(const std::string&)> commonShellFolder;
    std::function<std::vector<std::string>()> existingTrashFolders; // what emptying the Trash empties
    std::function<std::vector<std::string>()> protectedFolders;     // never removed when empty
    std::function<std::vector<std::string>()> privateFolders;       // keys, secrets, browser profiles
    // This program's own files (settings, log) and folders (the undo journal's), never junk.
    std::function<std::vector<std::string>()> ownFiles;
    std::function<std::vector<std::string>()> ownFolders;
    static TSystemQueries platformDefaults();
};

// What the user chose: what to look for, where not to look, and what a cleaning run does after
// the erase. The settings file keeps all of it, under the names of earlier versions (TSettings).
struct TScanChoices {
    TJunkTypes Types;
    TStringRows ExcludedNames;   // file names never listed
    TStringRows ExcludedFolders; // folders never searched, nor anything below them
    std::string TempFolder;      // the temporary folder the junk search leaves to its own search
    // Which files with a special attribute are listed: platform::faReadOnly, faHidden, faSysFile.
    uint32_t IncludedAttributes = platform::faReadOnly | platform::faHidden;
    // The special searches that follow the junk search.
    bool SearchTempFolder = false;
    bool SearchInvalidLinks = false;
    bool SearchZeroByte = false;
    int32_t UnusedDays = 0;             // files unused for that many days; 0: no such search
    bool SearchStaleThumbnails = false; // in the freedesktop thumbnail cache
    bool SearchCaches = false;          // folders marked as caches, and each application's cache
    // The cleaning run's stages after the erase.
    bool EmptyTrash = false;
    bool RemoveFoldersLeftEmpty = false;
    bool ClearBrowserCache = false;
    bool ClearCookies = false;
    bool ClearHistory = false;
    bool ClearTypedAddresses = false;
    bool ClearRecentDocuments = false;
    bool ClearRunHistory = false;
    bool ClearSiteData = false; // what pages stored beside cookies (local and session storage, IndexedDB)
};

// What the last scan found: the result rows, their totals, and what the scan's later searches and
// the erase need of it.
struct TScanResults {
    TResultRows Rows;
    int64_t FileCount = 0;
    int64_t TotalSize = 0;
    int32_t SortMode = 0; // the rows' order, as the list's column clicks set it
    // The folders the last junk search searched, in its order: kept only when a later search of the
    // scan walks them (FolderListNeeded), as at a few million folders the list costs megabytes.
    TFolderList Folders;
    size_t SearchedFolderCount = 0;         // whether or not the list above is kept
    std::vector<std::string> UnreadFolders; // the folders the last junk search could not read
    // The folders ticked for the last scan: "Remove empty folders" may go up to, never including, them.
    std::vector<std::string> Roots;
    TPassedOver PassedOver; // what the last scan matched but kept on purpose
};

// What the last erase did and left.
struct TEraseOutcome {
    std::set<std::string> FoldersMovedFrom; // the folders it moved files out of
    std::vector<TLeftInPlace> LeftInPlace;  // the ticked rows it left, with the reason
    std::vector<std::string> AlreadyGone;   // the ticked rows whose file was gone before the erase
    bool Declined = false;
    std::string JournalError; // why the erase could not be recorded; empty when it was
    // When the journal failed part way through the erase: one line saying why and how many files
    // were not moved (they stayed where they are). Empty when every record was written.
    std::string JournalStop;
};

class TEngine {
public:
    explicit TEngine(TSystemQueries system = TSystemQueries::platformDefaults());

    TScanChoices Choices;    // what the user chose: the settings file keeps it
    TScanResults Scan;       // what the last scan found
    TEraseOutcome LastErase; // what the last erase did and left
    // The state of a run: a search polls Stopped, which the window's thread sets.
    std::atomic<bool> Stopped{false};
    bool Searching = false;
    TUndoJournal* Journal = nullptr; // when set, each erase is recorded there so it can be undone
    // When the journal cannot record an erase: ask whether to erase anyway (default No), or refuse.
    enum class UnrecordedErase { Ask, Refuse };
    UnrecordedErase WhenUnrecorded = UnrecordedErase::Ask;

    // Why rows are listed (a junk type's pattern, "Temporary folder", ...), each text once; rows
    // hold the index. Only grows, a handful of texts over a session, and its texts never move: a
    // view on the window's thread reads them while a search adds one.
    uint16_t ReasonCode(const std::string& why);
    const std::string& ReasonText(uint16_t code) const;
    // Every reason, for the thread that adds them.
    const std::deque<std::string>& RowReasons() const { return rowReasons_; }
    static constexpr int kDeleteOptions = 9;

    void Initialize();
    // With the default exclusions made beforehand (on another thread while a window is built).
    void Initialize(std::vector<std::string> defaultExcludedFolders);
    void SetDefaults();
    void SetDefaults(std::vector<std::string> excludedFolders);
    // The folders excluded by default: the temporary folder, the themes, the trash folders, the
    // private folders and the shell's own. Asks only the system: safe on any thread.
    std::vector<std::string> DefaultExcludedFolders() const;
    void FillDefaultTypes();
    void ClearResults();
    // Takes note of what this program's own files are, by identity, before a scan lists any row.
    void NoteOwnFiles();
    bool IsOwnFile(uint64_t device, uint64_t inode) const;
    bool ShowOptions(TCheckList* scanOptions, TCheckList* deleteOptions) const;
    bool ReadOptions(const TCheckList* scanOptions, const TCheckList* deleteOptions);

    // Stage 1 of the cleaning run: the ticked rows' files to the Trash in one batch. Counts only what
    // this run moved; the rows left stay ticked, listed in LastErase.LeftInPlace.
    TScanTotals DeleteCheckedFiles(platform::ShellUi& ui, TLog& log);
    std::string LeftInPlaceSummary() const;
    // Stage 2: the folders of LastErase.FoldersMovedFrom that are now empty, deepest first, and each parent
    // that their removal left empty, up to (never including) the ticked folder it is below; never
    // HOME, the temporary folder, a base or user folder, the runtime folder or another user's folder.
    int32_t RemoveEmptyFolders(TLog& log);
    // Stage 3: every trash folder of the user emptied, after the shell's confirmation.
    // Batches of the undo journal whose files went with it are marked emptied.
    platform::EmptyTrashResult EmptyRecycleBin(platform::ShellUi& ui);
    // The user's trash folders as this program sees them (each volume's, the home one).
    std::vector<std::string> TrashFolders() const;
    // What emptying did, in words: emptied, declined, or how many items stayed.
    static std::string EmptyTrashText(const platform::EmptyTrashResult& result);

    // The edit dialogs' checks: the row whose pattern equals `pattern` ignoring case (a row to
    // leave out may be named), or -1; whether a pattern means every file.
    int FindType(const std::string& pattern, int exceptRow = -1) const;
    static bool IsAllFilesPattern(const std::string& pattern);
    // Appends an exclusion entry as it is written; false when it is listed already.
    [[nodiscard]] static bool AddExclusion(TStringRows& list, const std::string& entry);

    // The folder is an excluded one or lies below one (PathText IsAtOrBelow).
    bool IsExcludedFolder(const std::string& folder) const;
    // Why a ticked folder is not searched by the junk search, if it is not.
    enum class NotSearched { No, InTempFolder, Excluded };
    NotSearched WhyNotSearched(const std::string& tickedFolder) const;
    // The same test on a copy of the list, for a thread that runs while the list may be edited.
    std::function<bool(const std::string&)> ExcludedFolderTestOnACopy() const;
    bool IsExcludedName(std::string_view name) const;
    bool FolderListNeeded() const {
        return Choices.SearchInvalidLinks || Choices.SearchZeroByte || Choices.UnusedDays > 0;
    }
    std::string UserShellFolder(const std::string& name) const;
    std::string CommonShellFolder(const std::string& name) const;
    static std::string ToLongPath(const std::string& path);

    static const std::vector<TJunkType>& DefaultTypes();

private:
    bool* deleteOption(int index);
    bool startRecording(platform::ShellUi& ui);
    void noteJournalStop(const platform::TrashBatchResult& batch, TLog& log);
    bool isBelowScanRoot(const std::string& folder) const;
    TSystemQueries system_;
    std::deque<std::string> rowReasons_{""};
    mutable std::mutex rowReasonsLock_;
    std::set<std::pair<uint64_t, uint64_t>> ownFiles_; // device and inode
};
