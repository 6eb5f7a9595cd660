#pragma once
// How the registry-shaped keys hold their rows, for both sides of a key: the providers that fill
// the values and commit them, and the engine that lists, deletes and writes them back. Strings
// are REG_SZ data (text and a terminating zero); recent documents are UTF-16 with two zero bytes;
// a run command ends in "\1"; the run list names its values "a".."z", "aa".. and orders them in
// "MRUList", the typed addresses "url1".."urlN".
#include <optional>
#include <string>
#include <string_view>

namespace platform {

std::string stringValueData(std::string_view text);
std::string stringValueText(std::string_view data); // up to the terminating zero
std::string wideStringValueData(std::string_view utf8);
std::string wideStringValueText(std::string_view data);

std::string runCommandData(std::string_view command);
std::optional<std::string> runCommandOf(std::string_view data); // empty when not a run command

std::string typedUrlValueName(size_t index); // "url1" for index 0
// A typed address as the browsers' view of the key holds it: the address, then the profile that
// typed it ("Firefox default-esr"), each ending in a zero. The system's own key has no profile.
std::string typedUrlValueData(std::string_view url, std::string_view profile);
std::string typedUrlProfile(std::string_view data); // empty when the value names none
// "a" to "z", then "aa", "ab", ... so every entry of a list of any length has a name of its own,
// also when names are compared without regard to case.
std::string runListValueName(size_t index);
// The run list's order value naming the first `count` values in order.
std::string runListIndexData(size_t count);
// The order value a rewritten run list gets: the letters "a" to "z", whatever the list's length.
std::string rewrittenRunListIndexData();
// "MRUList", and with `extended` "MRUListEx": the values that order a list, not rows of it.
bool isListIndexValueName(std::string_view name, bool extended);

} // namespace platform
