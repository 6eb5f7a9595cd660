/*
 * Searches folders for junk and prints what was found as text, NUL-ended paths or JSON. The
 * options and every folder are checked first; then a TEngine takes its settings, RunScanSearches
 * fills k.Scan, and one of the two printers reads the rows and totals from there. Results go to
 * standard output and remarks to standard error, so the listing can be piped into an erase. The
 * exit status is 1 when a folder was skipped or could not be read, although the rows found are
 * still printed.
 */
#include "ScanCommand.h"

#include <cstdio>
#include <string>
#include <unistd.h>

#include "CliSink.h"
#include "CommandLine.h"
#include "JsonText.h"
#include "PathText.h"
#include "TEngine.h"
#include "TIniFile.h"
#include "TJunkSearch.h"
#include "TPathList.h"
#include "TSettings.h"
#include "TSpecialSearch.h"
#include "TextFormat.h"
#include "platform/Files.h"
#include "platform/PathSyntax.h"
#include "platform/Paths.h"

// The path is escaped because a raw newline in a name would split the row in two; erase expects
// the same escaped form in its line lists.
void AppendScanRowLine(std::string& out, const TResultRow& row) {
    out += EscapedPathLine(row.path);
    out += '\t';
    out += row.sizeText();
    out += '\t';
    out += IsoMinuteText(row.lastWrite);
    out += '\n';
}

namespace {

// 262144 bytes, reserved once. The printers write out as soon as more than 262144 - 8192 = 253952
// bytes are waiting, so a row of up to 8192 bytes fits without the string growing; a longer one
// merely makes it grow.
constexpr size_t kOutputChunk = size_t{256} * 1024;

// Rows go out through one large buffer: a scan can list hundreds of thousands. With -0 only the
// paths go out, each ended by NUL, and the totals go to standard error.
void printRows(const TEngine& k, bool nulSeparated, bool withIdentity) {
    std::string out;
    out.reserve(kOutputChunk);
    for (const TResultRow& row : k.Scan.Rows) {
        if (nulSeparated) {
            // Written raw, without escapes: a path cannot contain a NUL, so the NUL alone marks
            // its end.
            out += row.path;
            out += '\0';
            if (withIdentity) {
                // The identity is a NUL-ended field of its own, giving path, NUL, identity, NUL.
                // erase reads these pairs only when it gets both -0 and --identity.
                out += IdentityText(row.device, row.inode);
                out += '\0';
            }
        } else {
            AppendScanRowLine(out, row);
        }
        if (out.size() > kOutputChunk - 8192) {
            std::fwrite(out.data(), 1, out.size(), stdout);
            out.clear();
        }
    }
    const std::string totals =
        std::to_string(k.Scan.FileCount) + " files, " + SizeText(k.Scan.TotalSize) + "\n";
    if (nulSeparated)
        std::fputs(totals.c_str(), stderr);
    else
        out += totals;
    // Writes what stayed below the limit, which for a short scan is the whole listing.
    std::fwrite(out.data(), 1, out.size(), stdout);
}

// Writes the array in chunks, as printRows does, with the totals after it. "folder" and
// "in_use_by" are present only where they apply, so a reader must take a missing key as no.
void printJson(const TEngine& k) {
    std::string out = "{\"files\": [";
    out.reserve(kOutputChunk);
    bool first = true;
    for (const TResultRow& row : k.Scan.Rows) {
        out += first ? "\n  {" : ",\n  {";
        first = false;
        out += JsonName("path", row.path) + ", \"size\": " + std::to_string(row.size) +
               ", \"modified\": " + JsonIsoTime(row.lastWrite);
        if (row.wholeFolder)
            out += ", \"folder\": true";
        // heldBy is 0 when nothing holds the file; any other value is turned into words by the
        // engine.
        if (row.heldBy != 0)
            out += ", " + JsonName("in_use_by", k.ReasonText(row.heldBy));
        out += "}";
        if (out.size() > kOutputChunk - 8192) {
            std::fwrite(out.data(), 1, out.size(), stdout);
            out.clear();
        }
    }
    out += "\n], \"file_count\": " + std::to_string(k.Scan.FileCount) +
           ", \"total_size\": " + std::to_string(k.Scan.TotalSize) + "}\n";
    std::fwrite(out.data(), 1, out.size(), stdout);
}

// A folder given that the junk search leaves out is named, and the scan then exits 1: never a
// silent "0 files". The temporary folder is no loss when --temp searches it anyway.
bool sayWhatIsNotSearched(const TEngine& k, const std::vector<std::string>& folders) {
    bool skipped = false;
    for (const std::string& folder : folders) {
        // The engine is asked about the long, normalized form of the name, while the messages
        // repeat the folder as the caller passed it.
        const std::string root = NormalizedFolder(platform::longPathName(folder));
        switch (k.WhyNotSearched(root)) {
        case TEngine::NotSearched::InTempFolder:
            // Leaves the switch without setting `skipped`. This reads the --temp choice, so
            // RunScanCommand has to set the choices before it calls this function.
            if (k.Choices.SearchTempFolder)
                break;
            std::fprintf(stderr, "ashvale: skipped: %s is in the temporary folder, which --temp searches\n",
                         folder.c_str());
            skipped = true;
            break;
        case TEngine::NotSearched::Excluded:
            std::fprintf(stderr, "ashvale: skipped: %s is excluded\n", folder.c_str());
            skipped = true;
            break;
        case TEngine::NotSearched::No:
            break;
        }
    }
    return skipped;
}

} // namespace

