#include "BrowserProfiles.h"

#include <set>
#include <utility>

#include "platform/Files.h"
#include "platform/PathSyntax.h"
#include "platform/Text.h"

namespace platform {
namespace {

// What tells that a browser holds its profile: Firefox's lock file in the profile, Chromium's in
// the user data folder.
#ifdef _WIN32
constexpr const char* kFirefoxLock = "/parent.lock";
constexpr const char* kChromiumLock = "/lockfile";
#else
constexpr const char* kFirefoxLock = "/.parentlock";
constexpr const char* kChromiumLock = "/SingletonLock";
#endif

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
    const size_t separator = lastPathSeparator(path);
    return separator == std::string::npos ? path : path.substr(separator + 1);
}

bool holdsChromiumProfile(const std::string& folder) {
    return fileExists(folder + "/History") || fileExists(folder + "/Cookies") ||
           fileExists(folder + "/Preferences");
}
} // namespace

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
        const std::string folder = realFolderPath(relative ? root + "/" + path : path);
        if (!directoryExists(folder))
            continue;
        out.push_back({BrowserProfile::Kind::Firefox, brand + " " + baseName(folder), folder,
                       relative ? cacheRoot + "/" + path : folder, folder + kFirefoxLock, brand});
    }
}

void addChromiumProfiles(const std::string& brand, const std::string& linkedUserData,
                         const std::string& cacheBase, std::vector<BrowserProfile>& out) {
    const std::string userData = realFolderPath(linkedUserData);
    if (!directoryExists(userData))
        return;
    // Opera keeps its one profile in the user data folder itself.
    if (holdsChromiumProfile(userData)) {
        out.push_back({BrowserProfile::Kind::Chromium, brand, userData, cacheBase + "/Cache/Cache_Data",
                       userData + kChromiumLock, brand});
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
                       userData + kChromiumLock, brand});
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

} // namespace platform
