#include "platform/Paths.h"
#include "XdgFolders.h"
#include "platform/Browsers.h"
#include "platform/Files.h"
#include "platform/Modules.h"

#ifndef ASHVALE_LIBDIR_FROM_BINDIR
// Relative to the program's folder: "/usr/bin/" leads to "/usr/bin/../lib/ashvale/". A build may
// define another place.
#define ASHVALE_LIBDIR_FROM_BINDIR "../lib/ashvale"
#endif

#include <climits>
#include <cstdlib>
#include <fstream>
#include <pwd.h>
#include <unistd.h>

namespace platform {
namespace {

std::string environment(const char* name) {
    // The program reads its environment and never changes it: no other thread can race the read.
    const char* value = std::getenv(name); // NOLINT(concurrency-mt-unsafe)
    return value ? std::string(value) : std::string();
}

// XDG base folders: an unset, empty or relative value means the default.
std::string xdgBase(const char* variable, const char* fallbackBelowHome) {
    std::string value = environment(variable);
    // One trailing slash is dropped so that callers can append "/name"; a lone "/" stays as it is.
    if (!value.empty() && value.front() == '/')
        return value.size() > 1 && value.back() == '/' ? value.substr(0, value.size() - 1) : value;
    return homeFolder() + fallbackBelowHome;
}

} // namespace

std::string currentFolder() {
    char cwd[PATH_MAX];
    return getcwd(cwd, sizeof cwd) ? std::string(cwd) : std::string();
}

uint32_t currentUserId() {
    return getuid();
}

std::vector<std::string> folderTreeRoots() {
    return {"/", homeFolder()};
}

std::string homeFolder() {
    std::string home = environment("HOME");
    if (home.empty()) {
        passwd entry{};
        passwd* pw = nullptr;
        char buffer[4096];
        // getpwuid_r returns 0 even when the user has no entry, and only pw tells. pw_dir points
        // into buffer, so it is copied while that still exists.
        if (getpwuid_r(getuid(), &entry, buffer, sizeof buffer, &pw) == 0 && pw)
            home = pw->pw_dir;
    }
    while (home.size() > 1 && home.back() == '/')
        home.pop_back();
    return home;
}

std::string xdgDataHome() {
    return xdgBase("XDG_DATA_HOME", "/.local/share");
}
std::string xdgCacheHome() {
    return xdgBase("XDG_CACHE_HOME", "/.cache");
}
std::string xdgConfigHome() {
    return xdgBase("XDG_CONFIG_HOME", "/.config");
}

std::string xdgStateHome() {
    return xdgBase("XDG_STATE_HOME", "/.local/state");
}

std::string userStateFolder() {
    return xdgStateHome();
}

namespace {

// The folder must end in a slash, as the file name is appended directly.
bool hasPlugIn(const std::string& folder) {
    return access((folder + moduleFileName("Morvane")).c_str(), F_OK) == 0;
}
} // namespace

// The plug-in's presence beside the program decides the layout, here and in programDataFolders:
// found there, libraries and data share the program's folder; otherwise the library folder and the
// XDG folders are used.
std::string privateLibraryFolder(const std::string& programFolder) {
    if (hasPlugIn(programFolder))
        return programFolder;
    return programFolder + ASHVALE_LIBDIR_FROM_BINDIR + "/";
}

ProgramDataFolders programDataFolders(const std::string& programFolder) {
    if (hasPlugIn(programFolder))
        return {programFolder, programFolder};
    return {xdgConfigHome() + "/ashvale/", xdgStateHome() + "/ashvale/"};
}

// Collects the usual folder names as well as the configured ones, so a folder may appear twice.
std::vector<std::string> protectedUserFolders() {
    const std::string home = homeFolder();
    std::string temp = tempPath();
    // tempPath ends in a slash, which the other entries do not have.
    temp.pop_back();
    std::vector<std::string> folders{home,           "/tmp",         "/var/tmp",
                                     temp,           xdgDataHome(),  xdgConfigHome(),
                                     xdgCacheHome(), xdgStateHome(), "/run/user/" + std::to_string(getuid())};
    const std::string runtime = environment("XDG_RUNTIME_DIR");
    if (!runtime.empty())
        folders.push_back(runtime);
    const std::pair<const char*, const char*> userFolders[] = {
        {"DESKTOP", "Desktop"},    {"DOWNLOAD", "Downloads"},  {"TEMPLATES", "Templates"},
        {"PUBLICSHARE", "Public"}, {"DOCUMENTS", "Documents"}, {"MUSIC", "Music"},
        {"PICTURES", "Pictures"},  {"VIDEOS", "Videos"}};
    for (const auto& [xdgName, usualName] : userFolders) {
        folders.push_back(home + "/" + usualName);
        const std::string configured = userDirectory(xdgName);
        if (!configured.empty())
            folders.push_back(configured);
    }
    return folders;
}

std::vector<std::string> privateDataFolders() {
    const std::string home = homeFolder();
    std::vector<std::string> folders;
    // The program's own state (the undo journal and its lock) is never junk either.
    for (const std::string& folder : {home + "/.ssh", home + "/.gnupg", home + "/.pki",
                                      xdgDataHome() + "/keyrings", userStateFolder() + "/ashvale"})
        if (directoryExists(folder))
            folders.push_back(folder);
    for (const BrowserProfile& profile : findBrowserProfiles())
        folders.push_back(profile.folder); // the traces clear what a profile holds, never a scan
    return folders;
}

std::string privateStoreNames() {
    return ".ssh, .gnupg, .pki, keyrings";
}

bool keepsThumbnailCache() {
    return true;
}

std::string applicationCacheFolder() {
    return xdgCacheHome();
}

std::vector<std::string> thumbnailFolders() {
    const std::string base = xdgCacheHome() + "/thumbnails";
    std::vector<std::string> folders;
    for (const char* size : {"normal", "large", "x-large", "xx-large"})
        if (directoryExists(base + "/" + size))
            folders.push_back(base + "/" + size);
    DirectoryReader failed;
    // A link anywhere in this path makes the open fail, and the failure folders are then left out.
    // Below "fail" each subfolder is listed by name, since the names are not fixed as the sizes
    // above are.
    if (failed.openWithoutLinks(base + "/fail"))
        for (const auto& entry : failed.entries())
            if (entry.kind == EntryKind::Directory)
                folders.push_back(base + "/fail/" + std::string(entry.name));
    return folders;
}

// A TMPDIR that is unset, empty or relative gives "/tmp/". makeTemporaryFolder relies on the final
// slash.
std::string tempPath() {
    std::string dir = environment("TMPDIR");
    if (dir.empty() || dir.front() != '/')
        dir = "/tmp";
    if (dir.back() != '/')
        dir += '/';
    return dir;
}

std::string themesFolder() {
    return "/usr/share/themes";
}

std::string executableFolder() {
    char buffer[PATH_MAX + 1];
    ssize_t n = readlink("/proc/self/exe", buffer, PATH_MAX);
    if (n <= 0)
        return "./";
    // readlink writes no terminating NUL, so the length makes the string. Cutting after the last
    // slash turns "/usr/bin/app" into "/usr/bin/".
    std::string path(buffer, static_cast<size_t>(n));
    return path.substr(0, path.rfind('/') + 1);
}

// user-dirs.dirs: XDG_<NAME>_DIR="$HOME/..." or an absolute path; the last line of a name wins.
std::string userDirectory(const std::string& xdgName) {
    std::ifstream in(xdgConfigHome() + "/user-dirs.dirs");
    const std::string prefix = "XDG_" + xdgName + "_DIR=";
    std::string line, found;
    while (std::getline(in, line)) {
        if (!line.starts_with(prefix))
            continue;
        std::string value = line.substr(prefix.size());
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
            value = value.substr(1, value.size() - 2);
        if (value.starts_with("$HOME"))
            value = homeFolder() + value.substr(5);
        else if (value.empty() || value.front() != '/')
            continue;
        while (value.size() > 1 && value.back() == '/')
            value.pop_back();
        found = value;
    }
    if (!found.empty())
        return found;
    // Only the desktop has a default; for other names an empty result means nothing is configured.
    if (xdgName == "DESKTOP")
        return homeFolder() + "/Desktop";
    return {};
}

// Resolves links and dots, and returns the path unchanged when it cannot be resolved, for instance
// because it does not exist.
std::string longPathName(const std::string& path) {
    if (path.empty())
        return path;
    char resolved[PATH_MAX];
    if (!realpath(path.c_str(), resolved))
        return path;
    return resolved;
}

std::string expandEnvironmentStrings(const std::string& text) {
    std::string out;
    size_t pos = 0;
    while (pos < text.size()) {
        size_t open = text.find('%', pos);
        size_t close = open == std::string::npos ? std::string::npos : text.find('%', open + 1);
        // A percent sign without a partner ends the search, and the rest is copied as it stands.
        if (close == std::string::npos) {
            out += text.substr(pos);
            break;
        }
        out += text.substr(pos, open - pos);
        std::string name = text.substr(open + 1, close - open - 1);
        const std::string value = name.empty() ? std::string() : environment(name.c_str());
        // An unset or empty variable keeps its text with both signs: with HOME as "/home/a",
        // "%HOME%/%NONE%" gives "/home/a/%NONE%" if NONE is unset. "%%" also stays.
        out += !value.empty() ? value : text.substr(open, close - open + 1);
        pos = close + 1;
    }
    return out;
}

} // namespace platform
