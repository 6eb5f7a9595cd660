#pragma once
// A row of the traces list: caption, sub-items, check mark.
#include <cstdint>
#include <string>
#include <vector>

#include "TRowList.h"

struct TTraceRow {
    std::string caption;
    std::vector<std::string> subItems;
    bool checked = false;
    std::string
        source{};      // where the entry lives (its file, or its profile's database): what a delete acts on
    int64_t time = 0;  // Unix seconds of the entry's last use, where the category has one
    std::string key{}; // what tells the entry from the others of its source, where the caption cannot
    std::string profile{}; // the browser profile it belongs to ("Firefox default-esr"), where one does
};
using TTraceRows = TRowList<TTraceRow>;
