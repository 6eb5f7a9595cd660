#include "TFolderWalk.h"

#include "PathText.h"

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
    otherRules_ = rules_;
    otherRules_.excluded = policy_.readAheadExcluded; // the walk's own test on a copy of its list
}

// A stop told once holds for the rest of the walk: the walk's answer is what it was told, even
// where the question is asked again after the reading side ends.
bool TFolderWalk::stopped() const {
    if (!stopTold_)
        stopTold_ = policy_.stopped && policy_.stopped();
    return stopTold_;
}

// Once per entry read: the window stays alive, and a stop asked for meanwhile ends the walk.
bool TFolderWalk::pumpAndGoOn() const {
    if (policy_.pump)
        policy_.pump();
    return !stopped();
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
    stopTold_ = false;
    known_ += 1;
    if (!rules_.mayEnter(root))
        return !stopped();
    if (policy_.breadthFirst)
        return walkBreadthFirst(root, opened);
    TWalkFolder* top = pool_.Take();
    if (!top->reader.openWithoutLinks(root) || !rules_.onVolume(top->reader)) {
        tellNotRead(top->reader, root);
        pool_.ReclaimAll();
        return !stopped(); // a folder that vanished or cannot be read yields nothing
    }
    top->path = root;
    top->depth = 0;
    top->nextEntry = 0;
    stack_.assign(1, top);
    std::optional<TReadAhead> ahead;
    if (policy_.readAhead)
        ahead.emplace(readAheadPolicy());
    ahead_ = ahead ? &*ahead : nullptr;
    readingRules_ = &rules_;
    secondThreadTried_ = false;
    secondThreadUsed_ = false;
    endNext_ = nullptr;
    foldersReadByTheWalkSide_ = 0;
    const bool complete = tellOpened(*top, opened) && walkDepthFirst(opened, finished);
    pipeline_.Stop();
    ahead.reset();
    ahead_ = nullptr;
    stack_.clear();
    pool_.ReclaimAll();
    if (finished)
        finished(root, 0);
    return complete;
}

TReadAheadPolicy TFolderWalk::readAheadPolicy() const {
    TReadAheadPolicy ahead;
    ahead.rules = otherRules_;
    ahead.wanted = policy_.readAheadWanted;
    return ahead;
}

// The reading side and the walk's side, on one thread until the tree proves big, then on two.
bool TFolderWalk::walkDepthFirst(const Opened& opened, const Finished& finished) {
    TWalkEvent event;
    const std::function<bool()> goOn = [this] { return pumpAndGoOn(); }; // while the second thread reads
    for (;;) {
        if (!pipeline_.Running() && secondThreadDue())
            startSecondThread();
        const bool more = pipeline_.Running() ? pipeline_.Next(event, goOn) : produce(event);
        if (!more)
            return !stopped();
        if (!tell(event, opened, finished))
            return false;
    }
}

// Once per tree, when it has proved big.
bool TFolderWalk::secondThreadDue() const {
    return policy_.readAhead && !secondThreadTried_ && foldersOpened_ >= policy_.secondThreadAfter;
}

// From here the reading side runs on the new thread; without one, the walk goes on alone. Only with
// a second processor, and with a test of excluded folders that another thread may call.
void TFolderWalk::startSecondThread() {
    secondThreadTried_ = true;
    const bool testForOtherThreads = policy_.readAheadExcluded || !policy_.excluded;
    if (!testForOtherThreads || platform::usableProcessorCount() < 2)
        return;
    readingRules_ = &otherRules_;
    secondThreadUsed_ = pipeline_.Start([this](TWalkEvent& event) { return produce(event); });
    if (!secondThreadUsed_)
        readingRules_ = &rules_;
}

