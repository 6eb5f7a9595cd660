#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "XdgFolders.h"
#include "platform/Paths.h"

TEST(Paths, TempFolderFollowsTmpdir) {
    const std::string saved = std::getenv("TMPDIR");
    EXPECT_EQ(platform::tempPath(), saved + "/");
    // A relative value is treated like a missing one: both give /tmp/.
    setenv("TMPDIR", "relative/dir", 1);
    EXPECT_EQ(platform::tempPath(), "/tmp/");
    unsetenv("TMPDIR");
    EXPECT_EQ(platform::tempPath(), "/tmp/");
    setenv("TMPDIR", saved.c_str(), 1);
}

TEST(Paths, XdgFoldersIgnoreRelativeValues) {
    const std::string home = std::getenv("HOME");
    const std::string saved = std::getenv("XDG_CACHE_HOME");
    setenv("XDG_CACHE_HOME", "not/absolute", 1);
    EXPECT_EQ(platform::xdgCacheHome(), home + "/.cache");
    setenv("XDG_CACHE_HOME", saved.c_str(), 1);
    EXPECT_EQ(platform::xdgCacheHome(), saved);
}

TEST(Paths, UserDirectoriesComeFromUserDirsFile) {
    const std::string home = std::getenv("HOME");
    std::string config = platform::xdgConfigHome();
    std::filesystem::create_directories(config);
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before userDirectory() reads it.
    std::ofstream(config + "/user-dirs.dirs") << "# written by xdg-user-dirs-update\n"
                                                 "XDG_DESKTOP_DIR=\"$HOME/Schreibtisch\"\n"
                                                 "XDG_DOCUMENTS_DIR=\"/srv/docs/\"\n"
                                                 "XDG_DOCUMENTS_DIR=\"/srv/docs2/\"\n"
                                                 "XDG_MUSIC_DIR=\"relative\"\n";
    EXPECT_EQ(platform::userDirectory("DESKTOP"), home + "/Schreibtisch");
    // Of two lines for the same folder the later one wins, and its trailing slash is dropped:
    // "/srv/docs2/" becomes "/srv/docs2".
    EXPECT_EQ(platform::userDirectory("DOCUMENTS"), "/srv/docs2");
    // A relative entry yields an empty string, whereas a missing file, as checked below for
    // DESKTOP, yields the default under home.
    EXPECT_EQ(platform::userDirectory("MUSIC"), "");
    std::remove((config + "/user-dirs.dirs").c_str());
    EXPECT_EQ(platform::userDirectory("DESKTOP"), home + "/Desktop");
}

TEST(Paths, ExpandsEnvironmentStrings) {
    setenv("ASHVALE_TEST_VALUE", "x y", 1);
    EXPECT_EQ(platform::expandEnvironmentStrings("%ASHVALE_TEST_VALUE%/a"), "x y/a");
    // An unknown name stays as written, percent signs included, and so does a percent sign without
    // a partner.
    EXPECT_EQ(platform::expandEnvironmentStrings("%NOT_SET_ANYWHERE%/a"), "%NOT_SET_ANYWHERE%/a");
    EXPECT_EQ(platform::expandEnvironmentStrings("100%"), "100%");
    EXPECT_EQ(platform::expandEnvironmentStrings(""), "");
}

// The folders of keys and secrets that exist, and every browser profile, are what scans leave out.
TEST(Paths, PrivateDataFoldersAreTheKeysAndProfilesThatExist) {
    const std::string home = std::getenv("HOME");
    std::filesystem::create_directories(home + "/.ssh");
    std::filesystem::create_directories(home + "/.local/share/keyrings");
    std::filesystem::create_directories(home + "/.mozilla/firefox/p.default");
    std::filesystem::create_directories(platform::userStateFolder() + "/ashvale");
    std::ofstream(home + "/.mozilla/firefox/profiles.ini")
        << "[Profile0]\nName=p\nIsRelative=1\nPath=p.default\n";
    const std::vector<std::string> folders = platform::privateDataFolders();
    auto listed = [&](const std::string& folder) {
        return std::find(folders.begin(), folders.end(), folder) != folders.end();
    };
    EXPECT_TRUE(listed(home + "/.ssh"));
    EXPECT_TRUE(listed(home + "/.local/share/keyrings"));
    EXPECT_TRUE(listed(home + "/.mozilla/firefox/p.default"));
    EXPECT_TRUE(listed(platform::userStateFolder() + "/ashvale")); // the program's own journal
    EXPECT_FALSE(listed(home + "/.gnupg"));                        // not there
    for (const char* made : {"/.ssh", "/.local/share/keyrings", "/.mozilla"})
        std::filesystem::remove_all(home + made);
}
