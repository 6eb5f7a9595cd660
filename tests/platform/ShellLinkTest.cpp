#include <gtest/gtest.h>

#include <fstream>
#include <random>

#include "LnkFile.h"
#include "LnkWriter.h"
#include "Mutate.h"
#include "TempTree.h"
#include "platform/Files.h"
#include "platform/ShellLink.h"

TEST(ShellLink, ParsesLocalAndNetworkLnkFiles) {
    // The second argument is the drive type stored in the link, numbered as Windows does: 3 is a
    // fixed disk, 2 a removable one.
    auto local = platform::parseLnk(LocalLnk("C:\\Tools\\app.exe", 3));
    ASSERT_TRUE(local.has_value());
    EXPECT_EQ(local->windowsPath, "C:\\Tools\\app.exe");
    EXPECT_EQ(local->driveType, platform::DriveType::Fixed);
    EXPECT_EQ(platform::parseLnk(LocalLnk("E:\\x", 2))->driveType, platform::DriveType::Removable);
    // The share and the rest of the path are stored apart; the parser has to join them with
    // exactly one backslash.
    auto network = platform::parseLnk(NetworkLnk("\\\\server\\share", "docs\\r.txt"));
    ASSERT_TRUE(network.has_value());
    EXPECT_EQ(network->windowsPath, "\\\\server\\share\\docs\\r.txt");
    EXPECT_TRUE(network->network);
    EXPECT_FALSE(platform::parseLnk("not a link").has_value());
    EXPECT_FALSE(platform::parseLnk("").has_value());
}

TEST(ShellLink, ReadsTheSampleFiles) {
    std::string bytes;
    const std::string samples = std::string(ASHVALE_SAMPLES) + "/";
    ASSERT_TRUE(platform::readWholeFile(samples + "local.lnk", bytes));
    auto local = platform::parseLnk(bytes);
    ASSERT_TRUE(local.has_value());
    EXPECT_EQ(local->windowsPath, "C:\\test\\a.txt");
    EXPECT_EQ(local->driveType, platform::DriveType::Fixed);
    ASSERT_TRUE(platform::readWholeFile(samples + "removable.lnk", bytes));
    EXPECT_EQ(platform::parseLnk(bytes)->driveType, platform::DriveType::Removable);
    ASSERT_TRUE(platform::readWholeFile(samples + "network.lnk", bytes));
    EXPECT_EQ(platform::parseLnk(bytes)->windowsPath, "\\\\server\\share\\docs\\r.txt");
}

TEST(ShellLink, DesktopEntryTargets) {
    // A file URL counts only with no host or localhost, and its escapes are decoded, so %20
    // becomes a space. Exec gives its first word, or the quoted part, and only as an absolute
    // path: a bare firefox gives nothing. Exec[de] is a different key from Exec.
    struct Case {
        const char* text;
        const char* target; // nullptr: none
    } cases[] = {
        {"[Desktop Entry]\nType=Link\nURL=file:///home/u/My%20Doc.txt\n", "/home/u/My Doc.txt"},
        {"[Desktop Entry]\r\nType=Link\r\nURL=file://localhost/srv/x\r\n", "/srv/x"},
        {"[Desktop Entry]\nType=Link\nURL=https://example.org/\n", nullptr},
        {"[Desktop Entry]\nType=Link\nURL=file://otherhost/srv/x\n", nullptr},
        {"[Desktop Entry]\nType=Application\nExec=/opt/app/bin/run --flag %U\n", "/opt/app/bin/run"},
        {"[Desktop Entry]\nType=Application\nExec=\"/opt/my app/run\" %f\n", "/opt/my app/run"},
        {"[Desktop Entry]\nType=Application\nExec=firefox %u\n", nullptr},
        {"[Desktop Entry]\nType=Application\nExec[de]=/x\nExec=/y\n", "/y"},
        {"[Other Group]\nType=Link\nURL=file:///x\n", nullptr},
        // Spaces around "=" are ignored, comments and other groups are not read, the first value counts.
        {"[Desktop Entry]\nType = Link\n# URL=file:///comment\nURL = file:///spaced\nURL=file:///second\n",
         "/spaced"},
        {"[Desktop Action new]\nExec=/action\n[Desktop Entry]\nType=Application\nExec=/main\n", "/main"},
        {"", nullptr},
    };
    for (const Case& c : cases) {
        auto target = platform::parseDesktopEntryTarget(c.text);
        if (c.target) {
            // Stops the test before an empty optional is dereferenced below.
            ASSERT_TRUE(target.has_value()) << c.text;
            EXPECT_EQ(*target, c.target);
        } else {
            EXPECT_FALSE(target.has_value()) << c.text;
        }
    }
}

