#include "TextFormat.h"

#include <QCoreApplication>
#include <QLocale>

#include <QString>
#include <cinttypes>
#include <cstdio>

#include "platform/Clock.h"
#include "platform/Locale.h"
#include "platform/Text.h"
#include "platform/Trash.h"

namespace {

// Built from the user's locale on first use; the reference lets SetUserDateFormat overwrite it in
// place.
TDateFormat& storedFormat() {
    static TDateFormat format = [] {
        platform::DateTimeFormats f = platform::userDateTimeFormats();
        return TDateFormat(f.shortDate, f.longTime, f.locale);
    }();
    return format;
}

std::string printed(const char* format, auto value) {
    char buf[64];
    int n = std::snprintf(buf, sizeof buf, format, value);
    // snprintf returns the full length even when it cuts the text, so a result must stay below 64
    // characters.
    return std::string(buf, size_t(n));
}

} // namespace

// Single-precision on purpose: the float rounding decides where KB turns into MB.
std::string FoundText(int64_t files, int64_t bytes) {
    return QCoreApplication::translate("TScanSink", "%1 files, %2")
        .arg(files)
        .arg(QString::fromStdString(SizeText(bytes)))
        .toStdString();
}

// Single-precision on purpose: the float rounding decides where KB turns into MB.
std::string SizeText(int64_t n) {
    const float v = static_cast<float>(n);
    if (v / 1024.0f < 1.0f)
        return printed("%" PRId64 " Bytes", n);
    const float kb = v / 1024.0f;
    // KB lasts up to and including 1000, rounded down: 2047 bytes give "1 KB" and 1024000 give
    // "1000 KB", while one byte more gives "0.98 MB".
    if (!(kb > 1000.0f))
        return printed("%" PRId64 " KB", n / 1024);
    const double mb = static_cast<double>(kb) / 1024.0;
    if (mb < 1000.0)
        return printed("%.2f MB", mb);
    return printed("%.2f GB", mb / 1024.0);
}

QString TrashNameText() {
    return QString::fromStdString(platform::translatedTrashName());
}

std::string IsoMinuteText(int64_t unixSeconds) {
    if (unixSeconds == 0)
        return "-";
    const TLocalDateTime t = ToLocalDateTime(unixSeconds);
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d", t.year, t.month, t.day, t.hour, t.minute);
    return text;
}

TLocalDateTime ToLocalDateTime(int64_t unixSeconds) {
    platform::CivilTime t;
    if (!platform::localTimeOf(unixSeconds, t))
        return {0, 0, 0, 0, 0, 0}; // year 0: outside every range a date is shown for
    return {t.year, t.month, t.day, t.hour, t.minute, t.second};
}

std::optional<TLocalDateTime> ToDosDateTime(int64_t unixSeconds) {
    TLocalDateTime t = ToLocalDateTime(unixSeconds);
    if (t.year < 1980 || t.year > 2107)
        return std::nullopt;
    t.second &= ~1;
    return t;
}

std::string DateText(int64_t unixSeconds) {
    std::optional<TLocalDateTime> t = ToDosDateTime(unixSeconds);
    return t ? storedFormat().format(*t, true) : std::string();
}

std::string TimeStampText(int64_t unixSeconds) {
    return storedFormat().format(ToLocalDateTime(unixSeconds), false);
}

std::string LogTimeStampText(int64_t unixSeconds) {
    static const TDateFormat format(QLocale::c().dateFormat(QLocale::ShortFormat),
                                    QLocale::c().timeFormat(QLocale::LongFormat), QLocale::c());
    return format.format(ToLocalDateTime(unixSeconds), false);
}

std::string NowText() {
    return TimeStampText(platform::nowUnixSeconds());
}

const TDateFormat& UserDateFormat() {
    return storedFormat();
}
void SetUserDateFormat(const TDateFormat& format) {
    storedFormat() = format;
}

std::string UpperCase(std::string_view text) {
    bool ascii = true;
    for (unsigned char c : text)
        ascii &= c < 0x80;
    if (ascii)
        return platform::asciiUpperCase(text);
    // Invalid bytes decode to U+FFFD, which the next test looks for; valid text that really holds
    // that character is therefore folded as ASCII too.
    QString wide = QString::fromUtf8(text.data(), qsizetype(text.size()));
    // Not UTF-8 throughout: keep the bytes and fold ASCII only, so the name still compares.
    if (wide.contains(QChar::ReplacementCharacter))
        return platform::asciiUpperCase(text);
    return wide.toUpper().toStdString();
}

// CR LF, a lone CR and a lone LF each end a line; text after the last line end is a line too.
std::vector<std::string> SplitLines(std::string_view text) {
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r' && text[i] != '\n')
            continue;
        lines.emplace_back(text.substr(start, i - start));
        // Skips the LF of a CR LF pair, so "a\r\n\nb" gives "a", an empty line and "b".
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    // A final line end adds no empty line, and empty text gives no lines.
    if (start < text.size())
        lines.emplace_back(text.substr(start));
    return lines;
}
