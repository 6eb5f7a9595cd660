#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <sys/wait.h>

#include "BrowserFixtures.h"
#include "TempTree.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include <filesystem>

namespace {

struct CliRun {
    int status;
    std::string out;
};

CliRun ashvale(const std::string& args, const std::string& input = "") {
    std::string command = (input.empty() ? std::string() : "printf '" + input + "' | ") +
                          std::string(ASHVALE_CLI) + " " + args + " 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    CliRun run{-1, {}};
    if (!pipe)
        return run;
    std::array<char, 4096> buf;
    size_t n;
    while ((n = fread(buf.data(), 1, buf.size(), pipe)) > 0)
        run.out.append(buf.data(), n);
    int status = pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

} // namespace

TEST(AshvaleScan, PrintsOneLinePerRowAndTheTotals) {
    TempTree tree;
    tree.file("a.tmp", 2048, 1071163867);
    tree.file("keep.txt", 10);
    tree.file(".hidden/b.tmp", 10);
    CliRun run = ashvale("scan '" + tree.root() + "'");
    EXPECT_EQ(run.status, 0);
    // The CLI runs with the process's own locale; the date column is checked by the engine tests.
    ASSERT_TRUE(run.out.starts_with(tree.path("a.tmp") + "\t2 KB\t")) << run.out;
    EXPECT_TRUE(run.out.ends_with("\n1 files, 2 KB\n")) << run.out;
}

TEST(AshvaleScan, ConfigFileSetsTheTypes) {
    TempTree tree;
    tree.file("a.tmp", 1);
    tree.file("b.log", 1);
    std::ofstream(tree.path("cfg.ini")) << "[Common]\nID=Veltrano Ashvale\n[Types]\nNum=1\n0=*.LOG\n";
    CliRun run = ashvale("scan --config '" + tree.path("cfg.ini") + "' '" + tree.root() + "'");
    EXPECT_EQ(run.status, 0);
    EXPECT_TRUE(run.out.starts_with(tree.path("b.log") + "\t1 Bytes\t")) << run.out;
    EXPECT_TRUE(run.out.ends_with("\n1 files, 1 Bytes\n")) << run.out;
}

TEST(AshvaleScan, BadArgumentsExitWithTwo) {
    for (const char* args :
         {"", "scan", "scan --config", "scan --bogus /", "frobnicate /", "scan --config /no/such/file.ini /"})
        EXPECT_EQ(ashvale(args).status, 2) << args;
}

TEST(AshvaleScan, MissingFolderListsNothing) {
    CliRun run = ashvale("scan /no/such/folder");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "0 files, 0 Bytes\n");
}

TEST(AshvaleErase, MovesTheListedFilesToTheTrashAndRemovesEmptyFolders) {
    TempTree tree;
    const std::string a = tree.file("d/a.tmp", 1), b = tree.file("d/b.tmp", 1),
                      keep = tree.file("keep/c.tmp", 1);
    std::ofstream(tree.path("list")) << a << "\n"
                                     << b << "\r\n\n"
                                     << tree.path("missing.tmp") << "\n"
                                     << tree.path("keep") << "\n";
    CliRun declined = ashvale("erase --from '" + tree.path("list") + "'", "n\\n");
    EXPECT_EQ(declined.status, 0);
    EXPECT_EQ(declined.out,
              "Deleted selected junk files: 0 files deleted.\nRemoved empty folders: 0 folders removed.\n");
    EXPECT_TRUE(platform::fileExists(a));

    CliRun run = ashvale("erase --yes --from '" + tree.path("list") + "'");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out,
              "Deleted selected junk files: 2 files deleted.\nRemoved empty folders: 1 folders removed.\n");
    EXPECT_FALSE(platform::fileExists(tree.path("d")));
    EXPECT_TRUE(platform::fileExists(keep));
    const std::string trash = platform::xdgDataHome() + "/Trash";
    EXPECT_TRUE(platform::fileExists(trash + "/files/a.tmp") &&
                platform::fileExists(trash + "/info/b.tmp.trashinfo"));

    EXPECT_EQ(ashvale("empty-trash", "n\\n").out, "The Trash was left as it was.\n");
    EXPECT_TRUE(platform::fileExists(trash + "/files/a.tmp"));
    // Emptying for real reaches every volume's trash of the machine: the platform tests cover it.
    EXPECT_EQ(ashvale("erase --yes").status, 2);
    EXPECT_EQ(ashvale("erase --from /no/such/list").status, 2);
}

TEST(AshvaleScan, SpecialSearchesRunOnlyWhenAskedFor) {
    TempTree tree;
    tree.file("empty.dat");
    tree.file("x.tmp", 1);
    CliRun plain = ashvale("scan '" + tree.root() + "'");
    EXPECT_TRUE(plain.out.ends_with("\n1 files, 1 Bytes\n")) << plain.out; // no zero-byte search unasked
    CliRun zero = ashvale("scan --zero '" + tree.root() + "'");
    EXPECT_NE(zero.out.find(tree.path("empty.dat") + "\t0 bytes\t"), std::string::npos) << zero.out;
    EXPECT_TRUE(zero.out.ends_with("\n2 files, 1 Bytes\n"));
    EXPECT_EQ(ashvale("scan --unused 0 /").status, 2);
    EXPECT_EQ(ashvale("scan --unused x /").status, 2);
    EXPECT_EQ(ashvale("scan --unused 30 --links --temp '" + tree.root() + "'").status, 0);
}

TEST(AshvaleTraces, ListsAndClearsACategory) {
    std::filesystem::remove_all(std::string(getenv("HOME")) + "/.mozilla");
    FirefoxFixture f = MakeFirefoxProfile("cli.default");
    AddFirefoxCookie(f, "a.example", "n", "v");
    AddFirefoxCookie(f, "b.example", "n", "v");
    CliRun list = ashvale("traces list cookies");
    EXPECT_EQ(list.status, 0);
    EXPECT_NE(list.out.find("@a.example/\t" + f.profile + "/cookies.sqlite\t2\n"), std::string::npos)
        << list.out;
    EXPECT_EQ(ashvale("traces clear cookies", "n\\n").out, "Nothing was deleted.\n");
    EXPECT_EQ(ashvale("traces clear cookies --yes").out, "Deleted IE Cookies: 2 in total 2.\n");
    EXPECT_EQ(CountRows(f.profile + "/cookies.sqlite", "SELECT COUNT(*) FROM moz_cookies"), 0);
    for (const char* bad :
         {"traces", "traces list", "traces list bogus", "traces purge cookies", "traces list cookies --yes"})
        EXPECT_EQ(ashvale(bad).status, 2) << bad;
    std::filesystem::remove_all(std::string(getenv("HOME")) + "/.mozilla");
}
