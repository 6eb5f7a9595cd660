#pragma once
// Pieces of the --json output. Sizes are integers in bytes, times ISO 8601 with the zone offset.
// A name that is not valid UTF-8 is written with U+FFFD in place of its bad bytes, and its exact
// bytes follow under the same key with "_base64" appended, so a reader can always recover it.
#include <cstdint>
#include <string>
#include <string_view>

bool IsValidUtf8(std::string_view text);
// "text" with JSON escapes; bytes that are not UTF-8 become U+FFFD.
std::string JsonString(std::string_view text);
// "key": "name" and, for a name outside UTF-8, , "key_base64": "..."
std::string JsonName(std::string_view key, std::string_view name);
std::string JsonIsoTime(int64_t unixSeconds); // null for 0 (no time known)
