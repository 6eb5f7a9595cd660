/*
 * Prints two disk reports on standard output: the volumes with their sizes, and the counts for the
 * top-level folders below one root. Each command parses its options first, lets TDiskInfo or
 * TOneDisk gather the numbers, then prints tab-separated lines or, with --json, one document built
 * in memory by a helper. A usage error or an unusable root ends with 2 before anything is
 * gathered.
 */
#include "DiskCommands.h"

#include <cinttypes>
#include <cstdio>

#include "CliSink.h"
#include "CommandLine.h"
#include "JsonText.h"
#include "PathText.h"
#include "ScanCommand.h"
#include "TDiskInfo.h"
#include "TextFormat.h"
#include "platform/Files.h"
#include "platform/PathSyntax.h"

namespace {

// The separator is written before each entry, not after it, so the last one has no trailing comma.
// With no drive the array holds only a newline, which is still valid JSON.
void printDrivesJson(const TDiskInfo& info) {
    std::string out = "{\"drives\": [";
    for (int i = 0; i < info.DiskCount; ++i) {
        const TOneDisk& disk = info.Disks[size_t(i)];
        out += (i == 0 ? "\n  {" : ",\n  {") + JsonName("root", disk.Root) +
               ", \"total_bytes\": " + std::to_string(disk.TotalBytes) +
               ", \"free_bytes\": " + std::to_string(disk.FreeBytes) + "}";
    }
    out += "\n]}\n";
    std::fputs(out.c_str(), stdout);
}

// The root comes with its trailing separator, as RunStatsCommand completes it. Row sizes are
// bytes; the size text is left to the plain listing.
void printStatsJson(const std::string& root, const TFolderRows& rows) {
    std::string out = "{" + JsonName("root", root) + ", \"folders\": [";
    bool first = true;
    for (const TFolderRow& row : rows) {
        out += (first ? "\n  {" : ",\n  {") + JsonName("path", row.path) +
               ", \"sub_folders\": " + std::to_string(row.subFolders) +
               ", \"files\": " + std::to_string(row.files) + ", \"size\": " + std::to_string(row.size) + "}";
        first = false;
    }
    out += "\n]}\n";
    std::fwrite(out.data(), 1, out.size(), stdout);
}

} // namespace

int RunDrivesCommand(const std::vector<std::string>& args) {
    CommandLine line("drives [--json]",
                     "Each fixed volume: root, total bytes, free bytes and their size texts.");
    line.AddFlag({"json"}, "One JSON document with the sizes in bytes.");
    if (auto exit = line.Parse(args))
        return *exit;
    if (!line.Positional().empty())
        return line.UsageError("drives takes no arguments");
    TDiskInfo info;
    info.RefreshDrives();
    if (line.IsSet("json")) {
        printDrivesJson(info);
        return 0;
    }
    for (int i = 0; i < info.DiskCount; ++i) {
        const TOneDisk& disk = info.Disks[size_t(i)];
        std::printf("%s\t%" PRId64 "\t%" PRId64 "\t%s\t%s\n", disk.Root.c_str(), disk.TotalBytes,
                    disk.FreeBytes, SizeText(disk.TotalBytes).c_str(), SizeText(disk.FreeBytes).c_str());
    }
    return 0;
}

int RunStatsCommand(const std::vector<std::string>& args) {
    CommandLine line(
        "stats [--json] ROOT",
        "For each top-level folder below ROOT: sub-folders, files and bytes, on ROOT's volume only.");
    line.AddFlag({"json"}, "One JSON document with the sizes in bytes.");
    line.AddPositional("ROOT", "The folder whose top-level folders are counted.", "ROOT");
    if (auto exit = line.Parse(args))
        return *exit;
    const std::vector<std::string> roots = line.Positional();
    // An empty ROOT is a usage error, just like none or two of them.
    if (roots.size() != 1 || roots[0].empty())
        return line.UsageError("stats needs one folder");
    // Tested on the argument as typed, because AbsolutePath would hide the form. On Windows
    // "C:docs" means docs below the current folder of C:, not "C:\docs".
    if (platform::isDriveRelativePath(roots[0])) {
        std::fprintf(stderr, "ashvale: %s: relative to a drive's current folder: give its full path\n",
                     roots[0].c_str());
        return 2;
    }
    TFolderRows rows;
    TOneDisk disk;
    disk.Root = NormalizedFolder(AbsolutePath(roots[0]));
    if (!platform::directoryExists(disk.Root)) {
        std::fprintf(stderr, "ashvale: %s: no such folder\n", disk.Root.c_str());
        return 2;
    }
    // "/home" becomes "/home/", while "/" already ends in a separator and must not become "//".
    if (!platform::isPathSeparator(disk.Root.back()))
        disk.Root += platform::kPathSeparator;
    // ListFolders delivers its rows through this pointer, so it is set before the call, and `rows`
    // has to outlive it.
    disk.FolderRows = &rows;
    CliSink sink;
    disk.ListFolders(sink);
    if (line.IsSet("json")) {
        printStatsJson(disk.Root, rows);
        return 0;
    }
    for (const TFolderRow& row : rows)
        std::printf("%s\t%" PRId64 "\t%" PRId64 "\t%" PRId64 "\t%s\n", row.path.c_str(), row.subFolders,
                    row.files, row.size, row.sizeText.c_str());
    return 0;
}
