/*
 * Reads one group of a desktop entry line by line into key and value pairs, which find then
 * searches in file order. The pairs own their text, so the parsed buffer may go afterwards.
 */
#include "DesktopEntry.h"

#include "platform/Text.h"

namespace platform {
namespace {

std::string_view trimmedSpaces(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
        s.remove_suffix(1);
    return s;
}

} // namespace

DesktopEntry DesktopEntry::parse(std::string_view text, std::string_view group) {
    DesktopEntry entry;
    bool inGroup = false;
    for (std::string_view line : splitLines(text)) {
        const std::string_view trimmed = trimmedSpaces(line);
        if (trimmed.starts_with('[')) {
            // The 2 is for the brackets: "[Desktop Entry]" has 15 characters, the name 13. Any
            // other header ends the group.
            inGroup = trimmed.size() == group.size() + 2 && trimmed.ends_with(']') &&
                      trimmed.substr(1, group.size()) == group;
            continue;
        }
        // The first "=" splits, so "Exec=env A=1 app" keeps "env A=1 app" as its value.
        const size_t eq = line.find('=');
        if (!inGroup || trimmed.starts_with('#') || eq == std::string_view::npos)
            continue;
        std::string_view key = trimmedSpaces(line.substr(0, eq));
        Value value{std::string(trimmedSpaces(line.substr(eq + 1))), false};
        if (key.ends_with("[$e]")) {
            key.remove_suffix(4);
            value.expand = true;
        }
        // Checked after the flag is cut off, so "URL" and "URL[$e]" count as one key and the
        // earlier line wins.
        if (!key.empty() && !entry.find(key))
            entry.keys_.emplace_back(std::string(key), std::move(value));
    }
    return entry;
}

std::optional<DesktopEntry::Value> DesktopEntry::find(std::string_view key) const {
    for (const auto& [name, value] : keys_)
        if (name == key)
            return value;
    return std::nullopt;
}

} // namespace platform
