#include "TracesCommand.h"

#include <cstdio>
#include <map>

#include "TTools.h"
#include "TerminalShellUi.h"

namespace {

constexpr const char* kUsage = "usage: ashvale traces list|clear CATEGORY [--yes]\n"
                               "       CATEGORY: history, cookies, cache, typed, recent, run\n";

int usageError(const std::string& detail) {
    std::fprintf(stderr, "ashvale: %s\n%s", detail.c_str(), kUsage);
    return 2;
}

std::string JoinedNames(const std::vector<std::string>& names) {
    std::string text;
    for (const std::string& name : names)
        text += (text.empty() ? "" : ", ") + name;
    return text;
}

void printRows(const TTraceRows& rows) {
    for (const TraceRow& row : rows) {
        std::string line = row.caption;
        for (const std::string& sub : row.subItems)
            line += "\t" + sub;
        std::printf("%s\n", line.c_str());
    }
}

} // namespace

int RunTracesCommand(const std::vector<std::string>& args) {
    static const std::map<std::string, int> categories{{"history", tcHistory},   {"cookies", tcCookies},
                                                       {"cache", tcCache},       {"typed", tcTypedUrls},
                                                       {"recent", tcRecentDocs}, {"run", tcRunList}};
    if (args.size() < 2 || (args[0] != "list" && args[0] != "clear"))
        return usageError("traces needs list or clear and a category");
    auto category = categories.find(args[1]);
    if (category == categories.end())
        return usageError("unknown category " + args[1]);
    bool yes = false;
    for (size_t i = 2; i < args.size(); ++i) {
        if (args[i] != "--yes" || args[0] != "clear")
            return usageError("unexpected argument " + args[i]);
        yes = true;
    }
    TTools tools;
    TTraceRows rows;
    tools.Rows = &rows;
    tools.SetCategory(category->second);
    tools.ListTraces();
    if (args[0] == "list") {
        printRows(rows);
        return 0;
    }
    TerminalShellUi ui(yes);
    if (!ui.confirm(tools.DeletionQuestion(true))) {
        std::printf("Nothing was deleted.\n");
        return rows.empty() ? 0 : 1;
    }
    rows.SetAllChecked(true);
    TLog log("/dev/null"); // the activity log file belongs to the desktop program
    tools.DeleteTraces(log);
    const std::string& line = log.Lines.back();
    std::printf("%s\n", line.substr(line.find(":Deleted") + 1).c_str());
    if (rows.empty())
        return 0;
    const std::vector<std::string> busy = tools.BusyBrowsers();
    std::fprintf(stderr, "ashvale: %d %s traces were left in place%s\n", rows.count(), args[1].c_str(),
                 busy.empty() ? "" : ("; close first: " + JoinedNames(busy)).c_str());
    return 1;
}
