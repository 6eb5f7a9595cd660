#include "TURLHistory.h"

#include <cstring>

#include "TextFormat.h"
#include "platform/Modules.h"
#include "platform/TrackClearRecord.h"
#include "platform/UrlHistory.h"

TURLHistory::TURLHistory(std::string moduleFile) : moduleFile_(std::move(moduleFile)) {}

std::string TURLHistory::DefaultModuleFile() {
    return platform::moduleFileName("Morvane");
}

void TURLHistory::ListHistory() {
    if (!Rows)
        return;
    std::vector<TraceRow> rows;
    auto store = platform::UrlHistoryStore::Create();
    if (store) {
        auto entries = store->EnumUrls();
        // Every web visit, http and https alike: exactly what a clear removes.
        entries->SetFilter("http");
        platform::StatUrl entry;
        while (entries->Next(entry)) // a time the DOS form cannot hold shows an empty text
            if (platform::UrlHistoryStore::IsWebUrl(entry.url))
                rows.push_back({entry.url,
                                {entry.title, entry.lastVisited > 0 ? DateText(entry.lastVisited) : ""},
                                false,
                                {},
                                entry.lastVisited});
    }
    Rows->assign(std::move(rows));
}

int32_t TURLHistory::ClearAll() {
    BusyBrowsers.clear();
    platform::ModuleHandle module = platform::loadLibrary(moduleFile_);
    if (!module)
        return 0;
    auto proc = reinterpret_cast<TrackClearPlugInProc>(platform::getProcAddress(module, "TrackClearPlugIn"));
    if (!proc) {
        platform::freeLibrary(module);
        return 0;
    }
    const TrackClearResult result = proc(0);
    platform::freeLibrary(module);
    if (result.Succeeded == 0 || !Rows) {
        if (auto store = platform::UrlHistoryStore::Create())
            BusyBrowsers = store->BusyProfiles();
        return 0;
    }
    const int32_t removed = Rows->count();
    Rows->clear();
    return removed;
}
