#include "RestoreCommand.h"

#include <cstdio>

#include "TIniFile.h"
#include "TUndoJournal.h"
#include "TerminalShellUi.h"
#include "TextFormat.h"

namespace {

constexpr const char* kUsage = "usage: ashvale restore [--yes] [--batch N | --list]\n";

int usageError(const std::string& detail) {
    std::fprintf(stderr, "ashvale: %s\n%s", detail.c_str(), kUsage);
    return 2;
}

void listBatches(const std::vector<TUndoBatch>& batches) {
    for (size_t n = 1; n <= batches.size(); ++n) {
        const TUndoBatch& batch = batches[batches.size() - n];
        std::printf("%zu\t%s\t%zu files\t%s\n", n, DateText(batch.time).c_str(), batch.files.size(),
                    SizeText(batch.TotalSize()).c_str());
    }
}

} // namespace

int RunRestoreCommand(const std::vector<std::string>& args) {
    bool yes = false, list = false;
    int batch = 1;
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--yes") {
            yes = true;
        } else if (args[i] == "--list") {
            list = true;
        } else if (args[i] == "--batch" && i + 1 < args.size() &&
                   TIniFile::ParseInteger(args[i + 1], batch) && batch > 0) {
            ++i;
        } else {
            return usageError("unexpected argument " + args[i]);
        }
    }
    TUndoJournal journal;
    const std::vector<TUndoBatch> batches = journal.Batches();
    if (list) {
        listBatches(batches);
        return 0;
    }
    if (size_t(batch) > batches.size()) {
        std::fprintf(stderr, "ashvale: no recorded erase number %d (%zu recorded)\n", batch, batches.size());
        return 1;
    }
    TerminalShellUi ui(yes);
    const size_t total = batches[batches.size() - size_t(batch)].files.size();
    const TRestoreReport report = journal.Restore(size_t(batch - 1), ui);
    if (report.declined) {
        std::printf("Nothing was restored.\n");
        return 1;
    }
    std::printf("Restored %d of %zu files.\n", report.restored, total);
    for (const auto& [path, reason] : report.left)
        std::fprintf(stderr, "ashvale: still in the Trash (%s): %s\n", reason.c_str(), path.c_str());
    return report.left.empty() ? 0 : 1;
}
