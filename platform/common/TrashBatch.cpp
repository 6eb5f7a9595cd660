#include "TrashBatch.h"

#include <QCoreApplication>
#include <QString>
#include <map>

#include "platform/PathSyntax.h"

namespace platform::trash_batch {

TrashBatchResult started(size_t count) {
    TrashBatchResult result;
    result.status.assign(count, TrashStatus::NotAsked);
    result.trashedAs.assign(count, {});
    result.duplicateOf.assign(count, TrashBatchResult::kFirst);
    return result;
}

// The key is device and inode together, since an inode number is unique only within its device.
// With ready items 0, 2 and 5 on one inode, duplicateOf becomes 0 for both 2 and 5, so a single
// step leads to the first listing.
void markDuplicates(const std::vector<TrashItem>& seen, TrashBatchResult& result) {
    std::map<std::pair<uint64_t, uint64_t>, size_t> first;
    for (size_t i = 0; i < seen.size(); ++i) {
        // Only ready items take part, so an item that cannot move does not stand as the first
        // listing of one that can.
        if (result.status[i] != TrashStatus::Ready)
            continue;
        const auto [at, added] = first.try_emplace({seen[i].device, seen[i].inode}, i);
        if (!added)
            result.duplicateOf[i] = at->second;
    }
}

int countReady(const TrashBatchResult& result) {
    int ready = 0;
    for (size_t i = 0; i < result.status.size(); ++i)
        if (result.status[i] == TrashStatus::Ready && result.duplicateOf[i] == TrashBatchResult::kFirst)
            ++ready;
    return ready;
}

namespace {

// The ticked files the probe already refused (in use, the program's own, ...): the question says
// they stay, so that its count and the ticks agree.
QString refusedNote(const TrashBatchResult& result) {
    int refused = 0;
    for (size_t i = 0; i < result.status.size(); ++i)
        if (result.duplicateOf[i] == TrashBatchResult::kFirst && result.status[i] != TrashStatus::Ready &&
            result.status[i] != TrashStatus::Vanished)
            ++refused;
    if (refused == 0)
        return {};
    if (refused == 1)
        return " " + QCoreApplication::translate("TrashBatch",
                                                 "1 ticked file cannot be moved: it stays where it is.");
    return " " + QCoreApplication::translate("TrashBatch",
                                             "%1 ticked files cannot be moved: they stay where they are.")
                     .arg(refused);
}

std::string readyQuestion(const std::vector<TrashItem>& items, const TrashBatchResult& result, int ready) {
    const QString bin = QString::fromStdString(translatedTrashName());
    if (ready != 1)
        return QCoreApplication::translate("TrashBatch", "Move %1 files to the %2?")
            .arg(ready)
            .arg(bin)
            .toStdString();
    for (size_t i = 0; i < items.size(); ++i) {
        if (result.status[i] != TrashStatus::Ready)
            continue;
        const std::string& path = items[i].path;
        const size_t separator = lastPathSeparator(path);
        const std::string name = separator == std::string::npos ? path : path.substr(separator + 1);
        return QCoreApplication::translate("TrashBatch", "Move \"%1\" to the %2?")
            .arg(QString::fromStdString(name), bin)
            .toStdString();
    }
    return {};
}

} // namespace

std::string confirmationFor(const std::vector<TrashItem>& items, const TrashBatchResult& result, int ready) {
    return readyQuestion(items, result, ready) + refusedNote(result).toStdString();
}

void markReadyAs(TrashBatchResult& result, TrashStatus status, size_t from) {
    for (size_t i = from; i < result.status.size(); ++i)
        if (result.status[i] == TrashStatus::Ready)
            result.status[i] = status;
}

void shareFirstListings(TrashBatchResult& result) {
    for (size_t i = 0; i < result.status.size(); ++i)
        if (result.duplicateOf[i] != TrashBatchResult::kFirst)
            result.status[i] = result.status[result.duplicateOf[i]];
}

int askOnce(const std::vector<TrashItem>& items, const std::vector<TrashItem>& seen, TrashBatchResult& result,
            ShellUi& ui) {
    markDuplicates(seen, result);
    const int ready = countReady(result);
    if (ready == 0)
        return 0;
    if (!ui.confirmMove(ready, confirmationFor(items, result, ready))) {
        result.declined = true;
        // Duplicates still carry Ready here, so they turn NotAsked as well.
        markReadyAs(result, TrashStatus::NotAsked, 0);
        return 0;
    }
    return ready;
}

} // namespace platform::trash_batch

// What each system's batch and emptying give, in the calls that are the same on every system.
namespace platform {

bool canTrashExclusively(const std::string& path) {
    return probeForTrash({path}) == TrashStatus::Ready;
}

int trashFiles(const std::vector<std::string>& paths, ShellUi& ui) {
    std::vector<TrashItem> items;
    items.reserve(paths.size());
    for (const std::string& path : paths)
        items.push_back({path});
    return trashItems(items, ui).moved;
}

bool moveToTrash(const std::string& path, std::string* trashedAs) {
    struct AlwaysYes : ShellUi {
        bool confirm(const std::string&) override { return true; }
    } yes;
    TrashBatchResult result = trashItems({{path}}, yes);
    if (result.moved != 1)
        return false;
    // trashedAs is written only on success; on false the caller's string stays as it was.
    if (trashedAs)
        *trashedAs = result.trashedAs.front();
    return true;
}

// A negative count selects the text without a number, 1 has its own sentence, and a count such as
// 12 gives "all 12 items".
std::string emptyingQuestion(int64_t items) {
    const QString bin = QString::fromStdString(translatedTrashName());
    if (items < 0)
        return QCoreApplication::translate("TrashBatch",
                                           "Permanently delete all items in the %1? This cannot be undone.")
            .arg(bin)
            .toStdString();
    if (items == 1)
        return QCoreApplication::translate("TrashBatch",
                                           "Permanently delete the 1 item in the %1? This cannot be undone.")
            .arg(bin)
            .toStdString();
    return QCoreApplication::translate("TrashBatch",
                                       "Permanently delete all %1 items in the %2? This cannot be undone.")
        .arg(items)
        .arg(bin)
        .toStdString();
}

EmptyTrashResult emptyTrash(ShellUi& ui, const std::vector<std::string>& trashFolders) {
    EmptyTrashResult total;
    const int64_t items = trashItemCount(trashFolders);
    if (items == 0) {
        total.wasEmpty = true;
        total.emptied = trashFolders;
        return total;
    }
    if (!ui.confirm(emptyingQuestion(items))) {
        total.declined = true;
        return total;
    }
    for (size_t i = 0; i < trashFolders.size(); ++i) {
        ui.progress(int(i), int(trashFolders.size())); // emptying is not cancelled halfway
        EmptyTrashResult one = emptyTrashFolder(trashFolders[i]);
        total.removed += one.removed;
        total.stayed += one.stayed;
        total.emptied.insert(total.emptied.end(), one.emptied.begin(), one.emptied.end());
        total.left.insert(total.left.end(), one.left.begin(), one.left.end());
    }
    // The loop reports the folders done before each one: 0, 1 and 2 for three folders. This call
    // adds the closing 3 of 3.
    ui.progress(int(trashFolders.size()), int(trashFolders.size()));
    return total;
}

} // namespace platform
