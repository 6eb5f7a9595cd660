/*
 * Checks the engine's settings: the defaults, their mapping to the option check lists, the test
 * for excluded folders and the lookup of system folders. Tests of the defaults build the engine on
 * fake system queries, so the expected lists do not depend on the machine. The shell folder test
 * uses a plain TEngine and so asks the real platform. Initialize fills the choices first;
 * SetDefaults later resets part of them.
 */
#include <gtest/gtest.h>

#include <map>

#include "FakeCheckList.h"
#include "PathText.h"
#include "TEngine.h"
#include "TempTree.h"
#include "TextFormat.h"

namespace {

// Both arguments are copied into the lambdas, so the queries stay usable for as long as the engine
// holds them.
TSystemQueries fakeSystem(const std::string& temp, std::map<std::string, std::string> shellFolders) {
    TSystemQueries q;
    q.tempPath = [temp] { return temp; };
    q.themesFolder = [] { return std::string("/usr/share/themes"); };
    // Only the fixed drives' trash folders come back; removable and network drives have none.
    q.recycleFolders = [] {
        return std::vector<std::string>{"/home/u/.local/share/Trash", "/data/.Trash-1000"};
    };
    q.privateFolders = [] {
        return std::vector<std::string>{"/home/u/.ssh", "/home/u/.mozilla/firefox/p.default"};
    };
    q.userShellFolder = [shellFolders](const std::string& name) {
        auto it = shellFolders.find(name);
        return it == shellFolders.end() ? std::string() : it->second;
    };
    q.commonShellFolder = [](const std::string&) { return std::string(); };
    return q;
}

// A plain vector lets a test compare the whole list in one step, order included.
std::vector<std::string> rowsOf(const TStringRows& rows) {
    return {rows.begin(), rows.end()};
}

} // namespace

TEST(TEngine, FreshStartHasTheDefaults) {
    TempTree tree;
    const std::string temp = JoinPath(tree.folder("Temp Dir"), "");
    const std::string cache = tree.folder("cache");
    // The "Cache" folder exists and "History" does not, so of the two just the first may show up
    // among the exclusions.
    TEngine k(fakeSystem(temp, {{"Cache", JoinPath(cache, "")}, {"History", tree.path("missing")}}));
    k.Initialize();

    EXPECT_EQ(k.Choices.TempFolder, tree.path("Temp Dir")); // trailing separator removed
    // Asserted, not expected, because the checks below index up to entry 23.
    ASSERT_EQ(k.Choices.Types.count(), 31);
    EXPECT_EQ(k.Choices.Types[0].pattern, "*.??$");
    EXPECT_TRUE(k.Choices.Types[0].checked);
    EXPECT_FALSE(k.Choices.Types[1].checked);
    EXPECT_EQ(k.Choices.Types[23].pattern, "0???????.nch");
    EXPECT_EQ(k.Choices.Types[15].description, "Memory dump file(Win2000/XP)");
    // 3 is the two lowest attribute bits, 1 and 2.
    EXPECT_EQ(k.Choices.IncludedAttributes, 3u);
    EXPECT_TRUE(k.Choices.SearchTempFolder);
    EXPECT_FALSE(k.Choices.SearchZeroByte || k.Choices.SearchInvalidLinks || k.Choices.UnusedDays ||
                 k.Choices.EmptyTrash || k.Choices.ClearRunHistory);
    EXPECT_TRUE(k.Choices.ExcludedNames.empty());
    // Temporary folder first, then themes, the trash folders, the folders of keys and browser
    // profiles, and the shell folders that exist.
    EXPECT_EQ(rowsOf(k.Choices.ExcludedFolders),
              (std::vector<std::string>{tree.path("Temp Dir"), "/usr/share/themes",
                                        "/home/u/.local/share/Trash", "/data/.Trash-1000", "/home/u/.ssh",
                                        "/home/u/.mozilla/firefox/p.default", cache}));
}

TEST(TEngine, OptionsDefaultEmptiesBothExclusionListsButKeepsTypes) {
    TEngine k(fakeSystem("", {}));
    k.Initialize();
    // One change is made to each kind of setting, so the checks below show which ones SetDefaults
    // puts back and which it leaves.
    k.Choices.ExcludedNames.append("NTUSER.DAT");
    k.Choices.ExcludedFolders.append("/mine");
    k.Choices.Types.removeAt(0);
    k.Choices.ClearBrowserCache = true;
    k.Choices.IncludedAttributes = 7;
    k.SetDefaults();
    EXPECT_TRUE(k.Choices.ExcludedNames.empty());
    // The user's "/mine" is gone, but the list is not left empty: the folders reported by the
    // system queries are filled in again.
    EXPECT_EQ(
        rowsOf(k.Choices.ExcludedFolders),
        (std::vector<std::string>{"/usr/share/themes", "/home/u/.local/share/Trash", "/data/.Trash-1000",
                                  "/home/u/.ssh", "/home/u/.mozilla/firefox/p.default"}));
    // One of the 31 types was removed above and stays removed, as the reset does not touch this
    // list.
    EXPECT_EQ(k.Choices.Types.count(), 30);
    EXPECT_FALSE(k.Choices.ClearBrowserCache);
    EXPECT_EQ(k.Choices.IncludedAttributes, 3u);
}

