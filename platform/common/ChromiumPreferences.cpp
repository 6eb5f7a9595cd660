#include "ChromiumPreferences.h"

#include <array>
#include <utility>
#include <vector>

#include "platform/FileStreams.h"
#include "platform/Files.h"

namespace platform {
namespace {

constexpr int kMaxDepth = 512; // deeper than any settings file: a guard against crafted nesting

// A cursor over JSON text that only finds where values begin and end; strings stay undecoded (the
// keys looked for are plain ASCII).
class JsonSpans {
public:
    explicit JsonSpans(std::string_view text) : text_(text) {}

    void skipSpace() {
        while (at_ < text_.size() &&
               (text_[at_] == ' ' || text_[at_] == '\t' || text_[at_] == '\n' || text_[at_] == '\r'))
            ++at_;
    }
    bool take(char c) {
        skipSpace();
        if (at_ >= text_.size() || text_[at_] != c)
            return false;
        ++at_;
        return true;
    }
    bool peek(char c) {
        skipSpace();
        return at_ < text_.size() && text_[at_] == c;
    }
    // A string's raw content between its quotes.
    std::optional<std::string_view> string() {
        if (!take('"'))
            return std::nullopt;
        const size_t start = at_;
        while (at_ < text_.size() && text_[at_] != '"')
            at_ += text_[at_] == '\\' ? 2 : 1;
        if (at_ >= text_.size())
            return std::nullopt;
        return text_.substr(start, at_++ - start);
    }
    // Skips one value of any kind; false when the text is no JSON there.
    bool skipValue(int depth = 0) {
        skipSpace();
        if (at_ >= text_.size() || depth > kMaxDepth)
            return false;
        const char c = text_[at_];
        if (c == '"')
            return bool(string());
        if (c == '{' || c == '[') {
            const char close = c == '{' ? '}' : ']';
            ++at_;
            if (take(close))
                return true;
            do {
                if (c == '{' && (!string() || !take(':')))
                    return false;
                if (!skipValue(depth + 1))
                    return false;
            } while (take(','));
            return take(close);
        }
        const size_t start = at_;
        while (at_ < text_.size() &&
               std::string_view("{}[],: \t\r\n\"").find(text_[at_]) == std::string_view::npos)
            ++at_;
        return at_ > start;
    }
    size_t position() const { return at_; }
    void moveTo(size_t at) { at_ = at; }

private:
    std::string_view text_;
    size_t at_ = 0;
};

using Span = std::pair<size_t, size_t>; // [begin, end) of a value

// The members of the object at the cursor: each wanted key's value span. False when it is no object.
bool membersOf(JsonSpans& json, const std::vector<std::string_view>& wanted,
               std::vector<std::optional<Span>>& found) {
    found.assign(wanted.size(), std::nullopt);
    if (!json.take('{'))
        return false;
    if (json.take('}'))
        return true;
    do {
        const std::optional<std::string_view> key = json.string();
        if (!key || !json.take(':'))
            return false;
        json.skipSpace();
        const size_t begin = json.position();
        if (!json.skipValue())
            return false;
        for (size_t i = 0; i < wanted.size(); ++i)
            if (*key == wanted[i])
                found[i] = Span{begin, json.position()};
    } while (json.take(','));
    return json.take('}');
}

// The span of the object reached by `path` from the top; nothing when a step is missing or not an
// object. `valid` turns false when the text is no JSON on the way.
std::optional<Span> objectAt(std::string_view text, const std::vector<std::string_view>& path, bool& valid) {
    JsonSpans json(text);
    json.skipSpace();
    Span current{json.position(), text.size()};
    for (std::string_view step : path) {
        json.moveTo(current.first);
        std::vector<std::optional<Span>> found;
        if (!membersOf(json, {step}, found)) {
            valid = false;
            return std::nullopt;
        }
        if (!found[0])
            return std::nullopt;
        current = *found[0];
        JsonSpans inner(text);
        inner.moveTo(current.first);
        if (!inner.peek('{'))
            return std::nullopt;
    }
    return current;
}

} // namespace

std::optional<std::string> withoutEngagement(std::string_view preferences) {
    bool valid = true;
    {
        JsonSpans whole(preferences);
        if (!whole.skipValue())
            return std::nullopt;
        whole.skipSpace();
        if (whole.position() != preferences.size())
            return std::nullopt;
    }
    const std::optional<Span> exceptions =
        objectAt(preferences, {"profile", "content_settings", "exceptions"}, valid);
    if (!valid)
        return std::nullopt;
    std::string out(preferences);
    if (!exceptions)
        return out;
    JsonSpans json(preferences);
    json.moveTo(exceptions->first);
    std::vector<std::optional<Span>> found;
    if (!membersOf(json, {"site_engagement", "media_engagement"}, found))
        return std::nullopt;
    // The later span first, so the earlier one's offsets still hold.
    std::vector<Span> spans;
    for (const std::optional<Span>& span : found)
        if (span && preferences[span->first] == '{')
            spans.push_back(*span);
    if (spans.size() == 2 && spans[0].first < spans[1].first)
        std::swap(spans[0], spans[1]);
    for (const Span& span : spans)
        out.replace(span.first, span.second - span.first, "{}");
    return out;
}

bool clearEngagement(const BrowserProfile& profile) {
    if (profile.kind != BrowserProfile::Kind::Chromium)
        return true;
    const std::string file = profile.folder + "/Preferences";
    if (!fileExists(file))
        return true;
    std::string text;
    if (!readWholeFile(file, text))
        return false;
    const std::optional<std::string> cleared = withoutEngagement(text);
    if (!cleared)
        return false;
    return *cleared == text || replaceOwnFileAtomically(file, *cleared, 0600);
}

} // namespace platform
