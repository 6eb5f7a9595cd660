#pragma once
// A result row's path: its text in one allocation of its own, and a pointer in the row. A scan of
// millions of files lists tens of thousands of rows, where a std::string would cost 32 bytes in
// each beside its text. Read it as a std::string_view; string() makes a copy.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>

class TRowPath {
public:
    TRowPath() = default;
    TRowPath(std::string_view text) { assign(text); }
    TRowPath(const std::string& text) : TRowPath(std::string_view(text)) {}
    TRowPath(const char* text) : TRowPath(std::string_view(text)) {}
    TRowPath(const TRowPath& other) : TRowPath(other.view()) {}
    TRowPath(TRowPath&&) noexcept = default;
    TRowPath& operator=(const TRowPath& other) {
        if (this != &other)
            assign(other.view());
        return *this;
    }
    TRowPath& operator=(TRowPath&&) noexcept = default;
    ~TRowPath() = default;

    size_t size() const {
        uint32_t n = 0;
        if (block_)
            std::memcpy(&n, block_.get(), sizeof n);
        return n;
    }
    bool empty() const { return size() == 0; }
    const char* c_str() const { return block_ ? block_.get() + sizeof(uint32_t) : ""; }
    const char* data() const { return c_str(); }
    char operator[](size_t i) const { return c_str()[i]; }
    std::string_view view() const { return {c_str(), size()}; }
    operator std::string_view() const { return view(); }
    std::string string() const { return std::string(view()); }

    friend bool operator==(const TRowPath& a, const TRowPath& b) { return a.view() == b.view(); }
    friend std::ostream& operator<<(std::ostream& out, const TRowPath& path) { return out << path.view(); }

private:
    // The length, then the text and a NUL.
    void assign(std::string_view text) {
        if (text.empty()) {
            block_.reset();
            return;
        }
        const auto n = uint32_t(text.size());
        block_.reset(new char[sizeof n + text.size() + 1]);
        std::memcpy(block_.get(), &n, sizeof n);
        std::memcpy(block_.get() + sizeof n, text.data(), text.size());
        block_[sizeof n + text.size()] = '\0';
    }

    std::unique_ptr<char[]> block_;
};
