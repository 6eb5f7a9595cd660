// Browser profiles where Windows keeps them, made by the test in the Wine prefix's own user folders.
#include <gtest/gtest.h>

#include <windows.h>

#include <shlobj.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/Browsers.h"

namespace {

// The buffer holds MAX_PATH characters because SHGetFolderPathW takes no size and expects that
// much room.
std::filesystem::path knownFolder(int csidl) {
    wchar_t buffer[MAX_PATH];
    EXPECT_TRUE(SUCCEEDED(SHGetFolderPathW(nullptr, csidl, nullptr, SHGFP_TYPE_CURRENT, buffer)));
    return buffer;
}

std::string utf8(const std::filesystem::path& path) {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

} // namespace

// Builds one Firefox and one Chrome profile with just the files written below, then checks how
// they are found, named and reported as running.
TEST(WindowsBrowsers, ProfilesAreFoundUnderAppDataAndARunningFirefoxHoldsItsLock) {
    const std::filesystem::path roaming = knownFolder(CSIDL_APPDATA),
                                local = knownFolder(CSIDL_LOCAL_APPDATA);
    const std::filesystem::path firefox = roaming / "Mozilla" / "Firefox";
    const std::filesystem::path chrome = local / "Google" / "Chrome" / "User Data";
    std::filesystem::create_directories(firefox / "Profiles" / "abc.default-release");
    // Each stream is a temporary that closes at the end of its statement, so the content is on
    // disk and no handle stays open on parent.lock.
    std::ofstream(firefox / "profiles.ini")
        << "[Profile0]\nName=default\nIsRelative=1\nPath=Profiles/abc.default-release\n";
    std::ofstream(firefox / "Profiles" / "abc.default-release" / "parent.lock") << "";
    std::filesystem::create_directories(chrome / "Default");
    std::ofstream(chrome / "Default" / "Preferences") << "{}";

    const auto profiles = platform::findBrowserProfiles();
    // The count is exact, so the user folders must hold no other browser profile when the test
    // starts.
    ASSERT_EQ(profiles.size(), 2u);
    const auto& ff = *std::find_if(profiles.begin(), profiles.end(), [](const auto& p) {
        return p.kind == platform::BrowserProfile::Kind::Firefox;
    });
    EXPECT_EQ(ff.name, "Firefox abc.default-release");
    // Compares the folders themselves rather than their spelling, so either kind of separator
    // passes.
    EXPECT_TRUE(
        std::filesystem::equivalent(std::filesystem::path(std::u8string(ff.folder.begin(), ff.folder.end())),
                                    firefox / "Profiles" / "abc.default-release"));
    // This one is compared as text, with "/" after the native part. The cache lies under the local
    // folder, where the test makes no Mozilla folder, so the path is derived and not looked up.
    EXPECT_EQ(ff.cacheFolder, utf8(local / "Mozilla" / "Firefox") + "/Profiles/abc.default-release");
    const auto& cr = *std::find_if(profiles.begin(), profiles.end(), [](const auto& p) {
        return p.kind == platform::BrowserProfile::Kind::Chromium;
    });
    EXPECT_EQ(cr.name, "Google Chrome Default");
    EXPECT_EQ(cr.cacheFolder, cr.folder + "/Cache/Cache_Data");

    EXPECT_FALSE(platform::isProfileRunning(ff)); // the lock file is there, nobody holds it
    // A share mode of 0 refuses every other open of the file until the handle is closed, which is
    // how a held lock looks from outside.
    HANDLE held = CreateFileW((firefox / "Profiles" / "abc.default-release" / "parent.lock").c_str(),
                              GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    EXPECT_TRUE(platform::isProfileRunning(ff));
    CloseHandle(held);
    // The same profile object now gives the other answer, so the state has to be asked anew on
    // each call.
    EXPECT_FALSE(platform::isProfileRunning(ff));
    EXPECT_FALSE(platform::isProfileRunning(cr)); // no lock file at all

    // Both folders are removed so that the next run finds two profiles again.
    std::filesystem::remove_all(roaming / "Mozilla");
    std::filesystem::remove_all(local / "Google");
}
