#include "EraseCommand.h"

#include <cstdio>
#include <iostream>
#include <iterator>

#include "CommandLine.h"
#include "ScanCommand.h"
#include "TCleaningRun.h"
#include "TKestrin.h"
#include "TLog.h"
#include "TPaths.h"
#include "TUndoJournal.h"
#include "TerminalShellUi.h"
#include "TextFormat.h"
#include "platform/Files.h"
#include "platform/Trash.h"

namespace {

// A log that stays in memory: the activity log file belongs to the desktop program.
TLog memoryLog() {
    return TLog("/dev/null");
}

struct EraseOptions {
    bool yes = false;
    bool nulSeparated = false;
    bool removeEmptyFolders = false;
    std::string listFile;
};

// The paths of the list: NUL-ended with -0 (any byte may stand in a name), else one per line.
std::vector<std::string> listedPaths(const std::string& text, bool nulSeparated) {
    std::vector<std::string> paths;
    if (!nulSeparated)
        return SplitLines(text);
    size_t start = 0;
    for (size_t end = text.find('\0'); start < text.size(); end = text.find('\0', start)) {
        if (end == std::string::npos)
            end = text.size();
        paths.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return paths;
}

bool readList(const std::string& listFile, std::string& text) {
    if (listFile != "-")
        return platform::readWholeFile(listFile, text);
    text.assign(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
    return !std::cin.bad();
}

// Every listed path becomes a ticked row; the erase itself says why any of them stays.
void addRows(TKestrin& k, const std::vector<std::string>& paths) {
    for (const std::string& listed : paths) {
        if (listed.empty())
            continue;
        const std::string path = AbsolutePath(listed);
        platform::FileInfo info;
        const bool known = platform::queryFileInfo(path, info);
        const int64_t size = known ? info.size : 0;
        k.Results.append({path, SizeText(size), known ? DateText(info.lastWrite) : "", size, true});
        k.FileCount += 1;
        k.TotalSize += size;
    }
}

} // namespace

int RunEraseCommand(const std::vector<std::string>& args) {
    TCommandLine line(
        "erase [--yes] [-0] [--remove-empty-folders] --from FILE|-",
        "Moves the listed files to the Trash. Exit status 1 when any stayed, each with its reason.");
    line.AddFlag({"yes"}, "Do not ask before moving.");
    line.AddFlag({"0"}, "The list holds NUL-ended paths (as scan -0 writes them).");
    line.AddFlag({"remove-empty-folders"}, "Then remove the folders the erase left empty.");
    line.AddValue({"from"}, "FILE", "The list of paths, one per line; - reads standard input.");
    if (auto exit = line.Parse(args))
        return *exit;
    if (!line.Positional().empty())
        return line.UsageError("unexpected argument " + line.Positional().front());
    EraseOptions options;
    options.yes = line.IsSet("yes");
    options.nulSeparated = line.IsSet("0");
    options.removeEmptyFolders = line.IsSet("remove-empty-folders");
    options.listFile = line.Value("from");
    if (options.listFile.empty())
        return line.UsageError("--from FILE is needed");
    if (options.listFile == "-" && !options.yes)
        return line.UsageError("a list on standard input leaves no way to answer: add --yes");
    std::string text;
    if (!readList(options.listFile, text)) {
        std::fprintf(stderr, "ashvale: cannot read %s\n", options.listFile.c_str());
        return 2;
    }
    TKestrin k;
    TUndoJournal journal;
    k.Journal = &journal; // `ashvale restore` puts the batch back
    addRows(k, listedPaths(text, options.nulSeparated));
    TerminalShellUi ui(options.yes);
    TLog log = memoryLog();
    // The run's own stages, as the desktop program runs them; only the asked ones.
    TCleaningRun run(k, log, ui, TTraceSources::Platform());
    std::vector<TCleaningStage> stages{TCleaningStage::Erase};
    if (options.removeEmptyFolders)
        stages.push_back(TCleaningStage::RemoveEmptyFolders);
    for (TCleaningStage stage : stages)
        std::printf("%s\n", run.Run(stage).c_str());
    for (const TLeftInPlace& left : k.LeftInPlace)
        std::fprintf(stderr, "ashvale: left in place (%s): %s\n", left.reason.c_str(), left.path.c_str());
    return k.LeftInPlace.empty() ? 0 : 1;
}

int RunEmptyTrashCommand(const std::vector<std::string>& args) {
    TCommandLine line("empty-trash [--yes]", "Deletes everything in the Trash, never across a mount point.");
    line.AddFlag({"yes"}, "Do not ask first.");
    if (auto exit = line.Parse(args))
        return *exit;
    if (!line.Positional().empty())
        return line.UsageError("unexpected argument " + line.Positional().front());
    const bool yes = line.IsSet("yes");
    TKestrin k;
    TerminalShellUi ui(yes);
    const platform::EmptyTrashResult result = k.EmptyRecycleBin(ui);
    std::printf("%s\n", TKestrin::EmptyTrashText(result).c_str());
    return result.declined || result.stayed > 0 ? 1 : 0;
}
