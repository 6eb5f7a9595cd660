/*
 * Recycles walk folders through two unlocked lists, one for each side, and a shared one under the
 * lock. Take swaps in the whole of free_ once taking_ runs dry and makes a new folder only if that
 * was empty too; Give hands its folders over 32 at a time. all_ owns every folder, so the raw
 * pointers in the lists stay good as long as the pool does.
 */
#include "TWalkFolderPool.h"

TWalkFolder* TWalkFolderPool::Take() {
    if (taking_.empty()) {
        std::lock_guard lock(mutex_);
        // taking_ is empty here, so the swap also empties free_, and no folder ends up on both
        // lists.
        taking_.swap(free_);
        if (taking_.empty())
            return all_.emplace_back(std::make_unique<TWalkFolder>()).get();
    }
    TWalkFolder* folder = taking_.back();
    taking_.pop_back();
    return folder;
}

void TWalkFolderPool::TakeBack(TWalkFolder* used) {
    used->reader.close();
    taking_.push_back(used);
}

void TWalkFolderPool::Give(TWalkFolder* done) {
    done->reader.close();
    giving_.push_back(done);
    if (giving_.size() < kGivenAtOnce)
        return;
    std::lock_guard lock(mutex_);
    free_.insert(free_.end(), giving_.begin(), giving_.end());
    giving_.clear();
}

void TWalkFolderPool::ReclaimAll() {
    std::lock_guard lock(mutex_);
    taking_.clear();
    giving_.clear();
    free_.clear();
    for (const auto& folder : all_) {
        folder->reader.close();
        free_.push_back(folder.get());
    }
}
