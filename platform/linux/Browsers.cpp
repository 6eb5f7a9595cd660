/*
 * Builds the list of Linux browser profiles from a fixed set of profile and cache folder pairs,
 * and tests whether a profile's browser holds its lock. The add calls append to one shared vector,
 * covering ordinary, snap and Flatpak locations, before a last pass works on the whole list. The
 * running test reads the lock anew at each call: a record lock for Firefox kinds, a link's text
 * for the others.
 */
#include "platform/Browsers.h"

#include <climits>
#include <fcntl.h>
#include <sys/stat.h>
#include <tuple>
#include <unistd.h>

#include "BrowserProfiles.h"
#include "XdgFolders.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/Text.h"

namespace platform {

std::vector<BrowserProfile> findBrowserProfiles() {
    std::vector<BrowserProfile> out;
    const std::string home = homeFolder(), config = xdgConfigHome(), cache = xdgCacheHome();
    const std::string flatpak = home + "/.var/app/";
    addFirefoxProfiles("Firefox", home + "/.mozilla/firefox", cache + "/mozilla/firefox", out);
    // Both roots pair with the same cache folder; only the profile root differs.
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
    // The relative part serves both trees: "vivaldi" gives config + "/vivaldi" and cache +
    // "/vivaldi".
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
    // Has to follow every add call, since it sees only what the list holds by then.
    keepEachFolderOnce(out);
    return out;
}

bool isProfileRunning(const BrowserProfile& profile) {
    if (profile.kind == BrowserProfile::Kind::Firefox) {
        int fd = open(profile.lockFile.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
        if (fd < 0)
            return false;
        struct flock lock {};
        // F_GETLK places no lock. Asking about a write lock makes read and write locks both
        // conflict, and zero start and length cover the whole file. The kernel sets l_type to
        // F_UNLCK when nothing conflicts.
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
    // readlink writes no terminator, so the length comes from n.
    const std::string text(target, size_t(n));
    // The last dash separates the process id, as host names may hold dashes: "my-pc-4242" splits
    // into "my-pc" and "4242".
    const size_t dash = text.rfind('-');
    if (dash == std::string::npos)
        return false;
    char host[256] = {};
    gethostname(host, sizeof host - 1);
    const std::string pid = text.substr(dash + 1);
    // A process id means something only on its own host. An empty one would test "/proc/" itself,
    // which exists.
    return text.substr(0, dash) == host && !pid.empty() && directoryExists("/proc/" + pid);
}

} // namespace platform
