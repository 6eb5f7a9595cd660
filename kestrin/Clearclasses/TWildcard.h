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

class TWildcard {
public:
    explicit TWildcard(std::string_view pattern);
    bool matches(std::string_view name) const;
    const std::string& pattern() const { return pattern_; }

private:
    static void decodeFolded(std::string_view text, std::vector<char32_t>& out);
    template <typename Char> static bool glob(const Char* p, size_t pn, const Char* s, size_t sn);
    bool matchesAscii(std::string_view name) const;

    std::string pattern_;
    std::string asciiPattern_; // lower-cased, when the pattern is ASCII
    std::vector<char32_t> folded_;
    std::string literalTail_; // lower-cased literal text after the last "*", for a quick rejection
    bool asciiOnly_ = true;
    bool matchAll_ = false;
    bool noExtension_ = false;
};