TEST(ShellLink, WineTargetsNeedAPrefixThatMapsTheDrive) {
    TempTree tree;
    tree.folder("prefix/drive_c/Tools");
    tree.folder("prefix/dosdevices");
    // The drive link is relative to dosdevices, so c: leads to prefix/drive_c, and the expected
    // path goes through that folder.
    tree.symlink("prefix/dosdevices/c:", "../drive_c");
    // Neither this link nor app.exe is created: the prefix is found from the path's text and the
    // folders above it.
    const std::string link = tree.path("prefix/drive_c/users/u/Desktop/app.lnk");
    EXPECT_EQ(platform::wineTargetPath(link, "C:\\Tools\\app.exe"),
              tree.path("prefix/drive_c/Tools/app.exe"));
    EXPECT_EQ(platform::wineTargetPath(link, "D:\\app.exe"), ""); // no D: in the prefix
    EXPECT_EQ(platform::wineTargetPath(tree.path("elsewhere/app.lnk"), "C:\\Tools\\app.exe"), "");
    // A network path has no drive letter to look up.
    EXPECT_EQ(platform::wineTargetPath(link, "\\\\server\\share"), "");
}

TEST(ShellLink, UnreadableShortcutDropsThePreviousTarget) {
    TempTree tree;
    tree.symlink("good", "/absolute/target");
    std::ofstream(tree.path("bad.lnk")) << "garbage";
    platform::ShellLink link;
    ASSERT_TRUE(link.Load(tree.path("good")));
    EXPECT_EQ(link.GetPath(), "/absolute/target");
    // The same object is loaded again, so a target kept from the first Load would show here.
    EXPECT_FALSE(link.Load(tree.path("bad.lnk")));
    EXPECT_EQ(link.GetPath(), "");
    tree.symlink("sub/relative", "../some/./where");
    ASSERT_TRUE(link.Load(tree.path("sub/relative")));
    EXPECT_EQ(link.GetPath(), tree.path("some/where")); // from the link's own folder
}

// The readers of outside files take any bytes.
TEST(ShellLink, FuzzedShortcutsNeverBreakTheReaders) {
    const std::string seeds[] = {LocalLnk("C:\\Tools\\app.exe"), NetworkLnk("\\\\s\\h", "a\\b"),
                                 "[Desktop Entry]\nType=Application\nExec=\"/a b\\\\\" %f\n"};
    // A fixed seed gives the same random numbers on each run, so a failing round can be repeated.
    std::mt19937 rng(1212);
    for (int round = 0; round < 20000; ++round) {
        const std::string bytes = Mutated(seeds[size_t(round) % 3], rng, "Exec=");
        // Both readers get each input whatever its seed was, so each also sees mutated data of the
        // other's format.
        auto lnk = platform::parseLnk(bytes);
        if (lnk) {
            // Bounds the growth from re-encoding: one input byte may become at most three bytes of
            // path.
            ASSERT_LE(lnk->windowsPath.size(), bytes.size() * 3);
        }
        (void)platform::parseDesktopEntryTarget(bytes);
    }
}
