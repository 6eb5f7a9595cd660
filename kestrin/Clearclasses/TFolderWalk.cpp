#include "TFolderWalk.h"

#include "TKestrin.h"
#include "TScanSink.h"
#include "platform/Paths.h"

namespace {
// Deeper trees are not walked further; it keeps the open folder handles bounded.
constexpr int kMaxDepth = 256;
} // namespace

TFolderWalk::TFolderWalk(const TKestrin& kestrin, const std::vector<TWildcard>& patterns, TScanSink& sink)
    : kestrin_(kestrin), patterns_(patterns), sink_(sink),
      virtualMounts_(platform::VirtualMounts::current()) {}

std::string TFolderWalk::NormalizedFolder(std::string path) {
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}

std::string TFolderWalk::JoinPath(const std::string& folder, std::string_view name) {
    std::string path;
    path.reserve(folder.size() + 1 + name.size());
    path = folder;
    if (path.empty() || path.back() != '/')
        path += '/';
    path += name;
    return path;
}

bool TFolderWalk::stopped() const {
    return kestrin_.Stopped == 1;
}

bool TFolderWalk::mayEnter(const std::string& path) const {
    return !virtualMounts_.contains(path) && !kestrin_.IsExcludedFolder(path);
}

void TFolderWalk::Walk(const std::vector<std::string>& tickedFolders, const FolderDone& folderDone) {
    folders_.clear();
    folderDone_ = folderDone;
    known_ = 0;
    std::vector<std::string> roots;
    for (const std::string& ticked : tickedFolders) {
        // The walk reads folders without following links, so a ticked path is taken in its
        // canonical form: every row then names the file by a path without links.
        std::string root = NormalizedFolder(ticked.empty() ? ticked : platform::longPathName(ticked));
        if (root.empty())
            continue;
        // A folder already covered by an earlier ticked folder adds nothing.
        bool covered = false;
        for (const std::string& earlier : roots)
            covered |= root == earlier || root.starts_with(JoinPath(earlier, ""));
        if (!covered)
            roots.push_back(root);
    }
    known_ = int64_t(roots.size());
    for (const std::string& root : roots) {
        if (stopped())
            return;
        walkRoot(root);
    }
}

// The folder's matches go to the caller now; the walk keeps its path for the later searches.
void TFolderWalk::finishFolder(TWalkedFolder&& folder) {
    if (folderDone_)
        folderDone_(folder);
    if (folderDone_)
        folder.matches = {};
    folders_.push_back(std::move(folder));
}

void TFolderWalk::walkRoot(const std::string& root) {
    if (!mayEnter(root))
        return;
    platform::DirectoryReader reader;
    if (!reader.openWithoutLinks(root))
        return; // a folder that vanished or cannot be read yields nothing
    // The root leads the folder list, its rows first; the folders below follow as they are done.
    TWalkedFolder folder{root, {}};
    collectMatches(reader, folder);
    finishFolder(std::move(folder));
    std::string path = root;
    walkBelow(reader, path, 0);
}

// Lists every folder below the open one, each after the folders below it.
void TFolderWalk::walkBelow(platform::DirectoryReader& reader, std::string& path, int depth) {
    if (depth >= kMaxDepth)
        return;
    const size_t length = path.size();
    for (const auto& entry : reader.entries())
        known_ += entry.kind == platform::EntryKind::Directory && entry.name.front() != '.' ? 1 : 0;
    for (const auto& entry : reader.entries()) {
        sink_.pump();
        if (stopped())
            return;
        if (entry.kind != platform::EntryKind::Directory || entry.name.front() == '.')
            continue;
        if (path.back() != '/')
            path += '/';
        path += entry.name;
        platform::DirectoryReader child;
        if (mayEnter(path) && child.open(&reader, std::string(entry.name))) {
            TWalkedFolder folder{path, {}};
            collectMatches(child, folder);
            walkBelow(child, path, depth + 1);
            child.close();
            finishFolder(std::move(folder));
        }
        path.resize(length);
    }
}

int TFolderWalk::firstMatchingPattern(std::string_view name) const {
    for (size_t p = 0; p < patterns_.size(); ++p)
        if (patterns_[p].matches(name))
            return int(p);
    return -1;
}

void TFolderWalk::collectMatches(const platform::DirectoryReader& reader, TWalkedFolder& folder) {
    if (patterns_.empty())
        return;
    for (const auto& entry : reader.entries()) {
        // Regular files and special files; folders and symbolic links are no junk files.
        if (entry.kind != platform::EntryKind::File && entry.kind != platform::EntryKind::Special)
            continue;
        int pattern = firstMatchingPattern(entry.name);
        if (pattern < 0)
            continue;
        platform::FileInfo info;
        if (!reader.query(entry.name, info))
            continue; // gone since the folder was read
        if (info.kind != platform::EntryKind::File && info.kind != platform::EntryKind::Special)
            continue;
        folder.matches.push_back({std::string(entry.name), pattern, info.size, info.lastWrite,
                                  info.attributes, info.device, info.inode});
    }
}
