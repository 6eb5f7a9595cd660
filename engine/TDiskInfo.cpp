#include "TDiskInfo.h"

#include <QCoreApplication>
#include <QtGlobal>
#include <algorithm>

#include "PathText.h"
#include "ResultList.h"
#include "TFolderCounts.h"
#include "TFolderWalk.h"
#include "TScanSink.h"
#include "TextFormat.h"
#include "platform/Files.h"

TSpaceView SpaceSummary(int64_t totalBytes, int64_t freeBytes) {
    TSpaceView view;
    const QString total = QString::fromStdString(SizeText(totalBytes)),
                  free = QString::fromStdString(SizeText(freeBytes));
    view.totalText = QCoreApplication::translate("TDiskInfo", "Total Size: %1").arg(total).toStdString();
    view.freeText = QCoreApplication::translate("TDiskInfo", "Free Size: %1").arg(free).toStdString();
    // A total of 0 has no proportions: the labels stand, the chart stays empty.
    if (totalBytes != 0) {
        view.hasSlices = true;
        view.usedSize = SizeText(totalBytes - freeBytes);
        view.freeSize = SizeText(freeBytes);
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
    // "All Disks" takes place 0 in the returned list, so the drive Disks[i] stands at i + 1.
    std::vector<std::string> items{QCoreApplication::translate("TDiskInfo", "All Disks").toStdString()};
    for (const platform::Volume& volume : drives_.fixedVolumes()) {
        TOneDisk& disk = Disks.emplace_back();
        ++DiskCount;
        disk.Root = volume.root;
        platform::DiskSpace space;
        // A failed query is stored as -1, which differs from a volume of 0 bytes.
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
        Disks[size_t(i)].FolderRows = &FolderRows;
        Disks[size_t(i)].ListFolders(sink);
    }
}

void TDiskInfo::ListFoldersOf(const std::string& folder, TScanSink& sink) {
    ClearFolderRows();
    // A temporary disk does the listing, so the entries of Disks are not needed for a single
    // folder.
    TOneDisk chosen;
    chosen.Root = NormalizedFolder(folder);
    chosen.FolderRows = &FolderRows;
    chosen.ListFolders(sink);
}

void TOneDisk::ListFolders(TScanSink& sink) const {
    if (!FolderRows)
        return;
    const int first = FolderRows->count();
    platform::DirectoryReader reader;
    if (reader.open(nullptr, Root))
        for (const auto& entry : reader.entries())
            if (entry.kind == platform::EntryKind::Directory)
                FolderRows->append({JoinPath(Root, entry.name)});
    reader.close();
    const int appended = FolderRows->count() - first;
    sink.setProgressMax(appended);
    sink.setProgressPosition(0);
    sink.setStatusText(0, QCoreApplication::translate("TScanSink", "Searching for disk %1...")
                              .arg(QString::fromStdString(Root))
                              .toStdString());
    sink.setStatusText(1, "");
    sink.pump();
    const platform::VirtualMounts mounts = platform::VirtualMounts::current(); // once per pass
    std::vector<std::string> folders;
    for (int row = first; row < first + appended; ++row)
        folders.push_back((*FolderRows)[row].path);
    // The count stays on the drive: a mount point below it is counted as a folder, never entered.
    TFolderCounts counts(TFolderWalk::MountOf(Root), mounts);
    std::string status; // one buffer for the status of every folder
    TFolderCounts::Calls calls;
    calls.stopRequested = [&sink] { return sink.stopRequested(); };
    calls.pump = [&sink] { sink.pump(); };
    calls.started = [&](size_t folder) {
        status.assign("Folder:").append(folders[folder]);
        sink.setStatusText(1, status);
    };
    // A folder cut short by a stop keeps no count: the rows counted so far stay.
    calls.counted = [&](size_t folder, const TFolderCount& count) {
        FolderRows->update(first + int(folder), first + int(folder), [&](TFolderRow& row) {
            row.subFolders = count.subFolders;
            row.files = count.files;
            row.size = count.size;
            row.sizeText = SizeText(count.size);
            row.counted = true;
        });
        sink.advanceProgress(1);
    };
    if (!sink.stopRequested())
        counts.Run(folders, calls);
    sink.setStatusText(0, QT_TRANSLATE_NOOP("TScanSink", "Ready."));
    sink.setStatusText(1, "");
    sink.setProgressPosition(0);
}

TSortColumn TDiskInfo::SortColumn(int column) {
    // The folder first ascending; the counts and the size first with the largest.
    static const TSortColumn columns[] = {{1, 2}, {4, 3}, {6, 5}, {8, 7}};
    // Odd modes of Compare() ascend and even ones descend, so {4, 3} begins with the largest
    // count. A column outside 0 to 3 yields a default TSortColumn.
    return column >= 0 && column < 4 ? columns[column] : TSortColumn{};
}

int TDiskInfo::Compare(const TFolderRow& a, const TFolderRow& b, int mode) {
    auto order = [](int64_t x, int64_t y) { return x > y ? 1 : x < y ? -1 : 0; };
    switch (mode) {
    case 1:
        return ResultList::ComparePaths(a.path, b.path);
    case 2:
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
        return 0;
    }
}

void TDiskInfo::SortFolderRows() {
    if (FolderSortMode != 0)
        FolderRows.StableSort(
            [this](const TFolderRow& a, const TFolderRow& b) { return Compare(a, b, FolderSortMode); });
}
