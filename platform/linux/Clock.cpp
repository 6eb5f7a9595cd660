/*
 * Reads the current Unix time and breaks a Unix time into local calendar fields.
 */
#include "platform/Clock.h"

#include <ctime>

namespace platform {

int64_t nowUnixSeconds() {
    return int64_t(std::time(nullptr));
}

bool localTimeOf(int64_t unixSeconds, CivilTime& time) {
    const time_t t = static_cast<time_t>(unixSeconds);
    struct tm tm {};
    if (!localtime_r(&t, &tm))
        return false;
    // tm counts years from 1900 and months from 0.
    time = {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
    return true;
}

} // namespace platform
