/*
 * Runs the searches that follow the junk walk of a scan: temporary files, invalid shortcuts, stale
 * thumbnails, empty or unused files, and cache folders. RunScanSearches resets the scan's state,
 * lets TJunkSearch go first, then starts the searches that the choices ask for. A search appends
 * rows to the engine's shared Scan.Rows and keeps its own totals, which are folded into the scan's
 * sums when it ends or is stopped. Rows found earlier are noted by path, so that a later search
 * can pass them over. The cache search comes last because it takes back file rows lying inside the
 * folders it lists.
 */
#include "TSpecialSearch.h"

#include <QCoreApplication>
#include <QDate>
#include <QtGlobal>
#include <algorithm>
#include <climits>
#include <set>
#include <unordered_set>

#include "PathText.h"
#include "TCacheFolders.h"
#include "TFolderWalk.h"
#include "TJunkGuard.h"
#include "TJunkSearch.h"
#include "TScanSink.h"
#include "TThumbnail.h"
#include "TextFormat.h"
#include "platform/Browsers.h"
#include "platform/Files.h"
#include "platform/OpenFiles.h"
#include "platform/Paths.h"
#include "platform/ShellLink.h"

namespace {

// Symbolic links and folders fail this test, so the zero-byte and unused searches pass them over.
bool isFileEntry(platform::EntryKind kind) {
    return kind == platform::EntryKind::File || kind == platform::EntryKind::Special;
}

} // namespace

TSpecialSearch::TSpecialSearch(TEngine& engine, TScanSink& sink, platform::VirtualMounts mounts)
    : k_(engine), sink_(sink), mounts_(std::move(mounts)) {}

// Level by level with dot-folders; the searches that the user may stop stop on the engine's flag.
TWalkPolicy TSpecialSearch::walkPolicy(bool enterDotFolders, bool withExclusions) {
    // The policy holds a pointer to mounts_ and callbacks bound to this object, so neither it nor
    // a walk made from it may outlive the TSpecialSearch.
    TWalkPolicy policy;
    policy.breadthFirst = true;
    policy.enterDotFolders = enterDotFolders;
    policy.enterVersionControl = false;
    // A caller that assigns policy.excluded afterwards replaces this test instead of adding to it,
    // and must ask IsExcludedFolder again if it still wants the user's exclusions, as
    // shortcutFolderList does.
    if (withExclusions)
        policy.excluded = [this](const std::string& folder) { return k_.IsExcludedFolder(folder); };
    policy.virtualMounts = &mounts_;
    policy.stopped = [this] { return k_.Stopped.load(); };
    policy.pump = [this] { sink_.pump(); };
    return policy;
}

// Takes a snapshot before a search adds rows of its own. It has to be renewed for the next search,
// or the rows of the search in between would be unknown to it.
void TSpecialSearch::noteEarlierRows() {
    earlierRows_.clear();
    for (const TResultRow& row : k_.Scan.Rows)
        earlierRows_.insert(row.path.string());
}

// The common stop: the rows found stay and count; no summary line; the progress bar stays.
bool TSpecialSearch::stopRequested(TScanTotals& totals) {
    // Returns false and changes nothing while no stop is pending. On a stop it adds the totals to
    // the scan's sums, so a search must return straight after a true result: a second call, or
    // commonEnding after it, would count the same rows twice.
    if (!k_.Stopped)
        return false;
    k_.Searching = false;
    sink_.setStatusText(1, "User Break.");
    sink_.setStatusText(0, QT_TRANSLATE_NOOP("TScanSink", "Ready."));
    k_.Scan.FileCount += totals.FileCount;
    k_.Scan.TotalSize += totals.TotalSize;
    return true;
}

// The status bar shows the sums of the whole scan, the log line just this search's. With 10 files
// found before and 3 now, the status text is made from 13 and the log says 3. The opening has to
// end with a space, since the size is appended directly.
void TSpecialSearch::commonEnding(const TScanTotals& totals, const std::string& opening, const char* rows) {
    k_.Searching = false;
    k_.Scan.FileCount += totals.FileCount;
    k_.Scan.TotalSize += totals.TotalSize;
    sink_.setStatusText(1, FoundText(k_.Scan.FileCount, k_.Scan.TotalSize));
    sink_.setStatusText(0, QCoreApplication::translate("TScanSink", "Last Search: %1")
                               .arg(QString::fromStdString(NowText()))
                               .toStdString());
    sink_.setProgressMax(1); // idle: an empty bar
    sink_.setProgressPosition(0);
    sink_.addLogLine(opening + SizeText(totals.TotalSize) + " in " + std::to_string(totals.FileCount) + " " +
                     rows + " were found.");
}

