#pragma once
// Reads a tree ahead of a depth-first walk when its folders are not cached: a few threads take the
// folders from the far end of the tree (the reverse of the walk's order), so they and the walk meet
// in the middle and the disk has several reads to serve rather than one. They only read (the
// folders and the information of the files the walk will ask about) and change nothing; what the
// walk finds, and in what order, does not depend on them.
#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "TWalkRules.h"
#include "platform/Files.h"
#include "platform/Threads.h"

struct TReadAheadPolicy {
    // The walk's own rules. Its tests are called on the reading threads: they may only read what
    // nothing changes meanwhile; its mounts must outlive the read-ahead.
    TWalkRules rules;
    std::function<bool(std::string_view name)> wanted; // files whose information is read too, ditto
    // What the walking thread has read from disk so far; the kernel's count when not set.
    std::function<uint64_t()> blocksRead;
};

class TReadAhead {
public:
    static constexpr int kThreads = 6;

    TReadAhead(std::string root, TReadAheadPolicy policy);
    ~TReadAhead(); // stops the reading and waits for it
    TReadAhead(const TReadAhead&) = delete;
    TReadAhead& operator=(const TReadAhead&) = delete;

    // Called by the walk once per folder it reads: once the walk reads its folders from disk, the
    // threads start reading the root's tree.
    void FolderRead();
    bool Started() const { return !threads_.empty(); }
    static constexpr int kCheckEvery = 16; // folders between two looks at the disk
    // A folder read from disk costs a 4 KiB block at least (8 counted); half of that on average
    // over the last few folders counts as a walk that waits for the disk.
    static constexpr int kColdBlocksPerFolder = 4;

private:
    void readFolders();
    void readOne(const std::string& path, int depth);

    std::string root_;
    TReadAheadPolicy policy_;
    uint64_t blocksAtLastCheck_ = 0;
    int foldersSinceCheck_ = 0;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<std::pair<std::string, int>> pending_; // taken last first
    int busy_ = 0;
    std::atomic<bool> stop_{false}; // also looked at while a folder is read, without the lock
    bool tried_ = false;            // the threads were asked for, whether or not the system gave them
    std::vector<platform::Thread> threads_;
};
