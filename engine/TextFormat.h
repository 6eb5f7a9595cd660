#pragma once
// The one rule for every size and date shown or logged, and the case rules for names and paths.
#include <QString>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "TDateFormat.h"

std::string SizeText(int64_t n);
// What a search found, "12 files, 3 KB", in the user's language where a window translates it.
std::string FoundText(int64_t files, int64_t bytes);

// Local time of a Unix time at the two-second resolution of the DOS date-time form; nothing for
// times the DOS form cannot hold (before 1980 or after 2107).
std::optional<TLocalDateTime> ToDosDateTime(int64_t unixSeconds);
// Local time to the second, for time stamps.
TLocalDateTime ToLocalDateTime(int64_t unixSeconds);
// The bin's name as the user knows it on this system ("Trash", "Recycle Bin"), in the user's
// language, for the texts the windows show.
QString TrashNameText();
// "2026-12-13 09:41" in local time, the same under every locale, for text that scripts read; "-"
// when the time is not known (0).
std::string IsoMinuteText(int64_t unixSeconds);

// The user's short date and long time; the date alone at exactly midnight; empty outside the DOS range.
std::string DateText(int64_t unixSeconds);
// A local date and time in the same form, seconds exact and always with the time: time stamps.
std::string TimeStampText(int64_t unixSeconds);
// The current local date and time as a time stamp in the user's form, for status texts.
std::string NowText();
// The activity log's time stamp: one form whatever the user's language (the C locale's), so a log
// written under several languages still reads and parses as one.
std::string LogTimeStampText(int64_t unixSeconds);

// The format DateText writes and the date sort reads back. Set once at start from the user's
// locale; tests pin it.
const TDateFormat& UserDateFormat();
void SetUserDateFormat(const TDateFormat& format);

// Locale-aware upper case of a whole UTF-8 string; bytes that are not UTF-8 stay as they are.
std::string UpperCase(std::string_view text);

// CR LF, a lone CR and a lone LF each end a line; text after the last line end is a line too.
std::vector<std::string> SplitLines(std::string_view text);
