#include "TDateFormat.h"

#include <QDate>
#include <algorithm>
#include <cstring>

#include "platform/Text.h"

namespace {

bool startsWithIgnoringCase(std::string_view text, std::string_view prefix) {
    // An empty prefix is refused, or a name the locale leaves blank would match at every position.
    if (prefix.empty() || text.size() < prefix.size())
        return false;
    bool ascii = true;
    for (unsigned char c : prefix)
        ascii &= c < 0x80;
    // The ASCII comparison avoids building two QStrings; other names, such as "août", need Unicode
    // case rules.
    if (ascii)
        return platform::equalsIgnoringAsciiCase(text.substr(0, prefix.size()), prefix);
    return QString::fromUtf8(text.data(), qsizetype(prefix.size()))
               .compare(QString::fromUtf8(prefix.data(), qsizetype(prefix.size())), Qt::CaseInsensitive) == 0;
}

void appendNumber(std::string& out, int value, int width) {
    char buf[16];
    // The width pads with zeros and never cuts: 7 with width 2 gives "07", 2024 with width 1 gives
    // "2024".
    int n = std::snprintf(buf, sizeof buf, "%0*d", width, value);
    out.append(buf, size_t(n));
}

// Reads between minDigits and maxDigits decimal digits.
bool readNumber(std::string_view& text, int minDigits, int maxDigits, int& value) {
    // Stops at maxDigits even if more digits follow: from "2024" with a limit of 2 it takes 20 and
    // leaves "24". When too few digits are found the text stays as it was, but value may have
    // changed.
    int n = 0;
    value = 0;
    while (n < maxDigits && n < int(text.size()) && text[n] >= '0' && text[n] <= '9')
        value = value * 10 + (text[n++] - '0');
    if (n < minDigits)
        return false;
    text.remove_prefix(size_t(n));
    return true;
}

} // namespace

TDateFormat::TDateFormat(const QString& dateFormat, const QString& timeFormat, const QLocale& locale) {
    date_ = tokenize(dateFormat);
    time_ = tokenize(timeFormat);
    ensureFourDigitYear(date_);
    ensureSecondsNoZone(time_);
    for (int i = 0; i < 12; ++i) {
        // QLocale counts months from 1 and weekdays from 1 for Monday, while the arrays start at
        // 0.
        monthShort_[i] = locale.monthName(i + 1, QLocale::ShortFormat).toStdString();
        monthLong_[i] = locale.monthName(i + 1, QLocale::LongFormat).toStdString();
    }
    for (int i = 0; i < 7; ++i) {
        dayShort_[i] = locale.dayName(i + 1, QLocale::ShortFormat).toStdString();
        dayLong_[i] = locale.dayName(i + 1, QLocale::LongFormat).toStdString();
    }
    am_ = locale.amText().toStdString();
    pm_ = locale.pmText().toStdString();
    // Without a text the marker would print nothing and never match, so 3:00 and 15:00 would look
    // the same in a 12-hour pattern.
    if (am_.empty())
        am_ = "AM";
    if (pm_.empty())
        pm_ = "PM";
}