TEST(TEngine, ShowAndReadOptionsMapTheCheckLists) {
    TEngine k(fakeSystem("", {}));
    k.Initialize();
    FakeCheckList scan(7), del(8);
    // Both lists are needed; a null in either place makes the call return false.
    EXPECT_FALSE(k.ShowOptions(nullptr, &del));
    EXPECT_FALSE(k.ReadOptions(&scan, nullptr));

    // 5 is the bits 1 and 4, so of the first three scan ticks the first and third are set and the
    // second is not.
    k.Choices.IncludedAttributes = 5;
    k.Choices.UnusedDays = 30;
    k.Choices.ClearHistory = true;
    ASSERT_TRUE(k.ShowOptions(&scan, &del));
    // The last tick stands for UnusedDays and is set because 30 is not zero.
    EXPECT_EQ(scan.ticks, (std::vector<bool>{true, false, true, true, false, false, true}));
    EXPECT_EQ(del.ticks, (std::vector<bool>{false, false, false, false, true, false, false, false}));

    // Any tick after a scan that used 30 days sets the count back to 1.
    scan.ticks[4] = true;
    del.ticks[7] = true;
    ASSERT_TRUE(k.ReadOptions(&scan, &del));
    EXPECT_EQ(k.Choices.UnusedDays, 1);
    // The three attribute ticks were not changed, so reading them back gives the same 5.
    EXPECT_EQ(k.Choices.IncludedAttributes, 5u);
    EXPECT_TRUE(k.Choices.SearchInvalidLinks);
    EXPECT_TRUE(k.Choices.ClearRunHistory);
    scan.ticks[6] = false;
    k.ReadOptions(&scan, &del);
    // Without the tick the count becomes 0, which turns the search for unused files off.
    EXPECT_EQ(k.Choices.UnusedDays, 0);
}

// An exclusion is a folder and what lies below it, compared by whole names as the file system
// compares them.
TEST(TEngine, ExcludedFolderIsItselfAndWhatLiesBelowIt) {
#ifdef _WIN32
    const std::string root = "C:\\";
#else
    const std::string root = "/";
#endif
    // Both paths are written relative to the root with forward slashes; the root and NativePath
    // turn them into the form of this system.
    struct Case {
        const char* path;
        const char* excluded;
        bool result;
    } cases[] = {
        {"tmp", "tmp", true},
        {"tmp/a/b", "tmp", true},
        {"tmpfiles", "tmp", false}, // a sibling that merely starts the same
        {"x/abc", "x/a", false},
        {"tmp", "tmp/", true}, // trailing separator
        {"tmp/a", "tmp//", true},
        {"", "tmp", false},
        {"anything/below", "", true}, // the root itself
        {"x/Tmp", "x/tmp", platform::kNamesIgnoreCase},
        {"home/\xc3\xa9t\xc3\xa9/x", "home/\xc3\xa9t\xc3\xa9", true},
    };
    for (const Case& c : cases) {
        // A new engine per case leaves one exclusion in force, so a match cannot come from an
        // earlier row.
        TEngine k;
        k.Choices.ExcludedFolders.assign({root + NativePath(c.excluded)});
        const std::string path = root + NativePath(c.path);
        EXPECT_EQ(k.IsExcludedFolder(path), c.result) << path << " against " << k.Choices.ExcludedFolders[0];
    }
    TEngine k;
    EXPECT_FALSE(k.IsExcludedFolder(root + "tmp")); // no exclusion given: nothing excluded
}

TEST(TEngine, LongPathResolvesOrKeepsTheInput) {
    TempTree tree;
    tree.folder("real");
    tree.symlink("alias", tree.path("real"));
    // The link leads to "real", ".." goes back up from there and "real" is entered again; the
    // closing separator is dropped.
    EXPECT_EQ(TEngine::ToLongPath(tree.path("alias") + "/../real/"), tree.path("real"));
    EXPECT_EQ(TEngine::ToLongPath(""), "");
    // A path that cannot be resolved comes back as given, so callers still have a path to work
    // with.
    EXPECT_EQ(TEngine::ToLongPath("/no/such/folder"), "/no/such/folder");
}

TEST(TEngine, ShellFoldersComeFromThePlatformKeys) {
    // No fake queries are passed, so the answers come from the system the test runs on.
    TEngine k;
#ifdef _WIN32
    // The registry's shell folders, their variables expanded.
    for (const std::string& folder : {k.UserShellFolder("Programs"), k.CommonShellFolder("Common Programs")})
        EXPECT_TRUE(folder.ends_with("\\Microsoft\\Windows\\Start Menu\\Programs")) << folder;
    EXPECT_TRUE(k.UserShellFolder("Desktop").ends_with("\\Desktop")) << k.UserShellFolder("Desktop");
    EXPECT_EQ(k.UserShellFolder("No Such Folder"), "");
    // A percent sign left in the path would mean a variable was not expanded.
    EXPECT_EQ(k.UserShellFolder("Programs").find('%'), std::string::npos);
#else
    // HOME has to be set for this test, as a std::string cannot be built from a null pointer.
    const std::string home = std::getenv("HOME");
    EXPECT_EQ(k.UserShellFolder("Programs"), home + "/.local/share/applications");
    EXPECT_EQ(k.UserShellFolder("Cache"), home + "/.cache");
    EXPECT_EQ(k.UserShellFolder("Desktop"), home + "/Desktop");
    EXPECT_EQ(k.UserShellFolder("SendTo"), "");
    EXPECT_EQ(k.CommonShellFolder("Common Programs"), "/usr/share/applications");
    EXPECT_EQ(k.CommonShellFolder("Common Desktop"), "");
#endif
}
