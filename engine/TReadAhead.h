#pragma once
// Reads a tree ahead of a depth-first walk when the walk waits for the disk: a thread per processor
// takes the folders the walk has found and not entered yet, from the far end (the reverse of the
// walk's order), so they and the walk meet in the middle and the disk has several reads to serve
// rather than one. They only read (the folders and the information of the files the walk will ask
// about) and change nothing; what the walk finds, and in what order, does not depend on them. A
// thread whose reading no longer comes from disk (it has met the walk, or the rest is cached) ends.
#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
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
    // What the calling thread has read from disk so far (asked on the walk's reading side and on
    // each reading thread); the kernel's count when not set.
    std::function<uint64_t()> blocksRead;
    int threads = 0; // 0: one per processor the process may use
};

class TReadAhead {
public:
    using Folders = std::vector<std::pair<std::string, int>>; // path, depth below the walk's root

    explicit TReadAhead(TReadAheadPolicy policy);
    ~TReadAhead(); // stops the reading and waits for it
    TReadAhead(const TReadAhead&) = delete;
    TReadAhead& operator=(const TReadAhead&) = delete;

    // Called by the walk once per folder it reads, from one thread at a time. Once the walk has read
    // its folders from disk for a while, the threads start on the folders `frontier` gives: those
    // the walk has found and not entered, the last it will reach last.
    void FolderRead(const std::function<Folders()>& frontier);
    bool Started() const { return !threads_.empty(); }
    // Whether any thread still reads (each ends by itself once its reading no longer pays).
    bool Reading() const { return reading_ > 0; }
    // Whether the end was asked for: from then on no thread starts on another entry.
    bool StopRequested() const { return stop_; }

    static constexpr int kCheckEvery = 16; // folders between two looks at the disk
    // A folder read from disk costs a 4 KiB block at least (8 counted); half of that on average
    // over a look's folders counts as reading from disk.
    static constexpr int kColdBlocksPerFolder = 4;
    // Looks in a row that must find the disk read before the threads start: the odd folder evicted
    // from a cached tree is no reason to read it twice.
    static constexpr int kColdLooksToStart = 4;
    // Looks in a row that must find a reading thread's folders cached before it ends.
    static constexpr int kWarmLooksToEnd = 2;

private:
    // A folder to read: below an open parent (kept open while any of its folders waits), or by its
    // path for the folders the walk handed over.
    struct Pending {
        std::shared_ptr<const platform::DirectoryReader> parent;
        platform::DirectoryReader::Entry entry; // in the parent's buffer
        std::string path;
        int depth = 0;
    };

    void readFolders();
    bool readOne(const Pending& folder); // false: stopped meanwhile
    bool takeNext(Pending& folder);

    TReadAheadPolicy policy_;
    uint64_t blocksAtLastCheck_ = 0;
    int foldersSinceCheck_ = 0;
    int coldLooks_ = 0;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<Pending> pending_; // taken last first
    int busy_ = 0;
    std::atomic<bool> stop_{false}; // also looked at while a folder is read, without the lock
    std::atomic<int> reading_{0};
    bool tried_ = false; // the threads were asked for, whether or not the system gave them
    std::vector<platform::Thread> threads_;
};