// Expects rowReason_ to be set by the running search. The program's own files are recognized by
// device and inode, not by path, so another hard link to one of them is passed over too.
void TSpecialSearch::addRow(const std::string& path, const platform::FileInfo& info, TScanTotals& totals,
                            bool zeroByteRow) {
    if (k_.IsOwnFile(info.device, info.inode)) {
        ++k_.Scan.PassedOver.ownFiles;
        return;
    }
    sink_.setStatusText(1, path);
    // Neither the row nor the totals get a size here, just the count goes up. dropRowsInside
    // relies on this when it subtracts 0 bytes for such a row.
    if (zeroByteRow) { // the zero-byte search writes its own text
        k_.Scan.Rows.append({.path = path,
                             .device = info.device,
                             .inode = info.inode,
                             .lastWrite = info.lastWrite,
                             .why = rowReason_,
                             .zeroByteSearch = true});
    } else {
        k_.Scan.Rows.append({path, info.size, info.device, info.inode, info.lastWrite, rowReason_});
        totals.TotalSize += info.size;
    }
    totals.FileCount += 1;
}

// A file a program may still be using: changed in the last day, open in a process, or a running
// session's lock.
bool TSpecialSearch::isFreshTemporary(const platform::DirectoryReader& reader, std::string_view name,
                                      const platform::FileInfo& info) const {
    // now_ must have been set by the search. The limit is strict: with now_ at 1,000,000 a file
    // written at 913,601 is fresh and one written at 913,600 is not. A time in the future counts
    // as fresh as well. The question whether another process has the file open is put last, when
    // the two tests before it have failed.
    constexpr int64_t kDay = int64_t(24) * 60 * 60;
    return info.lastWrite > now_ - kDay || IsLiveSessionFile(name) || reader.isOpenElsewhere(name);
}

// The temporary folder is shared by every user and holds live sockets: only the user's own regular
// files and links are listed, every depth, whatever their attributes, and none a program may still
// be using; the folders of running sessions are not entered.
TScanTotals TSpecialSearch::SearchTempFolder() {
    TScanTotals totals;
    if (k_.Stopped || !platform::directoryExists(k_.Choices.TempFolder))
        return totals;
    rowReason_ = k_.ReasonCode(QT_TRANSLATE_NOOP("RowReasons", "Temporary folder"));
    sink_.setStatusText(0, QT_TRANSLATE_NOOP("TScanSink", "Searching Temp Folder..."));
    sink_.setStatusText(1, QCoreApplication::translate("TScanSink", "Please wait...").toStdString());
    k_.Searching = true;
    // One pass, level by level: each folder's files are listed as the folder is read.
    TWalkPolicy policy = walkPolicy(true, false);
    // The policy was made without the user's folder exclusions, and this test on the folder's bare
    // name is the one it gets instead.
    policy.excluded = [](const std::string& folder) { return IsLiveSessionFolder(FileNameOf(folder)); };
    TFolderWalk walk(policy);
    // One clock reading serves the whole walk, so the one-day limit does not shift while a long
    // walk runs.
    now_ = time(nullptr);
    sink_.setProgressMax(0); // busy: how many folders lie ahead is known only at the end
    const bool complete = walk.Walk(
        k_.Choices.TempFolder, [&](const platform::DirectoryReader& reader, const std::string& folder, int) {
            for (const auto& entry : reader.entries()) {
                if (entry.kind != platform::EntryKind::File && entry.kind != platform::EntryKind::SymLink)
                    continue;
                sink_.pump();
                // Tested right after the pump, where a click on stop may have been handled. The
                // return leaves just this folder's callback; the walk itself ends through the
                // policy's stopped test.
                if (k_.Stopped)
                    return;
                platform::FileInfo info;
                // query fills info, so it has to come before the ownership test. Files of other
                // users and excluded names drop out here and are not counted as fresh temporary
                // files below.
                if (!reader.query(entry.name, info) || !platform::isOwnedByCurrentUser(info) ||
                    k_.IsExcludedName(entry.name))
                    continue;
                if (isFreshTemporary(reader, entry.name, info)) {
                    ++k_.Scan.PassedOver.freshTemporary;
                    continue;
                }
                addRow(JoinPath(folder, entry.name), info, totals);
            }
        });
    // The flag is tested besides the walk's result, because a stop during the last folder may come
    // too late for the walk to notice it.
    if (!complete || k_.Stopped) {
        stopRequested(totals);
        return totals;
    }
    commonEnding(totals, "Scan temporary folder completely. Total ");
    return totals;
}