int RunScanCommand(const std::vector<std::string>& args) {
    CommandLine line("scan [options] FOLDER...", "Lists the junk files below the folders: path, size, date.");
    line.AddValue({"config"}, "FILE", "Junk types and exclusions from this settings file.");
    line.AddFlag({"0"}, "Only the paths, each ended by NUL; the totals on standard error.");
    line.AddFlag({"identity"}, QString("With -0: each path followed by the %1 seen, for erase --identity.")
                                   .arg(platform::kFileIdentityWords));
    line.AddFlag({"json"}, "One JSON document: sizes in bytes, times in ISO 8601.");
    line.AddFlag({"quiet"}, "No progress line on the terminal.");
    line.AddFlag({"temp"}, "Also every file in the temporary folder.");
    line.AddFlag({"links"}, "Also invalid shortcuts and links.");
    line.AddFlag({"zero"}, "Also files of zero bytes.");
    line.AddFlag({"thumbnails"}, "Also thumbnails of files that are gone or changed.");
    line.AddFlag({"caches"}, "Also cache folders, each as a whole: marked by CACHEDIR.TAG, or a program's "
                             "folder in the user's cache folder.");
    line.AddValue({"unused"}, "DAYS", "Also files neither changed nor opened for DAYS days.");
    line.AddPositional("FOLDER", "A folder to search.", "FOLDER...");
    if (auto exit = line.Parse(args))
        return *exit;
    // 0 stands for "not asked for", which is why --unused 0 is refused and not taken as a number
    // of days.
    int unusedDays = 0;
    if (line.IsSet("unused") &&
        (!TIniFile::ParseInteger(line.Value("unused"), unusedDays) || unusedDays <= 0))
        return line.UsageError("--unused needs a number of days above 0");
    if (line.IsSet("0") && line.IsSet("json"))
        return line.UsageError("-0 and --json do not go together");
    if (line.IsSet("identity") && !line.IsSet("0"))
        return line.UsageError("--identity goes with -0");
    std::vector<std::string> folders;
    // Every folder is checked before the first search: one wrong name among several ends with 2
    // and prints no partial listing.
    for (const std::string& folder : line.Positional()) {
        folders.push_back(AbsolutePath(folder));
        if (!platform::directoryExists(platform::longPathName(folders.back()))) {
            std::fprintf(stderr, "ashvale: not a folder: %s\n", folders.back().c_str());
            return 2;
        }
    }
    if (folders.empty())
        return line.UsageError("no folder given");

    // The order is Initialize, the settings file, then the switches: the choices set from the
    // command line come last, so a settings file cannot turn on a special search that was not
    // asked for.
    TEngine k;
    k.Initialize();
    if (line.IsSet("config")) {
        const std::string configFile = line.Value("config");
        TIniFile ini(configFile);
        // Constructing a TIniFile does not report a missing file, so this has to be asked
        // separately.
        if (!ini.FileExisted()) {
            std::fprintf(stderr, "ashvale: cannot read %s\n", configFile.c_str());
            return 2;
        }
        // Checked before anything is read from it, so that a wrong file given by mistake ends the
        // command and does not run a scan without the intended exclusions.
        if (!IsSettingsFile(ini)) {
            std::fprintf(stderr, "ashvale: %s: not an Ashvale settings file\n", configFile.c_str());
            return 2;
        }
        ReadSettingsSections(ini, k);
    }
    // On the command line the special searches run only when asked for.
    k.Choices.SearchTempFolder = line.IsSet("temp");
    k.Choices.SearchInvalidLinks = line.IsSet("links");
    k.Choices.SearchZeroByte = line.IsSet("zero");
    k.Choices.SearchStaleThumbnails = line.IsSet("thumbnails");
    k.Choices.SearchCaches = line.IsSet("caches");
    k.Choices.UnusedDays = unusedDays;
    // Needs the exclusions from the settings file as well as the --temp choice, so it comes after
    // both. The scan still runs when a folder is skipped.
    const bool skipped = sayWhatIsNotSearched(k, folders);
    CliSink sink(k, line.IsSet("quiet"));
    sink.unusedDays = unusedDays;
    RunScanSearches(k, folders, sink);
    sink.Finish();
    if (line.IsSet("json"))
        printJson(k);
    else
        printRows(k, line.IsSet("0"), line.IsSet("identity"));
    // What was passed over is only mentioned; unlike an unread folder, it leaves the exit status
    // alone.
    if (!k.Scan.PassedOver.empty())
        std::fprintf(stderr, "ashvale: %s\n", k.Scan.PassedOver.Text().c_str());
    for (const std::string& folder : k.Scan.UnreadFolders)
        std::fprintf(stderr, "ashvale: could not read: %s\n", folder.c_str());
    if (!k.Scan.UnreadFolders.empty())
        std::fprintf(stderr, "ashvale: %zu folder%s could not be read\n", k.Scan.UnreadFolders.size(),
                     k.Scan.UnreadFolders.size() == 1 ? "" : "s");
    // A scan that finds no junk but searched everything gives 0. One unreadable folder gives 1, as
    // the listing may then lack files.
    return skipped || !k.Scan.UnreadFolders.empty() ? 1 : 0;
}
