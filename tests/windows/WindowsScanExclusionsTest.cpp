// A default scan on Windows leaves the browsers' profiles and the user's key stores alone, as on
// Linux: the traces clear what a profile holds, and a running browser's files are never moved.
#include <gtest/gtest.h>

#include <windows.h>

#include <shlobj.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "CliRun.h"
#include "WinText.h"
#include "platform/Paths.h"

namespace {

std::filesystem::path knownFolder(int csidl) {
    wchar_t buffer[MAX_PATH];
    // SHGFP_TYPE_CURRENT asks for where the folder is now, which a user may have moved, not for
    // its default place. The call writes at most MAX_PATH characters, the size of the buffer.
    EXPECT_TRUE(SUCCEEDED(SHGetFolderPathW(nullptr, csidl, nullptr, SHGFP_TYPE_CURRENT, buffer)));
    return buffer;
}

TEST(WindowsScan, BrowserProfilesAndKeyStoresAreExcludedByDefault) {
    const std::filesystem::path local = knownFolder(CSIDL_LOCAL_APPDATA);
    const std::filesystem::path google = local / "Google";
    const std::filesystem::path profile = google / "Chrome" / "User Data" / "Default";
    const std::filesystem::path credentials = knownFolder(CSIDL_APPDATA) / "Microsoft" / "Credentials";
    std::filesystem::create_directories(profile);
    std::filesystem::create_directories(credentials);
    const std::filesystem::path own = local / "ashvale"; // the undo journal and its lock
    std::filesystem::create_directories(own);
    std::filesystem::create_directories(google / "Update");
    std::ofstream(profile / "Preferences") << "{}";
    // Both leftovers end in .tmp and lie below the folder that is scanned, so what tells them
    // apart is the place: held.tmp is inside the profile, left.tmp beside the browser's folder.
    std::ofstream(profile / "held.tmp") << "the browser's";
    std::ofstream(google / "Update" / "left.tmp") << "junk";

    const std::vector<std::string> excluded = platform::privateDataFolders();
    const auto listed = [&](const std::filesystem::path& folder) {
        // The match is on the whole UTF-8 text, so a listed parent folder or another spelling of
        // the path does not count.
        const std::string path = platform::win::utf8(folder.wstring());
        return std::find(excluded.begin(), excluded.end(), path) != excluded.end();
    };
    EXPECT_TRUE(listed(profile));
    EXPECT_TRUE(listed(credentials));
    EXPECT_TRUE(listed(own));

    const CliRun scan = ashvale({"scan", platform::win::utf8(google.wstring())});
    // The tab ends the path in the output, so a longer name that starts the same does not match.
    // Finding this file also shows that the scan reached the folder, without which the absence of
    // held.tmp below would prove nothing.
    EXPECT_NE(scan.out.find(platform::win::utf8((google / "Update" / "left.tmp").wstring()) + "\t"),
              std::string::npos)
        << scan.out;
    EXPECT_EQ(scan.out.find("held.tmp"), std::string::npos) << scan.out;
    std::filesystem::remove_all(google);
    std::filesystem::remove_all(credentials);
}

} // namespace
