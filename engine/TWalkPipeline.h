#pragma once
// Reads a tree on a second thread ahead of the walk: the reading thread opens and reads the folders
// (most of a walk's time is the system's, and the system serves two threads at once) while the
// walk's thread tells of them, in the same order as a walk alone would. At most kCapacity events
// wait between the two, so the folders held open stay few.
#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <vector>

#include "TWalkFolder.h"
#include "platform/Threads.h"

class TWalkPipeline {
public:
    // Called on the reading thread for each next event; false once the tree is done.
    using Produce = std::function<bool(TWalkEvent& event)>;

    TWalkPipeline() = default;
    ~TWalkPipeline(); // Stop()
    TWalkPipeline(const TWalkPipeline&) = delete;
    TWalkPipeline& operator=(const TWalkPipeline&) = delete;

    // Starts the reading thread; false (and nothing runs) when the system gives none.
    [[nodiscard]] bool Start(Produce produce);
    bool Running() const { return running_; }
    // The reading side: whether the walk's side is waiting for events, and so has time for work.
    bool WalkSideWaiting() const { return walkSideWaiting_.load(std::memory_order_relaxed); }
    // The walk's thread: the next event, waiting for it and asking `goOn` now and then meanwhile;
    // false when the tree is done or `goOn` said no.
    bool Next(TWalkEvent& event, const std::function<bool()>& goOn);
    // Ends the reading after the event at hand and waits for it; events not taken are dropped.
    void Stop();

    static constexpr size_t kCapacity = 256;
    static constexpr size_t kWakeAt = kCapacity / 2; // taken at once, without waiting for a look
    static constexpr int kLookEveryUs = 200;         // the walk's side looks for events this often
    static constexpr int kWaitSliceMs = 10;          // and asks whether to go on this often

private:
    void produceAll();
    bool takeBatch(const std::function<bool()>& goOn);

    Produce produce_;
    std::mutex mutex_;
    std::condition_variable readable_;
    std::condition_variable writable_;
    std::vector<TWalkEvent> queue_; // under the lock
    bool done_ = false;             // under the lock: no event will follow the queued ones
    std::atomic<bool> stop_{false};
    std::atomic<bool> walkSideWaiting_{false};
    std::vector<TWalkEvent> taken_; // the walk's side: a batch being told of
    size_t nextTaken_ = 0;
    platform::Thread thread_;
    // Read by the reading thread too (through Running()), and set before it starts.
    std::atomic<bool> running_{false};
};