// Returns the junk walk's folders followed by the trees of the user's and the common desktop and
// program folders, leaving out what the junk walk has already covered.
std::vector<std::string> TSpecialSearch::shortcutFolderList() {
    // Folders are read without following links, so the shell folders are taken in their canonical form.
    auto shellFolder = [](const std::string& path) {
        return path.empty() ? path : NormalizedFolder(platform::longPathName(path));
    };
    const std::string desktop = shellFolder(k_.UserShellFolder("Desktop"));
    const std::string programs = shellFolder(k_.UserShellFolder("Programs"));
    const std::string commonDesktop = shellFolder(k_.CommonShellFolder("Common Desktop"));
    const std::string commonPrograms = shellFolder(k_.CommonShellFolder("Common Programs"));

    std::vector<std::string> list = k_.Scan.Folders.Paths();
    // Marks where the junk walk's part ends. The duplicate test below searches from here on, since
    // the part before it is answered faster by the hash set.
    const size_t n = list.size();
    // A folder of the junk walk's list has everything below it in the list already.
    const std::unordered_set<std::string> junkWalk(list.begin(), list.end());
    auto walked = [&](const std::string& folder) { return junkWalk.contains(folder); };
    TWalkPolicy policy = walkPolicy(true, true);
    policy.excluded = [&](const std::string& folder) {
        return k_.IsExcludedFolder(folder) || walked(folder);
    };
    TFolderWalk walk(policy);
    // The roots are tested by hand before they are walked. If two shell folders are the same, or
    // one lies below another already walked, the second is found in the appended part and skipped.
    for (const std::string& folder : {desktop, commonDesktop, programs, commonPrograms})
        if (!folder.empty() && !policy.excluded(folder) &&
            std::find(list.begin() + long(n), list.end(), folder) == list.end())
            walk.Walk(folder, [&](const platform::DirectoryReader&, const std::string& path, int) {
                list.push_back(path);
            });
    return list;
}

// Invalid: the shortcut names an absolute target on a fixed volume, and nothing is there.
bool TSpecialSearch::isInvalidShortcut(const std::string& path) {
    // A link that cannot be loaded is not reported as invalid, and neither is one with a relative
    // target.
    platform::ShellLink link;
    if (!link.Load(path))
        return false;
    link.Resolve(100);
    const std::string& target = link.GetPath();
    // Both the drive type the link gives and the one found for the path now must be fixed. A
    // missing target on a removable or network drive may come back, so such a link is kept.
    return platform::isAbsolutePath(target) && !platform::fileExists(target) &&
           link.TargetDriveType() == platform::DriveType::Fixed &&
           platform::driveTypeOf(target) == platform::DriveType::Fixed;
}

namespace {
// Thumbnails are small; their text chunks stand near the start.
constexpr size_t kThumbnailBytesRead = size_t{256} * 1024;
} // namespace

// A thumbnail no view will use again: its original is gone from a fixed volume, or was changed since
// (the time it records differs). One whose original lies on a medium not plugged in, or whose URI
// is no local file, is kept.
bool TSpecialSearch::isStaleThumbnail(std::string_view png) {
    // Whatever cannot be parsed, or names no local original, is kept: doubt is decided in favour
    // of the thumbnail.
    TThumbnail thumbnail;
    if (!thumbnail.Parse(png))
        return false;
    const std::string original = thumbnail.LocalPath();
    if (original.empty())
        return false;
    platform::FileInfo info;
    // The times are compared for inequality, not for order. With 1700000000 recorded and
    // 1600000000 on the file, as after restoring an older copy, the thumbnail is stale. Without a
    // recorded time, or if the original is now a symbolic link, it is kept.
    if (platform::queryFileInfo(original, info))
        return thumbnail.mtime && info.kind != platform::EntryKind::SymLink &&
               *thumbnail.mtime != info.lastWrite;
    // A failed query alone does not prove that the original is gone, so its absence must be
    // confirmed separately.
    return platform::isKnownAbsent(original) && platform::driveTypeOf(original) == platform::DriveType::Fixed;
}

