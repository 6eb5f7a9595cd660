#include "platform/Browsers.h"

#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <set>
#include <sys/stat.h>
#include <tuple>
#include <unistd.h>

#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/Text.h"
#include "platform/XdgFolders.h"

namespace platform {
namespace {

struct IniSection {
    std::string name;
    std::vector<std::pair<std::string, std::string>> keys;
    std::string value(const std::string& key) const {
        for (const auto& [k, v] : keys)
            if (k == key)
                return v;
        return {};
    }
};

std::vector<IniSection> readIni(const std::string& path) {
    std::string text;
    std::vector<IniSection> sections;
    if (!readWholeFile(path, text))
        return sections;
    for (std::string_view view : splitLines(text)) {
        const std::string line(view);
        if (line.size() > 1 && line.front() == '[' && line.back() == ']')
            sections.push_back({line.substr(1, line.size() - 2), {}});
        else if (!sections.empty() && line.find('=') != std::string::npos)
            sections.back().keys.emplace_back(line.substr(0, line.find('=')),
                                              line.substr(line.find('=') + 1));
    }
    return sections;
}

std::string baseName(const std::string& path) {
    return path.substr(path.rfind('/') + 1);
}

// Profiles are kept by the folder a linked path leads to: the databases open without following
// links.
std::string resolvedFolder(const std::string& path) {
    char resolved[PATH_MAX];
    return realpath(path.c_str(), resolved) ? std::string(resolved) : path;
}

// Firefox keeps a relative profile's cache at the same relative place below the cache root, and an
// absolute profile's inside the profile itself.
void addFirefoxProfiles(const std::string& brand, const std::string& root, const std::string& cacheRoot,
                        std::vector<BrowserProfile>& out) {
    for (const IniSection& section : readIni(root + "/profiles.ini")) {
        if (!section.name.starts_with("Profile"))
            continue;
        const std::string path = section.value("Path");
        if (path.empty())
            continue;
        const bool relative = section.value("IsRelative") != "0";
        const std::string folder = resolvedFolder(relative ? root + "/" + path : path);
        if (!directoryExists(folder))
            continue;
        out.push_back({BrowserProfile::Kind::Firefox, brand + " " + baseName(folder), folder,
                       relative ? cacheRoot + "/" + path : folder, folder + "/.parentlock", brand});
    }
}

bool holdsChromiumProfile(const std::string& folder) {
    return fileExists(folder + "/History") || fileExists(folder + "/Cookies") ||
           fileExists(folder + "/Preferences");
}

void addChromiumProfiles(const std::string& brand, const std::string& linkedUserData,
                         const std::string& cacheBase, std::vector<BrowserProfile>& out) {
    const std::string userData = resolvedFolder(linkedUserData);
    if (!directoryExists(userData))
        return;
    // Opera keeps its one profile in the user data folder itself.
    if (holdsChromiumProfile(userData)) {
        out.push_back({BrowserProfile::Kind::Chromium, brand, userData, cacheBase + "/Cache/Cache_Data",
                       userData + "/SingletonLock", brand});
        return;
    }
    DirectoryReader reader;
    if (!reader.open(nullptr, userData))
        return;
    for (const auto& entry : reader.entries()) {
        const std::string name(entry.name);
        if (entry.kind != EntryKind::Directory || (name != "Default" && !name.starts_with("Profile ")))
            continue;
        const std::string folder = userData + "/" + name;
        if (!holdsChromiumProfile(folder))
            continue;
        // Below the config folder the cache lives under the cache folder at the same place;
        // elsewhere inside the profile.
        const std::string cache =
            cacheBase.empty() ? folder + "/Cache/Cache_Data" : cacheBase + "/" + name + "/Cache/Cache_Data";
        out.push_back({BrowserProfile::Kind::Chromium, brand + " " + name, folder, cache,
                       userData + "/SingletonLock", brand});
    }
}

// A profile reached by two paths (a root that links to another) is one profile.
void keepEachFolderOnce(std::vector<BrowserProfile>& profiles) {
    std::set<std::pair<uint64_t, uint64_t>> seen;
    std::erase_if(profiles, [&](const BrowserProfile& p) {
        FileInfo info;
        return queryFileInfo(p.folder, info) && !seen.insert({info.device, info.inode}).second;
    });
}

} // namespace

std::vector<BrowserProfile> findBrowserProfiles() {
    std::vector<BrowserProfile> out;
    const std::string home = homeFolder(), config = xdgConfigHome(), cache = xdgCacheHome();
    const std::string flatpak = home + "/.var/app/";
    addFirefoxProfiles("Firefox", home + "/.mozilla/firefox", cache + "/mozilla/firefox", out);
    addFirefoxProfiles("Firefox", config + "/mozilla/firefox", cache + "/mozilla/firefox", out);
    addFirefoxProfiles("Firefox", home + "/snap/firefox/common/.mozilla/firefox",
                       home + "/snap/firefox/common/.cache/mozilla/firefox", out);
    addFirefoxProfiles("Firefox", flatpak + "org.mozilla.firefox/.mozilla/firefox",
                       flatpak + "org.mozilla.firefox/cache/mozilla/firefox", out);
    addFirefoxProfiles("LibreWolf", home + "/.librewolf", cache + "/librewolf", out);
    addFirefoxProfiles("LibreWolf", flatpak + "io.gitlab.librewolf-community/.librewolf",
                       flatpak + "io.gitlab.librewolf-community/cache/librewolf", out);
    const std::pair<const char*, const char*> brands[] = {
        {"Chromium", "chromium"},
        {"Google Chrome", "google-chrome"},
        {"Google Chrome Beta", "google-chrome-beta"},
        {"Google Chrome Unstable", "google-chrome-unstable"},
        {"Brave", "BraveSoftware/Brave-Browser"},
        {"Microsoft Edge", "microsoft-edge"},
        {"Microsoft Edge Beta", "microsoft-edge-beta"},
        {"Microsoft Edge Dev", "microsoft-edge-dev"},
        {"Vivaldi", "vivaldi"},
        {"Opera", "opera"},
    };
    for (const auto& [brand, relative] : brands)
        addChromiumProfiles(brand, config + "/" + relative, cache + "/" + relative, out);
    addChromiumProfiles("Chromium", home + "/snap/chromium/common/chromium",
                        home + "/snap/chromium/common/.cache/chromium", out);
    // Flatpaks keep their config and cache folders inside the app's own folder.
    const std::tuple<const char*, const char*, const char*> flatpaks[] = {
        {"Chromium", "org.chromium.Chromium", "chromium"},
        {"Google Chrome", "com.google.Chrome", "google-chrome"},
        {"Brave", "com.brave.Browser", "BraveSoftware/Brave-Browser"},
        {"Microsoft Edge", "com.microsoft.Edge", "microsoft-edge"},
    };
    for (const auto& [brand, app, relative] : flatpaks)
        addChromiumProfiles(std::string(brand) + " (Flatpak)", flatpak + app + "/config/" + relative,
                            flatpak + app + "/cache/" + relative, out);
    keepEachFolderOnce(out);
    return out;
}

bool isProfileRunning(const BrowserProfile& profile) {
    if (profile.kind == BrowserProfile::Kind::Firefox) {
        int fd = open(profile.lockFile.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
        if (fd < 0)
            return false;
        struct flock lock {};
        lock.l_type = F_WRLCK;
        lock.l_whence = SEEK_SET;
        const bool held = fcntl(fd, F_GETLK, &lock) == 0 && lock.l_type != F_UNLCK;
        close(fd);
        return held;
    }
    char target[PATH_MAX + 1];
    const ssize_t n = readlink(profile.lockFile.c_str(), target, PATH_MAX);
    if (n <= 0)
        return false;
    const std::string text(target, size_t(n));
    const size_t dash = text.rfind('-');
    if (dash == std::string::npos)
        return false;
    char host[256] = {};
    gethostname(host, sizeof host - 1);
    const std::string pid = text.substr(dash + 1);
    return text.substr(0, dash) == host && !pid.empty() && directoryExists("/proc/" + pid);
}

} // namespace platform
