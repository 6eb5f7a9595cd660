/*
 * Carries out one traces command, from its argument words to its exit status. The words and flags
 * are checked before anything is listed; then one TTools object fills a local row list that both
 * actions use. Listing prints those rows as tab-separated text or as JSON, while clearing passes
 * the same TTools to TCleaningRun::ClearTraces and words the result. Complaints and reasons go to
 * standard error, and whatever was left, declined or unreadable gives exit status 1.
 */
#include "TracesCommand.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "CommandLine.h"
#include "JsonText.h"
#include "TCleaningRun.h"
#include "TTools.h"
#include "TerminalShellUi.h"

namespace {

// The separator goes in only once there is text before it: {"a", "b"} gives "a, b", and an empty
// list gives an empty text.
std::string JoinedNames(const std::vector<std::string>& names) {
    std::string text;
    for (const std::string& name : names)
        text += (text.empty() ? "" : ", ") + name;
    return text;
}

// The browser categories end each line with the row's profile.
void printRows(const TTraceRows& rows, bool namesProfiles) {
    for (const TTraceRow& row : rows) {
        std::string line = row.caption;
        for (const std::string& sub : row.subItems)
            line += "\t" + sub;
        // The number of sub-items is the row's own, so the profile is the last field of the line,
        // not one at a fixed position.
        if (namesProfiles)
            line += "\t" + row.profile;
        std::printf("%s\n", line.c_str());
    }
}

// Sizes and times as values: the size column holds a number of bytes, history rows their time.
void printRowsJson(const std::string& category, const TTraceRows& rows, int code, bool namesProfiles) {
    std::string out = "{\"category\": " + JsonString(category) + ", \"traces\": [";
    bool first = true;
    for (const TTraceRow& row : rows) {
        // The comma stands before each row but the first, so none trails the last one, and an
        // empty list still closes as a valid empty array.
        out += (first ? "\n  {" : ",\n  {") + JsonName("name", row.caption);
        first = false;
        // A row may have no sub-items; an empty text then takes the place of the first.
        const std::string sub0 = row.subItems.empty() ? "" : row.subItems[0];
        // The code chooses the extra fields; a category without a branch here gets its name, and
        // the profile where asked for.
        if (code == tcHistory) {
            out += ", " + JsonName("title", sub0) + ", \"last_visited\": " + JsonIsoTime(row.time);
        } else if (code == tcSessions) {
            out += ", " + JsonName("title", sub0) + ", " +
                   JsonName("file", row.subItems.size() > 1 ? row.subItems[1] : std::string());
        } else if (code == tcForms) {
            out += ", " + JsonName("field", sub0) + ", \"last_used\": " + JsonIsoTime(row.time);
        } else if (code == tcCookies || code == tcCache || code == tcSiteData) {
            // The size is read back from the second sub-item's text. It stays 0 when that sub-item
            // is missing or does not begin with a number.
            long long size = 0;
            if (row.subItems.size() > 1)
                size = std::atoll(row.subItems[1].c_str());
            out += ", " + JsonName("file", sub0) + ", \"size\": " + std::to_string(size);
        }
        if (namesProfiles)
            out += ", " + JsonName("profile", row.profile);
        out += "}";
    }
    out += "\n]}\n";
    std::fwrite(out.data(), 1, out.size(), stdout);
}

// One line per profile or file that kept traces, and why.
void printLeftBySource(const TTools& tools, const TTraceRows& rows) {
    // Keeps the first row of each source and a count, in order of first appearance: sources A, B,
    // A give 2 for A, then 1 for B. WhyLeft is asked about that first row only, so its reason
    // speaks for the whole group. The pointers lead into rows, which must not change meanwhile.
    std::vector<std::pair<const TTraceRow*, int>> bySource;
    for (const TTraceRow& row : rows) {
        auto known = std::find_if(bySource.begin(), bySource.end(),
                                  [&](const auto& entry) { return entry.first->source == row.source; });
        if (known == bySource.end())
            bySource.emplace_back(&row, 1);
        else
            ++known->second;
    }
    for (const auto& [row, count] : bySource)
        std::fprintf(stderr, "ashvale: left in place (%s): %d in %s\n", tools.WhyLeft(*row).c_str(), count,
                     row->source.empty() ? "(unknown place)" : row->source.c_str());
}

// Each database that could not be read; true when there was one.
bool printUnreadable(const std::vector<std::string>& unreadable) {
    for (const std::string& line : unreadable)
        std::fprintf(stderr, "ashvale: cannot read %s\n", line.c_str());
    return !unreadable.empty();
}

} // namespace

