/*
 * Edits touch only values_ and set changed_, which decides whether Close calls commit at all.
 * Closing ends editing, while the read methods go on using the list. Lookups ignore ASCII case.
 */
#include "platform/Registry.h"

#include "platform/RegistryValues.h"
#include "platform/Text.h"

// A key's values held in memory: read when the key opens, written back in one piece when it closes.
namespace platform {

RegResult RegistryKey::EnumValue(size_t index, size_t maxNameChars, size_t maxDataBytes, std::string& name,
                                 std::string& data) const {
    // Callers count index up from 0 until NoMoreItems. A deletion moves the later values down by
    // one, so the same index then names the next value.
    if (index >= values_.size())
        return RegResult::NoMoreItems;
    const auto& [n, d] = values_[index];
    // The limits are inclusive and count bytes. On MoreData neither output is touched.
    if (n.size() > maxNameChars || d.size() > maxDataBytes)
        return RegResult::MoreData;
    name = n;
    data = d;
    return RegResult::Success;
}

std::optional<std::string> RegistryKey::ReadValue(std::string_view name) const {
    for (const auto& [n, d] : values_)
        if (equalsIgnoringAsciiCase(n, name))
            return d;
    return std::nullopt;
}

std::optional<std::string> RegistryKey::readString(std::string_view name) const {
    std::optional<std::string> data = ReadValue(name);
    // The text ends before the first zero byte. A missing value stays nullopt, which differs from
    // an empty string.
    if (data)
        *data = stringValueText(*data);
    return data;
}

std::vector<std::string> RegistryKey::valueNames() const {
    std::vector<std::string> names;
    for (const auto& [n, d] : values_)
        names.push_back(n);
    return names;
}

bool RegistryKey::DeleteValue(std::string_view name) {
    if (!writable_ || closed_)
        return false;
    // From the end: a key emptied last value first costs no moves.
    for (auto it = values_.rbegin(); it != values_.rend(); ++it)
        if (equalsIgnoringAsciiCase(it->first, name)) {
            // A reverse iterator's base() lies one past its element, so the step forward makes it
            // point at the matched value.
            values_.erase(std::next(it).base());
            changed_ = true;
            return true;
        }
    return false;
}

bool RegistryKey::SetValue(std::string_view name, std::string_view data) {
    if (!writable_ || closed_)
        return false;
    // Set even when the data stays the same, so Close commits in that case too.
    changed_ = true;
    for (auto& [n, d] : values_)
        if (equalsIgnoringAsciiCase(n, name)) {
            // The value keeps its place and the spelling of its stored name.
            d = std::string(data);
            return true;
        }
    values_.emplace_back(std::string(name), std::string(data));
    return true;
}

bool RegistryKey::Close() {
    if (closed_)
        return true;
    closed_ = true;
    return !changed_ || commit(values_);
}

} // namespace platform
