#pragma once
// The browser history for the traces list: listed from the history store, cleared as a whole by
// the history plug-in.
#include <cstdint>
#include <string>
#include <vector>

#include "TTraceRows.h"

class TURLHistory {
public:
    // moduleFile: the plug-in's file in the program's folder.
    explicit TURLHistory(std::string moduleFile = DefaultModuleFile());
    static std::string DefaultModuleFile();

    TTraceRows* Rows = nullptr;
    // After a refused clear: the browser profiles that must be closed first.
    std::vector<std::string> BusyBrowsers;

    // The web visits (http and https): URL, title, last visited.
    void ListHistory();
    // The rows removed; 0 when the plug-in is missing, lacks its export or reports failure (the
    // rows then stay).
    int32_t ClearAll();

private:
    std::string moduleFile_;
};
