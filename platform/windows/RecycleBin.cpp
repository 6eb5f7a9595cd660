// The Recycle Bin: files go in through the shell's own file operation, in chunks so a long batch
// shows progress and can be cancelled; what the shell put in the bin is found in the bin's listing
// by original path; an erase is undone by each item's Restore command. A file that cannot go to
// the bin stays where it is.
#include <windows.h>

#include <shellapi.h>

#include <algorithm>
#include <cwctype>
#include <map>
#include <set>

#include "RecycleBinFolder.h"
#include "TrashBatch.h"
#include "WinText.h"
#include "platform/PathSyntax.h"
#include "platform/Trash.h"
#include "platform/Volumes.h"

namespace platform {
namespace {

using win::BinItem;
using win::nativePath;
using win::RecycleBinFolder;
using win::UniqueHandle;

constexpr size_t kChunk = 64; // items per file operation: progress and cancelling between chunks
constexpr uint32_t kRegularFile = 0100000;
constexpr uint32_t kLink = 0120000;
constexpr uint32_t kFolder = 0040000;

bool equalNames(const std::wstring& a, const std::wstring& b) {
    return CompareStringOrdinal(a.c_str(), int(a.size()), b.c_str(), int(b.size()), TRUE) == CSTR_EQUAL;
}

// "C:\" for a path on a drive letter; empty for any other (a network share has no bin).
std::wstring rootOf(const std::wstring& path) {
    const bool onDrive = path.size() >= 3 && path[1] == L':' && path[2] == L'\\' && iswalpha(path[0]);
    return onDrive ? path.substr(0, 3) : std::wstring();
}

bool exists(const std::wstring& path) {
    return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES ||
           (GetLastError() != ERROR_FILE_NOT_FOUND && GetLastError() != ERROR_PATH_NOT_FOUND);
}

// A folder on the way to `path` (below its drive root) that is a link or junction: the shell
// would follow it, and the file reached would not be the one listed.
bool linkOnPath(const std::wstring& path) {
    for (size_t at = path.find(L'\\', 3); at != std::wstring::npos; at = path.find(L'\\', at + 1)) {
        const DWORD attributes = GetFileAttributesW(path.substr(0, at).c_str());
        if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT))
            return true;
    }
    return false;
}

bool insideBin(const std::wstring& path) {
    std::wstring lower = path;
    CharLowerBuffW(lower.data(), DWORD(lower.size()));
    return lower.find(L"\\$recycle.bin\\") != std::wstring::npos ||
           lower.find(L"\\recycler\\") != std::wstring::npos;
}

TrashStatus statusOfError(DWORD error) {
    switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
        return TrashStatus::Vanished;
    case ERROR_ACCESS_DENIED:
        return TrashStatus::Permission;
    default:
        return TrashStatus::InUse; // held open elsewhere (sharing violation), or cannot be checked
    }
}

FileIdentity identityOf(const BY_HANDLE_FILE_INFORMATION& data) {
    FileIdentity id;
    id.type = (data.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) ? kLink
              : (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)   ? kFolder
                                                                     : kRegularFile;
    id.size = int64_t((uint64_t(data.nFileSizeHigh) << 32) | data.nFileSizeLow);
    const uint64_t written =
        (uint64_t(data.ftLastWriteTime.dwHighDateTime) << 32) | data.ftLastWriteTime.dwLowDateTime;
    id.modifiedSeconds = win::unixSeconds(data.ftLastWriteTime);
    id.modifiedNanoseconds = uint32_t(written % 10000000) * 100;
    id.bornSeconds = win::unixSeconds(data.ftCreationTime);
    return id;
}

