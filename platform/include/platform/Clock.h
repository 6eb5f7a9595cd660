#pragma once
// The system's clock and calendar: the time now, and a moment in the user's time zone.
#include <cstdint>

namespace platform {

struct CivilTime {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
};

int64_t nowUnixSeconds();
// The moment in the user's time zone; false when the system cannot say (out of its range).
bool localTimeOf(int64_t unixSeconds, CivilTime& time);

} // namespace platform
