// RunMRU: the commands typed into the desktop's run dialogs, as values "a", "b", ... holding the
// command and "\1", plus "MRUList". Sources: GNOME Shell's command-history (GSettings, when its
// schema is installed), KRunner's krunnerstaterc History and Xfce's appfinder history. At the close
// each source keeps exactly its commands that are still values, in its order.
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <dlfcn.h>
#include <gio/gio.h>
#include <set>

#include "RecentDocuments.h"
#include "RegistryKeys.h"
#include "XdgFolders.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/RegistryValues.h"
#include "platform/Text.h"

namespace platform {
namespace {

const std::string kHistoryGroup = "[PlasmaRunnerManager][History]";
// How often each match was launched: it goes when the history is cleared.
const std::string kRunnerGroup = "[PlasmaRunnerManager]";
const std::string kLaunchCounts = "LaunchCounts";

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    for (std::string_view line : splitLines(text))
        out.emplace_back(line);
    return out;
}

// A KConfig value as the file holds it, read as KConfig reads it: "\\s" a space, "\\t", "\\n",
// "\\r", "\\xNN", "\\\\" a backslash; "\\," and "\\;" stay as they are, for the list below.
std::string unescapeKConfigValue(const std::string& value) {
    std::string out;
    for (size_t i = 0; i < value.size(); ++i) {
        if (value[i] != '\\' || i + 1 >= value.size()) {
            out += value[i];
            continue;
        }
        const char c = value[++i];
        if (c == 's' || c == 't' || c == 'n' || c == 'r' || c == '\\')
            out += c == 's' ? ' ' : c == 't' ? '\t' : c == 'n' ? '\n' : c == 'r' ? '\r' : '\\';
        else if (c == 'x' && i + 2 < value.size() &&
                 std::isxdigit(static_cast<unsigned char>(value[i + 1])) &&
                 std::isxdigit(static_cast<unsigned char>(value[i + 2]))) {
            out += char(std::strtol(value.substr(i + 1, 2).c_str(), nullptr, 16));
            i += 2;
        } else
            out += std::string{'\\', c};
    }
    return out;
}

// The way back: a control character escaped, a space at either end as "\\s".
std::string escapeKConfigValue(const std::string& value) {
    std::string out;
    for (size_t i = 0; i < value.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(value[i]);
        if (c == '\\' || c == '\n' || c == '\t' || c == '\r')
            out += std::string{'\\', c == '\\' ? '\\' : c == '\n' ? 'n' : c == '\t' ? 't' : 'r'};
        else if (c == ' ' && (i == 0 || i + 1 == value.size()))
            out += "\\s";
        else if (c < 0x20 || c == 0x7F) {
            char hex[5];
            std::snprintf(hex, sizeof hex, "\\x%02x", c);
            out += hex;
        } else
            out += char(c);
    }
    return out;
}

// A KConfig string list, from the file's text: items separated by ","; within an item "\\," is a
// comma and "\\\\" a backslash; "\\0" alone is one empty item.
std::vector<std::string> splitKConfigList(const std::string& fileValue) {
    const std::string value = unescapeKConfigValue(fileValue);
    std::vector<std::string> items;
    if (value.empty())
        return items;
    if (value == "\\0")
        return {std::string()};
    std::string current;
    for (size_t i = 0; i < value.size(); ++i) {
        if (value[i] == '\\' && i + 1 < value.size()) {
            current += value[++i];
        } else if (value[i] == ',') {
            items.push_back(current);
            current.clear();
        } else {
            current += value[i];
        }
    }
    items.push_back(current);
    return items;
}

std::string joinKConfigList(const std::vector<std::string>& items) {
    std::string out;
    for (size_t i = 0; i < items.size(); ++i) {
        if (i)
            out += ',';
        for (char c : items[i]) {
            if (c == ',' || c == '\\')
                out += '\\';
            out += c;
        }
    }
    return escapeKConfigValue(items.size() == 1 && items[0].empty() ? "\\0" : out);
}

// One history of the desktop: its commands, and how to write a kept subset back.
enum class Kind { Gnome, KRunner, Xfce };
struct Source {
    std::string path;
    std::string text;
    std::vector<std::string> commands;
    Kind kind;
    bool unreadable = false; // there, but it could not be read: never written
};

// A history file that is there but cannot be read is said; one that is not there is no history.
bool readHistoryFile(Source& s) {
    if (readWholeFile(s.path, s.text))
        return true;
    s.unreadable = !isKnownAbsent(s.path);
    return false;
}

constexpr const char* kGnomeSchema = "org.gnome.shell";
constexpr const char* kGnomeKey = "command-history";

// GIO is loaded on first use, not at start: the command line and the windows start without its
// libraries, and a desktop without GIO simply has no GNOME history.
struct GioCalls {
    decltype(&g_settings_schema_source_get_default) schemaSourceGetDefault = nullptr;
    decltype(&g_settings_schema_source_lookup) schemaSourceLookup = nullptr;
    decltype(&g_settings_schema_has_key) schemaHasKey = nullptr;
    decltype(&g_settings_schema_unref) schemaUnref = nullptr;
    decltype(&g_settings_new) settingsNew = nullptr;
    decltype(&g_settings_get_strv) getStrv = nullptr;
    decltype(&g_settings_set_strv) setStrv = nullptr;
    decltype(&g_settings_sync) sync = nullptr;
    decltype(&g_strfreev) strfreev = nullptr;
    decltype(&g_object_unref) objectUnref = nullptr;
    bool loaded = false;
};

template <typename Fn> bool resolve(void* library, const char* name, Fn& fn) {
    fn = reinterpret_cast<Fn>(dlsym(library, name));
    return fn != nullptr;
}

const GioCalls& gio() {
    static const GioCalls calls = [] {
        GioCalls c;
        void* library = dlopen("libgio-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
        if (!library)
            return c;
        c.loaded = resolve(library, "g_settings_schema_source_get_default", c.schemaSourceGetDefault) &&
                   resolve(library, "g_settings_schema_source_lookup", c.schemaSourceLookup) &&
                   resolve(library, "g_settings_schema_has_key", c.schemaHasKey) &&
                   resolve(library, "g_settings_schema_unref", c.schemaUnref) &&
                   resolve(library, "g_settings_new", c.settingsNew) &&
                   resolve(library, "g_settings_get_strv", c.getStrv) &&
                   resolve(library, "g_settings_set_strv", c.setStrv) &&
                   resolve(library, "g_settings_sync", c.sync) &&
                   resolve(library, "g_strfreev", c.strfreev) &&
                   resolve(library, "g_object_unref", c.objectUnref);
        return c;
    }();
    return calls;
}

bool gnomeSchemaInstalled() {
    const GioCalls& g = gio();
    if (!g.loaded)
        return false;
    GSettingsSchemaSource* source = g.schemaSourceGetDefault();
    GSettingsSchema* schema = source ? g.schemaSourceLookup(source, kGnomeSchema, TRUE) : nullptr;
    const bool installed = schema && g.schemaHasKey(schema, kGnomeKey);
    if (schema)
        g.schemaUnref(schema);
    return installed;
}

Source readGnome() {
    Source s{{}, {}, {}, Kind::Gnome};
    if (!gnomeSchemaInstalled())
        return s;
    const GioCalls& g = gio();
    GSettings* settings = g.settingsNew(kGnomeSchema);
    gchar** list = g.getStrv(settings, kGnomeKey);
    for (gchar** item = list; item && *item; ++item) {
        s.commands.push_back(*item);
        s.text += std::string(*item) + '\n'; // what the source held, to tell a change
    }
    g.strfreev(list);
    g.objectUnref(settings);
    return s;
}

// Only called for a history that was read, so GIO is loaded.
bool writeGnome(const std::vector<std::string>& commands) {
    const GioCalls& g = gio();
    std::vector<const gchar*> list;
    list.reserve(commands.size() + 1);
    for (const std::string& c : commands)
        list.push_back(c.c_str());
    list.push_back(nullptr);
    GSettings* settings = g.settingsNew(kGnomeSchema);
    const bool ok = g.setStrv(settings, kGnomeKey, list.data());
    g.sync();
    g.objectUnref(settings);
    return ok;
}

Source readKRunner() {
    Source s{xdgDataHome() + "/krunnerstaterc", {}, {}, Kind::KRunner};
    if (!readHistoryFile(s))
        return s;
    bool inGroup = false;
    for (const std::string& line : lines(s.text)) {
        if (!line.empty() && line.front() == '[') {
            inGroup = line == kHistoryGroup;
            continue;
        }
        const size_t eq = line.find('=');
        if (inGroup && eq != std::string::npos)
            for (const std::string& c : splitKConfigList(line.substr(eq + 1)))
                if (!c.empty())
                    s.commands.push_back(c);
    }
    return s;
}

// Xfce 4.18 keeps it in xfce4/appfinder/, older releases in xfce4/xfce4-appfinder/.
Source readXfce(const char* relative) {
    Source s{xdgCacheHome() + relative, {}, {}, Kind::Xfce};
    if (!readHistoryFile(s))
        return s;
    for (const std::string& line : lines(s.text))
        if (!line.empty())
            s.commands.push_back(line);
    return s;
}

std::string keptText(const Source& s, const std::set<std::string>& kept) {
    auto filter = [&](const std::vector<std::string>& items) {
        std::vector<std::string> out;
        for (const std::string& c : items)
            if (kept.contains(c))
                out.push_back(c);
        return out;
    };
    std::string out;
    if (s.kind != Kind::KRunner) {
        for (const std::string& c : filter(s.commands))
            out += c + "\n";
        return out;
    }
    // The history's commands as they will stay, each line of the group filtered.
    std::string group;
    bool anyKept = false;
    std::vector<std::string> all = lines(s.text);
    for (std::string& line : all) {
        if (!line.empty() && line.front() == '[')
            group = line;
        else if (group == kHistoryGroup && line.find('=') != std::string::npos) {
            const std::vector<std::string> keptItems =
                filter(splitKConfigList(line.substr(line.find('=') + 1)));
            anyKept = anyKept || !keptItems.empty();
            line = line.substr(0, line.find('=') + 1) + joinKConfigList(keptItems);
        }
    }
    group.clear();
    for (size_t i = 0; i < all.size(); ++i) {
        const std::string& line = all[i];
        if (!line.empty() && line.front() == '[')
            group = line;
        const bool launchCounts = group == kRunnerGroup && line.starts_with(kLaunchCounts) &&
                                  line.find_first_not_of(' ', kLaunchCounts.size()) == line.find('=');
        if (!anyKept && launchCounts)
            continue;
        out += line;
        if (i + 1 < all.size() || s.text.ends_with('\n'))
            out += '\n';
    }
    return out;
}

class RunMruKey : public ProviderKey {
public:
    RunMruKey(Values values, std::vector<Source> sources, std::vector<std::string> unreadable)
        : ProviderKey(std::move(values), true), sources_(std::move(sources)) {
        setUnreadable(std::move(unreadable));
    }
    ~RunMruKey() override { (void)Close(); } // an owner that cares closes it first and reads the result

private:
    bool commit(const Values& values) override {
        std::set<std::string> kept;
        for (const auto& [name, data] : values)
            if (std::optional<std::string> command = runCommandOf(data);
                command && !isListIndexValueName(name, false))
                kept.insert(*command);
        bool all = true;
        for (const Source& s : sources_) {
            const std::string text = keptText(s, kept);
            if (text == s.text)
                continue;
            if (s.kind == Kind::Gnome) {
                std::vector<std::string> commands;
                for (const std::string& c : s.commands)
                    if (kept.contains(c))
                        commands.push_back(c);
                all &= writeGnome(commands);
            } else {
                all &= replaceFileAtomically(s.path, text).ok();
            }
        }
        return all;
    }

    std::vector<Source> sources_;
};

} // namespace

std::unique_ptr<RegistryKey> openRunMruKey() {
    std::vector<Source> sources;
    std::vector<std::string> unreadable;
    for (Source s : {readGnome(), readKRunner(), readXfce("/xfce4/appfinder/history"),
                     readXfce("/xfce4/xfce4-appfinder/history")}) {
        if (s.unreadable)
            unreadable.push_back("the run history " + s.path + ": it cannot be read");
        if (!s.text.empty())
            sources.push_back(std::move(s));
    }
    RegistryKey::Values values;
    std::set<std::string> seen;
    for (const Source& s : sources)
        for (const std::string& c : s.commands)
            if (seen.insert(c).second)
                values.emplace_back(runListValueName(values.size()), runCommandData(c));
    if (!values.empty())
        values.emplace_back("MRUList", runListIndexData(values.size()));
    return std::make_unique<RunMruKey>(std::move(values), std::move(sources), std::move(unreadable));
}

} // namespace platform
