/*
 * Keeps an INI text as lines grouped by section, so that it can be written back with only the
 * changed lines redone. Parsing sorts each line into header, key or other and hands it to addLine,
 * which also fills two indexes: section name to position in sections_, and key name to position in
 * that section's lines. Single values are looked up through these indexes, and a write either
 * updates the found line or adds one with its index entry. Inserting lines must therefore keep the
 * stored positions true. Nothing reaches the disk before UpdateFile.
 */
#include "TIniFile.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <utility>

#include "TLog.h"
#include "TextFormat.h"
#include "platform/Files.h"
#include "platform/Text.h"

namespace {

// Strips spaces and tabs only. The result is a view into the argument, whose text must outlive it;
// blanks alone give an empty view.
std::string_view trimmed(std::string_view s) {
    const char* blanks = " \t";
    size_t first = s.find_first_not_of(blanks);
    if (first == std::string_view::npos)
        return {};
    size_t last = s.find_last_not_of(blanks);
    return s.substr(first, last - first + 1);
}

// Section and key names compare ignoring ASCII case: the folded name is the index key.
std::string foldedAscii(std::string_view name) {
    std::string folded(name);
    for (char& c : folded)
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    return folded;
}

} // namespace

TIniFile::TIniFile(std::string path) : path_(std::move(path)) {
    std::string content;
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
    // A UTF-8 byte order mark left in place would hide a header on the first line, which would
    // then not start with '['. It is dropped for good: Text() writes none.
    if (text.starts_with("\xEF\xBB\xBF"))
        text.remove_prefix(3);
    for (std::string& raw : SplitLines(text)) {
        std::string_view t = trimmed(raw);
        // raw is copied, not moved, because t is a view into it and is still read below.
        Line line{Kind::Other, raw, {}, {}};
        // The header test comes first: "[a=b]" is a section named "a=b", but "[a=b" without the
        // closing bracket is a key named "[a". Text after the bracket survives only in raw.
        if (t.starts_with('[') && t.find(']') != std::string_view::npos) {
            line.kind = Kind::Section;
            line.name = trimmed(t.substr(1, t.find(']') - 1));
        } else if (!t.starts_with(';') && t.find('=') != std::string_view::npos) {
            size_t eq = t.find('=');
            line.kind = Kind::Key;
            line.name = trimmed(t.substr(0, eq));
            line.value = trimmed(t.substr(eq + 1));
        }
        addLine(std::move(line));
    }
}

void TIniFile::addLine(Line line) {
    // Position 0 goes to a section without a header even when the text starts with one, so indexed
    // sections begin at 1.
    if (sections_.empty())
        sections_.push_back({});
    if (line.kind == Kind::Section) {
        // The size before the push is the new section's position. try_emplace leaves a known name
        // alone: after a second "[A]" the index still leads to the first, and keys below the
        // second are written back but not found by name.
        sectionIndex_.try_emplace(foldedAscii(line.name), sections_.size());
        sections_.push_back({true, std::move(line), {}, {}});
        return;
    }
    Section& section = sections_.back();
    // Keys above the first header stay as lines but get no index entry, since no section name
    // leads to them.
    if (line.kind == Kind::Key && section.hasHeader)
        section.keys.try_emplace(foldedAscii(line.name), section.lines.size());
    section.lines.push_back(std::move(line));
}

const TIniFile::Section* TIniFile::findSection(std::string_view section) const {
    const auto found = sectionIndex_.find(foldedAscii(section));
    return found == sectionIndex_.end() ? nullptr : &sections_[found->second];
}

TIniFile::Section* TIniFile::findSection(std::string_view section) {
    // as_const selects the const overload; without it this function would call itself forever.
    return const_cast<Section*>(std::as_const(*this).findSection(section));
}

const TIniFile::Line* TIniFile::findKey(std::string_view section, std::string_view key) const {
    const Section* s = findSection(section);
    if (!s)
        return nullptr;
    const auto found = s->keys.find(foldedAscii(key));
    return found == s->keys.end() ? nullptr : &s->lines[found->second];
}

