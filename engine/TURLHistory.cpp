#include "TURLHistory.h"

#include <algorithm>
#include <cstring>

#include "TextFormat.h"
#include "morvane/TrackClearRecord.h"
#include "platform/Modules.h"
#include "platform/UrlHistory.h"

TURLHistory::TURLHistory(std::string moduleFile) : moduleFile_(std::move(moduleFile)) {}

std::string TURLHistory::DefaultModuleFile() {
    return platform::moduleFileName("Morvane");
}

std::vector<std::string>
TURLHistory::UnreadableTexts(const std::vector<platform::DatabaseProblem>& problems) {
    std::vector<std::string> texts;
    // Busy databases are left out here; ClearAll reports those by profile in BusyBrowsers.
    for (const platform::DatabaseProblem& problem : problems)
        if (!problem.busy)
            texts.push_back(problem.description());
    return texts;
}

void TURLHistory::ListHistory() {
    if (!Rows)
        return;
    std::vector<TTraceRow> rows;
    Unreadable.clear();
    auto store = platform::UrlHistoryStore::Create();
    if (store) {
        auto entries = store->EnumUrls();
        // Every web visit, http and https alike: exactly what a clear removes.
        entries->SetFilter("http");
        platform::StatUrl entry;
        while (entries->Next(entry)) // a time the DOS form cannot hold shows an empty text
            if (platform::UrlHistoryStore::IsWebUrl(entry.url)) {
                rows.push_back({entry.url,
                                {entry.title, entry.lastVisited > 0 ? DateText(entry.lastVisited) : ""},
                                false,
                                entry.profile,
                                entry.lastVisited});
                rows.back().profile = entry.profile;
            }
        Unreadable = UnreadableTexts(store->Unreadable());
    }
    Rows->assign(std::move(rows));
}

// The plug-in's answer: 1 when the history went, 0 when it was refused or could not be asked.
int32_t TURLHistory::callPlugIn() {
    PlugInProblem.clear();
    platform::ModuleHandle module = platform::loadLibrary(moduleFile_);
    if (!module) {
        PlugInProblem = "the history plug-in was not found: " + moduleFile_;
        return 0;
    }
    auto proc = reinterpret_cast<TrackClearPlugInProc>(platform::getProcAddress(module, "TrackClearPlugIn"));
    if (!proc) {
        PlugInProblem = "the history plug-in lacks TrackClearPlugIn: " + moduleFile_;
        platform::freeLibrary(module);
        return 0;
    }
    platform::UrlHistoryStore::SkipUnreadableDatabases(SkipUnreadable);
    const TrackClearResult result = proc(0);
    platform::UrlHistoryStore::SkipUnreadableDatabases(false);
    platform::freeLibrary(module);
    return result.Succeeded;
}

int32_t TURLHistory::ClearAll() {
    BusyBrowsers.clear();
    Unreadable.clear();
    const bool cleared = callPlugIn() != 0;
    if (cleared && Rows && !SkipUnreadable) {
        const int32_t listed = Rows->count();
        Rows->clear();
        return listed;
    }
    // Profiles were left (a running browser's, or those that cannot be read): what went is what the
    // history no longer holds, and the profiles that kept theirs are named.
    int32_t deleted = 0;
    if (Rows && PlugInProblem.empty()) {
        const int32_t listed = Rows->count();
        ListHistory();
        deleted = std::max(0, listed - Rows->count());
    }
    if (auto store = platform::UrlHistoryStore::Create()) {
        const std::vector<platform::DatabaseProblem> problems = store->ClearProblems();
        for (const platform::DatabaseProblem& problem : problems)
            if (problem.busy)
                BusyBrowsers.push_back(problem.profile);
        Unreadable = UnreadableTexts(problems);
    }
    return deleted;
}
