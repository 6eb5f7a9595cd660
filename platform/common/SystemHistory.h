#pragma once
// The system's own URL history beside the browsers': Internet Explorer's on Windows, through
// IUrlHistoryStg2; none on Linux.
#include <vector>

#include "platform/UrlHistory.h"

namespace platform {

enum class SystemHistoryStatus {
    Done,
    NotImplemented, // the store exists but does not do this (Wine): it holds nothing to list or clear
    Failed,
};

SystemHistoryStatus readSystemHistory(std::vector<StatUrl>& entries);
SystemHistoryStatus clearSystemHistory();

} // namespace platform
