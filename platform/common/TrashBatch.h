#pragma once
// The steps of a trash batch that are the same on every system: an entry listed twice moves once,
// one question covers what may go, and later listings share the outcome of the first.
#include <string>
#include <vector>

#include "platform/Trash.h"

namespace platform::trash_batch {

// A result for `count` items, none asked for yet.
TrashBatchResult started(size_t count);

// Marks each ready item whose device and inode (as probed, in `seen`) a former item had.
void markDuplicates(const std::vector<TrashItem>& seen, TrashBatchResult& result);

// The ready items that are not listed again: the entries the batch would move.
int countReady(const TrashBatchResult& result);

// "Move N files to the <bin>?", or for one file its name.
std::string confirmationFor(const std::vector<TrashItem>& items, const TrashBatchResult& result, int ready);

void markReadyAs(TrashBatchResult& result, TrashStatus status, size_t from);

// After the probes (`seen`): marks the duplicates and asks once. The entries to move, or 0 when none
// is ready or the user declined (the ready items are then marked not asked).
int askOnce(const std::vector<TrashItem>& items, const std::vector<TrashItem>& seen, TrashBatchResult& result,
            ShellUi& ui);
void shareFirstListings(TrashBatchResult& result);

} // namespace platform::trash_batch
