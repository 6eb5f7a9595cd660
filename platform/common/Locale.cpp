/*
 * Hands out the system locale with its short date and long time patterns.
 */
#include "platform/Locale.h"

namespace platform {

DateTimeFormats userDateTimeFormats() {
    QLocale locale = QLocale::system();
    return {locale.dateFormat(QLocale::ShortFormat), locale.timeFormat(QLocale::LongFormat), locale};
}

} // namespace platform
