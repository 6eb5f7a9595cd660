#pragma once
// The browser history for the traces list: listed from the history store, cleared as a whole by
// the history plug-in.
#include <cstdint>
#include <string>
#include <vector>

#include "TTraceRows.h"
#include "platform/UrlHistory.h"

class TURLHistory {
public:
    // moduleFile: the plug-in's file in the program's folder.
    explicit TURLHistory(std::string moduleFile = DefaultModuleFile());
    static std::string DefaultModuleFile();

    TTraceRows* Rows = nullptr;
    // After a refused clear: the browser profiles that must be closed first.
    std::vector<std::string> BusyBrowsers;
    // After a listing or a refused clear: each history database that cannot be read, and why
    // ("Firefox x's history database: file is not a database").
    std::vector<std::string> Unreadable;
    // The user's word that a clear goes on without the databases that cannot be read.
    bool SkipUnreadable = false;
    // After a clear: why the plug-in could not be asked ("the history plug-in was not found: FILE").
    std::string PlugInProblem;

    // The web visits (http and https): URL, title, last visited.
    void ListHistory();
    // The rows removed; 0 when the plug-in is missing, lacks its export or reports failure (the
    // rows then stay).
    int32_t ClearAll();
    // The lines for the history databases among the problems that cannot be read: "PROFILE's
    // history database: REASON".
    static std::vector<std::string> UnreadableTexts(const std::vector<platform::DatabaseProblem>& problems);

private:
    int32_t callPlugIn();

    std::string moduleFile_;
};
