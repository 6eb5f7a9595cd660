// The tests' environment under Wine: a fresh folder of the test prefix's own temporary folder (the
// host's drive is not mapped), the time zone UTC and the date format pinned.
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>

#include "TempTree.h"
#include "TextFormat.h"
#include "platform/Files.h"

std::string IsolateTestEnvironment() {
    const std::string home = platform::makeTemporaryFolder("ashvale-test-");
    if (home.empty())
        std::abort();
    _putenv_s("HOME", home.c_str());
    // The program's temporary folder is excluded from scans by default: the trees the tests make
    // must not lie below it.
    const std::string temp = home + "\\tmp";
    std::filesystem::create_directories(temp);
    _putenv_s("TEMP", temp.c_str());
    _putenv_s("TMP", temp.c_str());
    _putenv_s("TZ", "UTC");
    _tzset();
    SetUserDateFormat(TestDateFormat());
    return home;
}

// Windows deletes no read-only file, and tests make some: each is made writable first.
void RemoveTestEnvironment(const std::string& home) {
    std::error_code ignored;
    for (auto it = std::filesystem::recursive_directory_iterator(home, ignored);
         it != std::filesystem::recursive_directory_iterator(); it.increment(ignored))
        std::filesystem::permissions(it->path(), std::filesystem::perms::owner_write,
                                     std::filesystem::perm_options::add, ignored);
    std::filesystem::remove_all(home, ignored);
}
