#pragma once
// A row of the traces list: caption, sub-items, check mark.
#include <string>
#include <vector>

#include "TRowList.h"

struct TraceRow {
    std::string caption;
    std::vector<std::string> subItems;
    bool checked = false;
};
using TTraceRows = TRowList<TraceRow>;