// Cuts the pattern into runs of one repeated character; for most letters the length picks the
// form. "dd/MM/yy" becomes Day2, "/", Month2, "/", Year4: a year of any length is written in full.
std::vector<TDateFormat::Token> TDateFormat::tokenize(const QString& pattern) {
    std::vector<Token> tokens;
    auto literal = [&](const QString& text) {
        if (!tokens.empty() && tokens.back().kind == Kind::Literal)
            tokens.back().literal += text.toStdString();
        else
            tokens.push_back({Kind::Literal, text.toStdString()});
    };
    for (qsizetype i = 0; i < pattern.size();) {
        QChar c = pattern[i];
        qsizetype run = 1;
        while (i + run < pattern.size() && pattern[i + run] == c)
            ++run;
        if (c == '\'') {
            // Quoted text is copied as it stands; two quotes in a row give one quote, and a
            // missing closing quote takes the rest of the pattern.
            qsizetype end = pattern.indexOf('\'', i + 1);
            if (end < 0)
                end = pattern.size();
            literal(end == i + 1 ? QStringLiteral("'") : pattern.mid(i + 1, end - i - 1));
            i = end + 1;
            continue;
        }
        auto add = [&](Kind k) { tokens.push_back({k, {}}); };
        if (c == 'd')
            add(run == 1 ? Kind::Day : run == 2 ? Kind::Day2 : run == 3 ? Kind::DayName : Kind::DayNameLong);
        else if (c == 'M')
            add(run == 1   ? Kind::Month
                : run == 2 ? Kind::Month2
                : run == 3 ? Kind::MonthName
                           : Kind::MonthNameLong);
        else if (c == 'y')
            add(Kind::Year4);
        else if (c == 'h')
            add(run == 1 ? Kind::Hour12 : Kind::Hour12_2);
        else if (c == 'H')
            add(run == 1 ? Kind::Hour24 : Kind::Hour24_2);
        else if (c == 'm')
            add(run == 1 ? Kind::Minute : Kind::Minute2);
        else if (c == 's')
            add(run == 1 ? Kind::Second : Kind::Second2);
        else if ((c == 'A' || c == 'a') && i + 1 < pattern.size() &&
                 (pattern[i + 1] == 'P' || pattern[i + 1] == 'p')) {
            // Both letters of "AP" are consumed, or the P would be printed as a literal.
            add(c == 'A' ? Kind::AmPmUpper : Kind::AmPmLower);
            i += 2;
            continue;
        } else if (c == 'A' || c == 'a')
            add(c == 'A' ? Kind::AmPmUpper : Kind::AmPmLower);
        else if (c == 't' || c == 'z')
            ; // time zones and milliseconds are left out: the text must read back the same
        else
            literal(pattern.mid(i, run));
        i += run;
    }
    return tokens;
}

void TDateFormat::ensureFourDigitYear(std::vector<Token>& tokens) {
    // A pattern "d/M" thus ends as day, month, a blank and the year; without the year parse()
    // would keep the default 1980.
    if (std::none_of(tokens.begin(), tokens.end(), [](const Token& t) { return t.kind == Kind::Year4; }))
        tokens.push_back({Kind::Literal, " "}), tokens.push_back({Kind::Year4, {}});
}

void TDateFormat::ensureSecondsNoZone(std::vector<Token>& tokens) {
    // Drop blanks left at the end by a removed time zone.
    while (!tokens.empty() && tokens.back().kind == Kind::Literal &&
           tokens.back().literal.find_first_not_of(' ') == std::string::npos)
        tokens.pop_back();
    auto isSecond = [](const Token& t) { return t.kind == Kind::Second || t.kind == Kind::Second2; };
    if (std::any_of(tokens.begin(), tokens.end(), isSecond))
        return;
    auto minute = std::find_if(tokens.begin(), tokens.end(), [](const Token& t) {
        return t.kind == Kind::Minute || t.kind == Kind::Minute2;
    });
    // With no minute to attach the seconds to, the whole pattern is replaced.
    if (minute == tokens.end()) {
        tokens = tokenize(QStringLiteral("HH:mm:ss"));
        return;
    }
    // Inserted right behind the minute rather than at the end, so "h:mm AP" turns into "h:mm:ss
    // AP".
    tokens.insert(minute + 1, {{Kind::Literal, ":"}, {Kind::Second2, {}}});
}

void TDateFormat::appendToken(std::string& out, const Token& token, const TLocalDateTime& t) const {
    int hour12 = t.hour % 12 == 0 ? 12 : t.hour % 12;
    switch (token.kind) {
    case Kind::Literal:
        out += token.literal;
        break;
    case Kind::Day:
        appendNumber(out, t.day, 1);
        break;
    case Kind::Day2:
        appendNumber(out, t.day, 2);
        break;
    case Kind::DayName:
    case Kind::DayNameLong: {
        QDate d(t.year, t.month, t.day);
        int index = d.isValid() ? d.dayOfWeek() - 1 : 0;
        out += token.kind == Kind::DayName ? dayShort_[index] : dayLong_[index];
        break;
    }
    case Kind::Month:
        appendNumber(out, t.month, 1);
        break;
    case Kind::Month2:
        appendNumber(out, t.month, 2);
        break;
    case Kind::MonthName:
        out += monthShort_[(t.month + 11) % 12];
        break;
    case Kind::MonthNameLong:
        out += monthLong_[(t.month + 11) % 12];
        break;
    case Kind::Year4:
        appendNumber(out, t.year, 4);
        break;
    case Kind::Hour12:
        appendNumber(out, hour12, 1);
        break;
    case Kind::Hour12_2:
        appendNumber(out, hour12, 2);
        break;
    case Kind::Hour24:
        appendNumber(out, t.hour, 1);
        break;
    case Kind::Hour24_2:
        appendNumber(out, t.hour, 2);
        break;
    case Kind::Minute:
        appendNumber(out, t.minute, 1);
        break;
    case Kind::Minute2:
        appendNumber(out, t.minute, 2);
        break;
    case Kind::Second:
        appendNumber(out, t.second, 1);
        break;
    case Kind::Second2:
        appendNumber(out, t.second, 2);
        break;
    case Kind::AmPmUpper:
        out += QString::fromStdString(t.hour < 12 ? am_ : pm_).toUpper().toStdString();
        break;
    case Kind::AmPmLower:
        out += QString::fromStdString(t.hour < 12 ? am_ : pm_).toLower().toStdString();
        break;
    }
}

