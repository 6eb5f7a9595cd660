#pragma once
// Thumbnails as the Thumbnail Managing Standard has programs write them: a PNG with the tEXt chunks
// Thumb::URI and Thumb::MTime before its image data.
#include <cstdint>
#include <optional>
#include <string>

// "file://" and the path, percent-encoded where a URI needs it.
std::string FileUri(const std::string& path);
// A 1x1 PNG carrying the URI and, when given, the time.
std::string ThumbnailPng(const std::string& uri, std::optional<int64_t> mtime);