// The start of a search over a list of folders, shown before the list is made.
void TSpecialSearch::announce(const std::string& status) {
    noteEarlierRows();
    sink_.setStatusText(1, QCoreApplication::translate("TScanSink", "A moment...").toStdString());
    sink_.setStatusText(0, status);
    k_.Searching = true;
}

// Each entry of the folders that `wanted` takes and `isJunk` then judges junk becomes a row; false
// when a stop ended the search.
bool TSpecialSearch::searchFolderEntries(const std::vector<std::string>& folders, const EntryTest& wanted,
                                         const JunkTest& isJunk, TScanTotals& totals) {
    // The progress bar takes an int, so a longer list is clamped to INT_MAX.
    sink_.setProgressMax(int(std::min<size_t>(folders.size(), INT_MAX)));
    sink_.setProgressPosition(0);
    platform::DirectoryReader reader;
    for (const std::string& folder : folders) {
        if (reader.openWithoutLinks(folder)) {
            for (const auto& entry : reader.entries()) {
                if (!wanted(entry))
                    continue;
                // When this returns false the totals are already in the scan's sums, which is why
                // the callers run commonEnding just on true.
                if (stopRequested(totals))
                    return false;
                sink_.pump();
                const std::string path = JoinPath(folder, entry.name);
                sink_.setStatusText(1, path);
                // isJunk stands last because it reads the file or the link; names and paths that
                // are ruled out anyway are spared that work.
                if (k_.IsExcludedName(entry.name) || isEarlierRow(path) || !isJunk(reader, entry.name, path))
                    continue;
                platform::FileInfo info;
                // An entry that vanished since the folder was read fails here and gives no row.
                if (reader.query(entry.name, info))
                    addRow(path, info, totals);
            }
        }
        // Folders that could not be opened advance the bar too, so it still reaches its maximum.
        sink_.advanceProgress(1);
    }
    return true;
}

TScanTotals TSpecialSearch::SearchStaleThumbnails() {
    TScanTotals totals;
    if (k_.Stopped)
        return totals;
    announce(QT_TRANSLATE_NOOP("TScanSink", "Searching stale thumbnails..."));
    rowReason_ = k_.ReasonCode(QT_TRANSLATE_NOOP("RowReasons", "Stale thumbnail"));
    // One buffer of 262,144 bytes is reused for all thumbnails. The view passed to
    // isStaleThumbnail ends at the bytes just read, so remains of a longer file before it are not
    // parsed.
    std::string bytes(kThumbnailBytesRead, '\0');
    const bool complete = searchFolderEntries(
        platform::thumbnailFolders(),
        [](const platform::DirectoryReader::Entry& entry) {
            return entry.kind == platform::EntryKind::File && entry.name.ends_with(".png");
        },
        [&](const platform::DirectoryReader& folder, std::string_view name, const std::string&) {
            const size_t read = folder.readStart(name, bytes.data(), bytes.size());
            return isStaleThumbnail(std::string_view(bytes.data(), read));
        },
        totals);
    if (complete)
        commonEnding(totals, "Scan stale thumbnails completely. Total ");
    return totals;
}

TScanTotals TSpecialSearch::SearchShortcuts() {
    TScanTotals totals;
    if (k_.Stopped)
        return totals;
    announce(QT_TRANSLATE_NOOP("TScanSink", "Searching invalid shortcut..."));
    rowReason_ = k_.ReasonCode(QT_TRANSLATE_NOOP("RowReasons", "Invalid link"));
    const bool complete = searchFolderEntries(
        shortcutFolderList(),
        [](const platform::DirectoryReader::Entry& entry) {
            // A symbolic link is taken whatever its name, a regular file just when its name is
            // that of a shortcut.
            return entry.kind == platform::EntryKind::SymLink ||
                   (entry.kind == platform::EntryKind::File && platform::isShortcutName(entry.name));
        },
        [this](const platform::DirectoryReader&, std::string_view, const std::string& path) {
            return isInvalidShortcut(path);
        },
        totals);
    if (complete)
        commonEnding(totals, "Scan invalid links completely. Total ");
    return totals;
}

