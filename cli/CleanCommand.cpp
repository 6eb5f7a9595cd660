/*
 * Runs a whole cleaning from the terminal: the arguments are parsed, the settings file is read
 * into a fresh engine, the scan fills the engine's rows, and the cleaning run then works through
 * its stages. The engine is the state they share, so the order matters: rows must be found and
 * ticked before a stage is run or previewed. Bad arguments and unusable settings end with 2 before
 * the engine exists, and a ticked folder that could not be searched makes the result 1 even when
 * every stage succeeds.
 */
#include "CleanCommand.h"

#include <algorithm>
#include <cstdio>

#include "CliSink.h"
#include "CommandLine.h"
#include "ScanCommand.h"
#include "TCleaningRun.h"
#include "TEngine.h"
#include "TIniFile.h"
#include "TLog.h"
#include "TSettings.h"
#include "TSpecialSearch.h"
#include "TUndoJournal.h"
#include "TerminalShellUi.h"
#include "TextFormat.h"
#include "platform/Files.h"
#include "platform/PathSyntax.h"
#include "platform/Paths.h"

namespace {

std::string savedSettingsFile() {
    return platform::programDataFolders(platform::executableFolder()).settings + "AshvaleConfig.ini";
}

// The ticked folders a scan can start from; each other one is named, and the run says it left something.
std::vector<std::string> usableTickedFolders(const std::vector<std::string>& ticked,
                                             const std::string& configFile) {
    std::vector<std::string> usable;
    for (const std::string& folder : ticked) {
        // The absolute test comes first because the existence test would look up a relative path
        // from the working folder: `docs` is refused even where such a folder exists there. A null
        // reason means the folder can be searched.
        const char* why = !platform::isAbsolutePath(folder)    ? "is not an absolute path"
                          : !platform::directoryExists(folder) ? "is not a folder here"
                                                               : nullptr;
        if (why)
            std::fprintf(stderr, "ashvale: the ticked folder %s in %s %s: it was not searched\n",
                         folder.c_str(), configFile.c_str(), why);
        else
            usable.push_back(folder);
    }
    return usable;
}

void tickEveryRow(TEngine& k) {
    k.Scan.Rows.SetAllChecked(true); // a folder in use stays unticked
}

int preview(TCleaningRun& run, const TEngine& k) {
    std::string rows;
    for (const TResultRow& row : k.Scan.Rows)
        AppendScanRowLine(rows, row);
    std::fputs(rows.c_str(), stdout);
    for (TCleaningStage stage : run.Stages())
        std::printf("%s\n", run.Preview(stage).c_str());
    return 0;
}

} // namespace

int RunCleanCommand(const std::vector<std::string>& args) {
    CommandLine line("clean [--config FILE] [--dry-run] [--yes] [--quiet]",
                     "Runs the cleaning of the saved settings, as Kestrin's Erase does: the ticked folders, "
                     "types, searches and options.");
    line.AddValue({"config"}, "FILE", "The settings to use (default: Kestrin's own).");
    line.AddFlag({"dry-run"}, "Say what would be moved and cleared; change nothing.");
    line.AddFlag({"yes"}, "Do not ask first.");
    line.AddFlag({"quiet"}, "No progress line on the terminal.");
    if (auto exit = line.Parse(args))
        return *exit;
    if (!line.Positional().empty())
        return line.UsageError("unexpected argument " + line.Positional().front());
    const bool dryRun = line.IsSet("dry-run"), yes = line.IsSet("yes"), quiet = line.IsSet("quiet");
    // A dry run asks nothing, so like --yes it may run with no terminal on standard input.
    if (auto refused = line.RefuseQuestionWithoutTerminal(yes || dryRun))
        return *refused;
    const std::string configFile = line.IsSet("config") ? line.Value("config") : savedSettingsFile();
    const TIniFile ini(configFile);
    if (!ini.FileExisted()) {
        std::fprintf(stderr,
                     "ashvale: no saved settings in %s: tick folders and types in Kestrin first, or "
                     "give --config\n",
                     configFile.c_str());
        return 2;
    }
    if (!IsSettingsFile(ini)) {
        std::fprintf(stderr, "ashvale: %s: not an Ashvale settings file\n", configFile.c_str());
        return 2;
    }
    TEngine k;
    k.Initialize();
    // Must come before the sink takes UnusedDays below, which is read from the choices filled
    // here.
    ReadSettingsSections(ini, k);
    CliSink sink(k, quiet);
    sink.unusedDays = k.Choices.UnusedDays; // the days the window would ask for
    const std::vector<std::string> ticked = ReadTickedFolders(ini);
    const std::vector<std::string> folders = usableTickedFolders(ticked, configFile);
    // Folders are only dropped, never added, so unequal counts mean at least one was left out: 3
    // ticked and 2 usable give true.
    const bool skippedFolders = folders.size() != ticked.size();
    RunScanSearches(k, folders, sink);
    sink.Finish();
    tickEveryRow(k);
    TUndoJournal journal;
    k.Journal = &journal; // `ashvale restore` puts it back
    k.WhenUnrecorded = TEngine::UnrecordedErase::Refuse;
    TerminalShellUi ui(yes, "files", quiet);
    TLog log; // the summary goes to Kestrin's activity log
    TCleaningRun run(k, log, ui, TTraceSources::Platform());
    // The preview itself gives 0, so a dry run ends with 1 only for a left-out folder. Returning
    // here keeps the stages and the log line below from being reached.
    if (dryRun)
        return std::max(preview(run, k), skippedFolders ? 1 : 0);
    std::string summary;
    for (TCleaningStage stage : run.Stages()) {
        const std::string done = run.Run(stage);
        std::printf("%s\n", done.c_str());
        // The stages' texts are joined by single spaces, with none before the first, so the whole
        // run makes one log entry.
        summary += (summary.empty() ? "" : " ") + done;
    }
    log.AddLine("Cleaning run of the saved settings (ashvale clean): " + summary, false);
    for (const TLeftInPlace& left : k.LastErase.LeftInPlace)
        std::fprintf(stderr, "ashvale: left in place (%s): %s\n", left.reason.c_str(), left.path.c_str());
    return run.LeftSomething || skippedFolders ? 1 : 0;
}
