#pragma once
// The user's date and time formats (Qt format strings) and the names they use.
#include <QLocale>
#include <QString>

namespace platform {

struct DateTimeFormats {
    QString shortDate;
    QString longTime;
    QLocale locale;
};

DateTimeFormats userDateTimeFormats();

} // namespace platform
