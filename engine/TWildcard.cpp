/*
 * Matches file names against wildcards by one of two routes that share the same glob. The
 * constructor settles everything that depends on the pattern alone: whether it matches all,
 * forbids a dot, is pure ASCII or ends in literal text. A TFoldedName does the same for the name,
 * and matches then compares lower-cased bytes when both sides are ASCII and the name is short, or
 * case-folded code points otherwise.
 */
#include "TWildcard.h"

#include <QChar>

namespace {

inline char lowerAscii(char c) {
    return c >= 'A' && c <= 'Z' ? char(c + 32) : c;
}

// One code point from UTF-8, or the lone byte (as 0xDC00 + byte) when the sequence is not valid.
char32_t nextCodePoint(std::string_view text, size_t& i) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    int length = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    // A stray continuation byte, or a sequence cut off by the end of the text, uses up one byte
    // only, so decoding always moves forward.
    if (length == 1 || length == 0 || i + size_t(length) > text.size()) {
        ++i;
        return length == 1 ? c : char32_t(0xDC00 + c);
    }
    // The shift leaves the lead byte's payload bits: for C3 A9 the mask is 1F, giving 3, and the
    // next byte makes it E9.
    char32_t cp = c & (0x7F >> length);
    for (int k = 1; k < length; ++k) {
        unsigned char cc = static_cast<unsigned char>(text[i + size_t(k)]);
        if ((cc >> 6) != 2) {
            ++i;
            return char32_t(0xDC00 + c);
        }
        cp = (cp << 6) | (cc & 0x3F);
    }
    i += size_t(length);
    return cp;
}

} // namespace

TWildcard::TWildcard(std::string_view pattern) : pattern_(pattern) {
    matchAll_ = pattern == "*" || pattern == "*.*" || pattern == "????????.???";
    std::string_view body = pattern;
    // "*." becomes "*" plus the no-dot rule; a lone "." and a pattern ending in ".." keep their
    // dots as literal text.
    if (body.size() > 1 && body.back() == '.' && body[body.size() - 2] != '.') {
        noExtension_ = true;
        body.remove_suffix(1);
    }
    for (unsigned char c : body)
        asciiOnly_ &= c < 0x80;
    for (char c : body)
        asciiPattern_ += lowerAscii(c);
    decodeFolded(body, folded_);
    size_t star = asciiPattern_.rfind('*');
    // "*.TXT" gives the tail ".txt". A "?" after the last star rules the shortcut out, since the
    // tail would no longer be literal.
    if (star != std::string::npos && asciiOnly_ && asciiPattern_.find('?', star) == std::string::npos)
        literalTail_ = asciiPattern_.substr(star + 1);
}

void TWildcard::decodeFolded(std::string_view text, std::vector<char32_t>& out) {
    out.clear();
    for (size_t i = 0; i < text.size();) {
        char32_t cp = nextCodePoint(text, i);
        out.push_back(cp >= 0xDC80 && cp <= 0xDCFF ? cp : char32_t(QChar::toCaseFolded(cp)));
    }
}

// Iterative matching with one remembered "*": linear in practice, no recursion.
template <typename Char> bool TWildcard::glob(const Char* p, size_t pn, const Char* s, size_t sn) {
    size_t pi = 0, si = 0, starP = size_t(-1), starS = 0;
    while (si < sn) {
        if (pi < pn && (p[pi] == Char('?') || p[pi] == s[si])) {
            ++pi, ++si;
        } else if (pi < pn && p[pi] == Char('*')) {
            starP = pi++;
            starS = si;
        } else if (starP != size_t(-1)) {
            // On a mismatch the last star takes one more character and matching resumes behind it:
            // "*ab" on "aab" fails at the second "a", then restarts there and succeeds.
            pi = starP + 1;
            si = ++starS;
        } else {
            return false;
        }
    }
    while (pi < pn && p[pi] == Char('*'))
        ++pi;
    return pi == pn;
}

// Keeps only a view, so the caller's text must outlive this object.
TFoldedName::TFoldedName(std::string_view name) : name_(name) {
    shortAscii_ = name.size() <= 255;
    for (size_t i = 0; i < name.size() && shortAscii_; ++i) {
        shortAscii_ = static_cast<unsigned char>(name[i]) < 0x80;
        lowered_[i] = lowerAscii(name[i]);
    }
}

// Fills its cache on first use without a lock, so one object must not be shared between threads
// unguarded.
const std::vector<char32_t>& TFoldedName::folded() const {
    if (!foldedReady_)
        TWildcard::decodeFolded(name_, folded_);
    foldedReady_ = true;
    return folded_;
}

bool TWildcard::matchesAscii(std::string_view lowered) const {
    if (!literalTail_.empty() && (lowered.size() < literalTail_.size() || !lowered.ends_with(literalTail_)))
        return false;
    return glob(asciiPattern_.data(), asciiPattern_.size(), lowered.data(), lowered.size());
}

bool TWildcard::matches(std::string_view name) const {
    return matches(TFoldedName(name));
}

bool TWildcard::matches(const TFoldedName& name) const {
    if (matchAll_)
        return true;
    // Tested after matchAll_, so an empty name matches "*" but no other kind of pattern.
    if (name.name().empty())
        return false;
    if (noExtension_ && name.name().find('.') != std::string_view::npos)
        return false;
    if (name.shortAscii() && asciiOnly_)
        return matchesAscii(name.lowered());
    const std::vector<char32_t>& folded = name.folded();
    return glob(folded_.data(), folded_.size(), folded.data(), folded.size());
}
