/*
 * Picks a command by the first argument and turns its result into the exit status of the process.
 * Help and version are answered directly; other words are looked up in a table of functions, and
 * the one found gets the remaining arguments. Once it returns, standard output is flushed and
 * checked, so lost output changes even a successful result to 1.
 */
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <system_error>
#include <vector>

#include "CleanCommand.h"
#include "DiskCommands.h"
#include "EraseCommand.h"
#include "RestoreCommand.h"
#include "ScanCommand.h"
#include "TracesCommand.h"
#include "platform/Trash.h"

#ifndef ASHVALE_VERSION
// Must be a string literal, since it is printed with %s; this value applies when the build defines
// none.
#define ASHVALE_VERSION "0"
#endif

namespace {

std::string usage() {
    // A std::string, so that the + signs below can join it to the literals around it; two plain
    // literals cannot be added.
    const std::string bin(platform::kTrashName);
    return "Usage: ashvale COMMAND [options] [arguments]\n"
           "Finds junk files, moves them to the " +
           bin +
           ", and lists or clears usage traces.\n"
           "\n"
           "Commands:\n"
           "  scan [--config FILE] [-0] [--json] [--temp] [--links] [--zero] [--unused DAYS] FOLDER...\n"
           "      list the junk files below the folders\n"
           "  erase [--yes] [-0] [--remove-empty-folders] --from FILE|-\n"
           "      move the listed files to the " +
           bin +
           "\n"
           "  empty-trash [--yes]\n"
           "      delete everything in the " +
           bin +
           "\n"
           "  clean [--config FILE] [--dry-run] [--yes]\n"
           "      the whole cleaning run of Kestrin's saved settings\n"
           "  restore [--yes] [--batch N | --list]\n"
           "      put a recorded erase back (1 = the newest)\n"
           "  drives [--json]\n"
           "      each fixed volume: root, total and free bytes\n"
           "  stats [--json] ROOT\n"
           "      per top-level folder: sub-folders, files, bytes\n"
           "  traces list [--json] CATEGORY | traces clear [--yes] CATEGORY\n"
           "      CATEGORY: history, cookies, cache, typed, recent, run, sessions, forms, site-data\n"
           "      (history and recent clear only whole; the others also row by row in Kestrin)\n"
           "\n"
           "Options:\n"
           "  -h, --help     this text; COMMAND --help tells one command's options\n"
           "  -v, --version  the version\n"
           "\n"
           "Exit status: 0 when everything asked for was done, 1 when anything was left, 2 for bad\n"
           "arguments.\n";
}

using Command = int (*)(const std::vector<std::string>&);

} // namespace

int main(int argc, char** argv) {
    // The words are matched exactly, case included. A new command needs an entry here and its own
    // lines in usage().
    static const std::map<std::string, Command> commands{
        {"scan", RunScanCommand},       {"erase", RunEraseCommand},
        {"restore", RunRestoreCommand}, {"empty-trash", RunEmptyTrashCommand},
        {"drives", RunDrivesCommand},   {"stats", RunStatsCommand},
        {"traces", RunTracesCommand},   {"clean", RunCleanCommand}};
    std::vector<std::string> args(argv + 1, argv + argc);
    // A missing command is an error: the usage goes to standard error with status 2, while help
    // that was asked for goes to standard output with 0.
    if (args.empty()) {
        std::fputs(usage().c_str(), stderr);
        return 2;
    }
    const std::string command = args.front();
    // Only the first argument is tested, so "scan --help" is passed on to the scan command.
    if (command == "--help" || command == "-h" || command == "help") {
        std::fputs(usage().c_str(), stdout);
        return 0;
    }
    if (command == "--version" || command == "-v") {
        std::printf("ashvale %s\n", ASHVALE_VERSION);
        return 0;
    }
    auto found = commands.find(command);
    if (found == commands.end()) {
        std::fprintf(stderr, "ashvale: unknown command %s\n\n%s", command.c_str(), usage().c_str());
        return 2;
    }
    // The command gets its own arguments without its name: "ashvale traces list run" calls
    // RunTracesCommand with {"list", "run"}.
    args.erase(args.begin());
    const int result = found->second(args);
    // A full disk or a closed standard output loses what was printed: never a silent success.
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        std::fprintf(stderr, "ashvale: cannot write the output: %s\n",
                     std::generic_category().message(errno).c_str());
        // Replaces the command's own result, whatever it was.
        return 1;
    }
    return result;
}
