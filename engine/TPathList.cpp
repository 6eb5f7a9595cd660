/*
 * Reads a text into a list of paths and writes paths and identities in the form it reads.
 * ParsePathList splits the text by the form asked for: lines go through parseLine, which undoes
 * the escapes of EscapedPathLine, while NUL-ended fields are taken byte for byte. With identities,
 * each path is followed by a field that IdentityText writes and parseIdentity reads. The first bad
 * line or entry ends the parse with a message that gives its number.
 */
#include "TPathList.h"

#include <charconv>

#include <cstdlib>

#include "platform/PathSyntax.h"
#include "platform/Text.h"

namespace {

// The parameter is unsigned so that the bytes of UTF-8 letters, 0x80 and up, are not taken for
// control characters.
bool isControl(unsigned char c) {
    return c < 0x20 || c == 0x7F;
}

// Where the backslash separates folders (Windows), no name holds one or a control character: a
// line is the path as it stands, and nothing is escaped.
constexpr bool kLinesAreVerbatim = platform::kPathSeparator == '\\';

// One escaped line back to its bytes; false on an escape this form does not write.
bool unescapeLine(std::string_view line, std::string& path) {
    path.clear();
    if (kLinesAreVerbatim) {
        path.assign(line);
        return true;
    }
    for (size_t i = 0; i < line.size(); ++i) {
        if (line[i] != '\\') {
            path += line[i];
            continue;
        }
        // Steps onto the character after the backslash; a backslash that ends the line escapes
        // nothing and is refused.
        if (++i >= line.size())
            return false;
        switch (line[i]) {
        case 'n':
            path += '\n';
            break;
        case 't':
            path += '\t';
            break;
        case 'r':
            path += '\r';
            break;
        case '\\':
            path += '\\';
            break;
        case 'x':
            // Both digits must lie inside the line: in "\x1b" the x is at index 1, and 1 + 2 is
            // still below the length 4.
            if (i + 2 >= line.size() || platform::hexDigitValue(line[i + 1]) < 0 ||
                platform::hexDigitValue(line[i + 2]) < 0)
                return false;
            // "\x1b" becomes 1 * 16 + 11 = 27.
            path += char(platform::hexDigitValue(line[i + 1]) * 16 + platform::hexDigitValue(line[i + 2]));
            // Passes the two digits; the loop's own step then moves on to the next character.
            i += 2;
            break;
        default:
            return false;
        }
    }
    return true;
}

std::string lineError(size_t number, const std::string& why) {
    return "line " + std::to_string(number) + " " + why;
}

// The last line scan prints, "N files, SIZE": never a path, so a list cut from scan's output may keep it.
bool isScanTotalsLine(std::string_view line) {
    // The index of the first character that is no digit: 2 for "12 files, 3 MB", 0 when no digit
    // leads, npos when the line is digits alone or empty.
    const size_t digits = line.find_first_not_of("0123456789");
    return digits > 0 && digits != std::string_view::npos && line.substr(digits).starts_with(" files, ");
}

bool parseLine(std::string_view line, size_t number, std::vector<TListedPath>& paths, std::string& error) {
    // Such a line is accepted but adds no path.
    if (line.empty() || isScanTotalsLine(line))
        return true;
    // The raw line is checked before its escapes are undone, so a TAB written as \t passes while a
    // bare one is refused.
    for (unsigned char c : line) {
        if (c == '\t') {
            error = lineError(number, "holds TAB fields as scan prints them: use -0 or the path alone");
            return false;
        }
        if (isControl(c)) {
            error = lineError(number, "holds a control character: write it escaped (\\r, \\xNN) or use -0");
            return false;
        }
    }
    std::string path;
    if (!unescapeLine(line, path)) {
        error = lineError(number, "has a backslash that is no escape (\\n \\t \\r \\\\ \\xNN): write \\\\");
        return false;
    }
    // Tested on the unescaped path, the one that goes into the list.
    if (!platform::isAbsolutePath(path)) {
        error = lineError(number, "is not an absolute path: use -0 or the path alone");
        return false;
    }
    paths.push_back({std::move(path)});
    return true;
}

bool parseIdentity(std::string_view text, TListedPath& listed) {
    const size_t colon = text.find(':');
    // Both sides of the colon must hold something. Two 64-bit numbers of at most 20 digits each
    // and the colon make 41 characters.
    if (colon == std::string_view::npos || colon == 0 || colon + 1 >= text.size() || text.size() > 41)
        return false;
    const std::string device(text.substr(0, colon)), inode(text.substr(colon + 1));
    // The split is at the first colon, so a second one lands in the inode part and is refused
    // here, as is a sign or a space.
    if (device.find_first_not_of("0123456789") != std::string::npos ||
        inode.find_first_not_of("0123456789") != std::string::npos)
        return false;
    // Exactly, or not at all: a number beyond 64 bits names no file.
    const auto number = [](const std::string& digits, uint64_t& value) {
        // from_chars reports a number too large for 64 bits as an error instead of wrapping it
        // round.
        const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
        return error == std::errc() && end == digits.data() + digits.size();
    };
    return number(device, listed.device) && number(inode, listed.inode);
}

std::vector<std::string_view> nulFields(std::string_view text) {
    std::vector<std::string_view> fields;
    size_t start = 0;
    // A closing NUL adds no empty field after it, and a last field without one still counts. Empty
    // fields in between are kept, so that paths and identities stay paired.
    while (start < text.size()) {
        size_t end = text.find('\0', start);
        if (end == std::string_view::npos)
            end = text.size();
        fields.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return fields;
}

} // namespace

std::string EscapedPathLine(std::string_view path) {
    if (kLinesAreVerbatim)
        return std::string(path);
    static const char* hex = "0123456789abcdef";
    std::string out;
    out.reserve(path.size());
    for (unsigned char c : path) {
        switch (c) {
        case '\n':
            out += "\\n";
            break;
        case '\t':
            out += "\\t";
            break;
        case '\r':
            out += "\\r";
            break;
        // Doubled so that a name holding a real backslash followed by n does not come back as a
        // line feed.
        case '\\':
            out += "\\\\";
            break;
        default:
            if (isControl(c)) {
                // Two digits are written even for small values, as unescapeLine expects: byte 1
                // becomes "\x01".
                out += "\\x";
                out += hex[c >> 4];
                out += hex[c & 15];
            } else {
                out += char(c);
            }
        }
    }
    return out;
}

std::string IdentityText(uint64_t device, uint64_t inode) {
    return std::to_string(device) + ":" + std::to_string(inode);
}

platform::Result ParsePathList(std::string_view text, TPathListForm form, std::vector<TListedPath>& paths) {
    // Earlier contents are dropped even when the parse then fails; after a failure the list holds
    // the entries read before the bad one.
    paths.clear();
    std::string error;
    if (form == TPathListForm::Lines) {
        size_t number = 1;
        // Blank lines are counted too, so the number in an error is the line's place in the text.
        for (size_t start = 0; start < text.size(); ++number) {
            size_t end = text.find('\n', start);
            if (end == std::string_view::npos)
                end = text.size();
            std::string_view line = text.substr(start, end - start);
            if (line.ends_with('\r')) // CR LF from an editor: the CR belongs to the line end
                line.remove_suffix(1);
            if (!parseLine(line, number, paths, error))
                return platform::Result::Failure(error);
            start = end + 1;
        }
        return {};
    }
    const std::vector<std::string_view> fields = nulFields(text);
    // With identities the fields come in pairs, path first, and i stays on the paths.
    const size_t step = form == TPathListForm::NulEndedWithIdentity ? 2 : 1;
    for (size_t i = 0; i < fields.size(); i += step) {
        TListedPath listed{std::string(fields[i])};
        // A path at the very end without its identity fails as well. Entries are counted in pairs:
        // i = 2 is entry 2.
        if (step == 2 && (i + 1 >= fields.size() || !parseIdentity(fields[i + 1], listed)))
            return platform::Result::Failure("entry " + std::to_string(i / 2 + 1) +
                                             " has no device:inode after its path");
        // An empty path is left out without an error, but its identity field has already had to be
        // valid.
        if (!listed.path.empty())
            paths.push_back(std::move(listed));
    }
    return {};
}