std::string TDateFormat::format(const TLocalDateTime& t, bool dateAloneAtMidnight) const {
    std::string out;
    out.reserve(24);
    for (const Token& token : date_)
        appendToken(out, token, t);
    if (dateAloneAtMidnight && t.hour == 0 && t.minute == 0 && t.second == 0)
        return out;
    out += ' ';
    for (const Token& token : time_)
        appendToken(out, token, t);
    return out;
}

bool TDateFormat::readToken(std::string_view& text, const Token& token, TLocalDateTime& t, int& pm) const {
    auto readName = [&](const std::string* names, int count, int& value) {
        for (int i = 0; i < count; ++i)
            if (startsWithIgnoringCase(text, names[i])) {
                text.remove_prefix(names[i].size());
                value = i + 1;
                return true;
            }
        return false;
    };
    int ignored = 0;
    switch (token.kind) {
    case Kind::Literal:
        if (!text.starts_with(token.literal))
            return false;
        text.remove_prefix(token.literal.size());
        return true;
    case Kind::Day:
        return readNumber(text, 1, 2, t.day);
    case Kind::Day2:
        return readNumber(text, 2, 2, t.day);
    case Kind::DayName:
        return readName(dayShort_, 7, ignored);
    case Kind::DayNameLong:
        return readName(dayLong_, 7, ignored);
    case Kind::Month:
        return readNumber(text, 1, 2, t.month);
    case Kind::Month2:
        return readNumber(text, 2, 2, t.month);
    case Kind::MonthName:
        return readName(monthShort_, 12, t.month);
    case Kind::MonthNameLong:
        return readName(monthLong_, 12, t.month);
    case Kind::Year4:
        return readNumber(text, 4, 4, t.year);
    case Kind::Hour12:
    case Kind::Hour24:
        return readNumber(text, 1, 2, t.hour);
    case Kind::Hour12_2:
    case Kind::Hour24_2:
        return readNumber(text, 2, 2, t.hour);
    case Kind::Minute:
        return readNumber(text, 1, 2, t.minute);
    case Kind::Minute2:
        return readNumber(text, 2, 2, t.minute);
    case Kind::Second:
        return readNumber(text, 1, 2, t.second);
    case Kind::Second2:
        return readNumber(text, 2, 2, t.second);
    case Kind::AmPmUpper:
    case Kind::AmPmLower:
        if (startsWithIgnoringCase(text, am_)) {
            text.remove_prefix(am_.size());
            pm = 0;
            return true;
        }
        if (startsWithIgnoringCase(text, pm_)) {
            text.remove_prefix(pm_.size());
            pm = 1;
            return true;
        }
        return false;
    }
    return false;
}

bool TDateFormat::readTokens(std::string_view& text, const std::vector<Token>& tokens, TLocalDateTime& t,
                             int& pm) const {
    for (const Token& token : tokens)
        if (!readToken(text, token, t, pm))
            return false;
    return true;
}

std::optional<TLocalDateTime> TDateFormat::parse(std::string_view text) const {
    TLocalDateTime t;
    int pm = -1;
    if (!readTokens(text, date_, t, pm))
        return std::nullopt;
    if (!text.empty()) {
        if (text.front() != ' ')
            return std::nullopt;
        text.remove_prefix(1);
        if (!readTokens(text, time_, t, pm))
            return std::nullopt;
    }
    if (!text.empty())
        return std::nullopt;
    if (pm >= 0 && t.hour <= 12)
        t.hour = t.hour % 12 + (pm ? 12 : 0);
    if (t.month < 1 || t.month > 12 || t.day < 1 || t.day > 31 || t.hour > 23 || t.minute > 59 ||
        t.second > 59)
        return std::nullopt;
    return t;
}
