#include "platform/WeeklyCleaning.h"

namespace platform {

// The weekly run is a systemd user timer; Windows has none.
WeeklyCleaningState weeklyCleaningState() {
    WeeklyCleaningState state;
    state.why = "the weekly cleaning runs as a systemd timer, which Windows does not have";
    return state;
}

bool setWeeklyCleaning(bool, std::string& error) {
    error = weeklyCleaningState().why;
    return false;
}

} // namespace platform
