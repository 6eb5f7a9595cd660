#pragma once
// The user's browser profiles: every Firefox profile and every profile of the Chromium family.
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct BrowserProfile {
    enum class Kind { Firefox, Chromium };
    Kind kind;
    std::string name;   // e.g. "Firefox x2yx5dug.default-esr", "Chromium Default"
    std::string folder; // the profile folder
    std::string cacheFolder;
    std::string lockFile; // Firefox: .parentlock; Chromium: the user data folder's SingletonLock
    std::string brand;    // e.g. "Firefox", "LibreWolf", "Google Chrome (Flatpak)"

    std::string historyDatabase() const {
        return folder + (kind == Kind::Firefox ? "/places.sqlite" : "/History");
    }
    std::string cookieDatabase() const {
        return folder + (kind == Kind::Firefox ? "/cookies.sqlite" : "/Cookies");
    }
    // The profile's own folder below the cache root: Firefox's cache2 is in it, Chromium's entries are
    // in its Cache/Cache_Data.
    std::string cacheRoot() const {
        constexpr std::string_view entries = "/Cache/Cache_Data";
        return kind == Kind::Chromium && cacheFolder.ends_with(entries)
                   ? cacheFolder.substr(0, cacheFolder.size() - entries.size())
                   : cacheFolder;
    }
};

std::vector<BrowserProfile> findBrowserProfiles();

// A profile is running while its lock is live: Firefox's .parentlock held by a process, Chromium's
// SingletonLock naming this host and a live process.
bool isProfileRunning(const BrowserProfile& profile);

} // namespace platform
