#include "DiskCommands.h"

#include <cinttypes>
#include <cstdio>

#include "CliSink.h"
#include "ScanCommand.h"
#include "TDiskInfo.h"
#include "TextFormat.h"

int RunDrivesCommand(const std::vector<std::string>& args) {
    if (!args.empty()) {
        std::fprintf(stderr, "ashvale: drives takes no arguments\nusage: ashvale drives\n");
        return 2;
    }
    TDiskInfo info;
    info.RefreshDrives();
    for (int i = 0; i < info.DiskCount; ++i) {
        const TOneDisk& disk = info.Disks[size_t(i)];
        std::printf("%s\t%" PRId64 "\t%" PRId64 "\t%s\t%s\n", disk.Root.c_str(), disk.TotalBytes,
                    disk.FreeBytes, SizeText(disk.TotalBytes).c_str(), SizeText(disk.FreeBytes).c_str());
    }
    return 0;
}

int RunStatsCommand(const std::vector<std::string>& args) {
    if (args.size() != 1 || args[0].empty() || args[0].starts_with("--")) {
        std::fprintf(stderr, "ashvale: stats needs one folder\nusage: ashvale stats ROOT\n");
        return 2;
    }
    TFolderRows rows;
    TOneDisk disk;
    disk.Root = AbsoluteArgumentPath(args[0]);
    if (disk.Root.back() != '/')
        disk.Root += '/';
    disk.FolderRows = &rows;
    CliSink sink;
    disk.ListFolders(sink);
    for (const FolderRow& row : rows)
        std::printf("%s\t%" PRId64 "\t%" PRId64 "\t%" PRId64 "\t%s\n", row.path.c_str(), row.subFolders,
                    row.files, row.size, row.sizeText.c_str());
    return 0;
}
