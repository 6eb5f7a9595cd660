#include "TJunkSearch.h"

#include <QCoreApplication>
#include <QtGlobal>
#include <algorithm>
#include <climits>

#include "PathText.h"
#include "TScanSink.h"
#include "TextFormat.h"
#include "platform/Files.h"
#include "platform/Paths.h"

TJunkSearch::TJunkSearch(TEngine& engine, TScanSink& sink, platform::VirtualMounts mounts)
    : engine_(engine), sink_(sink), mounts_(std::move(mounts)) {}

bool TJunkSearch::PassesAttributeFilter(uint32_t attributes, uint32_t fileAttr) {
    const uint32_t special = attributes & (platform::faReadOnly | platform::faHidden | platform::faSysFile);
    return special == 0 || (special & fileAttr) != 0;
}

// One read per folder: each folder's rows are searched as soon as the walk has read it, so they show
// while the walk goes on, and a stop keeps every row found so far.
void TJunkSearch::SearchJunk(const std::vector<std::string>& tickedFolders) {
    engine_.Searching = true; // Stopped is cleared by whoever starts the run, so an early Stop is kept
    sink_.setStatusText(0, QT_TRANSLATE_NOOP("TScanSink", "Building folder structs in memory..."));
    sink_.setStatusText(1, QCoreApplication::translate("TScanSink", "A moment...").toStdString());
    engine_.ClearResults();
    engine_.Scan.Folders.clear(); // complete again only when the walk is
    engine_.Scan.SearchedFolderCount = 0;
    engine_.Scan.UnreadFolders.clear();
    engine_.Scan.FileCount = 0;
    engine_.Scan.TotalSize = 0;
    patterns_.clear();
    reasons_.clear();
    guards_.clear();
    for (const TJunkType& type : engine_.Choices.Types)
        if (type.checked) {
            patterns_.emplace_back(type.pattern);
            reasons_.push_back(engine_.ReasonCode(type.pattern));
            guards_.push_back(JunkGuardOf(type.pattern));
        }

    TScanTotals totals;
    // How many folders lie ahead is known only at the walk's end: the bar shows that the scan is
    // busy, not a fraction that would jump ahead and fall back as the walk finds more.
    sink_.setProgressMax(0);
    TWalkPolicy policy;
    // Hidden folders are searched with hidden files: on Linux that is where most junk lies.
    policy.enterDotFolders = (engine_.Choices.IncludedAttributes & platform::faHidden) != 0;
    policy.enterVersionControl = false;
    policy.excluded = [this](const std::string& path) { return engine_.IsExcludedFolder(path); };
    policy.virtualMounts = &mounts_;
    policy.stopped = [this] { return engine_.Stopped.load(); };
    policy.pump = [this] { sink_.pump(); };
    policy.notRead = [this](const std::string& path) { engine_.Scan.UnreadFolders.push_back(path); };
    policy.readAhead = true;
    policy.readAheadExcluded = engine_.ExcludedFolderTestOnACopy();
    policy.readAheadWanted = [this](std::string_view name) { return firstMatchingPattern(name) >= 0; };
    TFolderWalk walk(policy);
    TFolderList walked;
    const bool keepFolders = engine_.FolderListNeeded();
    size_t searched = 0;
    std::string status; // one buffer for the status of every folder
    auto search = [&](const TWalkedFolder& folder, TFolderList::Node node) {
        status.assign("Searching junk files... ").append(std::to_string(totals.FileCount)).append(" found");
        sink_.setStatusText(0, status);
        sink_.setStatusText(1, folder.path);
        totals += SearchFolder(folder);
        ++searched;
        if (keepFolders)
            walked.Append(node);
    };
    // Each ticked folder leads, its rows first; every folder below follows after the folders below it.
    // The folders open on the way down, by depth; their buffers are reused from folder to folder.
    struct OpenFolder {
        TWalkedFolder folder;
        TFolderList::Node node = TFolderList::kNoParent;
    };
    std::vector<OpenFolder> open;
    for (const std::string& root : WalkRoots(tickedFolders)) {
        if (engine_.Stopped)
            break;
        if (sayWhenNotSearched(root))
            continue;
        walk.Walk(
            root,
            [&](const platform::DirectoryReader& reader, const std::string& path, int depth) {
                if (open.size() <= size_t(depth))
                    open.resize(size_t(depth) + 1);
                OpenFolder& at = open[size_t(depth)];
                at.folder.path.assign(path);
                at.folder.matches.clear();
                at.folder.documentLocks = 0;
                collectMatches(reader, at.folder);
                if (keepFolders)
                    at.node = depth == 0 ? walked.AddNode(TFolderList::kNoParent, path)
                                         : walked.AddNode(open[size_t(depth) - 1].node, FileNameOf(path));
                if (depth == 0)
                    search(at.folder, at.node);
            },
            [&](const std::string&, int depth) {
                if (depth > 0)
                    search(open[size_t(depth)].folder, open[size_t(depth)].node);
            });
    }
    engine_.Scan.Folders = std::move(walked);
    engine_.Scan.SearchedFolderCount = searched;
    if (searched == 0) {
        sink_.setStatusText(0, QT_TRANSLATE_NOOP("TScanSink", "Ready."));
        sink_.setStatusText(1, "");
        sink_.setProgressMax(1); // idle: an empty bar
        sink_.setProgressPosition(0);
        engine_.Searching = false;
        return;
    }
    sink_.addLogLine("Start scan junk files in " + std::to_string(searched) + " folders.");
    if (engine_.Stopped)
        sink_.addLogLine("Operation has been Interrupted by user.");
    finish(totals);
}

