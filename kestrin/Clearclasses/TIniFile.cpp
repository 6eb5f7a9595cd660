/*
 * Keeps INI text as a list of classified lines, so that saving gives back untouched lines,
 * comments included, as they were read. Lookups scan that list: first for the section header, then
 * for the key up to the next header, ignoring ASCII case, and the first match wins. Writes change
 * the list in memory only; UpdateFile puts it on disk. An empty raw on a key line marks one
 * written here, which Text then composes from name and value.
 */
#include "TIniFile.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "TLog.h"
#include "TextFormat.h"
#include "platform/Files.h"
#include "platform/Text.h"

namespace {

// The result is a view into the argument, so it must not outlive that text. Text of blanks alone
// gives an empty view.
std::string_view trimmed(std::string_view s) {
    const char* blanks = " \t";
    size_t first = s.find_first_not_of(blanks);
    if (first == std::string_view::npos)
        return {};
    size_t last = s.find_last_not_of(blanks);
    return s.substr(first, last - first + 1);
}

} // namespace

TIniFile::TIniFile(std::string path) : path_(std::move(path)) {
    std::string content;
    // An unreadable file is no error here: the list stays empty, existed_ is false and reads
    // return their fallbacks.
    existed_ = platform::readWholeFile(path_, content);
    if (existed_)
        parse(content);
}

TIniFile TIniFile::FromText(std::string_view text) {
    TIniFile ini;
    ini.parse(text);
    return ini;
}

void TIniFile::parse(std::string_view text) {
    // A UTF-8 byte order mark would hide the '[' of a header on the first line. Text does not
    // write it back.
    if (text.starts_with("\xEF\xBB\xBF"))
        text.remove_prefix(3);
    for (std::string& raw : SplitLines(text)) {
        std::string_view t = trimmed(raw);
        Line line{Kind::Other, raw, {}, {}};
        // The header test comes before the '=' test, so "[a=b]" is a section. Anything after the
        // first ']' is ignored for the name but kept in raw.
        if (t.starts_with('[') && t.find(']') != std::string_view::npos) {
            line.kind = Kind::Section;
            line.name = trimmed(t.substr(1, t.find(']') - 1));
        } else if (!t.starts_with(';') && t.find('=') != std::string_view::npos) {
            // The first '=' splits the line: "a=b=c" has the name "a" and the value "b=c".
            size_t eq = t.find('=');
            line.kind = Kind::Key;
            line.name = trimmed(t.substr(0, eq));
            line.value = trimmed(t.substr(eq + 1));
        }
        lines_.push_back(std::move(line));
    }
}

// When a section name occurs twice, the keys under the second header are never reached.
int TIniFile::findSection(std::string_view section) const {
    for (size_t i = 0; i < lines_.size(); ++i)
        if (lines_[i].kind == Kind::Section && platform::equalsIgnoringAsciiCase(lines_[i].name, section))
            return int(i);
    return -1;
}

// Returns the index one past the section's last line, which is the list's size for the last
// section.
int TIniFile::endOfSection(int sectionLine) const {
    size_t i = size_t(sectionLine) + 1;
    while (i < lines_.size() && lines_[i].kind != Kind::Section)
        ++i;
    return int(i);
}

// Takes -1 for a missing section, so callers can pass the result of findSection unchecked.
int TIniFile::findKey(int sectionLine, std::string_view key) const {
    if (sectionLine < 0)
        return -1;
    const int end = endOfSection(sectionLine);
    for (int i = sectionLine + 1; i < end; ++i)
        if (lines_[size_t(i)].kind == Kind::Key &&
            platform::equalsIgnoringAsciiCase(lines_[size_t(i)].name, key))
            return i;
    return -1;
}

// Collects the numbers that follow the prefix in key names, sorted, without duplicates and from 0
// to below - 1.
std::vector<int> TIniFile::IndexedKeys(std::string_view section, std::string_view prefix, int below) const {
    std::vector<int> indexes;
    const int sectionLine = findSection(section);
    if (sectionLine < 0)
        return indexes;
    const int end = endOfSection(sectionLine);
    for (int i = sectionLine + 1; i < end; ++i) {
        const Line& line = lines_[size_t(i)];
        if (line.kind != Kind::Key || line.name.size() <= prefix.size() ||
            !platform::equalsIgnoringAsciiCase(std::string_view(line.name).substr(0, prefix.size()), prefix))
            continue;
        const std::string_view digits = std::string_view(line.name).substr(prefix.size());
        int index = 0;
        // Accepts one spelling per number, so a key rebuilt from prefix and index finds its line
        // again. With prefix "Item" and below 10, "Item7" counts, while "Item07", "Item+7" and
        // "Item12" do not.
        const bool decimal = digits.find_first_not_of("0123456789") == std::string_view::npos &&
                             (digits.size() == 1 || digits.front() != '0') && digits.size() <= 9;
        if (decimal && ParseInteger(digits, index) && index >= 0 && index < below)
            indexes.push_back(index);
    }
    std::sort(indexes.begin(), indexes.end());
    indexes.erase(std::unique(indexes.begin(), indexes.end()), indexes.end());
    return indexes;
}