// Looks downwards: true if a kept folder is the given one or lies inside it. With
// /home/u/.cache/app kept, /home/u/.cache is held and cannot be listed as a whole, while
// /home/u/.cache/other still can.
bool TSpecialSearch::holdsKeptFolder(const std::string& folder, const std::vector<std::string>& kept) const {
    return std::any_of(kept.begin(), kept.end(),
                       [&](const std::string& k) { return IsAtOrBelow(k, folder); });
}

bool TSpecialSearch::addCacheRow(const std::string& folder, uint16_t reason, uint16_t heldBy,
                                 TScanTotals& totals) {
    // The count enters dot-folders and ignores the user's exclusions, because the row stands for
    // the whole folder and everything in it.
    TFolderSpaceCounter counter(walkPolicy(true, false), [this](uint64_t device, uint64_t inode) {
        return k_.IsOwnFile(device, inode);
    });
    TFolderSpace space;
    platform::FileInfo info;
    // Existence and ownership are tested first, so that another user's folder is not counted
    // through for nothing.
    if (!platform::queryFileInfo(folder, info) || !platform::isOwnedByCurrentUser(info) ||
        !counter.Count(folder, space))
        return false;
    if (space.holdsOwnFile) {
        ++k_.Scan.PassedOver.ownFiles;
        return false;
    }
    sink_.setStatusText(1, folder);
    // The row carries the allocated space and the newest write found inside, not the folder's own
    // size and time.
    k_.Scan.Rows.append({.path = folder,
                         .size = space.allocated,
                         .device = info.device,
                         .inode = info.inode,
                         .lastWrite = space.newestWrite,
                         .why = reason,
                         .heldBy = heldBy,
                         .wholeFolder = true});
    // A cache counts as one item however many files it holds.
    totals += TScanTotals{1, space.allocated};
    return true;
}

// A file row inside a cache folder would be counted, and moved, twice.
void TSpecialSearch::dropRowsInside(const std::vector<std::string>& cacheFolders) {
    if (cacheFolders.empty())
        return;
    const std::set<std::string> caches(cacheFolders.begin(), cacheFolders.end());
    // Climbs from parent to parent and compares whole folder paths, so a row in /a/cache2 is not
    // taken for one in /a/cache. The climb ends when the parent is empty or is the folder itself,
    // as at the root.
    auto insideACache = [&](std::string_view path) {
        for (std::string_view folder = ParentFolderOf(path); !folder.empty() && folder != path;
             path = folder, folder = ParentFolderOf(folder))
            if (caches.contains(std::string(folder)))
                return true;
        return false;
    };
    // Rows are marked first and removed together afterwards, so the indices stay valid during the
    // loop.
    std::vector<bool> inside(size_t(k_.Scan.Rows.count()), false);
    TScanTotals dropped;
    for (int i = 0; i < k_.Scan.Rows.count(); ++i) {
        const TResultRow& row = k_.Scan.Rows[i];
        if (!row.wholeFolder && insideACache(row.path)) {
            inside[size_t(i)] = true;
            dropped += TScanTotals{1, row.zeroByteSearch ? 0 : row.size};
        }
    }
    k_.Scan.Rows.removeRows(inside);
    // These rows were added to the sums by earlier searches. With 10 files of 500 bytes, of which
    // 2 with 120 bytes lie in a cache of 150 bytes, 8 files and 380 bytes remain here, and the
    // cache then brings them to 9 and 530.
    k_.Scan.FileCount -= dropped.FileCount;
    k_.Scan.TotalSize -= dropped.TotalSize;
}

