#pragma once
// Cleaning that runs by itself: `ashvale clean --yes --quiet` once a week, by the user's own
// scheduler (systemd's ashvale-clean.timer in the user's session; a task in the Task Scheduler on
// Windows), off until the user switches it on.
#include "platform/Result.h"
#include <string>

namespace platform {

struct WeeklyCleaningState {
    bool available = false; // the system can run it: otherwise `why` says what is missing
    bool on = false;
    std::string why;
};

WeeklyCleaningState weeklyCleaningState();
// Switches it on (enabled and started) or off; a failure says why when the system refused.
Result setWeeklyCleaning(bool on);

} // namespace platform
