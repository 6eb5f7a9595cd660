// The browsers' profiles where Windows keeps them: roaming settings under %APPDATA%, caches and the
// Chromium family's user data under %LOCALAPPDATA%.
#include "platform/Browsers.h"

#include <windows.h>

#include <shlobj.h>

#include "BrowserProfiles.h"
#include "WinText.h"

namespace platform {
namespace {

std::string knownFolder(int csidl) {
    wchar_t buffer[MAX_PATH];
    if (FAILED(SHGetFolderPathW(nullptr, csidl, nullptr, SHGFP_TYPE_CURRENT, buffer)))
        return {};
    return win::utf8(buffer);
}

} // namespace

std::vector<BrowserProfile> findBrowserProfiles() {
    std::vector<BrowserProfile> out;
    const std::string roaming = knownFolder(CSIDL_APPDATA), local = knownFolder(CSIDL_LOCAL_APPDATA);
    if (roaming.empty() || local.empty())
        return out;
    addFirefoxProfiles("Firefox", roaming + "\\Mozilla\\Firefox", local + "\\Mozilla\\Firefox", out);
    addFirefoxProfiles("LibreWolf", roaming + "\\librewolf", local + "\\librewolf", out);
    const std::pair<const char*, const char*> brands[] = {
        {"Chromium", "Chromium"},
        {"Google Chrome", "Google\\Chrome"},
        {"Google Chrome Beta", "Google\\Chrome Beta"},
        {"Brave", "BraveSoftware\\Brave-Browser"},
        {"Microsoft Edge", "Microsoft\\Edge"},
        {"Vivaldi", "Vivaldi"},
    };
    // Their caches are inside each profile.
    for (const auto& [brand, relative] : brands)
        addChromiumProfiles(brand, local + "\\" + relative + "\\User Data", {}, out);
    addChromiumProfiles("Opera", roaming + "\\Opera Software\\Opera Stable",
                        local + "\\Opera Software\\Opera Stable", out);
    keepEachFolderOnce(out);
    return out;
}

// A running browser holds its lock file open for writing (Firefox shares it with nobody): opening it
// without sharing writes then fails.
bool isProfileRunning(const BrowserProfile& profile) {
    HANDLE h = CreateFileW(win::nativePath(profile.lockFile).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                           OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h != INVALID_HANDLE_VALUE) {
        CloseHandle(h);
        return false;
    }
    return GetLastError() == ERROR_SHARING_VIOLATION;
}

} // namespace platform
