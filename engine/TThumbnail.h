#pragma once
// A thumbnail of the freedesktop thumbnail cache as the Thumbnail Managing Standard describes it: a
// PNG whose tEXt chunks name the original file (Thumb::URI) and its modification time
// (Thumb::MTime, Unix seconds).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

struct TThumbnail {
    std::string uri;
    std::optional<int64_t> mtime;

    // Reads the text chunks of a PNG file's bytes (as much of its start as was read); false when
    // it is no PNG or names no original.
    [[nodiscard]] bool Parse(std::string_view png);
    // The original's local path for a "file:" URI ("file:///a%20b" is "/a b"); empty for any other
    // URI or one that cannot be decoded.
    std::string LocalPath() const;
};
