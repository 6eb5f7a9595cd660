#pragma once
// Byte-string helpers shared by the platform layer and the engine.
#include <string>
#include <string_view>

namespace platform {

inline char asciiUpper(char c) {
    return c >= 'a' && c <= 'z' ? char(c - 32) : c;
}

inline bool equalsIgnoringAsciiCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (asciiUpper(a[i]) != asciiUpper(b[i]))
            return false;
    return true;
}

inline std::string asciiUpperCase(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        c = asciiUpper(c);
    return out;
}

} // namespace platform
