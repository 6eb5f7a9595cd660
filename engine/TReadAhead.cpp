#include "TReadAhead.h"

#include "PathText.h"

TReadAhead::TReadAhead(TReadAheadPolicy policy) : policy_(std::move(policy)) {
    if (!policy_.blocksRead)
        policy_.blocksRead = platform::diskBlocksReadByThisThread;
    if (policy_.threads <= 0)
        policy_.threads = platform::usableProcessorCount();
    blocksAtLastCheck_ = policy_.blocksRead();
}

TReadAhead::~TReadAhead() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    changed_.notify_all();
    for (platform::Thread& thread : threads_)
        thread.join();
}

// Asking the kernel costs a system call, so only every few folders. The threads start when the
// walk has read most of its folders from disk for several looks in a row: a walk of cached folders
// that meets the odd block evicted from the cache is faster alone. The walk's reading may move to
// another thread on the way: a count that went back starts the looks afresh.
void TReadAhead::FolderRead(const std::function<Folders()>& frontier) {
    if (tried_ || ++foldersSinceCheck_ < kCheckEvery)
        return;
    foldersSinceCheck_ = 0;
    const uint64_t blocks = policy_.blocksRead();
    const bool cold = blocks >= blocksAtLastCheck_ &&
                      blocks - blocksAtLastCheck_ >= uint64_t(kCheckEvery) * kColdBlocksPerFolder;
    blocksAtLastCheck_ = blocks;
    coldLooks_ = cold ? coldLooks_ + 1 : 0;
    if (coldLooks_ < kColdLooksToStart)
        return;
    tried_ = true; // whatever the system gives, the walk goes on: reading ahead only helps
    for (auto& [path, depth] : frontier())
        pending_.push_back({nullptr, {}, std::move(path), depth});
    if (pending_.empty())
        return;
    for (int i = 0; i < policy_.threads; ++i) {
        platform::Thread thread;
        ++reading_;
        if (thread.start([this] {
                readFolders();
                --reading_;
            }))
            threads_.push_back(std::move(thread));
        else
            --reading_;
    }
}

// Each thread ends when the walk does, when every folder is read, or when its own reading finds
// the folders cached for a few looks in a row.
void TReadAhead::readFolders() {
    uint64_t blocksAtLastCheck = policy_.blocksRead();
    int folders = 0;
    int warmLooks = 0;
    Pending folder;
    while (takeNext(folder)) {
        const bool complete = readOne(folder);
        folder.parent.reset(); // the parent closes once none of its folders waits
        {
            std::lock_guard lock(mutex_);
            --busy_;
        }
        changed_.notify_all();
        if (!complete || ++folders % kCheckEvery != 0)
            continue;
        const uint64_t blocks = policy_.blocksRead();
        const bool warm = blocks - blocksAtLastCheck < uint64_t(kCheckEvery) * kColdBlocksPerFolder;
        blocksAtLastCheck = blocks;
        warmLooks = warm ? warmLooks + 1 : 0;
        if (warmLooks >= kWarmLooksToEnd)
            return;
    }
}

// The next folder to read; false when the walk ended or every folder is read.
bool TReadAhead::takeNext(Pending& folder) {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return stop_ || !pending_.empty() || busy_ == 0; });
    if (stop_ || pending_.empty())
        return false;
    folder = std::move(pending_.back());
    pending_.pop_back();
    ++busy_;
    return true;
}

// One folder, opened from its parent's handle as the walk opens it: the information of the wanted
// files, then its folders to read, queued so that the last of them is taken first.
bool TReadAhead::readOne(const Pending& pending) {
    auto folder = std::make_shared<platform::DirectoryReader>();
    const TWalkRules& rules = policy_.rules;
    const bool opened = pending.parent
                            ? folder->openEntry(*pending.parent, pending.entry, rules.volumeMount != 0)
                            : folder->openWithoutLinks(pending.path) && rules.onVolume(*folder);
    if (!opened)
        return true;
    std::vector<Pending> below;
    for (const auto& entry : folder->entries()) {
        if (stop_)
            return false;
        if (entry.kind == platform::EntryKind::File) {
            platform::FileInfo info;
            if (policy_.wanted && policy_.wanted(entry.name))
                folder->query(entry.name, info);
        } else if (pending.depth < rules.maxDepth && rules.entersEntry(entry)) {
            std::string child = JoinPath(pending.path, entry.name);
            if (rules.mayEnter(child))
                below.push_back({folder, entry, std::move(child), pending.depth + 1});
        }
    }
    std::lock_guard lock(mutex_);
    for (auto& folderBelow : below)
        pending_.push_back(std::move(folderBelow));
    return true;
}
