// Linux has no URL history of its own: the browsers' are all there is.
#include "SystemHistory.h"

namespace platform {

SystemHistoryStatus readSystemHistory(std::vector<StatUrl>&) {
    return SystemHistoryStatus::Done;
}

SystemHistoryStatus clearSystemHistory() {
    return SystemHistoryStatus::Done;
}

} // namespace platform
