#include "ScanCommand.h"

#include <cstdio>
#include <string>
#include <unistd.h>

#include "CliSink.h"
#include "TIniFile.h"
#include "TJunkSearch.h"
#include "TKestrin.h"
#include "TSettings.h"
#include "TSpecialSearch.h"
#include "TextFormat.h"

namespace {

constexpr const char* kUsage =
    "usage: ashvale scan [--config FILE] [-0] [--temp] [--links] [--zero] [--unused DAYS] FOLDER...\n";

int usageError(const char* detail) {
    std::fprintf(stderr, "ashvale: %s\n%s", detail, kUsage);
    return 2;
}

// Rows go out through one large buffer: a scan can list hundreds of thousands. With -0 only the
// paths go out, each ended by NUL, and the totals go to standard error.
void printRows(const TKestrin& k, bool nulSeparated) {
    std::string out;
    out.reserve(1 << 20);
    for (const ResultRow& row : k.Results) {
        out += row.path;
        if (nulSeparated) {
            out += '\0';
        } else {
            out += '\t';
            out += row.sizeText;
            out += '\t';
            out += row.dateText;
            out += '\n';
        }
        if (out.size() > (1 << 20) - 8192) {
            std::fwrite(out.data(), 1, out.size(), stdout);
            out.clear();
        }
    }
    const std::string totals = std::to_string(k.FileCount) + " files, " + SizeText(k.TotalSize) + "\n";
    if (nulSeparated)
        std::fputs(totals.c_str(), stderr);
    else
        out += totals;
    std::fwrite(out.data(), 1, out.size(), stdout);
}

} // namespace

std::string AbsoluteArgumentPath(const std::string& path) {
    if (path.empty() || path.front() == '/')
        return path;
    char cwd[4096];
    if (!getcwd(cwd, sizeof cwd))
        return path;
    std::string base = cwd;
    std::string rest = path;
    while (rest.starts_with("./"))
        rest.erase(0, 2);
    if (rest == ".")
        return base;
    return base == "/" ? "/" + rest : base + "/" + rest;
}

int RunScanCommand(const std::vector<std::string>& args) {
    std::string configFile;
    std::vector<std::string> folders;
    bool temp = false, links = false, zero = false, nulSeparated = false;
    int unusedDays = 0;
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--config") {
            if (i + 1 >= args.size())
                return usageError("--config needs a file");
            configFile = args[++i];
        } else if (args[i] == "-0") {
            nulSeparated = true;
        } else if (args[i] == "--temp") {
            temp = true;
        } else if (args[i] == "--links") {
            links = true;
        } else if (args[i] == "--zero") {
            zero = true;
        } else if (args[i] == "--unused") {
            if (i + 1 >= args.size() || !TIniFile::ParseInteger(args[i + 1], unusedDays) || unusedDays <= 0)
                return usageError("--unused needs a number of days above 0");
            ++i;
        } else if (args[i].starts_with("--")) {
            return usageError(("unknown option " + args[i]).c_str());
        } else {
            folders.push_back(AbsoluteArgumentPath(args[i]));
        }
    }
    if (folders.empty())
        return usageError("no folder given");

    TKestrin k;
    k.Initialize();
    if (!configFile.empty()) {
        TIniFile ini(configFile);
        if (!ini.FileExisted()) {
            std::fprintf(stderr, "ashvale: cannot read %s\n", configFile.c_str());
            return 2;
        }
        ReadSettingsSections(ini, k);
    }
    // On the command line the special searches run only when asked for.
    k.bSearchTemp = temp;
    k.bSearchLink = links;
    k.bSearchZero = zero;
    k.bUnusedDate = unusedDays > 0 ? unusedDays : 0;
    CliSink sink;
    sink.unusedDays = unusedDays;
    RunScanSearches(k, folders, sink);
    printRows(k, nulSeparated);
    return 0;
}
