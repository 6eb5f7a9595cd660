/*
 * Helper functions and one owning type for code that calls the Windows API. `wide` and `utf8` do
 * the text conversion, each measuring first and then filling; `nativePath` builds on the first and
 * `errorText` on the second. They report no failure: a conversion that fails gives an empty
 * string. `UniqueHandle` alone keeps state, the one handle it closes.
 */
#pragma once
// Text and times between the program's form (UTF-8, "/" or "\", Unix seconds) and the Windows
// calls' form (UTF-16, "\", FILETIME).
#include <windows.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace platform::win {

inline std::wstring wide(std::string_view text) {
    if (text.empty())
        return {};
    // The explicit length means no terminating NUL is counted, so n is exactly the string's size.
    // The empty case has to leave earlier, because the call treats a length of 0 as an error.
    const int n = MultiByteToWideChar(CP_UTF8, 0, text.data(), int(text.size()), nullptr, 0);
    std::wstring out(size_t(n), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), int(text.size()), out.data(), n);
    return out;
}

inline std::string utf8(std::wstring_view text) {
    if (text.empty())
        return {};
    const int n =
        WideCharToMultiByte(CP_UTF8, 0, text.data(), int(text.size()), nullptr, 0, nullptr, nullptr);
    std::string out(size_t(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), int(text.size()), out.data(), n, nullptr, nullptr);
    return out;
}

// A path for the wide calls: "/" taken as "\".
inline std::wstring nativePath(std::string_view path) {
    std::wstring out = wide(path);
    for (wchar_t& c : out)
        if (c == L'/')
            c = L'\\';
    return out;
}

// 100-nanosecond ticks since 1601 to Unix seconds.
inline int64_t unixSeconds(const FILETIME& time) {
    // The high half is widened before the shift, since shifting 32 bits by 32 is undefined. For
    // example, 116444736000000000 ticks divide to 11644473600 seconds, which gives 0, the start of
    // 1970; zero ticks also give 0.
    const uint64_t ticks = (uint64_t(time.dwHighDateTime) << 32) | time.dwLowDateTime;
    return ticks == 0 ? 0 : int64_t(ticks / 10000000) - 11644473600LL;
}

// The system's words for an error number.
inline std::string errorText(DWORD error) {
    wchar_t* buffer = nullptr;
    const DWORD n = FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                                       FORMAT_MESSAGE_IGNORE_INSERTS,
                                   nullptr, error, 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
    std::string text = n ? utf8(std::wstring_view(buffer, n)) : "error " + std::to_string(error);
    LocalFree(buffer);
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == '.'))
        text.pop_back();
    return text;
}

// A handle closed when it goes.
class UniqueHandle {
public:
    UniqueHandle() = default;
    explicit UniqueHandle(HANDLE h) : h_(h) {}
    ~UniqueHandle() { reset(); }
    UniqueHandle(const UniqueHandle&) = delete;
    UniqueHandle& operator=(const UniqueHandle&) = delete;
    UniqueHandle(UniqueHandle&& other) noexcept : h_(other.release()) {}
    UniqueHandle& operator=(UniqueHandle&& other) noexcept {
        if (this != &other)
            reset(other.release());
        return *this;
    }
    HANDLE get() const { return h_; }
    // Both values count as empty because Windows calls differ in which one they return on failure.
    bool valid() const { return h_ != INVALID_HANDLE_VALUE && h_ != nullptr; }
    HANDLE release() {
        HANDLE h = h_;
        h_ = INVALID_HANDLE_VALUE;
        return h;
    }
    void reset(HANDLE h = INVALID_HANDLE_VALUE) {
        if (valid())
            CloseHandle(h_);
        h_ = h;
    }

private:
    HANDLE h_ = INVALID_HANDLE_VALUE;
};

} // namespace platform::win
