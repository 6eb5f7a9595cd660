/*
 * Converts between plain bytes and mozLz4 data: an 8-byte magic, a 4-byte little-endian content
 * size and one LZ4 block. Decoding gives nullopt when the header, a length, an offset or the final
 * size does not fit. Encoding stores the content as one run of literals, which is valid LZ4 but
 * saves no space.
 */
#include "platform/MozLz4.h"

#include <cstdint>
#include <cstring>

namespace platform {
namespace {

// The length is spelled out because the magic's last byte is a zero, where a plain C string would
// end.
constexpr std::string_view kMagic{"mozLz40\0", 8};
constexpr size_t kHeaderSize = 12;
// A session file is a few megabytes; a claimed size beyond this is no session file.
constexpr uint32_t kMaxContent = 512u * 1024 * 1024;

// An LZ4 length: the token's 4 bits, then bytes of 255 while they last.
bool readLength(std::string_view in, size_t& at, size_t& length) {
    // Below 15 the four bits are the whole length. A 15 followed by the bytes 255 and 10 means 15
    // + 255 + 10 = 280.
    if (length != 15)
        return true;
    for (;;) {
        if (at >= in.size())
            return false;
        const auto b = static_cast<unsigned char>(in[at++]);
        length += b;
        if (b != 255)
            return true;
    }
}

std::optional<std::string> decodeBlock(std::string_view in, size_t expected) {
    std::string out;
    out.reserve(expected);
    size_t at = 0;
    while (at < in.size()) {
        const auto token = static_cast<unsigned char>(in[at++]);
        size_t literals = token >> 4;
        // readLength never moves at past the end, so the subtraction cannot wrap.
        if (!readLength(in, at, literals) || literals > in.size() - at || out.size() + literals > expected)
            return std::nullopt;
        out.append(in.substr(at, literals));
        at += literals;
        if (at == in.size())
            break; // the last sequence has literals only
        if (in.size() - at < 2)
            return std::nullopt;
        const size_t offset =
            static_cast<unsigned char>(in[at]) | size_t(static_cast<unsigned char>(in[at + 1])) << 8;
        at += 2;
        size_t match = token & 15;
        if (!readLength(in, at, match) || offset == 0 || offset > out.size())
            return std::nullopt;
        // LZ4 stores a match length less its minimum of 4, so a stored 2 copies 6 bytes.
        match += 4;
        if (out.size() + match > expected)
            return std::nullopt;
        // Copying byte by byte lets a match repeat itself: after "ab", offset 2 and length 6 give
        // "abababab".
        for (size_t i = 0; i < match; ++i) // the source may overlap what is being written
            out.push_back(out[out.size() - offset]);
    }
    if (out.size() != expected)
        return std::nullopt;
    return out;
}

} // namespace

std::optional<std::string> decodeMozLz4(std::string_view file) {
    if (file.size() < kHeaderSize || file.substr(0, kMagic.size()) != kMagic)
        return std::nullopt;
    uint32_t size = 0;
    for (int i = 3; i >= 0; --i)
        size = size << 8 | static_cast<unsigned char>(file[8 + size_t(i)]);
    // Checked before decodeBlock reserves this many bytes.
    if (size > kMaxContent)
        return std::nullopt;
    return decodeBlock(file.substr(kHeaderSize), size);
}

std::string encodeMozLz4(std::string_view content) {
    std::string out(kMagic);
    const auto size = uint32_t(content.size());
    for (int i = 0; i < 4; ++i)
        out += char((size >> (8 * i)) & 0xFF);
    // A length of 15 or more needs extra bytes, ended by one below 255. 300 bytes give 0xF0, 0xFF,
    // 0x1E, since 300 - 15 = 255 + 30; exactly 15 give 0xF0, 0x00.
    if (content.size() < 15) {
        out += char(content.size() << 4);
    } else {
        out += char(0xF0);
        size_t rest = content.size() - 15;
        for (; rest >= 255; rest -= 255)
            out += char(0xFF);
        out += char(rest);
    }
    out.append(content);
    return out;
}

} // namespace platform