// Below the ticked folders, level by level: a cache folder becomes a row and is not entered.
TScanTotals TSpecialSearch::SearchCaches() {
    TScanTotals totals;
    if (k_.Stopped)
        return totals;
    announce(QT_TRANSLATE_NOOP("TScanSink", "Searching caches..."));
    const std::string cacheHome = UserCacheHome();
    // The cache folder's own exclusion keeps the file searches out of the browser's cache; this
    // search keeps browser caches out by itself, and honours every other exclusion.
    std::vector<std::string> kept;
    for (const std::string& excluded : k_.Choices.ExcludedFolders)
        if (NormalizedFolder(excluded) != cacheHome)
            kept.push_back(excluded);
    // Captures kept by reference, so the browser cache folders added just below are excluded by it
    // too.
    auto excluded = [&](const std::string& folder) { return IsAtOrBelowAny(folder, kept); };
    for (const platform::BrowserProfile& profile : platform::findBrowserProfiles())
        kept.push_back(NormalizedFolder(platform::longPathName(profile.cacheRoot())));
    const platform::OpenFiles open = platform::OpenFiles::ofUser();
    std::vector<std::string> found;
    std::set<std::string> caches; // the folders found, not entered
    TWalkPolicy policy = walkPolicy(true, true);
    // Testing the direct parent is enough: once the children of a cache are refused, nothing
    // deeper is reached. This needs the walk to report a folder before it tests that folder's
    // subfolders.
    policy.excluded = [&](const std::string& folder) {
        return excluded(folder) || caches.contains(std::string(ParentFolderOf(folder)));
    };
    TFolderWalk walk(policy);
    sink_.setProgressMax(0);
    for (const std::string& root : TJunkSearch::WalkRoots(k_.Scan.Roots)) {
        if (excluded(root))
            continue;
        const bool complete = walk.Walk(root, [&](const platform::DirectoryReader& reader,
                                                  const std::string& folder, int) {
            const std::string why = CacheReason(reader, folder, cacheHome);
            // A cache holding something kept is not listed, but the walk goes on below it and may
            // still list caches beside the kept folder.
            if (why.empty() || holdsKeptFolder(folder, kept))
                return;
            // A folder not listed after all (another user's, one holding this program's
            // files) is walked on like any other.
            const std::string holder = open.programHolding(folder);
            // A heldBy of 0 means that no program was found using the folder. The folder joins
            // caches after its row was made, for entering it there closes it to the walk.
            if (!addCacheRow(folder, k_.ReasonCode(why), holder.empty() ? 0 : k_.ReasonCode(holder), totals))
                return;
            caches.insert(folder);
            found.push_back(folder);
        });
        if (!complete || stopRequested(totals)) {
            dropRowsInside(found);
            return totals;
        }
    }
    // Must come before commonEnding, whose status text shows the scan's sums.
    dropRowsInside(found);
    commonEnding(totals, "Scan caches completely. Total ", "cache folders");
    return totals;
}

// Counts full days, rounded down. Seen from 10 March, a time of 1 March 00:00:00 gives 9 and 1
// March 15:30 gives 8. Times of today or later give 0.
int64_t TSpecialSearch::AgeInDays(int64_t unixSeconds, const TLocalDateTime& today) {
    // A time that has no DOS form is either before 1980, and then older than any limit, or else
    // treated as new. A time of 0, which is 1970, therefore does not keep a file from counting as
    // unused.
    std::optional<TLocalDateTime> t = ToDosDateTime(unixSeconds);
    if (!t)
        return ToLocalDateTime(unixSeconds).year < 1980 ? INT64_MAX : 0;
    const int64_t days = QDate(today.year, today.month, today.day).toJulianDay() -
                         QDate(t->year, t->month, t->day).toJulianDay();
    const bool afterMidnight = t->hour || t->minute || t->second;
    return std::max<int64_t>(0, days - (afterMidnight ? 1 : 0));
}

