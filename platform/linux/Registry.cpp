#include "platform/Registry.h"

#include <map>

#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/Text.h"

namespace platform {
namespace {

// A key whose values were read from the desktop's settings when it was opened.
class SnapshotKey : public RegistryKey {
public:
    explicit SnapshotKey(std::map<std::string, std::string> values) : values_(std::move(values)) {}

    std::vector<std::string> valueNames() const override {
        std::vector<std::string> names;
        for (const auto& [name, value] : values_)
            names.push_back(name);
        return names;
    }

    std::optional<std::string> readString(std::string_view name) const override {
        for (const auto& [key, value] : values_)
            if (equalsIgnoringAsciiCase(key, name))
                return value;
        return std::nullopt;
    }

private:
    std::map<std::string, std::string> values_;
};

// The shell folders with a desktop equivalent; the other names have no value.
std::map<std::string, std::string> shellFolders(RegistryRoot root) {
    if (root == RegistryRoot::LocalMachine)
        return {{"Common Programs", "/usr/share/applications"}};
    return {{"Desktop", userDirectory("DESKTOP")},
            {"Programs", xdgDataHome() + "/applications"},
            {"Cache", xdgCacheHome()}};
}

} // namespace

std::unique_ptr<RegistryKey> openRegistryKey(RegistryRoot root, std::string_view path) {
    if (equalsIgnoringAsciiCase(path, kUserShellFoldersKey) ||
        equalsIgnoringAsciiCase(path, kShellFoldersKey))
        return std::make_unique<SnapshotKey>(shellFolders(root));
    return nullptr;
}

} // namespace platform
