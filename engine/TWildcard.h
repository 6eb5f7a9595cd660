#pragma once
// A Windows-style file name wildcard, matched without regard to case:
//   "*"  any run of characters, dots included (also none);
//   "?"  exactly one character (a UTF-8 sequence counts as one), also at the end of a name part;
//   a trailing "." stands for "no extension": "*." matches names without a dot;
//   "*", "*.*" and "????????.???" match every name, with or without an extension.
// Bytes that are not UTF-8 count as one character each.
#include <string>
#include <string_view>
#include <vector>

// A file name prepared once for matching against many patterns: checked for ASCII and lower-cased
// once, case-folded only when a pattern needs it.
class TFoldedName {
public:
    explicit TFoldedName(std::string_view name);
    std::string_view name() const { return name_; }
    bool shortAscii() const { return shortAscii_; } // ASCII and at most 255 bytes: `lowered` holds it
    std::string_view lowered() const { return {lowered_, shortAscii_ ? name_.size() : 0}; }
    const std::vector<char32_t>& folded() const;

private:
    std::string_view name_;
    bool shortAscii_ = true;
    char lowered_[256];
    mutable bool foldedReady_ = false;
    mutable std::vector<char32_t> folded_;
};

class TWildcard {
public:
    explicit TWildcard(std::string_view pattern);
    bool matches(std::string_view name) const;
    bool matches(const TFoldedName& name) const;
    const std::string& pattern() const { return pattern_; }

private:
    friend class TFoldedName;
    static void decodeFolded(std::string_view text, std::vector<char32_t>& out);
    template <typename Char> static bool glob(const Char* p, size_t pn, const Char* s, size_t sn);
    bool matchesAscii(std::string_view lowered) const;

    std::string pattern_;
    std::string asciiPattern_; // lower-cased, when the pattern is ASCII
    std::vector<char32_t> folded_;
    std::string literalTail_; // lower-cased literal text after the last "*", for a quick rejection
    bool asciiOnly_ = true;
    bool matchAll_ = false;
    bool noExtension_ = false;
};