bool TIniFile::SectionExists(std::string_view section) const {
    return findSection(section) >= 0;
}

bool TIniFile::ValueExists(std::string_view section, std::string_view key) const {
    return findKey(findSection(section), key) >= 0;
}

// Value and fallback are both cut to MaxValueLength; the stored line stays whole, so saving does
// not shorten it.
std::string TIniFile::ReadString(std::string_view section, std::string_view key,
                                 std::string_view fallback) const {
    int i = findKey(findSection(section), key);
    if (i < 0)
        return std::string(fallback.substr(0, MaxValueLength));
    return lines_[size_t(i)].value.substr(0, MaxValueLength);
}

// Reads an optional sign, then decimal or 0x digits up to the end of the text. On failure value is
// left untouched.
bool TIniFile::ParseInteger(std::string_view text, int& value) {
    text = trimmed(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    const bool hex = text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
    if (hex)
        text.remove_prefix(2);
    if (text.empty())
        return false;
    long long result = 0;
    // The negative limit is one larger, so -2147483648 is accepted while 2147483648 is not.
    // Testing it after each digit also keeps result from overflowing on long input.
    const long long limit = hex ? 0xFFFFFFFFLL : (negative ? -(long long)INT_MIN : INT_MAX);
    for (char c : text) {
        int digit = c >= '0' && c <= '9'          ? c - '0'
                    : hex && c >= 'a' && c <= 'f' ? c - 'a' + 10
                    : hex && c >= 'A' && c <= 'F' ? c - 'A' + 10
                                                  : -1;
        if (digit < 0)
            return false;
        result = result * (hex ? 16 : 10) + digit;
        if (result > limit)
            return false;
    }
    // Hexadecimal is read as the 32-bit pattern it spells: "$FFFFFFFF" is -1.
    long long signedResult = hex ? (long long)(int32_t)(uint32_t)result : result;
    value = int(negative ? -signedResult : signedResult);
    return true;
}

// A missing key, malformed text and a number out of range all give the fallback.
int TIniFile::ReadInteger(std::string_view section, std::string_view key, int fallback) const {
    int i = findKey(findSection(section), key);
    int value = 0;
    if (i < 0 || !ParseInteger(std::string_view(lines_[size_t(i)].value).substr(0, MaxValueLength), value))
        return fallback;
    return value;
}

// Any number other than 0 is true. A word such as "yes" does not parse and gives the fallback.
bool TIniFile::ReadBool(std::string_view section, std::string_view key, bool fallback) const {
    return ReadInteger(section, key, fallback ? 1 : 0) != 0;
}

void TIniFile::WriteString(std::string_view section, std::string_view key, std::string_view value) {
    Line keyLine{Kind::Key, {}, std::string(trimmed(key)), std::string(trimmed(value))};
    int s = findSection(section);
    if (s < 0) {
        lines_.push_back({Kind::Section, "[" + std::string(section) + "]", std::string(section), {}});
        lines_.push_back(std::move(keyLine));
        return;
    }
    int k = findKey(s, key);
    if (k >= 0) {
        // The line keeps its place and the file's spelling of the name. Clearing raw is what makes
        // Text use the new value; otherwise the old text would be saved.
        lines_[size_t(k)].value = keyLine.value;
        lines_[size_t(k)].raw.clear();
        return;
    }
    // After the section's last key, so blank lines between sections stay where they were.
    int insertAt = endOfSection(s);
    // Steps back over trailing blank lines, never above the header: with the header at 4, a key at
    // 5, a blank at 6 and the next header at 7, the new key goes in at 6. The kind test is needed
    // because keys written earlier have an empty raw too.
    while (insertAt > s + 1 && trimmed(lines_[size_t(insertAt - 1)].raw).empty() &&
           lines_[size_t(insertAt - 1)].kind == Kind::Other)
        --insertAt;
    lines_.insert(lines_.begin() + insertAt, std::move(keyLine));
}

void TIniFile::WriteInteger(std::string_view section, std::string_view key, int value) {
    WriteString(section, key, std::to_string(value));
}

void TIniFile::WriteBool(std::string_view section, std::string_view key, bool value) {
    WriteString(section, key, value ? "1" : "0");
}

std::string TIniFile::Text() const {
    std::string text;
    for (const Line& line : lines_) {
        if (line.kind == Kind::Key && line.raw.empty())
            text += line.name + "=" + line.value;
        else
            text += line.raw;
        // Each line ends in CR LF, the last one included.
        text += "\r\n";
    }
    return text;
}

// An empty path or a failed replacement returns false and leaves the list unchanged, so the call
// can be repeated.
bool TIniFile::UpdateFile(unsigned newFileMode) {
    if (path_.empty() || !platform::replaceFileAtomically(path_, Text(), newFileMode))
        return false;
    existed_ = true;
    return true;
}
