/*
 * Lists the fixed drives with their space and counts what lies in each top-level folder of a
 * drive. RefreshDrives rebuilds the drive records that ListAllFolders walks, so it has to run
 * first. The drives append to one shared row list: a row starts with its path alone and
 * CountFolder fills in its numbers later. Stop requests are polled between drives, rows and
 * folders, so finished rows survive a stop. Sorting works on the same list, through a mode number
 * that picks the field and the direction.
 */
#include "TDiskInfo.h"

#include <algorithm>
#include <deque>

#include "TFolderWalk.h"
#include "TResultList.h"
#include "TScanSink.h"
#include "TextFormat.h"
#include "platform/Files.h"

SpaceView SpaceSummary(int64_t totalBytes, int64_t freeBytes) {
    SpaceView view{"Total Size: " + SizeText(totalBytes), "Free Size: " + SizeText(freeBytes)};
    // A total of 0 has no proportions: the labels stand, the chart stays empty.
    if (totalBytes != 0) {
        view.hasSlices = true;
        // The product is taken in double, so large byte counts neither overflow nor lose their
        // fraction: 200 total with 50 free gives 75 used and 25 free.
        view.usedPercent = float(double(totalBytes - freeBytes) * 100.0 / double(totalBytes));
        view.freePercent = float(double(freeBytes) * 100.0 / double(totalBytes));
    }
    return view;
}

TDriveQueries TDriveQueries::platformDefaults() {
    return {[] { return platform::fixedVolumes(); }, platform::diskFreeSpace};
}

TDiskInfo::TDiskInfo(TDriveQueries drives) : drives_(std::move(drives)) {}

std::vector<std::string> TDiskInfo::RefreshDrives() {
    DiskCount = 0;
    Disks.clear();
    int64_t total = 0, free = 0;
    // The entry for all disks comes first, so item i + 1 belongs to Disks[i].
    std::vector<std::string> items{"All Disks"};
    for (const platform::Volume& volume : drives_.fixedVolumes()) {
        TOneDisk& disk = Disks.emplace_back();
        ++DiskCount;
        disk.Root = volume.root;
        platform::DiskSpace space;
        // A drive whose space cannot be read stays in the list with -1 for both sizes. Beside a
        // readable drive of 500 bytes it makes the total 499.
        if (!drives_.space(volume.root, space))
            space = {-1, -1};
        disk.TotalBytes = space.totalBytes;
        disk.FreeBytes = space.freeBytes;
        total += disk.TotalBytes; // a drive that could not be read adds its -1, as shown
        free += disk.FreeBytes;
        items.push_back(disk.Root);
    }
    TotalBytes = total;
    FreeBytes = free;
    return items;
}

void TDiskInfo::ListAllFolders(TScanSink& sink) {
    ClearFolderRows();
    for (int i = 0; i < DiskCount && !sink.stopRequested(); ++i) {
        // Each record needs the pointer to the shared list before ListFolders runs, because that
        // method returns at once on null.
        Disks[size_t(i)].FolderRows = &FolderRows;
        Disks[size_t(i)].ListFolders(sink);
    }
}

void TOneDisk::ListFolders(TScanSink& sink) const {
    if (!FolderRows)
        return;
    // Rows of earlier drives are already in the list. With 12 present and 5 folders appended, this
    // drive owns rows 12 to 16, and the loop below touches no others.
    const int first = FolderRows->count();
    platform::DirectoryReader reader;
    if (reader.open(nullptr, Root))
        for (const auto& entry : reader.entries())
            if (entry.kind == platform::EntryKind::Directory)
                FolderRows->append({TFolderWalk::JoinPath(Root, entry.name)});
    reader.close();
    const int appended = FolderRows->count() - first;
    // One progress step per top-level folder. Files directly in the root get no row and enter no
    // count.
    sink.setProgressMax(appended);
    sink.setProgressPosition(0);
    sink.setStatusText(0, "Searching for disk " + Root + "...");
    sink.setStatusText(1, "");
    sink.pump();
    for (int row = first; row < first + appended && !sink.stopRequested(); ++row) {
        CountFolder(row, sink);
        sink.advanceProgress(1);
        sink.setStatusText(1, "Folder:" + (*FolderRows)[row].path);
        sink.pump();
    }
    sink.setStatusText(0, "Ready");
    sink.setStatusText(1, "");
    sink.setProgressPosition(0);
}

