#pragma once
#include <cstddef>

namespace platform {

// How much the file streams read at a time, and how much a replacement gathers before it writes.
inline constexpr size_t kReadChunk = size_t{64} * 1024;

} // namespace platform
