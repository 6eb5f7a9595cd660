/*
 * Builds the JSON fragments that the commands join into documents. Utf8SequenceAt does the
 * decoding work for both the validity check and the string writer, so the two agree on which bytes
 * are bad. JsonName relies on that: it adds the base64 copy exactly when JsonString had to replace
 * something.
 */
#include "JsonText.h"

#include <QByteArray>
#include <QDateTime>

namespace {

// Length of the UTF-8 sequence at text[i], or 0 when it is not one (overlong forms, surrogates
// and values above U+10FFFF included).
size_t Utf8SequenceAt(std::string_view text, size_t i) {
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    if (lead < 0x80)
        return 1;
    // C0 and C1 could only start overlong forms, and bytes from F5 up would pass U+10FFFF, so they
    // get length 0 like stray continuation bytes.
    const size_t length = lead >= 0xC2 && lead <= 0xDF   ? 2
                          : lead >= 0xE0 && lead <= 0xEF ? 3
                          : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                         : 0;
    // A sequence cut off by the end of the text is refused here, before its missing bytes are
    // read.
    if (length == 0 || i + length > text.size())
        return 0;
    for (size_t k = 1; k < length; ++k)
        if ((byte(i + k) & 0xC0) != 0x80)
            return 0;
    const unsigned char second = byte(i + 1);
    // The lead alone does not settle these four cases. E0 80 and F0 80 would be overlong, ED A0
    // starts a surrogate, and F4 90 lies above U+10FFFF.
    if ((lead == 0xE0 && second < 0xA0) || (lead == 0xED && second > 0x9F) ||
        (lead == 0xF0 && second < 0x90) || (lead == 0xF4 && second > 0x8F))
        return 0;
    return length;
}

void AppendEscaped(std::string& out, char c) {
    static const char* const hex = "0123456789abcdef";
    switch (c) {
    case '"':
        out += "\\\"";
        return;
    case '\\':
        out += "\\\\";
        return;
    case '\n':
        out += "\\n";
        return;
    case '\r':
        out += "\\r";
        return;
    case '\t':
        out += "\\t";
        return;
    default:
        break;
    }
    if (static_cast<unsigned char>(c) < 0x20) {
        out += "\\u00";
        out += hex[(c >> 4) & 0xF];
        out += hex[c & 0xF];
    } else {
        out += c;
    }
}

} // namespace

bool IsValidUtf8(std::string_view text) {
    for (size_t i = 0; i < text.size();) {
        const size_t length = Utf8SequenceAt(text, i);
        if (length == 0)
            return false;
        i += length;
    }
    return true;
}

std::string JsonString(std::string_view text) {
    std::string out = "\"";
    out.reserve(text.size() + 2);
    for (size_t i = 0; i < text.size();) {
        const size_t length = Utf8SequenceAt(text, i);
        if (length == 0) {
            out += "\xEF\xBF\xBD"; // U+FFFD
            // Only one byte is skipped, so a valid character right after a bad byte survives. A
            // cut-off E2 82 gives two replacement characters.
            ++i;
        } else if (length == 1) {
            AppendEscaped(out, text[i++]);
        } else {
            out.append(text.substr(i, length));
            i += length;
        }
    }
    return out + "\"";
}

std::string JsonName(std::string_view key, std::string_view name) {
    std::string out = JsonString(key) + ": " + JsonString(name);
    if (!IsValidUtf8(name))
        out += ", " + JsonString(std::string(key) + "_base64") + ": \"" +
               QByteArray(name.data(), qsizetype(name.size())).toBase64().toStdString() + "\"";
    return out;
}

std::string JsonIsoTime(int64_t unixSeconds) {
    // Zero stands for an unknown time, so the instant 1970-01-01 00:00 UTC itself cannot be
    // written.
    if (unixSeconds == 0)
        return "null";
    const QDateTime local = QDateTime::fromSecsSinceEpoch(unixSeconds);
    // With the zone's offset written out, the text names one instant wherever it is read.
    return "\"" + local.toOffsetFromUtc(local.offsetFromUtc()).toString(Qt::ISODate).toStdString() + "\"";
}