// Mode 0 looks for empty files, mode 1 for files unused for Choices.UnusedDays. Both read the
// folders that the junk walk left in Scan.Folders and do no walk of their own.
TScanTotals TSpecialSearch::SearchZeroOrUnused(int mode) {
    TScanTotals totals;
    if (k_.Stopped || k_.Scan.Folders.empty())
        return totals;
    noteEarlierRows();
    k_.Searching = true;
    rowReason_ = k_.ReasonCode(mode == 0 ? std::string(QT_TRANSLATE_NOOP("RowReasons", "Zero-byte"))
                                         : "Unused " + std::to_string(k_.Choices.UnusedDays) + " days");
    sink_.setStatusText(0, mode == 0 ? QT_TRANSLATE_NOOP("TScanSink", "Searching Zero Byte files...")
                                     : QT_TRANSLATE_NOOP("TScanSink", "Searching Unused files..."));
    sink_.setStatusText(1, QCoreApplication::translate("TScanSink", "Please wait...").toStdString());
    sink_.setProgressMax(int(std::min<size_t>(k_.Scan.Folders.size(), INT_MAX)));
    sink_.setProgressPosition(0);
    const TLocalDateTime today = ToLocalDateTime(time(nullptr));
    platform::DirectoryReader reader;
    for (const std::string& folder : k_.Scan.Folders) {
        // Advances before the folder is tested, so skipped folders count towards the bar as well.
        sink_.advanceProgress(1);
        if (k_.IsExcludedFolder(folder) || !reader.openWithoutLinks(folder))
            continue;
        for (const auto& entry : reader.entries()) {
            if (!isFileEntry(entry.kind))
                continue;
            sink_.pump();
            if (stopRequested(totals))
                return totals;
            platform::FileInfo info;
            if (!reader.query(entry.name, info) ||
                !TJunkSearch::PassesAttributeFilter(info.attributes, k_.Choices.IncludedAttributes))
                continue;
            if (mode == 0 && info.size != 0)
                continue;
            // Reached by empty files alone, so emptyMarkers does not count files that have
            // content.
            if (mode == 0 && (IsMeaningfulEmptyFile(entry.name) || workTrees_.Holds(folder))) {
                ++k_.Scan.PassedOver.emptyMarkers;
                continue;
            }
            if (mode == 1) {
                const int64_t days = k_.Choices.UnusedDays;
                // The youngest of the three times decides. With a limit of 30 days, a file written
                // 400 days ago but read 29 days ago is not listed.
                if (AgeInDays(info.lastWrite, today) < days || AgeInDays(info.lastAccess, today) < days ||
                    AgeInDays(info.creation, today) < days)
                    continue;
            }
            const std::string path = JoinPath(folder, entry.name);
            if (k_.IsExcludedName(entry.name) || isEarlierRow(path))
                continue;
            addRow(path, info, totals, mode == 0);
        }
    }
    commonEnding(totals, mode == 0 ? "Scan zero-byte files completely. Total "
                                   : "Scan unused files completely. Total ");
    return totals;
}

// The order of the calls matters: the junk walk supplies the folder list that the shortcut,
// zero-byte and unused searches use, and a stop in one search keeps the following ones from
// starting.
void RunScanSearches(TEngine& k, const std::vector<std::string>& tickedFolders, TScanSink& sink) {
    k.Scan.SortMode = 0;
    k.Scan.PassedOver = {};
    // Has to precede the searches, since addRow and addCacheRow ask IsOwnFile about what they
    // find.
    k.NoteOwnFiles();
    k.Scan.Roots.clear();
    for (std::string folder : tickedFolders) {
        k.Scan.Roots.push_back(NormalizedFolder(std::move(folder)));
    }
    const platform::VirtualMounts mounts = platform::VirtualMounts::current(); // once for the whole scan
    TJunkSearch(k, sink, mounts).SearchJunk(tickedFolders);
    TSpecialSearch special(k, sink, mounts);
    if (!k.Stopped && k.Choices.SearchTempFolder)
        special.SearchTempFolder();
    if (!k.Stopped && k.Choices.SearchInvalidLinks)
        special.SearchShortcuts();
    if (!k.Stopped && k.Choices.SearchStaleThumbnails)
        special.SearchStaleThumbnails();
    // The question to the user stands last in the condition, so it is not put when the search
    // could not run anyway.
    if (!k.Stopped && k.Choices.SearchZeroByte && !k.Scan.Folders.empty() && sink.askZeroByteSearch())
        special.SearchZeroOrUnused(0);
    if (!k.Stopped && k.Choices.UnusedDays > 0 && !k.Scan.Folders.empty()) {
        const int days = sink.askUnusedDays();
        if (days > 0) {
            // Stored before the search starts, because SearchZeroOrUnused reads the limit and the
            // text of its reason from Choices. An answer of 0 or less skips the search and leaves
            // the setting as it was.
            k.Choices.UnusedDays = days;
            special.SearchZeroOrUnused(1);
        }
    }
    // Must stay behind the other searches: file rows added after it would not be checked against
    // the cache folders and could be counted twice.
    if (!k.Stopped && k.Choices.SearchCaches)
        special.SearchCaches();
    if (!k.Scan.PassedOver.empty())
        sink.addLogLine(k.Scan.PassedOver.Text());
}