// A ticked folder that the search leaves out is named in the log, never passed over in silence.
bool TJunkSearch::sayWhenNotSearched(const std::string& root) {
    switch (engine_.WhyNotSearched(root)) {
    case TEngine::NotSearched::InTempFolder:
        sink_.addLogLine("Skipped " + root +
                         ": it is in the temporary folder, which the temporary folder "
                         "search covers.");
        return true;
    case TEngine::NotSearched::Excluded:
        sink_.addLogLine("Skipped " + root + ": it is an excluded folder.");
        return true;
    case TEngine::NotSearched::No:
        break;
    }
    return false;
}

// Folders that could not be read are no folders without junk: each is named, then their count.
void TJunkSearch::sayUnreadFolders() {
    const std::vector<std::string>& unread = engine_.Scan.UnreadFolders;
    if (unread.empty())
        return;
    for (const std::string& folder : unread)
        sink_.addLogLine("Could not read " + folder + ".");
    sink_.addLogLine(std::to_string(unread.size()) + (unread.size() == 1 ? " folder" : " folders") +
                     " could not be read.");
}

void TJunkSearch::finish(const TScanTotals& totals) {
    patterns_.clear();
    engine_.Scan.FileCount = totals.FileCount;
    engine_.Scan.TotalSize = totals.TotalSize;
    sink_.setStatusText(1, FoundText(engine_.Scan.FileCount, engine_.Scan.TotalSize));
    sink_.setStatusText(0, QCoreApplication::translate("TScanSink", "Last Search: %1")
                               .arg(QString::fromStdString(NowText()))
                               .toStdString());
    sink_.setProgressMax(1); // idle: an empty bar
    sink_.setProgressPosition(0);
    engine_.Searching = false;
    // A stopped scan is not a complete one: its line says what was found before the stop.
    sink_.addLogLine(
        (engine_.Stopped ? "Scan junk files stopped. Total " : "Scan junk files completely. Total ") +
        SizeText(engine_.Scan.TotalSize) + " in " + std::to_string(engine_.Scan.FileCount) +
        " files were found.");
    sayUnreadFolders();
}

// The rows of one folder, pattern by pattern; a file shows once, under the first pattern it matches.
TScanTotals TJunkSearch::SearchFolder(const TWalkedFolder& folder) {
    TScanTotals totals;
    if (engine_.Stopped)
        return totals;
    engine_.Scan.PassedOver.documentLocks += folder.documentLocks;
    for (int p = 0; p < int(patterns_.size()); ++p) {
        for (const TFolderMatch& match : folder.matches) {
            if (match.firstPattern != p)
                continue;
            sink_.pump();
            if (engine_.Stopped)
                return totals;
            if (!PassesAttributeFilter(match.attributes, engine_.Choices.IncludedAttributes) ||
                engine_.IsExcludedName(match.name))
                continue;
            if (engine_.IsOwnFile(match.device, match.inode)) {
                ++engine_.Scan.PassedOver.ownFiles;
                continue;
            }
            const std::string path = JoinPath(folder.path, match.name);
            sink_.setStatusText(1, path);
            engine_.Scan.Rows.append(
                {path, match.size, match.device, match.inode, match.lastWrite, reasons_[size_t(p)]});
            totals.FileCount += 1;
            totals.TotalSize += match.size;
        }
        sink_.advanceProgress(1);
    }
    return totals;
}

std::vector<std::string> TJunkSearch::WalkRoots(const std::vector<std::string>& tickedFolders) {
    std::vector<std::string> roots;
    for (const std::string& ticked : tickedFolders) {
        std::string root = NormalizedFolder(ticked.empty() ? ticked : platform::longPathName(ticked));
        if (root.empty())
            continue;
        bool covered = false;
        for (const std::string& earlier : roots)
            covered |= root == earlier || root.starts_with(JoinPath(earlier, ""));
        if (!covered)
            roots.push_back(root);
    }
    return roots;
}

int TJunkSearch::firstMatchingPattern(std::string_view name) const {
    const TFoldedName folded(name); // once for all the patterns
    for (size_t p = 0; p < patterns_.size(); ++p)
        if (patterns_[p].matches(folded))
            return int(p);
    return -1;
}

void TJunkSearch::collectMatches(const platform::DirectoryReader& reader, TWalkedFolder& folder) const {
    if (patterns_.empty())
        return;
    for (const auto& entry : reader.entries()) {
        // Regular files and special files; folders and symbolic links are no junk files.
        if (entry.kind != platform::EntryKind::File && entry.kind != platform::EntryKind::Special)
            continue;
        const int pattern = firstMatchingPattern(entry.name);
        if (pattern < 0)
            continue;
        platform::FileInfo info;
        if (!reader.query(entry.name, info))
            continue; // gone since the folder was read
        if (info.kind != platform::EntryKind::File && info.kind != platform::EntryKind::Special)
            continue;
        if (!PassesJunkGuard(guards_[size_t(pattern)], reader, entry.name))
            continue;
        if (LocksADocumentBeside(reader, entry.name)) {
            ++folder.documentLocks;
            continue;
        }
        folder.matches.push_back({std::string(entry.name), pattern, info.size, info.lastWrite,
                                  info.attributes, info.device, info.inode});
    }
}

void SearchJunk(TEngine& engine, const std::vector<std::string>& tickedFolders, TScanSink& sink) {
    TJunkSearch(engine, sink).SearchJunk(tickedFolders);
}
