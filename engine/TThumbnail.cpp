/*
 * Walks the chunks of a PNG held in memory, keeps the two text values that tie it to its original,
 * and turns the stored URI into a path. Parse starts by resetting both fields, so one object can
 * serve many files; LocalPath reads only what the last Parse left in uri.
 */
#include "TThumbnail.h"

#include <charconv>

#include "platform/Text.h"

namespace {

constexpr std::string_view kSignature("\x89PNG\r\n\x1a\n", 8);

uint32_t bigEndian32(std::string_view bytes) {
    uint32_t value = 0;
    for (size_t i = 0; i < 4; ++i)
        value = value << 8 | static_cast<unsigned char>(bytes[i]);
    return value;
}

} // namespace

bool TThumbnail::Parse(std::string_view png) {
    uri.clear();
    mtime.reset();
    if (!png.starts_with(kSignature))
        return false;
    // Each chunk: its data's length, its type, the data, a CRC. The text may stand before or after
    // the image data; the file ends with IEND or where it was cut.
    for (size_t at = kSignature.size(); png.size() - at >= 12;) {
        // Twelve is a chunk's cost without data: 4 bytes of length, 4 of type, 4 of CRC. A chunk
        // with 20 bytes of data moves `at` on by 32.
        const uint32_t length = bigEndian32(png.substr(at, 4));
        const std::string_view type = png.substr(at + 4, 4);
        // The loop condition leaves at least 12 bytes here, so the subtraction cannot wrap.
        if (length > png.size() - at - 12)
            break;
        const std::string_view data = png.substr(at + 8, length);
        at += 12 + size_t(length);
        if (type == "IEND")
            break;
        if (type != "tEXt")
            continue;
        const size_t nul = data.find('\0');
        if (nul == std::string_view::npos)
            continue;
        const std::string_view key = data.substr(0, nul), text = data.substr(nul + 1);
        if (key == "Thumb::URI")
            uri.assign(text);
        else if (key == "Thumb::MTime") {
            // A time that is not wholly a number leaves mtime empty but does not fail the parse.
            int64_t seconds = 0;
            const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seconds);
            if (error == std::errc() && end == text.data() + text.size())
                mtime = seconds;
        }
    }
    return !uri.empty();
}

std::string TThumbnail::LocalPath() const {
    std::string_view rest = uri;
    if (!rest.starts_with("file://"))
        return {};
    rest.remove_prefix(7);
    // Nine of the ten characters go; the slash stays as the path's first.
    if (rest.starts_with("localhost/"))
        rest.remove_prefix(9);
    if (!rest.starts_with('/'))
        return {}; // another host's file
    std::string path;
    for (size_t i = 0; i < rest.size(); ++i) {
        if (rest[i] != '%') {
            path += rest[i];
            continue;
        }
        const int high = i + 2 < rest.size() ? platform::hexDigitValue(rest[i + 1]) : -1;
        const int low = i + 2 < rest.size() ? platform::hexDigitValue(rest[i + 2]) : -1;
        if (high < 0 || low < 0)
            return {}; // a URI no program would write
        // "%20" gives 2 * 16 + 0 = 32, a space.
        path += char(high * 16 + low);
        i += 2;
    }
    if (path.find('\0') != std::string::npos)
        return {};
    return path;
}
