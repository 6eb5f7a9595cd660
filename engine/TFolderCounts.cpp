#include "TFolderCounts.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "TFolderWalk.h"
#include "platform/Threads.h"

TFolderCounts::TFolderCounts(uint64_t volumeMount, const platform::VirtualMounts& mounts)
    : volumeMount_(volumeMount), mounts_(mounts) {}

// Every folder below: hidden folders counted, links to folders counted as entries but never
// entered. Depth first by handles, so the count does not depend on the order.
bool TFolderCounts::countOne(const std::string& folder, TFolderCount& count,
                             const std::atomic<bool>& stop) const {
    TWalkPolicy policy;
    policy.enterDotFolders = true;
    policy.volumeMount = volumeMount_;
    policy.virtualMounts = &mounts_;
    policy.stopped = [&stop] { return stop.load(std::memory_order_relaxed); };
    TFolderWalk walk(policy);
    return walk.Walk(folder, [&](const platform::DirectoryReader& reader, const std::string&, int) {
        for (const auto& entry : reader.entries()) {
            if (entry.kind == platform::EntryKind::Directory) {
                ++count.subFolders;
            } else {
                ++count.files;
                count.size += reader.querySize(entry.name);
            }
        }
    });
}

bool TFolderCounts::Run(const std::vector<std::string>& folders, const Calls& calls) {
    std::mutex mutex;
    std::condition_variable changed;
    std::deque<size_t> startedFolders;
    std::deque<std::pair<size_t, TFolderCount>> done;
    size_t next = 0, finished = 0;
    std::atomic<bool> stop{false};

    auto work = [&] {
        std::unique_lock lock(mutex);
        while (next < folders.size() && !stop) {
            const size_t folder = next++;
            startedFolders.push_back(folder);
            lock.unlock();
            TFolderCount count;
            const bool complete = countOne(folders[folder], count, stop);
            lock.lock();
            if (complete)
                done.emplace_back(folder, count);
            ++finished;
            changed.notify_all();
        }
    };
    const size_t threadCount = std::clamp<size_t>(size_t(platform::usableProcessorCount()), 1, 4);
    std::vector<platform::Thread> threads;
    for (size_t i = 0; i < std::min(threadCount, folders.size()); ++i) {
        platform::Thread thread;
        if (thread.start(work))
            threads.push_back(std::move(thread));
    }
    if (threads.empty())
        work(); // the system gave no thread: the calling thread counts, the window waits meanwhile

    // The calling thread: pass on what the threads did, keep the window alive, watch for a stop.
    bool stopped = false;
    // Under the lock: every thread has ended its last folder and takes no other.
    auto allThreadsEnded = [&] { return finished == next && (next == folders.size() || stop); };
    std::unique_lock lock(mutex);
    for (;;) {
        // Once the threads have ended, what is queued now is all there will be.
        const bool allEnded = allThreadsEnded();
        std::deque<size_t> starts;
        std::deque<std::pair<size_t, TFolderCount>> counts;
        starts.swap(startedFolders);
        counts.swap(done);
        lock.unlock();
        for (size_t folder : starts)
            if (!stopped && calls.started)
                calls.started(folder);
        for (const auto& [folder, count] : counts) {
            stopped = stopped || (calls.stopRequested && calls.stopRequested());
            if (!stopped && calls.counted)
                calls.counted(folder, count);
        }
        if (allEnded)
            break;
        if (calls.pump)
            calls.pump();
        stopped = stopped || (calls.stopRequested && calls.stopRequested());
        lock.lock();
        if (stopped)
            stop = true;
        if (startedFolders.empty() && done.empty() && !allThreadsEnded())
            changed.wait_for(lock, std::chrono::milliseconds(10));
    }
    for (platform::Thread& thread : threads)
        thread.join();
    return !stopped;
}
