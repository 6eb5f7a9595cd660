/*
 * Lists the recorded erases or puts one of them back from the trash. The journal's summaries are
 * read first; --list prints them, otherwise the number given picks one, which the journal restores
 * while asking and showing progress through a TerminalShellUi. The report that comes back is
 * turned into messages and an exit status. Listing and choosing count from the newest, so a number
 * seen in the list is the one to give to --batch.
 */
#include "RestoreCommand.h"

#include <cstdio>

#include "CommandLine.h"
#include "TIniFile.h"
#include "TUndoJournal.h"
#include "TerminalShellUi.h"
#include "TextFormat.h"
#include "platform/Trash.h"

namespace {

// Begins with a tab, because it forms a fifth column that appears only when files are lost.
// "Emptied" wins over the count; with 3 of 10 files gone the text is "3 of 10 files gone for
// good".
std::string goneText(const TUndoBatchSummary& batch) {
    if (batch.emptied)
        return "\temptied";
    if (batch.gone == 0)
        return {};
    return "\t" + std::to_string(batch.gone) + " of " + std::to_string(batch.files) + " files gone for good";
}

void listBatches(const std::vector<TUndoBatchSummary>& batches) {
    for (size_t n = 1; n <= batches.size(); ++n) {
        // The newest batch is the last in the vector. With five batches, n = 1 reads index 4 and n
        // = 5 reads index 0; as n starts at 1 and ends at the size, the index stays in range.
        const TUndoBatchSummary& batch = batches[batches.size() - n];
        std::printf("%zu\t%s\t%zu files\t%s%s\n", n, IsoMinuteText(batch.time).c_str(), batch.files,
                    SizeText(batch.size).c_str(), goneText(batch).c_str());
    }
}

// The first three outcomes end with 1 before any count is printed; only past them do the numbers
// in the report describe a restore that took place.
int reportRestore(const TRestoreReport& report, const TUndoBatchSummary& batch, int number) {
    if (report.takenElsewhere) {
        std::fprintf(stderr, "ashvale: erase number %d was restored or changed by another run meanwhile\n",
                     number);
        return 1;
    }
    if (report.emptied) {
        std::fprintf(stderr,
                     "ashvale: the %s was emptied after erase number %d: its files are gone for good\n",
                     platform::kTrashName.data(), number);
        return 1;
    }
    if (report.declined) {
        std::printf("Nothing was restored.\n");
        return 1;
    }
    // Files the erase recorded but never moved are not there to restore. Ten recorded, two of them
    // never moved and seven brought back reads "Restored 7 of 8 files". notMoved must not exceed
    // batch.files, or the unsigned result wraps.
    const size_t total = batch.files - size_t(report.notMoved);
    std::printf("Restored %d of %zu files.\n", report.restored, total);
    if (report.notMoved > 0)
        std::printf("%d recorded files were never moved by the erase: they are where they were.\n",
                    report.notMoved);
    for (const std::string& path : report.gone)
        std::fprintf(stderr, "ashvale: gone for good (the %s was emptied): %s\n", platform::kTrashName.data(),
                     path.c_str());
    for (const auto& [path, reason] : report.left)
        std::fprintf(stderr, "ashvale: still in the %s (%s): %s\n", platform::kTrashName.data(),
                     reason.c_str(), path.c_str());
    if (!report.journalError.empty())
        std::fprintf(stderr, "ashvale: the undo journal could not be brought up to date: %s\n",
                     report.journalError.c_str());
    // Files that were never moved leave the status at 0: they are still in their old place.
    return report.left.empty() && report.gone.empty() && report.journalError.empty() ? 0 : 1;
}

} // namespace

int RunRestoreCommand(const std::vector<std::string>& args) {
    CommandLine line("restore [--yes] [--batch N | --list]", "Puts a recorded erase back from the " +
                                                                 std::string(platform::kTrashName) +
                                                                 ", never over a file that is there again.");
    line.AddFlag({"yes"}, "Do not ask first.");
    line.AddFlag({"list"}, "List the recorded erases, the newest first.");
    line.AddFlag({"quiet"}, "No progress line on the terminal.");
    line.AddValue({"batch"}, "N", "The erase to put back: 1 is the newest (the default).");
    if (auto exit = line.Parse(args))
        return *exit;
    if (!line.Positional().empty())
        return line.UsageError("unexpected argument " + line.Positional().front());
    const bool yes = line.IsSet("yes"), list = line.IsSet("list");
    int batch = 1;
    // Without --batch the 1 set above stands. 0, a negative number or text that is no number ends
    // here, so `batch` is at least 1 from now on.
    if (line.IsSet("batch") && (!TIniFile::ParseInteger(line.Value("batch"), batch) || batch <= 0))
        return line.UsageError("--batch needs a number above 0");
    if (list && line.IsSet("batch"))
        return line.UsageError("--list and --batch do not go together");
    // A listing asks nothing, so it may run from a pipe without --yes.
    if (auto refused = line.RefuseQuestionWithoutTerminal(yes || list))
        return *refused;
    TUndoJournal journal;
    std::string problem;
    // A journal that is only partly readable does not stop the command: the batches that were read
    // can still be listed, with exit status 1, or restored.
    const std::vector<TUndoBatchSummary> batches = journal.Summaries(&problem);
    if (!problem.empty())
        std::fprintf(stderr, "ashvale: the undo journal cannot be read whole: %s\n", problem.c_str());
    if (list) {
        listBatches(batches);
        return problem.empty() ? 0 : 1;
    }
    // Also keeps the index below from wrapping: with three recorded erases, number 4 would ask for
    // 3 - 4 in unsigned arithmetic.
    if (size_t(batch) > batches.size()) {
        std::fprintf(stderr, "ashvale: no recorded erase number %d (%zu recorded)\n", batch, batches.size());
        return 1;
    }
    TerminalShellUi ui(yes, "files", line.IsSet("quiet"));
    const TUndoBatchSummary& chosen = batches[batches.size() - size_t(batch)];
    const TRestoreReport report = journal.Restore(chosen, ui);
    if (!report.error.empty()) {
        std::fprintf(stderr, "ashvale: the undo journal cannot be used: %s\n", report.error.c_str());
        return 1;
    }
    return reportRestore(report, chosen, batch);
}
