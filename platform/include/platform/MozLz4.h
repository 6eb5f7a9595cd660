#pragma once
// Firefox's "mozLz4" files (sessionstore.jsonlz4 and its backups): the magic "mozLz40\0", the
// decompressed size (32 bits, little-endian), then one LZ4 block.
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The decompressed content; nothing when the bytes are not a well-formed mozLz4 file.
std::optional<std::string> decodeMozLz4(std::string_view file);
// A mozLz4 file holding `content`: one LZ4 block of literals, which every LZ4 decoder reads.
std::string encodeMozLz4(std::string_view content);

} // namespace platform
