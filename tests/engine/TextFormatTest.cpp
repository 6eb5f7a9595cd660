/*
 * Pins down how sizes, dates and upper-casing turn into text, mostly through tables of input and
 * expected output. The date tests work in both directions: what TDateFormat writes must parse back
 * to the same moment, and text that doesn't fit the format must yield no value. The expected
 * DateText strings are UTC wall-clock times, so they hold only where the local zone is UTC.
 */
#include <gtest/gtest.h>

#include <QLocale>

#include "TempTree.h"
#include "TextFormat.h"

// The unit changes above 1000, not at 1024: 1024000 bytes is exactly 1000 KB and stays, while one
// byte more reads 1024001 / 1048576 = 0.98 MB.
TEST(SizeText, FollowsTheSinglePrecisionRule) {
    struct Case {
        int64_t bytes;
        const char* text;
    } cases[] = {
        {0, "0 Bytes"},
        {1023, "1023 Bytes"},
        {-5, "-5 Bytes"},
        {1024, "1 KB"},
        {1535, "1 KB"},
        {1024000, "1000 KB"},
        {1024001, "0.98 MB"},
        {1048575, "1.00 MB"},
        {1048576, "1.00 MB"},
        {1048575999, "0.98 GB"}, // rounds to 1000 MB in single precision, so it reads in GB
        {1073741824, "1.00 GB"},
        {3LL * 1024 * 1024 * 1024, "3.00 GB"},
        {5000000000000LL, "4656.61 GB"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SizeText(c.bytes), c.text) << c.bytes;
}

// 1071163867 is 17:31:07 UTC, an odd second, hence the expected 5:31:06 PM.
TEST(DateText, UsesDosResolutionAndTheUserFormat) {
    struct Case {
        int64_t time;
        const char* text;
    } cases[] = {
        {1071163867, "12/11/2003 5:31:06 PM"}, // odd second rounds down to the DOS two seconds
        {1071100800, "12/11/2003"},            // midnight: the date alone
        {1071100801, "12/11/2003"},            // rounds down to midnight
        {1071100802, "12/11/2003 12:00:02 AM"},
        {315532800, "1/1/1980"},
        {315532799, ""}, // before the DOS range
        {0, ""},
        {-86400LL * 365, ""}, // before 1970: Windows has no local time for it at all
    };
    for (const Case& c : cases)
        EXPECT_EQ(DateText(c.time), c.text) << c.time;
}

// A short year becomes four digits, a missing year or missing seconds are added, and the zone mark
// "t" is dropped. So "H.mm" gives 17.31:06, with the seconds joined by a colon.
TEST(TDateFormat, MakesFormatsReadBackUnambiguously) {
    struct Case {
        const char* date;
        const char* time;
        QLocale locale;
        const char* text;
    } cases[] = {
        {"M/d/yy", "h:mm:ss AP t", QLocale(QLocale::English, QLocale::UnitedStates), "12/11/2003 5:31:06 PM"},
        {"dd.MM.yy", "HH:mm:ss", QLocale(QLocale::German, QLocale::Germany), "11.12.2003 17:31:06"},
        {"yyyy-MM-dd", "HH:mm", QLocale::c(), "2003-12-11 17:31:06"},
        {"d MMM yyyy", "h:mm:ss ap", QLocale(QLocale::English, QLocale::UnitedKingdom),
         "11 Dec 2003 5:31:06 pm"},
        {"'Day' d/M", "H.mm", QLocale::c(), "Day 11/12 2003 17.31:06"},
    };
    const TLocalDateTime t{2003, 12, 11, 17, 31, 6};
    for (const Case& c : cases) {
        TDateFormat format(c.date, c.time, c.locale);
        const std::string text = format.format(t, true);
        EXPECT_EQ(text, c.text) << c.date << " " << c.time;
        auto back = format.parse(text);
        // Stops the whole test here, since reading an empty optional below would be undefined.
        ASSERT_TRUE(back.has_value()) << text;
        EXPECT_EQ(back->sortKey(), t.sortKey()) << text;
    }
}

TEST(TDateFormat, ParseRejectsTextThatDoesNotFit) {
    TDateFormat format = TestDateFormat();
    for (const char* text : {"", "12/11", "12/11/2003 5:31", "13/11/2003", "12/11/2003 5:31:06 XM",
                             "12/11/2003 5:31:06 PM trailing", "a/b/cccc"})
        EXPECT_FALSE(format.parse(text).has_value()) << text;
    // A date alone is complete and means hour 0, which fits DateText leaving out the time at
    // midnight.
    auto midnight = format.parse("12/11/2003");
    ASSERT_TRUE(midnight.has_value());
    EXPECT_EQ(midnight->hour, 0);
    auto noon = format.parse("12/11/2003 12:00:00 PM");
    ASSERT_TRUE(noon.has_value());
    EXPECT_EQ(noon->hour, 12);
    auto afterMidnight = format.parse("12/11/2003 12:00:02 AM");
    ASSERT_TRUE(afterMidnight.has_value());
    EXPECT_EQ(afterMidnight->hour, 0);
}

TEST(UpperCase, IsLocaleAwareAndKeepsBytesThatAreNotUtf8) {
    EXPECT_EQ(UpperCase("ntuser.dat"), "NTUSER.DAT");
    EXPECT_EQ(UpperCase("straße/été"), "STRASSE/ÉTÉ");
    // The literal is split because "\xffc" would be read as one hex escape; the length 4 counts a,
    // b, the stray byte and c.
    EXPECT_EQ(UpperCase(std::string("ab\xff"
                                    "c",
                                    4)),
              std::string("AB\xff"
                          "C",
                          4));
}
