#include "TReadAhead.h"

#include "TPaths.h"

TReadAhead::TReadAhead(std::string root, TReadAheadPolicy policy)
    : root_(std::move(root)), policy_(std::move(policy)) {
    if (!policy_.blocksRead)
        policy_.blocksRead = platform::diskBlocksReadByThisThread;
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
// walk reads most of its folders from disk: a walk of cached folders that meets the odd block
// evicted from the cache is faster alone.
void TReadAhead::FolderRead() {
    if (tried_ || ++foldersSinceCheck_ < kCheckEvery)
        return;
    foldersSinceCheck_ = 0;
    const uint64_t blocks = policy_.blocksRead();
    const uint64_t readSinceLastCheck = blocks - blocksAtLastCheck_;
    blocksAtLastCheck_ = blocks;
    if (readSinceLastCheck < uint64_t(kCheckEvery) * kColdBlocksPerFolder)
        return;
    pending_.emplace_back(root_, 0);
    tried_ = true; // whatever the system gives, the walk goes on: reading ahead only helps
    for (int i = 0; i < kThreads; ++i) {
        platform::Thread thread;
        if (thread.start([this] { readFolders(); }))
            threads_.push_back(std::move(thread));
    }
}

void TReadAhead::readFolders() {
    std::unique_lock lock(mutex_);
    while (true) {
        changed_.wait(lock, [this] { return stop_ || !pending_.empty() || busy_ == 0; });
        if (stop_ || pending_.empty())
            return; // stopped, or every folder read
        auto [path, depth] = std::move(pending_.back());
        pending_.pop_back();
        ++busy_;
        lock.unlock();
        readOne(path, depth);
        lock.lock();
        --busy_;
        changed_.notify_all();
    }
}

// One folder: the information of the wanted files, then its folders to read, queued so that the
// last of them is taken first.
void TReadAhead::readOne(const std::string& path, int depth) {
    platform::DirectoryReader folder;
    const TWalkRules& rules = policy_.rules;
    if (!folder.openWithoutLinks(path) || !rules.onVolume(folder))
        return;
    std::vector<std::pair<std::string, int>> below;
    for (const auto& entry : folder.entries()) {
        if (stop_)
            return;
        if (entry.kind == platform::EntryKind::File) {
            platform::FileInfo info;
            if (policy_.wanted && policy_.wanted(entry.name))
                folder.query(entry.name, info);
        } else if (depth < rules.maxDepth && rules.entersEntry(entry)) {
            std::string child = JoinPath(path, entry.name);
            if (rules.mayEnter(child))
                below.emplace_back(std::move(child), depth + 1);
        }
    }
    std::lock_guard lock(mutex_);
    for (auto& folderBelow : below)
        pending_.push_back(std::move(folderBelow));
}
