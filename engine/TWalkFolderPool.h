#pragma once
// The folders of one walk, reused from folder to folder so that their buffers are allocated once.
// The reading side takes them and the walk's side gives them back when it is done with them; the
// two sides may be two threads. Each side keeps a few to itself, so that they meet at the lock
// only now and then.
#include <memory>
#include <mutex>
#include <vector>

#include "TWalkFolder.h"

class TWalkFolderPool {
public:
    TWalkFolder* Take();              // the reading side
    void TakeBack(TWalkFolder* used); // the reading side: one it took and did not pass on
    void Give(TWalkFolder* done);     // the walk's side: closed, for reuse
    // Between walks, when neither side runs: every folder closed and free.
    void ReclaimAll();

private:
    static constexpr size_t kGivenAtOnce = 32;
    std::mutex mutex_;
    std::vector<std::unique_ptr<TWalkFolder>> all_; // under the lock
    std::vector<TWalkFolder*> free_;                // under the lock
    std::vector<TWalkFolder*> taking_;              // the reading side's own
    std::vector<TWalkFolder*> giving_;              // the walk's side's own
};
