// Test entry point: the tests never see the real user's files. HOME, every XDG folder and TMPDIR
// point into a fresh temporary folder, the time zone is UTC and the date format is pinned.
#include <gtest/gtest.h>

#include <QLocale>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/stat.h>

#include "TempTree.h"
#include "TextFormat.h"

std::string IsolateTestEnvironment() {
    char pattern[] = "/tmp/ashvale-test-XXXXXX";
    const char* root = mkdtemp(pattern);
    if (!root)
        std::abort();
    const std::string home = root;
    std::filesystem::create_directories(home + "/tmp");
    std::filesystem::create_directories(home + "/run");
    chmod((home + "/run").c_str(), 0700);
    setenv("HOME", home.c_str(), 1);
    setenv("XDG_DATA_HOME", (home + "/.local/share").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (home + "/.config").c_str(), 1);
    setenv("XDG_CACHE_HOME", (home + "/.cache").c_str(), 1);
    setenv("XDG_STATE_HOME", (home + "/.local/state").c_str(), 1);
    setenv("XDG_RUNTIME_DIR", (home + "/run").c_str(), 1);
    setenv("XDG_DATA_DIRS", (home + "/share").c_str(), 1);
    setenv("XDG_CONFIG_DIRS", (home + "/etc-xdg").c_str(), 1);
    setenv("TMPDIR", (home + "/tmp").c_str(), 1);
    setenv("TZ", "UTC", 1);
    tzset();
    // No session bus: the desktop's file manager and editors are never reached from a test.
    setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 1);
    // Desktop settings live in memory, with a test schema of GNOME Shell's run history.
    setenv("GSETTINGS_BACKEND", "memory", 1);
    setenv("GSETTINGS_SCHEMA_DIR", ASHVALE_TEST_SCHEMAS, 1);
    SetUserDateFormat(TestDateFormat());
    return home;
}

void RemoveTestEnvironment(const std::string& home) {
    std::error_code ignored;
    std::filesystem::remove_all(home, ignored);
}

#ifndef ASHVALE_GUI_TESTS
int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    const std::string home = IsolateTestEnvironment();
    int result = RUN_ALL_TESTS();
    RemoveTestEnvironment(home);
    return result;
}
#endif
