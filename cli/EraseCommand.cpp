/*
 * Moves listed files to the trash, or empties the trash, from the command line. An erase reads and
 * parses its whole list, turns it into ticked rows of a TEngine and lets a TCleaningRun work
 * through the asked stages; what the engine leaves in LastErase then decides the messages and the
 * exit status. Wrong options or a bad list end with 2 before an engine exists. Emptying the trash
 * goes straight to the engine. Without --yes, both commands need a terminal to ask on.
 */
#include "EraseCommand.h"

#include <cstdio>
#include <iostream>
#include <iterator>

#include "CommandLine.h"
#include "PathText.h"
#include "ScanCommand.h"
#include "TCacheFolders.h"
#include "TCleaningRun.h"
#include "TEngine.h"
#include "TLog.h"
#include "TPathList.h"
#include "TUndoJournal.h"
#include "TerminalShellUi.h"
#include "TextFormat.h"
#include "platform/FileStreams.h"
#include "platform/Files.h"
#include "platform/PathSyntax.h"
#include "platform/Trash.h"

namespace {

// A log that stays in memory: the activity log file belongs to the desktop program.
TLog memoryLog() {
    return TLog("/dev/null");
}

// The switches in one place. withIdentity means something only together with nulSeparated;
// RunEraseCommand refuses it alone before listForm looks at either.
struct EraseOptions {
    bool yes = false;
    bool nulSeparated = false;
    bool withIdentity = false;
    bool removeEmptyFolders = false;
    bool noUndo = false;
    bool quiet = false;
    std::string listFile;
};

platform::Result readList(const std::string& listFile, std::string& text) {
    if (listFile != "-")
        return platform::readListFile(listFile, text);
    // Stream buffer iterators take every byte as it is, where >> would skip white space: the
    // newlines or NULs between the paths have to come through.
    text.assign(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
    return std::cin.bad() ? platform::Result::Failure("read error") : platform::Result();
}

// Every listed path becomes a ticked row, with the identity the list gives; the erase itself says
// why any of them stays.
void addRows(TEngine& k, const std::vector<TListedPath>& paths) {
    for (const TListedPath& listed : paths) {
        const std::string path = AbsolutePath(listed.path);
        platform::FileInfo info;
        const bool known = platform::queryFileInfo(path, info);
        // A path that cannot be queried still gets its row, with size and date 0, so that the
        // erase can report on it.
        const int64_t size = known ? info.size : 0;
        // A cache folder, as scan --caches lists it, goes whole; any other folder stays.
        const bool cache = known && info.kind == platform::EntryKind::Directory && IsCacheFolder(path);
        TResultRow row{.path = path, .size = size, .checked = true, .wholeFolder = cache};
        row.lastWrite = known ? info.lastWrite : 0;
        // Size and date are looked up now, but device and inode come from the list: they stand for
        // the file that was listed, which need not be the one at that path today.
        row.device = listed.device;
        row.inode = listed.inode;
        k.Scan.Rows.append(std::move(row));
        // The totals are raised by hand beside each append, so they agree with the rows: files of
        // 300 and 700 bytes give FileCount 2 and TotalSize 1000. A folder that is no cache is
        // counted too, although it will stay.
        k.Scan.FileCount += 1;
        k.Scan.TotalSize += size;
    }
}

// The three list formats the options can ask for; the parser must be told the one scan wrote,
// since a NUL-ended list with identities holds two fields for each path.
TPathListForm listForm(const EraseOptions& options) {
    if (!options.nulSeparated)
        return TPathListForm::Lines;
    return options.withIdentity ? TPathListForm::NulEndedWithIdentity : TPathListForm::NulEnded;
}

} // namespace

int RunEraseCommand(const std::vector<std::string>& args) {
    CommandLine line("erase [--yes] [-0 [--identity]] [--remove-empty-folders] [--no-undo] --from FILE|-",
                     "Moves the listed files to the " + std::string(platform::kTrashName) +
                         ". Exit status 1 when any stayed, each with its reason.");
    line.AddFlag({"yes"}, "Do not ask before moving.");
    line.AddFlag({"0"}, "The list holds NUL-ended paths (as scan -0 writes them).");
    line.AddFlag(
        {"identity"},
        QString("Each path is followed by the %1 scan -0 --identity saw.").arg(platform::kFileIdentityWords));
    line.AddFlag({"remove-empty-folders"}, "Then remove the folders the erase left empty.");
    line.AddFlag({"no-undo"}, "Erase without recording it for `ashvale restore`.");
    line.AddFlag({"quiet"}, "No progress line on the terminal.");
    line.AddValue(
        {"from"}, "FILE",
        "The list of paths, one absolute path per line as scan escapes it; - reads standard input.");
    if (auto exit = line.Parse(args))
        return *exit;
    if (!line.Positional().empty())
        return line.UsageError("unexpected argument " + line.Positional().front());
    EraseOptions options;
    options.yes = line.IsSet("yes");
    options.nulSeparated = line.IsSet("0");
    options.withIdentity = line.IsSet("identity");
    options.removeEmptyFolders = line.IsSet("remove-empty-folders");
    options.noUndo = line.IsSet("no-undo");
    options.quiet = line.IsSet("quiet");
    options.listFile = line.Value("from");
    if (options.listFile.empty())
        return line.UsageError("--from FILE is needed");
    // The list uses up standard input, so no answer could be read from it afterwards. The terminal
    // test below would not catch this: standard input may well be a terminal on which the list is
    // typed.
    if (options.listFile == "-" && !options.yes)
        return line.UsageError("a list on standard input leaves no way to answer: add --yes");
    if (options.withIdentity && !options.nulSeparated)
        return line.UsageError("--identity goes with -0");
    // Refused before the list is read, so a command that cannot ask does no work first.
    if (auto refused = line.RefuseQuestionWithoutTerminal(options.yes))
        return *refused;
    std::string text;
    if (const platform::Result read = readList(options.listFile, text); !read) {
        std::fprintf(stderr, "ashvale: cannot read %s: %s\n", options.listFile.c_str(), read.text().c_str());
        return 2;
    }
    std::vector<TListedPath> listed;
    // The whole list is parsed before one row is added: a bad entry at the end stops the erase
    // with nothing moved, not after half of the files.
    if (const platform::Result parsed = ParsePathList(text, listForm(options), listed); !parsed) {
        std::fprintf(stderr, "ashvale: %s: %s; nothing was moved\n", options.listFile.c_str(),
                     parsed.text().c_str());
        return 2;
    }
    TEngine k;
    TUndoJournal journal;
    // With the journal set and Refuse chosen, an erase that cannot be recorded moves nothing, and
    // the JournalError branch below reports it. With --no-undo the engine keeps its own defaults
    // for both.
    if (!options.noUndo) {
        k.Journal = &journal; // `ashvale restore` puts the batch back
        k.WhenUnrecorded = TEngine::UnrecordedErase::Refuse;
    }
    addRows(k, listed);
    TerminalShellUi ui(options.yes, "files", options.quiet);
    TLog log = memoryLog();
    // The run's own stages, as the desktop program runs them; only the asked ones.
    TCleaningRun run(k, log, ui, TTraceSources::Platform());
    // Erase has to come first: a folder becomes empty only after its files have gone. The loop
    // below prints each stage's text as that stage ends.
    std::vector<TCleaningStage> stages{TCleaningStage::Erase};
    if (options.removeEmptyFolders)
        stages.push_back(TCleaningStage::RemoveEmptyFolders);
    for (TCleaningStage stage : stages)
        std::printf("%s\n", run.Run(stage).c_str());
    // Comes ahead of the messages about single files, because here none was moved: one line gives
    // the cause for all of them.
    if (!k.LastErase.JournalError.empty()) {
        std::fprintf(stderr,
                     "ashvale: the erase cannot be recorded for undo (%s); nothing was moved. "
                     "--no-undo erases without the record.\n",
                     k.LastErase.JournalError.c_str());
        return 1;
    }
    // Named for information only. A file that is already gone did not stay, so it does not change
    // the exit status.
    for (const std::string& path : k.LastErase.AlreadyGone)
        std::fprintf(stderr, "ashvale: already gone: %s\n", path.c_str());
    // The files the journal stopped are told in one line, below.
    const std::string notRecorded = platform::trashStatusText(platform::TrashStatus::NotRecorded);
    // A reason is kept as text, so the files stopped by the journal are recognised by comparing
    // the exact wording with that of trashStatusText.
    for (const TLeftInPlace& left : k.LastErase.LeftInPlace)
        if (left.reason != notRecorded)
            std::fprintf(stderr, "ashvale: left in place (%s): %s\n", left.reason.c_str(), left.path.c_str());
    if (!k.LastErase.JournalStop.empty())
        std::fprintf(stderr, "ashvale: %s\n", k.LastErase.JournalStop.c_str());
    // Ten files listed, two already gone and eight moved gives 0; a single file left in place
    // gives 1, and so does a journal that stopped the erase midway.
    return k.LastErase.LeftInPlace.empty() && k.LastErase.JournalStop.empty() ? 0 : 1;
}

// The question and the progress go through the TerminalShellUi handed to the engine, so --yes and
// --quiet take effect there and not in this function. The summary goes to standard output, the
// items that stayed to standard error.
int RunEmptyTrashCommand(const std::vector<std::string>& args) {
    CommandLine line("empty-trash [--yes]", "Deletes everything in the " + std::string(platform::kTrashName) +
                                                ", never across a mount point.");
    line.AddFlag({"yes"}, "Do not ask first.");
    line.AddFlag({"quiet"}, "No progress line on the terminal.");
    if (auto exit = line.Parse(args))
        return *exit;
    if (!line.Positional().empty())
        return line.UsageError("unexpected argument " + line.Positional().front());
    const bool yes = line.IsSet("yes");
    if (auto refused = line.RefuseQuestionWithoutTerminal(yes))
        return *refused;
    TEngine k;
    TUndoJournal journal;
    k.Journal = &journal; // erases whose files go are no longer offered by `restore`
    TerminalShellUi ui(yes, "trash folders", line.IsSet("quiet"));
    const platform::EmptyTrashResult result = k.EmptyRecycleBin(ui);
    std::printf("%s\n", TEngine::EmptyTrashText(result).c_str());
    // %s reads up to a NUL, so kTrashName must stay a constant whose data() ends in one.
    for (const auto& [item, reason] : result.left)
        std::fprintf(stderr, "ashvale: stayed in the %s (%s): %s\n", platform::kTrashName.data(),
                     reason.c_str(), item.c_str());
    // Answering no also gives 1, so a script can take 0 to mean that the trash was emptied.
    return result.declined || result.stayed > 0 ? 1 : 0;
}
