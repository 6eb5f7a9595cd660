#include "platform/WeeklyCleaning.h"

namespace platform {

// The weekly run is not put into the Task Scheduler yet.
WeeklyCleaningState weeklyCleaningState() {
    WeeklyCleaningState state;
    state.why = "not yet on Windows; the Task Scheduler can run \"ashvale.exe clean --yes --quiet\" weekly";
    return state;
}

bool setWeeklyCleaning(bool, std::string& error) {
    error = weeklyCleaningState().why;
    return false;
}

} // namespace platform
