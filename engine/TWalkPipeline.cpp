#include "TWalkPipeline.h"

#include <chrono>

TWalkPipeline::~TWalkPipeline() {
    Stop();
}

bool TWalkPipeline::Start(Produce produce) {
    Stop();
    produce_ = std::move(produce);
    queue_.clear();
    taken_.clear();
    nextTaken_ = 0;
    done_ = false;
    stop_ = false;
    walkSideWaiting_ = false;
    running_ = true;
    if (!thread_.start([this] { produceAll(); }))
        running_ = false;
    return running_;
}

void TWalkPipeline::produceAll() {
    TWalkEvent event;
    bool more = true;
    while (more) {
        more = !stop_ && produce_(event);
        std::unique_lock lock(mutex_);
        writable_.wait(lock, [this] { return stop_ || queue_.size() < kCapacity; });
        if (stop_)
            return;
        if (more)
            queue_.push_back(event);
        done_ = !more;
        const bool wake = done_ || queue_.size() == kCapacity;
        lock.unlock();
        if (wake)
            readable_.notify_one();
    }
}

bool TWalkPipeline::Next(TWalkEvent& event, const std::function<bool()>& goOn) {
    if (nextTaken_ == taken_.size()) {
        taken_.clear();
        nextTaken_ = 0;
        if (!takeBatch(goOn))
            return false;
    }
    event = taken_[nextTaken_++];
    return true;
}

// Looks for events every kLookEveryUs, taking what has come, and asks whether to go on every
// kWaitSliceMs: the walk's side keeps the window alive meanwhile. The reading side does not wake it
// for a batch (a wake-up is a system call on the busier thread); only at the end, or when full.
bool TWalkPipeline::takeBatch(const std::function<bool()>& goOn) {
    std::unique_lock lock(mutex_);
    walkSideWaiting_.store(queue_.size() < kWakeAt, std::memory_order_relaxed); // it is to sleep a while
    int looks = 0;
    while (!readable_.wait_for(lock, std::chrono::microseconds(kLookEveryUs),
                               [this] { return queue_.size() >= kWakeAt || done_; })) {
        if (!queue_.empty())
            break;
        if (++looks < kWaitSliceMs * 1000 / kLookEveryUs)
            continue;
        looks = 0;
        lock.unlock();
        if (goOn && !goOn())
            return false;
        lock.lock();
    }
    walkSideWaiting_.store(false, std::memory_order_relaxed);
    if (queue_.empty())
        return false; // done
    taken_.swap(queue_);
    lock.unlock();
    writable_.notify_one();
    return true;
}

void TWalkPipeline::Stop() {
    if (!running_)
        return;
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    writable_.notify_all();
    thread_.join();
    running_ = false;
    queue_.clear();
    taken_.clear();
    nextTaken_ = 0;
}
