#pragma once
// A date or time format in Qt's pattern letters, compiled once, that formats a broken-down local
// time and reads its own output back. It is chosen so that the text reads back unambiguously:
// four-digit years, seconds, no time zone.
#include <QLocale>
#include <QString>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct TLocalDateTime {
    int year = 1980, month = 1, day = 1, hour = 0, minute = 0, second = 0;
    int64_t sortKey() const {
        return ((((int64_t(year) * 13 + month) * 32 + day) * 24 + hour) * 60 + minute) * 60 + second;
    }
};

// The analyser reports a parameter name of an implicit member the compiler makes up (__i0).
class TDateFormat { // NOLINT(bugprone-reserved-identifier)
public:
    TDateFormat() = default;
    TDateFormat(const QString& dateFormat, const QString& timeFormat, const QLocale& locale);

    // The date, a blank and the time; at exactly 00:00:00 the date alone.
    std::string format(const TLocalDateTime& t, bool dateAloneAtMidnight) const;
    // Reads back what format() wrote; nothing when the text does not fit the format.
    std::optional<TLocalDateTime> parse(std::string_view text) const;

private:
    enum class Kind {
        Literal,
        Day,
        Day2,
        DayName,
        DayNameLong,
        Month,
        Month2,
        MonthName,
        MonthNameLong,
        Year4,
        Hour12,
        Hour12_2,
        Hour24,
        Hour24_2,
        Minute,
        Minute2,
        Second,
        Second2,
        AmPmUpper,
        AmPmLower
    };
    struct Token {
        Kind kind;
        std::string literal;
    };

    static std::vector<Token> tokenize(const QString& pattern);
    static void ensureFourDigitYear(std::vector<Token>& tokens);
    static void ensureSecondsNoZone(std::vector<Token>& tokens);
    void appendToken(std::string& out, const Token& token, const TLocalDateTime& t) const;
    bool readToken(std::string_view& text, const Token& token, TLocalDateTime& t, int& pm) const;
    bool readTokens(std::string_view& text, const std::vector<Token>& tokens, TLocalDateTime& t,
                    int& pm) const;

    std::vector<Token> date_, time_;
    std::string monthShort_[12], monthLong_[12], dayShort_[7], dayLong_[7], am_, pm_;
};
