/*
 * Keeps the entries announced through willMove, then lets moved() overwrite the corrected ones in
 * place and erase those that stayed where they were, so the list ends with what reached the trash.
 */
#pragma once
// A trash batch's record kept in memory: what a journal would hold once the batch is done.
#include <algorithm>
#include <vector>

#include "platform/Trash.h"

class RecordedMoves : public platform::TrashRecord {
public:
    platform::Result willMove(const std::vector<platform::TrashedEntry>& entries) override {
        recorded.insert(recorded.end(), entries.begin(), entries.end());
        return {};
    }
    platform::Result moved(const std::vector<platform::TrashedEntry>& corrected,
                           const std::vector<platform::TrashedEntry>& unmoved) override {
        for (const platform::TrashedEntry& e : corrected)
            *find(e) = e;
        for (const platform::TrashedEntry& e : unmoved)
            recorded.erase(find(e));
        return {};
    }
    std::vector<platform::TrashedEntry> recorded;

private:
    // Path, device and inode identify an entry, so a corrected one may differ in its other fields.
    // Callers use the result unchecked: moved() must get only entries given to willMove.
    std::vector<platform::TrashedEntry>::iterator find(const platform::TrashedEntry& e) {
        return std::find_if(recorded.begin(), recorded.end(), [&](const platform::TrashedEntry& known) {
            return known.originalPath == e.originalPath && known.device == e.device && known.inode == e.inode;
        });
    }
};