std::vector<int> TIniFile::IndexedKeys(std::string_view section, std::string_view prefix, int below) const {
    std::vector<int> indexes;
    const Section* s = findSection(section);
    if (!s)
        return indexes;
    for (const Line& line : s->lines) {
        if (line.kind != Kind::Key || line.name.size() <= prefix.size() ||
            !platform::equalsIgnoringAsciiCase(std::string_view(line.name).substr(0, prefix.size()), prefix))
            continue;
        const std::string_view digits = std::string_view(line.name).substr(prefix.size());
        int index = 0;
        // ParseInteger also takes signs and "0x", so the plain form is checked first: with prefix
        // "File", "File0" and "File7" count, "File07" and "File+7" do not. Nine digits always fit
        // an int.
        const bool decimal = digits.find_first_not_of("0123456789") == std::string_view::npos &&
                             (digits.size() == 1 || digits.front() != '0') && digits.size() <= 9;
        if (decimal && ParseInteger(digits, index) && index >= 0 && index < below)
            indexes.push_back(index);
    }
    std::sort(indexes.begin(), indexes.end());
    // A key repeated in the section is still in lines twice, so its number can come up twice;
    // unique needs the sorted order to drop it.
    indexes.erase(std::unique(indexes.begin(), indexes.end()), indexes.end());
    return indexes;
}

bool TIniFile::SectionExists(std::string_view section) const {
    return findSection(section) != nullptr;
}

bool TIniFile::ValueExists(std::string_view section, std::string_view key) const {
    return findKey(section, key) != nullptr;
}

std::string TIniFile::ReadString(std::string_view section, std::string_view key,
                                 std::string_view fallback) const {
    const Line* line = findKey(section, key);
    if (!line)
        return std::string(fallback.substr(0, MaxValueLength));
    return line->value.substr(0, MaxValueLength);
}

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
    // A negative number may reach 2147483648, so "-2147483648" is read and "2147483648" is
    // refused. Testing after each digit also keeps result far from overflowing. value is set only
    // on success.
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

int TIniFile::ReadInteger(std::string_view section, std::string_view key, int fallback) const {
    const Line* line = findKey(section, key);
    int value = 0;
    // A missing key, a malformed number and one out of range all give the fallback.
    if (!line || !ParseInteger(std::string_view(line->value).substr(0, MaxValueLength), value))
        return fallback;
    return value;
}

bool TIniFile::ReadBool(std::string_view section, std::string_view key, bool fallback) const {
    return ReadInteger(section, key, fallback ? 1 : 0) != 0;
}

void TIniFile::WriteString(std::string_view section, std::string_view key, std::string_view value) {
    Line keyLine{Kind::Key, {}, std::string(trimmed(key)), std::string(trimmed(value))};
    Section* s = findSection(section);
    if (!s) {
        addLine({Kind::Section, "[" + std::string(section) + "]", std::string(section), {}});
        addLine(std::move(keyLine));
        return;
    }
    const auto known = s->keys.find(foldedAscii(key));
    if (known != s->keys.end()) {
        s->lines[known->second].value = keyLine.value;
        // An empty raw makes Text() rebuild the line as name=value; the spacing it was read with
        // is lost.
        s->lines[known->second].raw.clear();
        return;
    }
    // After the section's last key, so blank lines between sections stay where they were. Only those
    // blank lines move up: no key's index changes.
    size_t insertAt = s->lines.size();
    // For the lines "a=1", "", "" this stops at 1. A comment line is also Kind::Other but not
    // blank, so the new key goes below it.
    while (insertAt > 0 && s->lines[insertAt - 1].kind == Kind::Other &&
           trimmed(s->lines[insertAt - 1].raw).empty())
        --insertAt;
    s->keys.try_emplace(foldedAscii(keyLine.name), insertAt);
    s->lines.insert(s->lines.begin() + long(insertAt), std::move(keyLine));
}

void TIniFile::WriteInteger(std::string_view section, std::string_view key, int value) {
    WriteString(section, key, std::to_string(value));
}

void TIniFile::WriteBool(std::string_view section, std::string_view key, bool value) {
    WriteString(section, key, value ? "1" : "0");
}

std::string TIniFile::Text() const {
    std::string text;
    auto add = [&text](const Line& line) {
        // The kind is tested too because a blank line also has an empty raw and must stay blank.
        if (line.kind == Kind::Key && line.raw.empty())
            text += line.name + "=" + line.value;
        else
            text += line.raw;
        text += "\r\n";
    };
    for (const Section& section : sections_) {
        if (section.hasHeader)
            add(section.header);
        for (const Line& line : section.lines)
            add(line);
    }
    return text;
}

bool TIniFile::UpdateFile(unsigned newFileMode) {
    if (path_.empty() || !platform::replaceFileAtomically(path_, Text(), newFileMode))
        return false;
    existed_ = true;
    return true;
}