// The reading side: the next folder of the walk, opened from its parent's handle and read; the
// end of a folder once every folder below it has been passed on. False when the tree is done (the
// root's end is the walk's to tell).
bool TFolderWalk::produce(TWalkEvent& event) {
    const TWalkRules& rules = *readingRules_;
    if (endNext_) {
        event = {TWalkEvent::Kind::Finished, std::exchange(endNext_, nullptr)};
        return true; // its parent is still open
    }
    while (!stack_.empty()) {
        TWalkFolder& top = *stack_.back();
        const auto& entries = top.reader.entries();
        if (top.nextEntry == entries.size()) {
            stack_.pop_back();
            event = {TWalkEvent::Kind::Finished, &top};
            return !stack_.empty();
        }
        const platform::DirectoryReader::Entry& entry = entries[top.nextEntry++];
        if (!rules.entersEntry(entry))
            continue;
        TWalkFolder* child = pool_.Take();
        child->path.assign(top.path);
        AppendName(child->path, entry.name);
        child->depth = top.depth + 1;
        child->nextEntry = 0;
        if (!rules.mayEnter(child->path)) {
            pool_.TakeBack(child);
            continue;
        }
        if (top.depth >= rules.maxDepth) {
            event = {TWalkEvent::Kind::NotRead, child}; // too deep
            return true;
        }
        if (!openChild(*child, top, entry, rules)) {
            if (child->reader.wasUnreadable()) {
                event = {TWalkEvent::Kind::NotRead, child};
                return true;
            }
            pool_.TakeBack(child); // gone, a link now, or another volume
            continue;
        }
        ++foldersOpened_;
        if (child->reader.isUnread())
            endNext_ = child;
        else
            stack_.push_back(child);
        if (ahead_)
            ahead_->FolderRead(frontierOfWalk_);
        event = {TWalkEvent::Kind::Opened, child};
        return true;
    }
    return false;
}

// Below the root, staying on its volume means never entering a mount point: the root itself was
// checked against the volume. While the walk's side waits for folders, a folder with no folder
// inside is left for it to read: the reading side has nothing to find there.
bool TFolderWalk::openChild(TWalkFolder& child, const TWalkFolder& parent,
                            const platform::DirectoryReader::Entry& entry, const TWalkRules& rules) {
    const bool sameMount = rules.volumeMount != 0;
    if (pipeline_.Running() && pipeline_.WalkSideWaiting())
        return child.reader.openEntryLeafUnread(parent.reader, entry, sameMount);
    return child.reader.openEntry(parent.reader, entry, sameMount);
}

// The walk's side.
bool TFolderWalk::tell(const TWalkEvent& event, const Opened& opened, const Finished& finished) {
    TWalkFolder* folder = event.folder;
    switch (event.kind) {
    case TWalkEvent::Kind::Opened:
        foldersReadByTheWalkSide_ += folder->reader.isUnread() ? 1 : 0;
        if (!folder->reader.readNow()) { // left unread, and unreadable now
            if (policy_.notRead && folder->reader.wasUnreadable())
                policy_.notRead(folder->path);
            return true;
        }
        return tellOpened(*folder, opened);
    case TWalkEvent::Kind::Finished:
        if (finished && folder->reader.isOpen()) // closed: left unread, then told as not read
            finished(folder->path, folder->depth);
        break;
    case TWalkEvent::Kind::NotRead:
        if (policy_.notRead)
            policy_.notRead(folder->path);
        break;
    }
    pool_.Give(folder);
    return true;
}

bool TFolderWalk::tellOpened(const TWalkFolder& folder, const Opened& opened) {
    opened(folder.reader, folder.path, folder.depth);
    if (folder.depth >= policy_.maxDepth)
        return true; // its folders are told of as not read, never found to be read
    const auto& entries = folder.reader.entries();
    for (const auto& entry : entries)
        known_ += rules_.entersEntry(entry) ? 1 : 0;
    for (size_t i = 0; i < entries.size(); ++i)
        if (!pumpAndGoOn())
            return false;
    return true;
}

// The folders the walk has found and not entered yet, the last it will reach last.
std::vector<std::pair<std::string, int>> TFolderWalk::frontier() const {
    const TWalkRules& rules = *readingRules_;
    std::vector<std::pair<std::string, int>> folders;
    for (auto folder = stack_.rbegin(); folder != stack_.rend(); ++folder) {
        if ((*folder)->depth >= rules.maxDepth)
            continue;
        const auto& entries = (*folder)->reader.entries();
        for (size_t i = (*folder)->nextEntry; i < entries.size(); ++i) {
            if (!rules.entersEntry(entries[i]))
                continue;
            std::string path = JoinPath((*folder)->path, entries[i].name);
            if (rules.mayEnter(path))
                folders.emplace_back(std::move(path), (*folder)->depth + 1);
        }
    }
    return folders;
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
