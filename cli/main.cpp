#include <cstdio>
#include <string>
#include <vector>

#include "DiskCommands.h"
#include "EraseCommand.h"
#include "RestoreCommand.h"
#include "ScanCommand.h"
#include "TracesCommand.h"

namespace {
constexpr const char* kUsage =
    "usage: ashvale scan [--config FILE] [-0] [--temp] [--links] [--zero] [--unused DAYS] FOLDER...\n"
    "       ashvale erase [--yes] [-0] [--remove-empty-folders] --from FILE|-\n"
    "       ashvale empty-trash [--yes]\n"
    "       ashvale restore [--yes] [--batch N | --list]\n"
    "       ashvale drives\n"
    "       ashvale stats ROOT\n";
}

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty()) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    const std::string command = args.front();
    args.erase(args.begin());
    if (command == "scan")
        return RunScanCommand(args);
    if (command == "erase")
        return RunEraseCommand(args);
    if (command == "restore")
        return RunRestoreCommand(args);
    if (command == "empty-trash")
        return RunEmptyTrashCommand(args);
    if (command == "drives")
        return RunDrivesCommand(args);
    if (command == "stats")
        return RunStatsCommand(args);
    if (command == "traces")
        return RunTracesCommand(args);
    std::fprintf(stderr, "ashvale: unknown command %s\n%s", command.c_str(), kUsage);
    return 2;
}
