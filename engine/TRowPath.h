#pragma once
// A result row's path: a pointer in the row to its text, which lies with the texts of the rows made
// just before it in one shared block. A scan of millions of files lists tens of thousands of rows;
// a std::string would cost 32 bytes in each beside its text, and an allocation of its own about 16
// more. The text never changes, so a copy shares it; a block goes when the last path in it goes.
// Read it as a std::string_view; string() makes a copy.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>

class TRowPath {
public:
    TRowPath() = default;
    TRowPath(std::string_view text) : text_(Store(text)) {}
    TRowPath(const std::string& text) : TRowPath(std::string_view(text)) {}
    TRowPath(const char* text) : TRowPath(std::string_view(text)) {}
    TRowPath(const TRowPath& other) : text_(other.text_) {
        if (text_)
            Hold(text_);
    }
    TRowPath(TRowPath&& other) noexcept : text_(std::exchange(other.text_, nullptr)) {}
    TRowPath& operator=(const TRowPath& other) {
        TRowPath copy(other);
        std::swap(text_, copy.text_);
        return *this;
    }
    // A sort moves rows onto rows just moved from: that must cost no call.
    TRowPath& operator=(TRowPath&& other) noexcept {
        if (this != &other) {
            if (text_)
                Release(text_);
            text_ = std::exchange(other.text_, nullptr);
        }
        return *this;
    }
    ~TRowPath() {
        if (text_)
            Release(text_);
    }

    size_t size() const {
        if (!text_)
            return 0;
        uint16_t n = 0;
        std::memcpy(&n, text_ - sizeof n, sizeof n);
        return n == kLongText ? LongSize(text_) : n;
    }
    bool empty() const { return text_ == nullptr; }
    const char* c_str() const { return text_ ? text_ : ""; }
    const char* data() const { return c_str(); }
    char operator[](size_t i) const { return c_str()[i]; }
    std::string_view view() const { return {c_str(), size()}; }
    operator std::string_view() const { return view(); }
    std::string string() const { return std::string(view()); }

    friend bool operator==(const TRowPath& a, const TRowPath& b) { return a.view() == b.view(); }
    friend std::ostream& operator<<(std::ostream& out, const TRowPath& path) { return out << path.view(); }

    // A text's length as its entry records it; this one means "in the block's own header".
    static constexpr uint16_t kLongText = 0xFFFF;

private:
    // nullptr for an empty text.
    static const char* Store(std::string_view text);
    static void Hold(const char* text);    // never nullptr
    static void Release(const char* text); // never nullptr
    static size_t LongSize(const char* text);

    const char* text_ = nullptr; // NUL-terminated, in a block shared with other paths
};
