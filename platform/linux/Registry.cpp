#include "platform/Registry.h"
#include "platform/RegistryValues.h"

#include "RegistryKeys.h"
#include "XdgFolders.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/Text.h"

namespace platform {
namespace {

// The shell folders with a desktop equivalent; the other names have no value. Read-only.
class ShellFoldersKey : public ProviderKey {
public:
    // The values are worked out once, at construction; false makes the key read-only.
    explicit ShellFoldersKey(RegistryRoot root) : ProviderKey(valuesFor(root), false) {}

private:
    static Values valuesFor(RegistryRoot root) {
        if (root == RegistryRoot::LocalMachine)
            return {{"Common Programs", "/usr/share/applications"}};
        // Any root other than LocalMachine gets the per-user folders.
        return {{"Desktop", userDirectory("DESKTOP")},
                {"Programs", xdgDataHome() + "/applications"},
                {"Cache", xdgCacheHome()}};
    }
};

} // namespace

bool typedUrlsNameTheirProfiles() {
    return true;
}

std::unique_ptr<RegistryKey> openRegistryKey(RegistryRoot root, std::string_view path) {
    if (equalsIgnoringAsciiCase(path, kUserShellFoldersKey) ||
        equalsIgnoringAsciiCase(path, kShellFoldersKey))
        return std::make_unique<ShellFoldersKey>(root);
    // Placed after the shell folders, which both machine and user roots have; the histories below
    // belong to the current user alone.
    if (root != RegistryRoot::CurrentUser)
        return nullptr;
    if (equalsIgnoringAsciiCase(path, kTypedUrlsKey))
        return openTypedUrlsKey();
    if (equalsIgnoringAsciiCase(path, kRecentDocsKey))
        return openRecentDocsKey();
    if (equalsIgnoringAsciiCase(path, kRunMruKey))
        return openRunMruKey();
    return nullptr;
}

} // namespace platform