// Breadth first below the row's folder: hidden folders counted, links to folders counted as
// entries but never entered, kernel file systems not entered. The count stays on the drive: a
// mount point below it is counted as a folder and never entered.
void TOneDisk::CountFolder(int rowIndex, TScanSink& sink) const {
    static const platform::VirtualMounts virtualMounts = platform::VirtualMounts::current();
    // Counting works on a copy, so a stop in the middle leaves the listed row as it was.
    FolderRow counted = (*FolderRows)[rowIndex];
    counted.subFolders = counted.files = counted.size = 0;
    std::deque<std::string> work{counted.path};
    platform::DirectoryReader reader;
    // A mount id of 0 means the root gave none, and the check below is then skipped instead of
    // rejecting every folder.
    const uint64_t driveMount = MountIdOf(Root);
    while (!work.empty()) {
        const std::string folder = std::move(work.front());
        work.pop_front();
        sink.setStatusText(1, "Folder:" + folder);
        sink.pump();
        if (sink.stopRequested())
            return; // a folder cut short keeps no count: the rows counted so far stay
        if (virtualMounts.contains(folder) || !reader.open(nullptr, folder))
            continue;
        if (driveMount != 0 && reader.mountId() != driveMount)
            continue;
        for (const auto& entry : reader.entries()) {
            if (entry.kind == platform::EntryKind::Directory) {
                work.push_back(TFolderWalk::JoinPath(folder, entry.name));
                ++counted.subFolders;
            } else {
                ++counted.files;
                counted.size += reader.querySize(entry.name);
            }
            sink.pump();
        }
    }
    counted.sizeText = SizeText(counted.size);
    // The row is replaced in one step, once its counts and size text belong together.
    FolderRows->update(rowIndex, rowIndex, [&](FolderRow& row) { row = std::move(counted); });
}

uint64_t TOneDisk::MountIdOf(const std::string& folder) {
    platform::DirectoryReader reader;
    return reader.open(nullptr, folder) ? reader.mountId() : 0;
}

// Each pair holds the mode a column starts with and its opposite; odd modes ascend, even ones
// descend. Column 2 gives {6, 5}: most files first, then fewest.
TSortColumn TDiskInfo::SortColumn(int column) {
    // The folder first ascending; the counts and the size first with the largest.
    static const TSortColumn columns[] = {{1, 2}, {4, 3}, {6, 5}, {8, 7}};
    return column >= 0 && column < 4 ? columns[column] : TSortColumn{};
}

int TDiskInfo::Compare(const FolderRow& a, const FolderRow& b, int mode) {
    // Comparing instead of subtracting avoids overflow and the loss of high bits when a 64-bit
    // difference is returned as int.
    auto order = [](int64_t x, int64_t y) { return x > y ? 1 : x < y ? -1 : 0; };
    switch (mode) {
    case 1:
        return ResultList::ComparePaths(a.path, b.path);
    case 2:
        // The result is reduced to -1, 0 or 1 before the sign is turned, so its magnitude does not
        // matter.
        return -order(ResultList::ComparePaths(a.path, b.path), 0);
    case 3:
        return order(a.subFolders, b.subFolders);
    case 4:
        return -order(a.subFolders, b.subFolders);
    case 5:
        return order(a.files, b.files);
    case 6:
        return -order(a.files, b.files);
    case 7:
        return order(a.size, b.size);
    case 8:
        return -order(a.size, b.size);
    default:
        // An unknown mode calls all rows equal.
        return 0;
    }
}

void TDiskInfo::SortFolderRows() {
    // Mode 0 means unsorted: the rows keep the order in which they were listed.
    if (FolderSortMode != 0)
        FolderRows.StableSort(
            [this](const FolderRow& a, const FolderRow& b) { return Compare(a, b, FolderSortMode); });
}
