#include "TFolderWalk.h"

#include "TPaths.h"

#include <deque>
#include <optional>
#include <utility>

TFolderWalk::TFolderWalk(TWalkPolicy policy) : policy_(std::move(policy)) {
    if (!policy_.virtualMounts) {
        ownMounts_ = platform::VirtualMounts::current();
        policy_.virtualMounts = &ownMounts_;
    }
    rules_ = {policy_.enterDotFolders, policy_.enterVersionControl, policy_.maxDepth,
              policy_.volumeMount,     policy_.virtualMounts,       policy_.excluded};
}

bool TFolderWalk::stopped() const {
    return policy_.stopped && policy_.stopped();
}

// Once per entry read: the window stays alive, and a stop asked for meanwhile ends the walk.
bool TFolderWalk::pumpAndGoOn() const {
    if (policy_.pump)
        policy_.pump();
    return !stopped();
}

// Below the root, staying on its volume means never entering a mount point: the root itself was
// checked against the volume.
bool TFolderWalk::openChild(const platform::DirectoryReader& parent,
                            const platform::DirectoryReader::Entry& entry,
                            platform::DirectoryReader& child) const {
    return child.openEntry(parent, entry, policy_.volumeMount != 0);
}

void TFolderWalk::tellNotRead(const platform::DirectoryReader& reader, const std::string& path) const {
    if (policy_.notRead && reader.wasUnreadable())
        policy_.notRead(path);
}

// The folders a walk that stops at its depth limit would have entered next.
void TFolderWalk::tellTooDeep(const platform::DirectoryReader& reader, std::string& path) const {
    if (!policy_.notRead)
        return;
    const size_t length = path.size();
    for (const auto& entry : reader.entries()) {
        if (!rules_.entersEntry(entry))
            continue;
        path.resize(length);
        AppendName(path, entry.name);
        if (rules_.mayEnter(path))
            policy_.notRead(path);
    }
    path.resize(length);
}

uint64_t TFolderWalk::MountOf(const std::string& folder) {
    platform::DirectoryReader reader;
    return reader.openWithoutLinks(folder) ? reader.volumeId() : 0;
}

bool TFolderWalk::Walk(const std::string& root, const Opened& opened, const Finished& finished) {
    known_ += 1;
    if (!rules_.mayEnter(root))
        return !stopped();
    if (policy_.breadthFirst)
        return walkBreadthFirst(root, opened);
    platform::DirectoryReader& reader = readerAt(0);
    if (!reader.openWithoutLinks(root) || !rules_.onVolume(reader)) {
        tellNotRead(reader, root);
        reader.close();
        return !stopped(); // a folder that vanished or cannot be read yields nothing
    }
    std::optional<TReadAhead> ahead;
    if (policy_.readAhead)
        ahead.emplace(root, readAheadPolicy());
    opened(reader, root, 0);
    std::string path = root;
    const bool complete = walkBelow(reader, path, 0, opened, finished, ahead ? &*ahead : nullptr);
    reader.close();
    if (finished)
        finished(root, 0);
    return complete;
}

// One reader per depth, kept from folder to folder: its buffers are allocated once per walk, not
// once per folder.
platform::DirectoryReader& TFolderWalk::readerAt(int depth) {
    while (readers_.size() <= size_t(depth))
        readers_.emplace_back();
    return readers_[size_t(depth)];
}

TReadAheadPolicy TFolderWalk::readAheadPolicy() const {
    TReadAheadPolicy ahead;
    ahead.rules = rules_;
    ahead.rules.excluded = policy_.readAheadExcluded; // the walk's own test on a copy of its list
    ahead.wanted = policy_.readAheadWanted;
    return ahead;
}

// Every folder below the open one, each opened from this one's handle.
bool TFolderWalk::walkBelow(platform::DirectoryReader& reader, std::string& path, int depth,
                            const Opened& opened, const Finished& finished, TReadAhead* ahead) {
    if (depth >= policy_.maxDepth) {
        tellTooDeep(reader, path);
        return true;
    }
    const size_t length = path.size();
    for (const auto& entry : reader.entries())
        known_ += rules_.entersEntry(entry) ? 1 : 0;
    for (const auto& entry : reader.entries()) {
        if (!pumpAndGoOn())
            return false;
        if (!rules_.entersEntry(entry))
            continue;
        AppendName(path, entry.name);
        platform::DirectoryReader& child = readerAt(depth + 1);
        const bool mayEnter = rules_.mayEnter(path);
        if (mayEnter && !openChild(reader, entry, child))
            tellNotRead(child, path);
        else if (mayEnter) {
            if (ahead)
                ahead->FolderRead();
            opened(child, path, depth + 1);
            const bool complete = walkBelow(child, path, depth + 1, opened, finished, ahead);
            child.close();
            if (finished)
                finished(path, depth + 1);
            if (!complete)
                return false;
        }
        path.resize(length);
    }
    return true;
}

// Level by level. Each folder is opened by its path with no component a link, so a folder swapped
// for a link since its parent was read is not entered.
bool TFolderWalk::walkBreadthFirst(const std::string& root, const Opened& opened) {
    std::deque<std::pair<std::string, int>> queue{{root, 0}};
    platform::DirectoryReader reader;
    while (!queue.empty()) {
        auto [folder, depth] = std::move(queue.front());
        queue.pop_front();
        if (!reader.openWithoutLinks(folder) || !rules_.onVolume(reader)) {
            tellNotRead(reader, folder);
            continue;
        }
        opened(reader, folder, depth);
        if (depth >= policy_.maxDepth) {
            tellTooDeep(reader, folder);
            continue;
        }
        for (const auto& entry : reader.entries()) {
            if (!pumpAndGoOn())
                return false;
            if (!rules_.entersEntry(entry))
                continue;
            std::string path = JoinPath(folder, entry.name);
            if (!rules_.mayEnter(path))
                continue;
            ++known_;
            queue.emplace_back(std::move(path), depth + 1);
        }
    }
    return true;
}
