#include "platform/Clock.h"

#include <ctime>

namespace platform {

int64_t nowUnixSeconds() {
    return int64_t(std::time(nullptr));
}

// The C runtime refuses moments before 1970 and far ahead: the caller hears "cannot say".
bool localTimeOf(int64_t unixSeconds, CivilTime& time) {
    const __time64_t t = unixSeconds;
    struct tm tm {};
    if (_localtime64_s(&tm, &t) != 0)
        return false;
    time = {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
    return true;
}

} // namespace platform