// Whether a program holds a file below the folder: Windows refuses to move a folder with an open
// file in it, where Wine moves it anyway, so each file is opened without sharing, as the move would
// need. Links and junctions inside are not followed.
bool holdsFileInUse(const std::wstring& folder) {
    WIN32_FIND_DATAW found;
    HANDLE list = FindFirstFileExW((folder + L"\\*").c_str(), FindExInfoBasic, &found, FindExSearchNameMatch,
                                   nullptr, FIND_FIRST_EX_LARGE_FETCH);
    if (list == INVALID_HANDLE_VALUE)
        return false;
    bool inUse = false;
    do {
        const std::wstring name = found.cFileName;
        if (name == L"." || name == L"..")
            continue;
        const std::wstring path = folder + L"\\" + name;
        const DWORD attributes = found.dwFileAttributes;
        if ((attributes & FILE_ATTRIBUTE_DIRECTORY) && !(attributes & FILE_ATTRIBUTE_REPARSE_POINT)) {
            inUse = holdsFileInUse(path);
            continue;
        }
        UniqueHandle file(CreateFileW(path.c_str(), DELETE, 0, nullptr, OPEN_EXISTING,
                                      FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
        inUse = !file.valid() && GetLastError() == ERROR_SHARING_VIOLATION;
    } while (!inUse && FindNextFileW(list, &found));
    FindClose(list);
    return inUse;
}

// The probe: the entry is still the one listed, a file or link on a fixed drive, reached through
// no link, and no other process has it open (it opens with no sharing at all).
TrashStatus probe(const TrashItem& item, TrashItem& seen, FileIdentity* identity = nullptr) {
    const std::wstring path = nativePath(item.path);
    if (!isAbsolutePath(item.path) || path.size() <= 3 || path.back() == L'\\')
        return TrashStatus::Vanished;
    if (insideBin(path))
        return TrashStatus::InsideTrash;
    const std::wstring root = rootOf(path);
    if (root.empty() || GetDriveTypeW(root.c_str()) != DRIVE_FIXED)
        return TrashStatus::NoTrash;
    if (linkOnPath(path))
        return TrashStatus::LinkOnPath;
    UniqueHandle file(CreateFileW(path.c_str(), DELETE | FILE_READ_ATTRIBUTES, 0, nullptr, OPEN_EXISTING,
                                  FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
    if (!file.valid())
        return statusOfError(GetLastError());
    BY_HANDLE_FILE_INFORMATION data;
    if (!GetFileInformationByHandle(file.get(), &data))
        return TrashStatus::InUse;
    seen = {item.path, data.dwVolumeSerialNumber, (uint64_t(data.nFileIndexHigh) << 32) | data.nFileIndexLow};
    if (item.inode != 0 && (seen.device != item.device || seen.inode != item.inode))
        return TrashStatus::Changed;
    if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
        if (!item.wholeFolder)
            return TrashStatus::NotMovable;
        file.reset(); // a folder held without sharing cannot be listed
        if (holdsFileInUse(path))
            return TrashStatus::InUse;
    }
    seen.wholeFolder = item.wholeFolder;
    if (identity)
        *identity = identityOf(data);
    return TrashStatus::Ready;
}

// Whether the bin of a drive can take files at all: the shell cannot count a bin it cannot use
// (Wine's, when its trash folder cannot be made). Asked once per drive and batch.
class BinCheck {
public:
    bool usable(const std::wstring& root) {
        const auto [at, added] = usable_.try_emplace(root, false);
        if (added) {
            SHQUERYRBINFO info{};
            info.cbSize = sizeof info;
            at->second = SUCCEEDED(SHQueryRecycleBinW(root.c_str(), &info));
        }
        return at->second;
    }

private:
    std::map<std::wstring, bool> usable_;
};

// While the shell works on a chunk, no dialog may open on this thread. With FOF_WANTNUKEWARNING its
// only dialog is the question whether to delete for good what the bin will not take (without the
// flag it deletes that silently); a question that cannot open is a No, so such a file stays.
class ShellQuestionsRefused {
public:
    ShellQuestionsRefused() {
        current_ = this;
        hook_ = SetWindowsHookExW(WH_CBT, &refuse, nullptr, GetCurrentThreadId());
    }
    ~ShellQuestionsRefused() {
        if (hook_)
            (void)UnhookWindowsHookEx(hook_); // the thread's hook goes with the thread at the latest
        current_ = nullptr;
    }
    ShellQuestionsRefused(const ShellQuestionsRefused&) = delete;
    ShellQuestionsRefused& operator=(const ShellQuestionsRefused&) = delete;
    bool active() const { return hook_ != nullptr; }
    bool refusedAny() const { return refused_; }

private:
    static LRESULT CALLBACK refuse(int code, WPARAM wParam, LPARAM lParam) {
        wchar_t kind[16] = L"";
        if (code == HCBT_CREATEWND && current_ &&
            GetClassNameW(reinterpret_cast<HWND>(wParam), kind, ARRAYSIZE(kind)) > 0 &&
            lstrcmpW(kind, L"#32770") == 0) {
            current_->refused_ = true;
            return 1; // the dialog is not made
        }
        return CallNextHookEx(nullptr, code, wParam, lParam);
    }
    static thread_local ShellQuestionsRefused* current_;
    HHOOK hook_ = nullptr;
    bool refused_ = false;
};

thread_local ShellQuestionsRefused* ShellQuestionsRefused::current_ = nullptr;

enum class Recycled : uint8_t { Tried, BinRefused, NotTried };

// One file operation for the paths. The shell asks nothing (the program asked already), and what
// the bin will not take stays where it is: each path is judged by where its file is afterwards.
Recycled recycle(const std::vector<std::wstring>& paths) {
    const ShellQuestionsRefused questions;
    if (!questions.active())
        return Recycled::NotTried; // without the guard the shell might delete instead
    std::wstring from;
    for (const std::wstring& path : paths)
        from += path + L'\0';
    from += L'\0';
    SHFILEOPSTRUCTW operation{};
    operation.wFunc = FO_DELETE;
    operation.pFrom = from.c_str();
    operation.fFlags = FOF_ALLOWUNDO | FOF_NOCONFIRMATION | FOF_SILENT | FOF_NOERRORUI | FOF_WANTNUKEWARNING;
    (void)SHFileOperationW(&operation); // its code says less than where each file is now
    return questions.refusedAny() ? Recycled::BinRefused : Recycled::Tried;
}

struct Pending {
    size_t index;
    TrashItem seen;
    FileIdentity identity;
};

// What tells bin items apart: their name in the bin and where they came from.
using ItemKey = std::pair<std::wstring, std::wstring>;

ItemKey keyOf(const BinItem& item) {
    return {item.name, item.originalPath};
}

// Moves the chunk's files and tells which went into the bin: the items the bin gained, matched to
// the files by original path. The bin is read whole once; after each chunk only the items of the
// names it gained are described.
class ChunkMover {
public:
    ChunkMover(const std::vector<TrashItem>& items, TrashBatchResult& result, TrashRecord* record)
        : items_(items), result_(result), record_(record) {
        for (const BinItem& item : bin_.items()) {
            known_.insert(keyOf(item));
            ++counts_[item.name];
        }
    }

    // False when the record could not be written: the chunk's files that were not moved yet stay
    // (TrashStatus::NotRecorded), and the batch stops.
    bool move(const std::vector<size_t>& chunk, const std::vector<TrashItem>& listed) {
        std::vector<Pending> pending;
        std::vector<std::wstring> paths;
        for (size_t i : chunk) {
            Pending p{i, {}, {}};
            result_.status[i] = probe(listed[i], p.seen, &p.identity);
            if (result_.status[i] != TrashStatus::Ready)
                continue;
            pending.push_back(p);
            paths.push_back(nativePath(items_[i].path));
        }
        if (paths.empty())
            return true;
        if (record_) {
            if (const Result recorded = record_->willMove(entriesOf(pending)); !recorded) {
                result_.recordError = recorded.text();
                for (const Pending& p : pending)
                    result_.status[p.index] = TrashStatus::NotRecorded;
                return false;
            }
        }
        (void)recycle(paths); // a file it left is known by standing where it was
        // A file operation stops at its first failure: what it left is tried once more alone.
        std::vector<Recycled> alone(pending.size(), Recycled::Tried);
        for (size_t k = 0; k < pending.size(); ++k)
            if (exists(paths[k]))
                alone[k] = recycle({paths[k]});
        return settle(pending, paths, alone);
    }

private:
    RecycleBinFolder bin_;
    const std::vector<TrashItem>& items_;
    TrashBatchResult& result_;
    TrashRecord* record_;
    std::multiset<ItemKey> known_;
    std::map<std::wstring, int> counts_;

    std::vector<BinItem> added() {
        const std::map<std::wstring, int> now = bin_.nameCounts();
        std::set<std::wstring> grown;
        for (const auto& [name, count] : now)
            if (count > counts_[name])
                grown.insert(name);
        counts_ = now;
        std::vector<BinItem> result;
        std::multiset<ItemKey> old;
        for (const BinItem& item : bin_.itemsNamed(grown)) {
            const ItemKey key = keyOf(item);
            if (old.count(key) < known_.count(key))
                old.insert(key);
            else
                result.push_back(item);
        }
        for (const BinItem& item : result)
            known_.insert(keyOf(item));
        return result;
    }

    // What went into the bin is recorded again with the name the bin gave it; what stayed is
    // withdrawn from the record.
    bool settle(const std::vector<Pending>& pending, const std::vector<std::wstring>& paths,
                const std::vector<Recycled>& alone) {
        std::vector<BinItem> gained = added();
        std::vector<TrashedEntry> named, unmoved;
        for (size_t k = 0; k < pending.size(); ++k) {
            const size_t i = pending[k].index;
            auto it = std::find_if(gained.begin(), gained.end(), [&](const BinItem& item) {
                return equalNames(item.originalPath, paths[k]);
            });
            if (exists(paths[k]) || it == gained.end()) {
                // stayed, or gone but not into the bin
                result_.status[i] =
                    alone[k] == Recycled::BinRefused ? TrashStatus::NoTrash : TrashStatus::Failed;
                unmoved.push_back(entryOf(pending[k]));
                continue;
            }
            named.push_back(moved(pending[k], *it));
            gained.erase(it);
        }
        if (!record_)
            return true;
        const Result told = record_->moved(named, unmoved);
        if (!told)
            result_.recordError = told.text();
        return told.ok();
    }

    TrashedEntry entryOf(const Pending& p) const {
        TrashedEntry entry;
        entry.originalPath = items_[p.index].path;
        // The bin of the file's drive, until the bin tells where in it the file lies: an emptying of
        // that drive's bin is then known to have taken it, even under Wine, which never tells.
        entry.trashFolder = win::utf8(rootOf(nativePath(items_[p.index].path)));
        entry.size = p.identity.size;
        entry.device = p.seen.device;
        entry.inode = p.seen.inode;
        entry.identity = p.identity;
        return entry;
    }

    std::vector<TrashedEntry> entriesOf(const std::vector<Pending>& pending) const {
        std::vector<TrashedEntry> entries;
        for (const Pending& p : pending)
            entries.push_back(entryOf(p));
        return entries;
    }

    TrashedEntry moved(const Pending& p, const BinItem& item) {
        TrashedEntry moved = entryOf(p);
        const size_t separator = item.realPath.find_last_of(L'\\');
        if (separator != std::wstring::npos)
            moved.trashFolder = win::utf8(item.realPath.substr(0, separator));
        moved.trashName = win::utf8(item.name);
        result_.status[p.index] = TrashStatus::Moved;
        result_.trashedAs[p.index] = moved.trashFolder + "\\" + moved.trashName;
        ++result_.moved;
        return moved;
    }
};

int64_t itemsInBin(const std::string& root) {
    SHQUERYRBINFO info{};
    info.cbSize = sizeof info;
    const std::wstring wideRoot = nativePath(root);
    return SUCCEEDED(SHQueryRecycleBinW(root.empty() ? nullptr : wideRoot.c_str(), &info)) ? info.i64NumItems
                                                                                           : -1;
}

} // namespace

std::string trashFolderFor(const std::string& path) {
    const std::wstring root = rootOf(nativePath(path));
    return !root.empty() && GetDriveTypeW(root.c_str()) == DRIVE_FIXED ? win::utf8(root) : std::string();
}

TrashStatus probeForTrash(const TrashItem& item) {
    TrashItem seen;
    return probe(item, seen);
}

TrashBatchResult trashItems(const std::vector<TrashItem>& items, ShellUi& ui, TrashRecord* record) {
    TrashBatchResult result = trash_batch::started(items.size());
    std::vector<TrashItem> seen(items.size());
    BinCheck bins;
    for (size_t i = 0; i < items.size(); ++i) {
        if (i % 64 == 0)
            ui.keepAlive();
        result.status[i] = probe(items[i], seen[i]);
        if (result.status[i] == TrashStatus::Ready && !bins.usable(rootOf(nativePath(items[i].path))))
            result.status[i] = TrashStatus::NoTrash; // never handed to a shell that would delete it
    }
    const int ready = trash_batch::askOnce(items, seen, result, ui);
    if (ready == 0)
        return result;
    // Each chunk probes its files again, against what the first probe saw.
    ChunkMover mover(items, result, record);
    std::vector<size_t> chunk;
    int done = 0;
    for (size_t i = 0; i <= items.size(); ++i) {
        const bool last = i == items.size();
        if (!last &&
            (result.status[i] != TrashStatus::Ready || result.duplicateOf[i] != TrashBatchResult::kFirst))
            continue;
        if (!last)
            chunk.push_back(i);
        if (chunk.empty() || (chunk.size() < kChunk && !last))
            continue;
        if (!ui.progress(done, ready)) {
            trash_batch::markReadyAs(result, TrashStatus::NotAsked, chunk.front());
            break;
        }
        if (!mover.move(chunk, seen)) {
            trash_batch::markReadyAs(result, TrashStatus::NotRecorded, chunk.back() + 1);
            break;
        }
        done += int(chunk.size());
        chunk.clear();
    }
    ui.progress(ready, ready);
    trash_batch::shareFirstListings(result);
    return result;
}

// The bin of each fixed drive.
std::vector<std::string> existingTrashFolders() {
    std::vector<std::string> roots;
    for (const Volume& volume : fixedVolumes())
        roots.push_back(volume.root);
    return roots;
}

bool isUserTrashFolder(const std::string& folder) {
    const std::vector<std::string> roots = existingTrashFolders();
    return folder == kTrashName || std::find(roots.begin(), roots.end(), folder) != roots.end();
}

int64_t trashItemCount(const std::string& root) {
    return itemsInBin(root);
}

// The shell counts every drive's bin at once (Wine counts them all for any one drive, too).
int64_t trashItemCount(const std::vector<std::string>& roots) {
    return roots.empty() ? 0 : itemsInBin({});
}

// SHEmptyRecycleBin for one drive; what it removed is what the bin's count lost.
EmptyTrashResult emptyTrashFolder(const std::string& root) {
    EmptyTrashResult result;
    const int64_t before = itemsInBin(root);
    if (before > 0)
        SHEmptyRecycleBinW(nullptr, nativePath(root).c_str(),
                           SHERB_NOCONFIRMATION | SHERB_NOPROGRESSUI | SHERB_NOSOUND);
    const int64_t after = itemsInBin(root);
    if (before < 0 || after < 0) {
        result.left.emplace_back(root, "the Recycle Bin cannot be read");
        result.stayed = 1;
        return result;
    }
    result.removed = std::max<int64_t>(0, before - after);
    result.stayed = after;
    if (after > 0)
        result.left.emplace_back(root, std::to_string(after) + " items stayed in its Recycle Bin");
    else
        result.emptied.push_back(root);
    return result;
}

TrashRestorer::TrashRestorer() = default;

namespace {

bool hasDotParts(const std::wstring& path) {
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find(L'\\', start);
        if (end == std::wstring::npos)
            end = path.size();
        const std::wstring part = path.substr(start, end - start);
        if (part == L"." || part == L"..")
            return true;
        start = end + 1;
    }
    return false;
}

// The file in the bin is still the one recorded, where the shell shows where it lies.
bool isRecordedFile(const BinItem& item, const TrashedEntry& entry) {
    if (item.realPath.empty() || entry.inode == 0)
        return true; // Wine does not tell: the name and original path stand for it
    UniqueHandle file(CreateFileW(
        item.realPath.c_str(), FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
        nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
    BY_HANDLE_FILE_INFORMATION data;
    if (!file.valid() || !GetFileInformationByHandle(file.get(), &data))
        return false;
    const uint64_t index = (uint64_t(data.nFileIndexHigh) << 32) | data.nFileIndexLow;
    return data.dwVolumeSerialNumber == entry.device && index == entry.inode;
}

} // namespace

namespace {

// The recorded file still stands at its original path: its move never happened.
bool isStillInPlace(const std::wstring& original, const TrashedEntry& entry) {
    UniqueHandle file(CreateFileW(
        original.c_str(), FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
        nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
    BY_HANDLE_FILE_INFORMATION data;
    if (entry.inode == 0 || !file.valid() || !GetFileInformationByHandle(file.get(), &data))
        return false;
    const uint64_t index = (uint64_t(data.nFileIndexHigh) << 32) | data.nFileIndexLow;
    return data.dwVolumeSerialNumber == entry.device && index == entry.inode;
}

} // namespace

RestoreStatus TrashRestorer::restore(const TrashedEntry& entry) const {
    const std::wstring original = nativePath(entry.originalPath);
    if (!isAbsolutePath(entry.originalPath) || hasDotParts(original))
        return RestoreStatus::BadPath;
    RecycleBinFolder bin;
    if (!bin.valid())
        return RestoreStatus::Failed;
    // A record made before its move has no bin name yet: the item is known by where it came from.
    const std::wstring name = win::wide(entry.trashName);
    std::vector<BinItem> named = name.empty() ? bin.items() : bin.itemsNamed({name});
    // Windows names each item uniquely: the name found with another origin is this item, and its
    // record differs.
    const bool nameIsUnique = !name.empty() && !named.empty() && !named.front().realPath.empty();
    std::erase_if(named, [&](const BinItem& item) { return !equalNames(item.originalPath, original); });
    if (named.empty() && isStillInPlace(original, entry))
        return RestoreStatus::NotMoved;
    if (named.empty())
        return nameIsUnique ? RestoreStatus::InfoDiffers : RestoreStatus::Gone;
    // Under Wine, two items from one place cannot be told apart: neither is taken for the other.
    if (named.size() > 1 || !isRecordedFile(named.front(), entry))
        return RestoreStatus::Replaced;
    if (exists(original))
        return RestoreStatus::Taken;
    if (linkOnPath(original))
        return RestoreStatus::LinkOnPath;
    if (!bin.restore(named.front()))
        return RestoreStatus::Failed;
    return exists(original) ? RestoreStatus::Restored : RestoreStatus::Failed;
}

} // namespace platform