int RunTracesCommand(const std::vector<std::string>& args) {
    CommandLine line("traces list [--json] CATEGORY | traces clear [--yes] [--skip-unreadable] CATEGORY",
                     "Lists or clears the browser and desktop traces of one category.\n"
                     "CATEGORY: history, cookies, cache, typed, recent, run, sessions, forms, site-data.\n"
                     "clear takes every trace of the category; history and recent clear only whole,\n"
                     "the others also row by row in Kestrin's traces window.");
    line.AddFlag({"yes"}, "clear: do not ask first.");
    line.AddFlag({"skip-unreadable"},
                 "clear: when a store of the category cannot be read, clear the others.");
    line.AddFlag({"json"}, "list: one JSON document, sizes in bytes and times in ISO 8601.");
    line.AddPositional("ACTION", "list or clear.", "list|clear");
    line.AddPositional(
        "CATEGORY", "history, cookies, cache, typed, recent, run, sessions, forms or site-data.", "CATEGORY");
    // A value here is an exit status that ends the command; without one the parsing goes on.
    if (auto exit = line.Parse(args))
        return *exit;
    const std::vector<std::string> words = line.Positional();
    if (words.size() != 2 || (words[0] != "list" && words[0] != "clear"))
        return line.UsageError("traces needs list or clear and a category");
    const bool listing = words[0] == "list";
    TTools tools;
    const int category = tools.CategoryOfWord(words[1]);
    if (category < 0)
        return line.UsageError("unknown category " + words[1]);
    // A flag of the other action is refused, not ignored, so "list --yes" ends as a usage error.
    if (line.IsSet("yes") && listing)
        return line.UsageError("--yes belongs to clear");
    if (line.IsSet("json") && !listing)
        return line.UsageError("--json belongs to list");
    if (line.IsSet("skip-unreadable") && listing)
        return line.UsageError("--skip-unreadable belongs to clear");
    const bool yes = line.IsSet("yes");
    // Listing asks nothing, so it counts as answered here, just as --yes does.
    if (auto refused = line.RefuseQuestionWithoutTerminal(yes || listing))
        return *refused;
    TTraceRows rows;
    // TTools works on this local list through a pointer. Both the list and the category must be
    // set before ListTraces fills it.
    tools.Rows = &rows;
    tools.SetCategory(category);
    tools.ListTraces();
    if (listing) {
        if (line.IsSet("json"))
            printRowsJson(words[1], rows, category, tools.Source(category).NamesProfiles());
        else
            printRows(rows, tools.Source(category).NamesProfiles());
        // The readable rows are already printed by now; one unreadable store still makes the
        // status 1.
        return printUnreadable(tools.Unreadable()) ? 1 : 0;
    }
    // Must be set before ClearTraces, which learns of the flag only through tools.
    tools.SkipUnreadable = line.IsSet("skip-unreadable");
    TerminalShellUi ui(yes);
    TLog log("/dev/null"); // the activity log file belongs to the desktop program
    const TTraceClearing clearing = TCleaningRun::ClearTraces(tools, ui, log);
    if (clearing.declined) {
        std::printf("Nothing was deleted.\n");
        std::fprintf(stderr, "ashvale: declined: %d %s traces stay\n", clearing.left, words[1].c_str());
        return 1;
    }
    std::printf("%s\n", clearing.line.c_str());
    if (!clearing.unusable.empty()) {
        std::fprintf(stderr, "ashvale: nothing was cleared: %s\n", clearing.unusable.c_str());
        return 1;
    }
    // Printed with or without --skip-unreadable; the flag only drops the hint below, not the exit
    // status 1.
    const bool unreadable = printUnreadable(clearing.unreadable);
    if (unreadable && !tools.SkipUnreadable)
        std::fprintf(stderr, "ashvale: nothing was changed; --skip-unreadable clears %s\n",
                     tools.Source(category).NamesProfiles() ? "the other profiles" : "what can be read");
    if (clearing.left == 0)
        return unreadable ? 1 : 0;
    // The joined text is a temporary that lives until the fprintf call ends, so its c_str() holds
    // for the whole call.
    std::fprintf(stderr, "ashvale: %d %s traces were left in place%s\n", clearing.left, words[1].c_str(),
                 clearing.busy.empty() ? "" : ("; close first: " + JoinedNames(clearing.busy)).c_str());
    // After the clearing, rows is taken to hold the traces that stayed.
    printLeftBySource(tools, rows);
    return 1;
}
