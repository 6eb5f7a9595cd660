#include "EraseCommand.h"

#include <cstdio>
#include <fstream>

#include "ScanCommand.h"
#include "TKestrin.h"
#include "TLog.h"
#include "TerminalShellUi.h"
#include "TextFormat.h"
#include "platform/Files.h"

namespace {

int usageError(const char* detail, const char* usage) {
    std::fprintf(stderr, "ashvale: %s\nusage: %s\n", detail, usage);
    return 2;
}

// A log that stays in memory: the activity log file belongs to the desktop program.
TLog memoryLog() {
    return TLog("/dev/null");
}

} // namespace

int RunEraseCommand(const std::vector<std::string>& args) {
    const char* usage = "ashvale erase [--yes] --from FILE";
    bool yes = false;
    std::string listFile;
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--yes")
            yes = true;
        else if (args[i] == "--from" && i + 1 < args.size())
            listFile = args[++i];
        else
            return usageError(("unexpected argument " + args[i]).c_str(), usage);
    }
    if (listFile.empty())
        return usageError("--from FILE is needed", usage);
    std::string text;
    if (!platform::readWholeFile(listFile, text)) {
        std::fprintf(stderr, "ashvale: cannot read %s\n", listFile.c_str());
        return 2;
    }
    TKestrin k;
    for (const std::string& line : TLog::SplitLines(text)) {
        if (line.empty())
            continue;
        const std::string path = AbsoluteArgumentPath(line);
        platform::FileInfo info;
        if (!platform::queryFileInfo(path, info) || info.kind == platform::EntryKind::Directory) {
            std::fprintf(stderr, "ashvale: not a file, left alone: %s\n", path.c_str());
            continue;
        }
        k.Results.append({path, SizeText(info.size), DateText(info.lastWrite), info.size, true});
        k.FileCount += 1;
        k.TotalSize += info.size;
    }
    TerminalShellUi ui(yes);
    TLog log = memoryLog();
    const ScanTotals deleted = k.DeleteCheckedFiles(ui, log);
    std::printf("Deleted selected junk files: %lld files deleted.\n", (long long)deleted.FileCount);
    std::printf("Removed empty folders: %d folders removed.\n", k.RemoveEmptyFolders(log));
    for (const ResultRow& row : k.Results)
        std::fprintf(stderr, "ashvale: still in place: %s\n", row.path.c_str());
    return 0;
}

int RunEmptyTrashCommand(const std::vector<std::string>& args) {
    bool yes = false;
    for (const std::string& arg : args) {
        if (arg != "--yes")
            return usageError(("unexpected argument " + arg).c_str(), "ashvale empty-trash [--yes]");
        yes = true;
    }
    TKestrin k;
    TerminalShellUi ui(yes);
    std::printf(k.EmptyRecycleBin(ui) ? "Cleared Recycled Bin.\n" : "The Trash was left as it was.\n");
    return 0;
}
