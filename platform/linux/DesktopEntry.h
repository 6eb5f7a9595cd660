#pragma once
// The keys of a .desktop file (a freedesktop Desktop Entry, or KDE's KConfig flavour of one): the
// keys of one group, the first value of each, spaces around "=" ignored, comments and the other
// groups skipped. A KConfig flag ("URL[$e]") is not part of a key's name; a locale ("Name[de]") is.
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

class DesktopEntry {
public:
    struct Value {
        std::string text;
        bool expand = false; // flagged "[$e]": environment variables are to be expanded
    };

    static DesktopEntry parse(std::string_view text, std::string_view group = "Desktop Entry");
    std::optional<Value> find(std::string_view key) const;

private:
    std::vector<std::pair<std::string, Value>> keys_;
};

} // namespace platform
