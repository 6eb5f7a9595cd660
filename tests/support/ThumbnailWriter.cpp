/*
 * A thumbnail is built as a string of PNG chunks, with the text chunks placed before the image
 * data. Each chunk gets its length and checksum from chunk(), so the URI and time can have any
 * length without other changes. FileUri makes the URI that a caller can pass to ThumbnailPng,
 * which writes it unaltered.
 */
#include "ThumbnailWriter.h"

#include <array>

namespace {

uint32_t crc32(const std::string& bytes) {
    // The table is worked out once, on first use, with one entry for each possible byte.
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t n = 0; n < 256; ++n) {
            uint32_t c = n;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xedb88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    uint32_t c = 0xffffffffu;
    for (unsigned char b : bytes)
        c = table[(c ^ b) & 0xff] ^ (c >> 8);
    return c ^ 0xffffffffu;
}

std::string bigEndian(uint32_t value) {
    return {char(value >> 24), char(value >> 16), char(value >> 8), char(value)};
}

std::string chunk(const std::string& type, const std::string& data) {
    // The length counts the data alone, while the checksum covers the type as well.
    return bigEndian(uint32_t(data.size())) + type + data + bigEndian(crc32(type + data));
}

} // namespace

std::string FileUri(const std::string& path) {
    static const char hex[] = "0123456789ABCDEF";
    std::string uri = "file://";
    for (unsigned char c : path) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                           c == '/' || c == '-' || c == '_' || c == '.' || c == '~';
        if (plain)
            uri += char(c);
        else
            uri += std::string{'%', hex[c >> 4], hex[c & 15]};
    }
    return uri;
}

std::string ThumbnailPng(const std::string& uri, std::optional<int64_t> mtime) {
    std::string png("\x89PNG\r\n\x1a\n", 8);
    // 1x1, 8-bit greyscale.
    png += chunk("IHDR", bigEndian(1) + bigEndian(1) + std::string{8, 0, 0, 0, 0});
    // A NUL has to separate the keyword from its text.
    png += chunk("tEXt", "Thumb::URI" + std::string(1, '\0') + uri);
    if (mtime)
        png += chunk("tEXt", "Thumb::MTime" + std::string(1, '\0') + std::to_string(*mtime));
    // The zlib stream of one row: filter byte 0 and one grey pixel.
    png += chunk("IDAT", std::string("\x78\x01\x01\x02\x00\xfd\xff\x00\x00\x00\x02\x00\x01", 13));
    png += chunk("IEND", "");
    return png;
}
