/*
 * Runs the built command line as a user or a script would and checks three things together: the
 * exit status, the text on both streams, and what is left on disk or in the browser databases. The
 * tests share one home, one Trash, one undo journal and one set of browser folders, so they clear
 * these before or after use. Questions are answered on a pseudo-terminal, while --yes skips them.
 * Across the tests, status 0 means that all was done, 1 that something stayed or was declined, and
 * 2 that the command refused its arguments or input.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <sys/stat.h>

#include "BrowserFixtures.h"
#include "CliRun.h"
#include "TempTree.h"
#include "TrashContents.h"
#include "XdgFolders.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

// The Trash that the command moves files of these tests into: the file itself goes under files/,
// its record under info/ with .trashinfo added. The tests share it, so a leftover a.tmp could
// satisfy a later test's check.
std::string trashFolder() {
    return platform::xdgDataHome() + "/Trash";
}

} // namespace

// Declined at the question: every listed file stays, each named.
TEST(AshvaleErase, ADeclinedEraseLeavesEveryFileAndNamesIt) {
    TempTree tree;
    const std::string a = tree.file("d/a.tmp", 1), b = tree.file("d/b.tmp", 1);
    // The unnamed stream is destroyed at the end of the statement, which writes out and closes the
    // list before the command opens it. The same form is used throughout.
    std::ofstream(tree.path("good")) << a << "\n" << b << "\n";
    // Without --yes the command asks, and the typed "n" is the answer. The summary goes to
    // standard output, the name of each file that stays to standard error.
    CliRun declined = ashvaleOnTerminal({"erase", "--from", tree.path("good")}, "n\n");
    EXPECT_EQ(declined.status, 1);
    EXPECT_EQ(declined.out, "Declined: the 2 ticked files stay where they are.\n");
    EXPECT_NE(declined.err.find("left in place (not asked for (declined or cancelled)): " + a),
              std::string::npos)
        << declined.err;
    EXPECT_TRUE(platform::fileExists(a));
    EXPECT_TRUE(platform::fileExists(b));
}

// The listed files move; a name already gone and one that is no file are each said with their
// reason, and the exit status is 1. Blank lines and CR LF ends are read as the list means them.
TEST(AshvaleErase, MovesTheListedFilesAndExitsNonZeroWithTheReasonForEachThatStayed) {
    TempTree tree;
    const std::string a = tree.file("d/a.tmp", 1), b = tree.file("d/b.tmp", 1),
                      keep = tree.file("keep/c.tmp", 1);
    // Five lines: a, b with a CR LF end, a blank one, a missing name and a folder. If the CR were
    // kept as part of b's name, b would be counted as gone and the sums below would not hold.
    std::ofstream(tree.path("list")) << a << "\n"
                                     << b << "\r\n\n"
                                     << tree.path("missing.tmp") << "\n"
                                     << tree.path("keep") << "\n";
    CliRun run = ashvale({"erase", "--yes", "--remove-empty-folders", "--from", tree.path("list")});
    EXPECT_EQ(run.status, 1);
    // Two files of one byte each make "2 files (2 Bytes)". The folder counts as the one that
    // stayed, and the missing name is counted apart from it. Both are enough to turn the exit
    // status to 1.
    EXPECT_EQ(run.out, "Moved 2 files (2 Bytes) to the Trash. 1 stayed in place. 1 already gone.\nRemoved "
                       "empty folders: 1 folders removed.\n");
    EXPECT_EQ(run.err, "ashvale: already gone: " + tree.path("missing.tmp") +
                           "\nashvale: left in place (not a regular file or link): " + tree.path("keep") +
                           "\n");
    EXPECT_FALSE(platform::fileExists(tree.path("d"))); // emptied, then removed
    // The listed folder keep is refused as an entry, and --remove-empty-folders does not reach
    // what it holds either.
    EXPECT_TRUE(platform::fileExists(keep));
    EXPECT_TRUE(platform::fileExists(trashFolder() + "/files/a.tmp") &&
                platform::fileExists(trashFolder() + "/info/b.tmp.trashinfo"));
    std::filesystem::remove_all(trashFolder());
}

// Without --remove-empty-folders the folder stays; every file moved: exit 0.
TEST(AshvaleErase, EveryFileMovedExitsZeroAndKeepsItsFolder) {
    TempTree tree;
    const std::string c = tree.file("e/c.tmp", 1);
    std::ofstream(tree.path("one")) << c << "\n";
    CliRun clean = ashvale({"erase", "--yes", "--from", tree.path("one")});
    // Nothing stayed, so the summary has no further counts, and the status is 0. The folder e is
    // empty now but still there, because its removal was not asked for.
    EXPECT_EQ(clean.status, 0);
    EXPECT_EQ(clean.out, "Moved 1 files (1 Bytes) to the Trash.\n");
    EXPECT_TRUE(platform::directoryExists(tree.path("e")));
    std::filesystem::remove_all(trashFolder());
}

// Declining to empty the Trash keeps it whole and exits 1. Emptying for real reaches every
// volume's trash of the machine: the platform tests cover it.
TEST(AshvaleErase, ADeclinedEmptyingKeepsTheTrash) {
    TempTree tree;
    std::ofstream(tree.path("one")) << tree.file("a.tmp", 1) << "\n";
    // An assertion rather than an expectation: unless a.tmp has reached the Trash, the later check
    // that it is still there would prove nothing.
    ASSERT_EQ(ashvale({"erase", "--yes", "--from", tree.path("one")}).status, 0);
    CliRun keptTrash = ashvaleOnTerminal({"empty-trash"}, "n\n");
    EXPECT_EQ(keptTrash.out, "Emptying the Trash was declined.\n");
    EXPECT_EQ(keptTrash.status, 1);
    EXPECT_TRUE(platform::fileExists(trashFolder() + "/files/a.tmp"));
    std::filesystem::remove_all(trashFolder());
}

// The four refusals are a missing --from, a list that does not exist, a list on standard input
// with no --yes (the input carries the list and is no terminal to answer on), and an unknown
// option. Words splits at spaces, so the cases can have none inside an argument.
TEST(AshvaleErase, BadArgumentsAreUsageErrors) {
    for (const char* bad :
         {"erase --yes", "erase --from /no/such/list", "erase --from -", "erase --bogus --from x"})
        EXPECT_EQ(ashvale(Words(bad)).status, 2) << bad;
}

// A question read from a pipe or a file would hang on an open pipe or take whatever comes: without
// --yes, a command that asks refuses unless its input is a terminal, and changes nothing.
TEST(AshvaleErase, QuestionsAreRefusedWithoutATerminal) {
    TempTree tree;
    const std::string a = tree.file("a.tmp", 1);
    std::ofstream(tree.path("list")) << a << "\n";
    // Four commands that ask before they act. Each gets "y" through a pipe: had the question been
    // read from there, the erase would have gone ahead and the file a would be missing at the end.
    for (const std::vector<std::string>& command :
         {std::vector<std::string>{"erase", "--from", tree.path("list")},
          {"empty-trash"},
          {"restore"},
          {"traces", "clear", "cookies"}}) {
        const CliRun run = ashvale(command, "y\n");
        EXPECT_EQ(run.status, 2) << command[0];
        EXPECT_NE(run.err.find("standard input is not a terminal to answer on: give --yes"),
                  std::string::npos)
            << run.err;
    }
    EXPECT_TRUE(platform::fileExists(a));
    EXPECT_EQ(ashvale({"restore", "--list"}).status, 0); // asks nothing
}

// On a terminal a long erase shows how far it is on one line that it wipes at the end; --quiet and
// a standard error that is no terminal (every other test) draw nothing.
TEST(AshvaleErase, ATerminalSeesOneProgressLine) {
    TempTree tree;
    std::ofstream list(tree.path("list"));
    for (int i = 0; i < 3; ++i)
        list << tree.file("p/" + std::to_string(i) + ".tmp", 1) << "\n";
    // This stream has a name and would live to the end of the test, so it is closed by hand.
    // Otherwise the last lines could still sit in its buffer when the command reads the list.
    list.close();
    // The last argument puts standard error on the terminal too, which is what lets the progress
    // line appear. err then holds everything that the terminal showed, control codes included.
    const CliRun shown = ashvaleOnTerminal({"erase", "--yes", "--from", tree.path("list")}, "", true);
    EXPECT_EQ(shown.status, 0);
    // "\r" goes back to the start of the line and "\033[K" erases from the cursor to its end, so
    // each state replaces the one before. An ending of "\r\033[K" therefore means that the line
    // was wiped.
    EXPECT_NE(shown.err.find("\r0 of 3 files\033[K"), std::string::npos) << shown.err;
    EXPECT_TRUE(shown.err.ends_with("\r\033[K")) << shown.err;
    // The first run moved the three files away. They are made again under the same names, so the
    // same list serves the quiet run.
    for (int i = 0; i < 3; ++i)
        tree.file("p/" + std::to_string(i) + ".tmp", 1);
    const CliRun quiet =
        ashvaleOnTerminal({"erase", "--yes", "--quiet", "--from", tree.path("list")}, "", true);
    EXPECT_EQ(quiet.status, 0);
    EXPECT_EQ(quiet.err.find(" of 3 files"), std::string::npos) << quiet.err;
    std::filesystem::remove_all(platform::xdgDataHome() + "/Trash");
}

// A name may hold any byte but NUL and "/": with -0 no name can be taken for two.
TEST(AshvaleErase, NulSeparatedListsKeepNamesWithLineBreaksWhole) {
    TempTree tree;
    const std::string thesis = tree.file("thesis.odt", 5);
    // Cut at its line break, this name would begin with the full path of thesis.odt, a file that
    // exists. A reader that splits lines would therefore move the wrong file, and the test would
    // see it missing.
    const std::string tricky = tree.file("thesis.odt\n.tmp", 1);
    CliRun scan = ashvale({"scan", "-0", tree.root()});
    EXPECT_EQ(scan.status, 0);
    // The output is the path and one NUL, nothing else; the totals go to standard error and so
    // never mix with the list. The NUL is built with a count because the literal "\0" would
    // convert to an empty string.
    EXPECT_EQ(scan.out, tricky + std::string(1, '\0'));
    EXPECT_EQ(scan.err, "1 files, 1 Bytes\n");
    // The scan's bytes go straight in as standard input. std::string carries its length, so the
    // NUL inside is passed on and does not end the text.
    CliRun erase = ashvale({"erase", "-0", "--yes", "--from", "-"}, scan.out);
    EXPECT_EQ(erase.status, 0) << erase.err;
    EXPECT_EQ(erase.out, "Moved 1 files (1 Bytes) to the Trash.\n");
    EXPECT_TRUE(platform::fileExists(thesis));
    EXPECT_FALSE(platform::fileExists(tricky));
    std::filesystem::remove_all(platform::xdgDataHome() + "/Trash");
}

// What scan --caches lists goes whole through erase and comes back whole; a plain folder in the
// same list stays.
TEST(AshvaleErase, ACacheFolderFromTheScanMovesWholeAndComesBack) {
    TempTree tree;
    // tree.file makes the folders and the file and returns the path, which the stream then fills
    // with the tag line. This file is what lets the scan report target as one folder in place of
    // the single files in it.
    std::ofstream(tree.file("p/target/CACHEDIR.TAG")) << "Signature: 8a477f597d28d172789f06886806bc55\n";
    const std::string object = tree.file("p/target/debug/main.o", 9);
    CliRun scan = ashvale({"scan", "--caches", "-0", "--identity", tree.path("p")});
    ASSERT_EQ(scan.status, 0) << scan.err;
    // Only the start is compared: the path and its NUL. With --identity more follows for each
    // entry, and it depends on the file system, so it cannot be written down here.
    ASSERT_TRUE(scan.out.starts_with(tree.path("p/target") + std::string(1, '\0'))) << scan.out;
    CliRun json = ashvale({"scan", "--caches", "--json", tree.path("p")});
    EXPECT_NE(json.out.find("\"folder\": true"), std::string::npos) << json.out;
    std::ofstream(tree.path("plain")) << tree.path("p") << "\n";
    // The list names p, the parent of the cache folder, which has no tag of its own. The erase
    // must leave it, and with it the target folder inside, and exit with 1.
    CliRun plain = ashvale({"erase", "--yes", "--from", tree.path("plain")});
    EXPECT_EQ(plain.status, 1);
    EXPECT_TRUE(platform::directoryExists(tree.path("p/target")));
    // The options have to match those of the scan that wrote the list: -0 for the separators and
    // --identity for the extra field after each path.
    CliRun erase = ashvale({"erase", "-0", "--identity", "--yes", "--from", "-"}, scan.out);
    EXPECT_EQ(erase.status, 0) << erase.err;
    EXPECT_FALSE(platform::fileExists(tree.path("p/target")));
    CliRun restore = ashvale({"restore", "--yes"});
    EXPECT_EQ(restore.status, 0) << restore.err;
    // The files of the temporary tree are filled with zero bytes, so nine of them show that the
    // content came back and not only the name.
    EXPECT_EQ(ReadWholeFile(object), std::string(9, '\0'));
    std::filesystem::remove_all(trashFolder());
}

// One erase of two files is followed through several restores. The first puts back a but not b,
// whose place is taken; a declined one changes nothing; the next brings b back from what is left
// of the same record; and the last finds the record used up. The steps build on each other, so
// their order matters.
TEST(AshvaleRestore, PutsTheLastEraseBackAndSaysWhatStayed) {
    TempTree tree;
    const std::string a = tree.file("r/a.tmp", 3), b = tree.file("r/b.tmp", 4);
    std::ofstream(tree.path("list")) << a << "\n" << b << "\n";
    ASSERT_EQ(ashvale({"erase", "--yes", "--remove-empty-folders", "--from", tree.path("list")}).status, 0);
    CliRun list = ashvale({"restore", "--list"});
    EXPECT_EQ(list.status, 0);
    // A row begins with the number that --batch takes and ends with the file count and the size,
    // here 3 + 4 = 7 bytes. The field between them is left unchecked.
    EXPECT_TRUE(list.out.starts_with("1\t")) << list.out;
    EXPECT_TRUE(list.out.ends_with("\t2 files\t7 Bytes\n")) << list.out;
    EXPECT_FALSE(platform::fileExists(tree.path("r")));
    // The erase removed the emptied folder r, and a stream does not create folders. Without this
    // line the file that is to stand in b's way would not come into being.
    std::filesystem::create_directories(tree.path("r"));
    std::ofstream(b) << "taken again";
    CliRun run = ashvale({"restore", "--yes"});
    EXPECT_EQ(run.status, 1);
    // a goes back and b does not, because something stands at its old place. A partial restore
    // exits with 1 and names what is still in the Trash, where it can be fetched later.
    EXPECT_EQ(run.out, "Restored 1 of 2 files.\n");
    EXPECT_EQ(run.err,
              "ashvale: still in the Trash (something stands at the original place again): " + b + "\n");
    EXPECT_EQ(ReadWholeFile(a), std::string(3, '\0'));
    std::filesystem::remove(b);
    // b's place is free again, but the question is declined. That exits with 1 and must not use up
    // the record, since the next command still relies on it.
    EXPECT_EQ(ashvaleOnTerminal({"restore"}, "n\n").status, 1);
    CliRun again = ashvale({"restore", "--yes", "--batch", "1"});
    EXPECT_EQ(again.status, 0);
    // The batch now counts one file and not two: what was restored earlier has left the record.
    EXPECT_EQ(again.out, "Restored 1 of 1 files.\n");
    EXPECT_EQ(ReadWholeFile(b), std::string(4, '\0'));
    EXPECT_EQ(ashvale({"restore", "--yes", "--batch", "1"}).status, 1); // nothing recorded any more
    // A missing number, a zero where the numbers start at 1, and an unknown option.
    for (const char* bad : {"restore --batch", "restore --batch 0", "restore --bogus"})
        EXPECT_EQ(ashvale(Words(bad)).status, 2) << bad;
    std::filesystem::remove_all(platform::xdgDataHome() + "/Trash");
}

// The cookies are counted down in steps: two from Firefox are listed and declined, one from
// Chromium is added and cleared while Firefox is locked, and the two that remain are cleared after
// one more attempt against a locked database. Each total below depends on the step before it.
TEST(AshvaleTraces, ListsAndClearsACategory) {
    // The home folder is shared by the tests, and a profile left there would add rows to the list
    // and to the totals.
    std::filesystem::remove_all(std::string(getenv("HOME")) + "/.mozilla");
    FirefoxFixture f = MakeFirefoxProfile("cli.default");
    AddFirefoxCookie(f, "a.example", "n", "v");
    AddFirefoxCookie(f, "b.example", "n", "v");
    CliRun list = ashvale({"traces", "list", "cookies"});
    EXPECT_EQ(list.status, 0);
    // each row ends with its profile
    EXPECT_NE(list.out.find("@a.example/\t" + f.profile + "/cookies.sqlite\t2\tFirefox cli.default\n"),
              std::string::npos)
        << list.out;
    CliRun json = ashvale({"traces", "list", "--json", "cookies"});
    EXPECT_EQ(json.status, 0);
    const QJsonObject doc = QJsonDocument::fromJson(QByteArray::fromStdString(json.out)).object();
    EXPECT_EQ(doc["category"].toString(), "cookies");
    ASSERT_EQ(doc["traces"].toArray().size(), 2) << json.out;
    const QJsonObject first = doc["traces"].toArray()[0].toObject();
    EXPECT_EQ(first["file"].toString().toStdString(), f.profile + "/cookies.sqlite");
    EXPECT_EQ(first["size"].toInteger(), 2);
    EXPECT_EQ(first["profile"].toString(), "Firefox cli.default");
    CliRun declined = ashvaleOnTerminal({"traces", "clear", "cookies"}, "n\n");
    EXPECT_EQ(declined.out, "Nothing was deleted.\n");
    EXPECT_EQ(declined.status, 1);
    EXPECT_NE(declined.err.find("ashvale: declined: 2 cookies traces stay\n"), std::string::npos)
        << declined.err;
    // The question goes to standard error, so standard output holds only the result even in a run
    // that asks.
    EXPECT_NE(declined.err.find("Delete 2 cookies from Firefox? This cannot be undone. [y/N]"),
              std::string::npos)
        << declined.err;
    // While Firefox runs its cookies stay: the exit status says so and names it; Chromium's go.
    ChromiumFixture c = MakeChromiumProfile();
    AddChromiumCookie(c, "c.example", "n", "v");
    // The lock is held by another process, as it is when the browser runs, and only for the length
    // of the command. The total of 3 is both browsers' cookies; the one deleted is Chromium's.
    const pid_t holder = HoldFirefoxLock(f);
    CliRun refused = ashvale({"traces", "clear", "cookies", "--yes"});
    ReleaseLock(holder);
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.out, "Deleted Browser Cookies: 1 in total 3.\n");
    // The message names the profile by the last part of its folder path: everything after the
    // final "/".
    EXPECT_EQ(refused.err, "ashvale: 2 cookies traces were left in place; close first: Firefox " +
                               f.profile.substr(f.profile.rfind('/') + 1) +
                               "\nashvale: left in place (kept while its browser runs): 2 in " + f.profile +
                               "/cookies.sqlite\n");
    EXPECT_EQ(CountRows(c.profile + "/Cookies", "SELECT COUNT(*) FROM cookies"), 0);
    // Another program holding the database keeps them too, and is named as the reason.
    const pid_t locker = HoldDatabaseLock(f.profile + "/cookies.sqlite");
    CliRun locked = ashvale({"traces", "clear", "cookies", "--yes"});
    ReleaseLock(locker);
    EXPECT_EQ(locked.status, 1);
    // Compared whole, so the "close first" hint of the step above must be absent: the browser is
    // not running this time, and the reason given is the lock on the database. Chromium has
    // nothing left, which leaves a total of 2.
    EXPECT_EQ(locked.err,
              "ashvale: 2 cookies traces were left in place\nashvale: left in place (its database is "
              "locked by another program): 2 in " +
                  f.profile + "/cookies.sqlite\n");
    CliRun run = ashvale({"traces", "clear", "cookies", "--yes"});
    EXPECT_EQ(run.out, "Deleted Browser Cookies: 2 in total 2.\n");
    EXPECT_EQ(run.status, 0);
    // The rows are counted in the database itself, because the summary alone would not show that
    // they are gone.
    EXPECT_EQ(CountRows(f.profile + "/cookies.sqlite", "SELECT COUNT(*) FROM moz_cookies"), 0);
    // No verb, no category, an unknown category, an unknown verb, and --yes on a command that asks
    // nothing: each one is refused as a usage error.
    for (const char* bad :
         {"traces", "traces list", "traces list bogus", "traces purge cookies", "traces list cookies --yes"})
        EXPECT_EQ(ashvale(Words(bad)).status, 2) << bad;
    std::filesystem::remove_all(std::string(getenv("HOME")) + "/.mozilla");
    std::filesystem::remove_all(std::string(getenv("HOME")) + "/.config/chromium");
}

// A history database that cannot be read is named on standard error, listing or clearing; nothing
// is cleared until --skip-unreadable says the other profiles may go without it.
TEST(AshvaleTraces, AnUnreadableHistoryDatabaseIsNamedAndSkippedOnlyWhenAsked) {
    std::filesystem::remove_all(std::string(getenv("HOME")) + "/.mozilla");
    FirefoxFixture healthy = MakeFirefoxProfile("healthy.default");
    AddFirefoxVisit(healthy, "http://a.example/", "A", 1797113262);
    FirefoxFixture broken = MakeFirefoxProfile("broken.default");
    // The whole database is replaced by 4096 letters, which lack the header that SQLite looks for.
    // "file is not a database" is SQLite's own wording for this, passed through in the message.
    std::ofstream(broken.profile + "/places.sqlite", std::ios::trunc) << std::string(4096, 'x');
    const std::string named =
        "ashvale: cannot read Firefox broken.default's history database: file is not a database\n";

    CliRun list = ashvale({"traces", "list", "history"});
    // The listing goes on past the broken profile and prints the healthy one's row, yet exits with
    // 1, so a script can tell that the list is not complete.
    EXPECT_EQ(list.status, 1);
    EXPECT_NE(list.out.find("http://a.example/\tA\t"), std::string::npos) << list.out;
    EXPECT_TRUE(list.out.ends_with("\tFirefox healthy.default\n")) << list.out;
    EXPECT_EQ(list.err, named);
    CliRun refused = ashvale({"traces", "clear", "--yes", "history"});
    EXPECT_EQ(refused.status, 1);
    // The total of 1 is the healthy profile's visit; what the unreadable database holds cannot be
    // counted. Nothing is deleted although that visit could have been.
    EXPECT_EQ(refused.out, "Deleted Browser History: 0 in total 1.\n");
    EXPECT_NE(refused.err.find(named +
                               "ashvale: nothing was changed; --skip-unreadable clears the other profiles\n"),
              std::string::npos)
        << refused.err;
    EXPECT_EQ(CountRows(healthy.profile + "/places.sqlite", "SELECT COUNT(*) FROM moz_historyvisits"), 1);
    CliRun skipped = ashvale({"traces", "clear", "--yes", "--skip-unreadable", "history"});
    // The one readable visit is gone, but the status stays 1 and the broken database is named
    // again: skipping it does not turn the run into a full success.
    EXPECT_EQ(skipped.status, 1);
    EXPECT_EQ(skipped.out, "Deleted Browser History: 1 in total 1.\n");
    EXPECT_EQ(skipped.err, named);
    EXPECT_EQ(CountRows(healthy.profile + "/places.sqlite", "SELECT COUNT(*) FROM moz_historyvisits"), 0);
    // The option is accepted only where something would be cleared; with list it is a usage error.
    EXPECT_EQ(ashvale({"traces", "list", "--skip-unreadable", "history"}).status, 2);
    std::filesystem::remove_all(std::string(getenv("HOME")) + "/.mozilla");
}

// What pages stored beside cookies is a category of its own: a row per site and profile, cleared
// with nothing reached through a link, and never while the browser runs.
TEST(AshvaleTraces, SiteDataIsListedPerSiteAndClearedOnlyWhereTheBrowserIsClosed) {
    std::filesystem::remove_all(std::string(getenv("HOME")) + "/.mozilla");
    std::filesystem::remove_all(std::string(getenv("HOME")) + "/.config/chromium");
    FirefoxFixture f = MakeFirefoxProfile("site.default");
    const std::string origin = f.profile + "/storage/default/https+++a.example";
    std::filesystem::create_directories(origin + "/ls");
    std::ofstream(origin + "/ls/data.sqlite") << std::string(10, 'x');
    std::filesystem::create_directories(f.profile + "/storage/default/moz-extension+++abc"); // no site
    RunSql(f.profile + "/webappsstore.sqlite",
           "CREATE TABLE webappsstore2 (originAttributes TEXT, originKey TEXT, scope TEXT, key TEXT, value "
           "TEXT);"
           "INSERT INTO webappsstore2 VALUES ('', 'moc.elpmaxe-c.:https:443', '', 'k', 'vv'),"
           "('', 'moc.elpmaxe-c.:https:443', '', 'k2', 'v'), ('', 'gro.tpek.:http:8080', '', 'k', 'v');");
    ChromiumFixture c = MakeChromiumProfile();
    // One site's data lies in two folders that differ only in their ending. They form a single row
    // under the .leveldb path, with both sizes added: 5 + 3 = 8.
    const std::string indexed = c.profile + "/IndexedDB/https_b.example_0.indexeddb";
    std::filesystem::create_directories(indexed + ".leveldb");
    std::filesystem::create_directories(indexed + ".blob");
    std::ofstream(indexed + ".leveldb/000003.log") << std::string(5, 'y');
    std::ofstream(indexed + ".blob/1") << std::string(3, 'z');
    std::filesystem::create_directories(c.profile + "/Local Storage/leveldb");
    std::ofstream(c.profile + "/Local Storage/leveldb/000003.log") << "ls";
    TempTree outside;
    const std::string precious = outside.file("precious.txt", 7);
    // A link inside the site's folder leads out of the profile. Clearing has to remove the link
    // and must not go through it, or precious.txt would be deleted with the rest.
    std::filesystem::create_symlink(outside.root(), origin + "/linked");

    CliRun list = ashvale({"traces", "list", "site-data"});
    EXPECT_EQ(list.status, 0) << list.err;
    const std::string firefox = "Firefox site.default", chromium = "Chromium Default";
    // Five rows, which is also the total that the clearing reports. The first line stops after the
    // path, so that row's size is left open. Local Storage is one row for the whole profile and
    // not one per site; its size of 2 is the text "ls".
    for (const std::string& line :
         {"https://a.example\t" + origin + "\t",
          "https://c-example.com\t" + f.profile + "/webappsstore.sqlite\t6\t" + firefox,
          "http://kept.org:8080\t" + f.profile + "/webappsstore.sqlite\t2\t" + firefox,
          "https://b.example\t" + indexed + ".leveldb\t8\t" + chromium,
          "Local Storage\t" + c.profile + "/Local Storage\t2\t" + chromium})
        EXPECT_NE(list.out.find(line), std::string::npos) << line << " in\n" << list.out;
    EXPECT_EQ(list.out.find("moz-extension"), std::string::npos) << list.out;

    const pid_t holder = HoldFirefoxLock(f);
    CliRun kept = ashvale({"traces", "clear", "--yes", "site-data"});
    ReleaseLock(holder);
    EXPECT_EQ(kept.status, 1);
    // Chromium's two rows go, its indexed site and its Local Storage, while the three rows of the
    // locked Firefox profile stay.
    EXPECT_EQ(kept.out, "Deleted Site Data: 2 in total 5.\n");
    EXPECT_TRUE(std::filesystem::exists(origin + "/ls/data.sqlite"));
    EXPECT_FALSE(std::filesystem::exists(indexed + ".leveldb"));
    EXPECT_FALSE(std::filesystem::exists(indexed + ".blob"));
    // Only the content of this folder is removed; the folder itself stays, unlike the two of the
    // indexed site.
    EXPECT_TRUE(std::filesystem::is_empty(c.profile + "/Local Storage"));

    CliRun cleared = ashvale({"traces", "clear", "--yes", "site-data"});
    EXPECT_EQ(cleared.status, 0) << cleared.err;
    // With the lock released, the same command takes the three rows that the earlier run had to
    // leave.
    EXPECT_EQ(cleared.out, "Deleted Site Data: 3 in total 3.\n");
    EXPECT_FALSE(std::filesystem::exists(origin));
    EXPECT_EQ(CountRows(f.profile + "/webappsstore.sqlite", "SELECT COUNT(*) FROM webappsstore2"), 0);
    EXPECT_EQ(ReadWholeFile(precious), std::string(7, '\0')); // reached through a link: stays
    EXPECT_EQ(ashvale({"traces", "list", "site-data"}).out, "");
    std::filesystem::remove_all(std::string(getenv("HOME")) + "/.mozilla");
    std::filesystem::remove_all(std::string(getenv("HOME")) + "/.config/chromium");
}

namespace {

// Counts the entries directly inside a folder. A folder that is not there counts as 0, since
// clearing may remove it together with its content, and the iterator would throw on a missing
// path.
int64_t fileCount(const std::string& folder) {
    if (!std::filesystem::is_directory(folder))
        return 0;
    const std::filesystem::directory_iterator files(folder);
    return int64_t(std::distance(begin(files), end(files)));
}

} // namespace

// A running browser is expected, not a fault, in every category: its profile keeps its traces and
// is named, the other browser's go, and the count and the exit status say what was done.
TEST(AshvaleTraces, ARunningBrowserKeepsItsTracesWhileTheOthersGo) {
    // One row per category. add puts one trace into each browser, so every summary reads 1 in
    // total 2, and the two counters look at the stores directly afterwards: 1 is expected for the
    // locked Firefox, 0 for Chromium.
    const struct {
        const char* category;
        const char* deleted; // the output line
        std::function<void(const FirefoxFixture&, const ChromiumFixture&)> add;
        std::function<int64_t(const FirefoxFixture&)> firefoxHolds;
        std::function<int64_t(const ChromiumFixture&)> chromiumHolds;
    } cases[] = {
        {"history", "Deleted Browser History: 1 in total 2.",
         [](const FirefoxFixture& f, const ChromiumFixture& c) {
             AddFirefoxVisit(f, "http://a.example/", "A", 1797113262);
             AddChromiumVisit(c, "http://b.example/", "B", 1797113262);
         },
         [](const FirefoxFixture& f) {
             return CountRows(f.profile + "/places.sqlite", "SELECT COUNT(*) FROM moz_historyvisits");
         },
         [](const ChromiumFixture& c) {
             return CountRows(c.profile + "/History", "SELECT COUNT(*) FROM visits");
         }},
        {"typed", "Deleted Browser Typed URLs: 1 in total 2.",
         [](const FirefoxFixture& f, const ChromiumFixture& c) {
             // Both browsers get the same address on purpose. The total is still 2, so equal
             // addresses from different browsers are not merged into one trace.
             AddFirefoxVisit(f, "http://same.example/", "", 1797113262, true);
             AddChromiumVisit(c, "http://same.example/", "", 1797113262, 1);
         },
         [](const FirefoxFixture& f) {
             // Counts only the addresses marked as typed. Clearing this category may leave the
             // address itself in the history, so counting all rows would ask for too much.
             return CountRows(f.profile + "/places.sqlite",
                              "SELECT COUNT(*) FROM moz_places WHERE typed > 0");
         },
         [](const ChromiumFixture& c) {
             return CountRows(c.profile + "/History", "SELECT COUNT(*) FROM urls WHERE typed_count > 0");
         }},
        {"cookies", "Deleted Browser Cookies: 1 in total 2.",
         [](const FirefoxFixture& f, const ChromiumFixture& c) {
             AddFirefoxCookie(f, "a.example", "n", "v");
             AddChromiumCookie(c, "b.example", "n", "v");
         },
         [](const FirefoxFixture& f) {
             return CountRows(f.profile + "/cookies.sqlite", "SELECT COUNT(*) FROM moz_cookies");
         },
         [](const ChromiumFixture& c) {
             return CountRows(c.profile + "/Cookies", "SELECT COUNT(*) FROM cookies");
         }},
        {"forms", "Deleted Form History: 1 in total 2.",
         [](const FirefoxFixture& f, const ChromiumFixture& c) {
             AddFirefoxFormEntry(f, "q", "kept");
             AddChromiumFormEntry(c, "q", "cleared");
         },
         [](const FirefoxFixture& f) {
             return CountRows(f.profile + "/formhistory.sqlite", "SELECT COUNT(*) FROM moz_formhistory");
         },
         [](const ChromiumFixture& c) {
             return CountRows(c.profile + "/Web Data", "SELECT COUNT(*) FROM autofill");
         }},
        {"cache", "Deleted Browser Cache: 1 in total 2.",
         [](const FirefoxFixture& f, const ChromiumFixture& c) {
             WriteFirefoxCacheEntry(f, ":http://a.example/", "page");
             WriteChromiumCacheEntry(c, "0123456789abcdef_0", "1/0/http://b.example/app.js");
         },
         [](const FirefoxFixture& f) { return fileCount(f.cache + "/cache2/entries"); },
         [](const ChromiumFixture& c) { return fileCount(c.cache); }},
        {"sessions", "Deleted Sessions: 1 in total 2.",
         [](const FirefoxFixture& f, const ChromiumFixture& c) {
             WriteFirefoxSession(f, "sessionstore.jsonlz4",
                                 R"({"windows":[{"tabs":[{"entries":[{"url":"https://a.example/"}]}]}]})");
             WriteChromiumSession(c, "Session_1", {"https://b.example/"});
         },
         [](const FirefoxFixture& f) {
             // Gives 1 for a session file with any content and 0 for none, so it can be compared
             // like the row counts of the other categories.
             return int64_t(ReadWholeFile(f.profile + "/sessionstore.jsonlz4").size() > 0);
         },
         [](const ChromiumFixture& c) { return fileCount(c.profile + "/Sessions"); }},
    };
    for (const auto& c : cases) {
        // Every round starts without profiles. Firefox keeps its trace in each round, and what
        // stayed from one category could change the totals of the next. The caches lie under
        // XDG_CACHE_HOME and need a removal of their own.
        std::filesystem::remove_all(std::string(getenv("HOME")) + "/.mozilla");
        std::filesystem::remove_all(std::string(getenv("HOME")) + "/.config/chromium");
        std::filesystem::remove_all(std::string(getenv("XDG_CACHE_HOME")) + "/mozilla");
        std::filesystem::remove_all(std::string(getenv("XDG_CACHE_HOME")) + "/chromium");
        FirefoxFixture running = MakeFirefoxProfile("running.default");
        ChromiumFixture closed = MakeChromiumProfile();
        c.add(running, closed);
        // Only the Firefox profile is locked, and only while the command runs; it is released
        // before the stores are counted.
        const pid_t holder = HoldFirefoxLock(running);
        CliRun cleared = ashvale({"traces", "clear", "--yes", c.category});
        ReleaseLock(holder);
        EXPECT_EQ(cleared.status, 1) << c.category;
        EXPECT_EQ(cleared.out, std::string(c.deleted) + "\n") << c.category;
        EXPECT_NE(cleared.err.find("close first: Firefox running.default"), std::string::npos)
            << c.category << ": " << cleared.err;
        EXPECT_EQ(c.firefoxHolds(running), 1) << c.category;
        EXPECT_EQ(c.chromiumHolds(closed), 0) << c.category;
    }
    std::filesystem::remove_all(std::string(getenv("HOME")) + "/.mozilla");
    std::filesystem::remove_all(std::string(getenv("HOME")) + "/.config/chromium");
}

// One rule for damage in every category: a store that cannot be read is named, listing or
// clearing; nothing of the category changes until --skip-unreadable says the others may go.
TEST(AshvaleTraces, ADamagedStoreKeepsEveryCategoryAsItWasUnlessTheUserSaysOtherwise) {
    // Shared by the table's session row, which captures it by reference; it must therefore outlive
    // the table.
    const std::string session =
        R"({"windows":[{"tabs":[{"entries":[{"url":"https://a.example/","title":"A"}]}]}]})";
    // One row per category: store is the file to be damaged in the second profile, named is the
    // start of the expected message after the profile's name, and count tells what the undamaged
    // profile still holds. A new category gets the same checks by adding a row.
    const struct {
        const char* category;
        const char*
            store; // the broken profile's file (of its cache folder for "cache"), written full of junk
        const char* named; // how the damage is named
        std::function<void(const FirefoxFixture&)> add;
        std::function<int64_t(const FirefoxFixture&)> count; // what the healthy profile still holds
    } cases[] = {
        {"cache", "cache2/entries/0123456789ABCDEF0123456789ABCDEF01234567",
         "cache: 1 entry file that holds no cache entry",
         [](const FirefoxFixture& f) { WriteFirefoxCacheEntry(f, ":http://a.example/", "page"); },
         [](const FirefoxFixture& f) { return fileCount(f.cache + "/cache2/entries"); }},
        {"cookies", "cookies.sqlite", "cookie database: file is not a database",
         [](const FirefoxFixture& f) { AddFirefoxCookie(f, "a.example", "n", "v"); },
         [](const FirefoxFixture& f) {
             return CountRows(f.profile + "/cookies.sqlite", "SELECT COUNT(*) FROM moz_cookies");
         }},
        {"forms", "formhistory.sqlite", "form history database: file is not a database",
         [](const FirefoxFixture& f) { AddFirefoxFormEntry(f, "q", "searched"); },
         [](const FirefoxFixture& f) {
             return CountRows(f.profile + "/formhistory.sqlite", "SELECT COUNT(*) FROM moz_formhistory");
         }},
        {"history", "places.sqlite", "history database: file is not a database",
         [](const FirefoxFixture& f) { AddFirefoxVisit(f, "http://a.example/", "A", 1797113262); },
         [](const FirefoxFixture& f) {
             return CountRows(f.profile + "/places.sqlite", "SELECT COUNT(*) FROM moz_historyvisits");
         }},
        {"sessions", "sessionstore.jsonlz4", "session file",
         [&session](const FirefoxFixture& f) { WriteFirefoxSession(f, "sessionstore.jsonlz4", session); },
         [](const FirefoxFixture& f) {
             // Gives 0 only when the file is still there and no longer contains the site's name. A
             // missing file counts as 1, so the final check also demands that clearing keeps the
             // session file and takes the page out of it.
             return int64_t(std::filesystem::exists(f.profile + "/sessionstore.jsonlz4") &&
                                    ReadWholeFile(f.profile + "/sessionstore.jsonlz4").find("a.example") ==
                                        std::string::npos
                                ? 0
                                : 1);
         }},
    };
    const auto removeProfiles = [] {
        std::filesystem::remove_all(std::string(getenv("HOME")) + "/.mozilla");
        std::filesystem::remove_all(std::string(getenv("XDG_CACHE_HOME")) + "/mozilla");
    };
    for (const auto& c : cases) {
        removeProfiles();
        FirefoxFixture healthy = MakeFirefoxProfile("healthy.default");
        c.add(healthy);
        // Taken before anything runs and compared after the refused clearing, so the check is that
        // nothing changed and does not rest on a fixed number.
        const int64_t before = c.count(healthy);
        FirefoxFixture broken = MakeFirefoxProfile("broken.default");
        // The category is a plain character pointer, and == on it would compare addresses; the
        // string view makes it a comparison of text. The cache lives in a folder apart from the
        // profile, hence the choice.
        const std::filesystem::path store =
            (std::string_view(c.category) == "cache" ? broken.cache : broken.profile) + "/" + c.store;
        // The folder for the damaged file may not exist in a fresh profile, and the stream would
        // then fail without a word. Where it does exist, this call changes nothing.
        std::filesystem::create_directories(store.parent_path());
        std::ofstream(store, std::ios::trunc) << std::string(4096, 'x');
        const std::string named = "ashvale: cannot read Firefox broken.default's " + std::string(c.named);

        CliRun list = ashvale({"traces", "list", c.category});
        EXPECT_EQ(list.status, 1) << c.category;
        EXPECT_NE(list.err.find(named), std::string::npos) << c.category << ": " << list.err;
        CliRun refused = ashvale({"traces", "clear", "--yes", c.category});
        EXPECT_EQ(refused.status, 1) << c.category;
        // With --yes given, the refusal can only come from the damaged store. The message names
        // the option that lets the healthy profile go, and the count after it confirms that
        // nothing was touched.
        EXPECT_NE(
            refused.err.find("ashvale: nothing was changed; --skip-unreadable clears the other profiles"),
            std::string::npos)
            << c.category << ": " << refused.err;
        EXPECT_EQ(c.count(healthy), before) << c.category;
        CliRun skipped = ashvale({"traces", "clear", "--yes", "--skip-unreadable", c.category});
        EXPECT_EQ(skipped.status, 1) << c.category; // the damaged store is still there, and named
        EXPECT_EQ(c.count(healthy), 0) << c.category;
    }
    removeProfiles();
}

// Sessions and form history are categories like the others: listed, asked for, cleared.
TEST(AshvaleTraces, SessionsAndFormsAreCategoriesOfTheirOwn) {
    std::filesystem::remove_all(std::string(getenv("HOME")) + "/.mozilla");
    FirefoxFixture f = MakeFirefoxProfile("forms.default");
    AddFirefoxFormEntry(f, "q", "what I searched");
    WriteFirefoxSession(f, "sessionstore.jsonlz4",
                        R"({"windows":[{"tabs":[{"entries":[{"url":"https://a.example/","title":"A"}]}]}]})");
    CliRun forms = ashvale({"traces", "list", "--json", "forms"});
    EXPECT_EQ(forms.status, 0);
    const QJsonObject doc = QJsonDocument::fromJson(QByteArray::fromStdString(forms.out)).object();
    ASSERT_EQ(doc["traces"].toArray().size(), 1) << forms.out;
    // In the JSON form a form entry's name is the text that was entered, and field is the form
    // field it was entered in.
    EXPECT_EQ(doc["traces"].toArray()[0].toObject()["name"].toString(), "what I searched");
    EXPECT_EQ(doc["traces"].toArray()[0].toObject()["field"].toString(), "q");
    EXPECT_EQ(doc["traces"].toArray()[0].toObject()["profile"].toString(), "Firefox forms.default");
    CliRun sessions = ashvale({"traces", "list", "sessions"});
    // A session row has four fields: address, title, session file and profile.
    EXPECT_EQ(sessions.out,
              "https://a.example/\tA\t" + f.profile + "/sessionstore.jsonlz4\tFirefox forms.default\n");
    // No --yes here: the "y" typed on the terminal is what allows the deletion. The question uses
    // the singular for one entry.
    CliRun cleared = ashvaleOnTerminal({"traces", "clear", "forms"}, "y\n");
    EXPECT_EQ(cleared.status, 0) << cleared.err;
    EXPECT_NE(cleared.err.find("Delete 1 form entry from Firefox? This cannot be undone."),
              std::string::npos);
    EXPECT_EQ(cleared.out, "Deleted Form History: 1 in total 1.\n");
    EXPECT_EQ(CountRows(f.profile + "/formhistory.sqlite", "SELECT COUNT(*) FROM moz_formhistory"), 0);
    EXPECT_EQ(ashvale({"traces", "clear", "--yes", "sessions"}).out, "Deleted Sessions: 1 in total 1.\n");
    EXPECT_EQ(ashvale({"traces", "list", "sessions"}).out, "");
    std::filesystem::remove_all(std::string(getenv("HOME")) + "/.mozilla");
}

namespace {

// A pipeline through bash, with $ASHVALE standing for the command line.
CliRun shell(const std::string& script) {
    // Each call overwrites the same file, so scripts run one after the other, not side by side.
    // $ASHVALE is used without quotes in the scripts, so the path of the program must hold no
    // spaces. The status returned is that of the script's last command; for a pipeline, that of
    // its last part.
    const std::string file = std::string(std::getenv("HOME")) + "/cli-script.sh";
    std::ofstream(file) << "ASHVALE='" << ASHVALE_CLI << "'\n" << script << "\n";
    return runProgram("bash", {file});
}

} // namespace

// A name with a line break once came out of `scan` as two lines, and `erase` trashed what the
// fragments named. Names are escaped in a line and read back exactly; scan's TAB fields and
// relative paths are refused whole, before anything moves.
TEST(AshvaleErase, LineListsNeverSplitANameIntoOthers) {
    TempTree tree;
    // The first name, cut at its line break, gives exactly the path of the second file. If the
    // decoy goes missing, a list was split in the wrong place. Its four bytes, against one for the
    // others, also tell it apart in the sums.
    const std::string tricky = tree.file("w/old\n.tmp", 1), decoy = tree.file("w/old", 4);
    // This name holds a real backslash. Since the list uses the backslash for its escapes, the
    // character has to be escaped as well, or "\s" could not be read back as it was.
    const std::string back = tree.file("w/back\\slash.tmp", 1);
    CliRun scan = ashvale({"scan", tree.path("w")});
    // The line break appears as a backslash and an "n", so the entry stays on one line, and the
    // TAB after it begins the next field.
    EXPECT_NE(scan.out.find(tree.path("w/old\\n.tmp") + "\t"), std::string::npos) << scan.out;

    // The scan's lines go into erase with all their fields. The status is the pipeline's last, so
    // the 2 comes from erase, which points to the two ways of passing paths alone.
    CliRun whole = shell("$ASHVALE scan '" + tree.path("w") + "' | $ASHVALE erase --yes --from -");
    EXPECT_EQ(whole.status, 2);
    EXPECT_NE(whole.err.find("holds TAB fields as scan prints them: use -0 or the path alone"),
              std::string::npos)
        << whole.err;
    // The first line is valid and names an existing file; only the second is relative. That the
    // decoy is still there afterwards shows that the whole list is checked before the first move.
    std::ofstream(tree.path("relative")) << tree.path("w/old") << "\nw/old\n";
    CliRun relative = ashvale({"erase", "--yes", "--from", tree.path("relative")});
    EXPECT_EQ(relative.status, 2);
    EXPECT_NE(relative.err.find("line 2 is not an absolute path"), std::string::npos) << relative.err;
    EXPECT_TRUE(platform::fileExists(tricky) && platform::fileExists(decoy) && platform::fileExists(back));

    // cut leaves the path field alone, and erase turns the escapes back into the real names. Two
    // files of one byte are moved, the one with the line break and the one with the backslash,
    // while the decoy keeps its four bytes.
    CliRun cut = shell("$ASHVALE scan '" + tree.path("w") + "' | cut -f1 | $ASHVALE erase --yes --from -");
    EXPECT_EQ(cut.status, 0) << cut.err;
    EXPECT_EQ(cut.out, "Moved 2 files (2 Bytes) to the Trash.\n");
    EXPECT_FALSE(platform::fileExists(tricky) || platform::fileExists(back));
    EXPECT_EQ(ReadWholeFile(decoy), std::string(4, '\0'));
    std::filesystem::remove_all(platform::xdgDataHome() + "/Trash");
}

// Lists come from files, pipes and FIFOs given by name; a folder is no list.
TEST(AshvaleErase, ListsAreReadFromPipesByName) {
    TempTree tree;
    const std::string a = tree.file("a.tmp", 1), b = tree.file("b.tmp", 1);
    CliRun stdinByName = shell("echo '" + a + "' | $ASHVALE erase --yes --from /dev/stdin");
    EXPECT_EQ(stdinByName.status, 0) << stdinByName.err;
    // The shell replaces <(...) with a name from which the output of echo can be read. This needs
    // bash, which is why shell does not run plain sh.
    CliRun substituted = shell("$ASHVALE erase --yes --from <(echo '" + b + "')");
    EXPECT_EQ(substituted.status, 0) << substituted.err;
    EXPECT_FALSE(platform::fileExists(a) || platform::fileExists(b));
    // A folder can be opened by name but holds no list; it is refused with status 2 before
    // anything is moved.
    CliRun folder = ashvale({"erase", "--yes", "--from", tree.root()});
    EXPECT_EQ(folder.status, 2);
    EXPECT_NE(folder.err.find("a folder, not a list"), std::string::npos) << folder.err;
    std::filesystem::remove_all(platform::xdgDataHome() + "/Trash");
}

// A folder swapped for another between scan and erase: with the identity the scan saw, the other
// folder's file of the same name stays.
TEST(AshvaleErase, IdentityListsTellAFolderRenamedIntoPlace) {
    TempTree tree;
    tree.file("w/sub/junk.tmp", 1);
    const std::string victim = tree.file("victim/junk.tmp", 5);
    // The shell writes the list to a file so that it can wait while the folders are swapped. The
    // file lies outside w and is therefore no part of what is scanned.
    CliRun scan = shell("$ASHVALE scan -0 --identity '" + tree.path("w") + "' > '" + tree.path("list") + "'");
    ASSERT_EQ(scan.status, 0) << scan.err;
    // After the two renames w/sub/junk.tmp exists again, but it is the victim's file of five
    // bytes. The path in the list still fits; only the recorded identity tells the two apart.
    std::filesystem::rename(tree.path("w/sub"), tree.path("w/sub.old"));
    std::filesystem::rename(tree.path("victim"), tree.path("w/sub"));
    CliRun erase = ashvale({"erase", "-0", "--identity", "--yes", "--from", tree.path("list")});
    EXPECT_EQ(erase.status, 1);
    EXPECT_EQ(erase.err, "ashvale: left in place (another file stands there since the scan): " +
                             tree.path("w/sub/junk.tmp") + "\n");
    EXPECT_EQ(ReadWholeFile(tree.path("w/sub/junk.tmp")), std::string(5, '\0'));
    // Identities are accepted only together with -0, when reading a list as well as when writing
    // one.
    EXPECT_EQ(ashvale({"erase", "--identity", "--yes", "--from", tree.path("list")}).status, 2);
    EXPECT_EQ(ashvale({"scan", "--identity", tree.root()}).status, 2);
}

// Moving an entry out of a Trash folder would orphan its info file; and an erase that cannot be
// recorded for undo moves nothing unless --no-undo says so.
TEST(AshvaleErase, TrashEntriesAndUnrecordedErasesAreRefused) {
    TempTree tree;
    const std::string trash = platform::xdgDataHome() + "/Trash";
    std::filesystem::create_directories(trash + "/files");
    // Placed in the Trash by hand, without an info file. The erase must recognise the place from
    // the path and leave the entry where it is.
    std::ofstream(trash + "/files/kept.tmp") << "k";
    std::ofstream(tree.path("list")) << trash << "/files/kept.tmp\n";
    CliRun inside = ashvale({"erase", "--yes", "--from", tree.path("list")});
    EXPECT_EQ(inside.status, 1);
    EXPECT_EQ(inside.err, "ashvale: left in place (inside the Trash): " + trash + "/files/kept.tmp\n");
    EXPECT_TRUE(platform::fileExists(trash + "/files/kept.tmp"));

    const std::string journal = platform::xdgStateHome() + "/ashvale/AshvaleUndo.journal";
    std::filesystem::remove(journal);
    // A folder cannot be opened for writing, whoever runs the test, whereas a file made read-only
    // would not stop a privileged user.
    std::filesystem::create_directories(journal); // a folder where the journal belongs
    const std::string a = tree.file("a.tmp", 1);
    std::ofstream(tree.path("list")) << a << "\n";
    CliRun refused = ashvale({"erase", "--yes", "--from", tree.path("list")});
    EXPECT_EQ(refused.status, 1);
    EXPECT_NE(refused.err.find("the erase cannot be recorded for undo"), std::string::npos) << refused.err;
    EXPECT_TRUE(platform::fileExists(a));
    // The journal is still blocked, so only --no-undo makes the difference between this run and
    // the refused one.
    CliRun unrecorded = ashvale({"erase", "--yes", "--no-undo", "--from", tree.path("list")});
    EXPECT_EQ(unrecorded.status, 0) << unrecorded.err;
    EXPECT_FALSE(platform::fileExists(a));
    // The blocking folder has to go, or the erases of later tests could not be recorded.
    std::filesystem::remove_all(journal);
    std::filesystem::remove_all(trash);
}

// The saved settings' whole run without the window: --dry-run lists what a real run then moves and
// changes nothing; the real run records the erase for restore and logs its summary.
TEST(AshvaleClean, RunsTheSavedSettingsAndADryRunChangesNothing) {
    TempTree tree;
    const std::string junk = tree.file("d/sub/a.tmp", 1), kept = tree.file("d/b.txt", 1);
    // Every flag but bRemoveEmpty is 0, which leaves one ticked folder searched for one pattern.
    // Of the two files there, d/sub/a.tmp matches *.tmp and d/b.txt does not. In both lists Num
    // gives the number of entries, which are numbered from 0.
    std::ofstream(tree.path("cfg.ini"))
        << "[Common]\nbSearchTemp=0\nbRemoveEmpty=1\nbClearRB=0\nbIECache=0\n"
           "bIECookies=0\nbIEHistory=0\nbIETyped=0\nbStartMenuDoc=0\n"
           "bStartMenuRun=0\n[Types]\nNum=1\n0=*.tmp\n[TickedFolders]\nNum=1\n0="
        << tree.path("d") << "\n";
    // Earlier tests may have left records, so the listing is compared with itself before and after
    // the dry run, not with an empty one.
    const std::string recordedBefore = ashvale({"restore", "--list"}).out;
    const CliRun dry = ashvale({"clean", "--dry-run", "--config", tree.path("cfg.ini")});
    EXPECT_EQ(dry.status, 0) << dry.err;
    EXPECT_TRUE(dry.out.starts_with(junk + "\t1 Bytes\t")) << dry.out;
    EXPECT_TRUE(dry.out.ends_with("\nWould move 1 files (1 Bytes) to the Trash.\n"
                                  "Would remove the folders the erase leaves empty.\n"))
        << dry.out;
    EXPECT_TRUE(platform::fileExists(junk));
    EXPECT_EQ(ashvale({"restore", "--list"}).out, recordedBefore);

    EXPECT_EQ(ashvale({"clean", "--config", tree.path("cfg.ini")}).status, 2); // no terminal, no --yes
    const CliRun run = ashvale({"clean", "--yes", "--config", tree.path("cfg.ini")});
    EXPECT_EQ(run.status, 0) << run.err;
    // Only d/sub is left empty and removed. d still holds b.txt, so the count is one folder.
    EXPECT_EQ(run.out, "Moved 1 files (1 Bytes) to the Trash.\nRemoved empty folders: 1 folders removed.\n");
    EXPECT_FALSE(platform::fileExists(tree.path("d/sub")));
    EXPECT_TRUE(platform::fileExists(kept));
    const CliRun list = ashvale({"restore", "--list"});
    // The new erase is number 1. The counts are searched for and not expected at the end, because
    // older records may follow in the list.
    EXPECT_TRUE(list.out.starts_with("1\t")) << list.out;
    EXPECT_NE(list.out.find("\t1 files\t1 Bytes\n"), std::string::npos) << list.out;
    // The log can hold lines of other runs, so the entry is searched for, from the colon before
    // its text onwards. It repeats the summary that went to standard output, joined into one line.
    const std::string log = ReadWholeFile(platform::executableFolder() + "AshvaleLog.log");
    EXPECT_NE(log.find(":Cleaning run of the saved settings (ashvale clean): Moved 1 files (1 Bytes) to the "
                       "Trash. Removed empty folders: 1 folders removed."),
              std::string::npos);
    EXPECT_EQ(ashvale({"restore", "--yes"}).status, 0);
    EXPECT_TRUE(platform::fileExists(junk));

    const CliRun none = ashvale({"clean", "--dry-run", "--config", tree.path("none.ini")});
    EXPECT_EQ(none.status, 2);
    EXPECT_NE(none.err.find("no saved settings in " + tree.path("none.ini")), std::string::npos) << none.err;
    std::filesystem::remove_all(platform::xdgDataHome() + "/Trash");
}

#ifndef _WIN32
// A journal that hits a file size limit stops the erase before the next move: exit 1, one line
// with the reason and how many stayed, and every file that went can be put back.
TEST(AshvaleErase, AJournalThatCannotGrowStopsTheEraseAndSaysSo) {
    TempTree tree;
    std::string list;
    for (int i = 0; i < 200; ++i)
        list += tree.file("limited/f" + std::to_string(i) + ".tmp", 1) + "\n";
    std::ofstream(tree.path("list")) << list;
    // The info files of the Trash stay under the limit; the journal does not.
    CliRun run =
        runProgram("/bin/sh", {"-c", "trap '' XFSZ; ulimit -f 8; exec \"$0\" erase --yes --from \"$1\"",
                               ashvaleProgram(), tree.path("list")});
    EXPECT_EQ(run.status, 1);
    // How many moves fit under the limit depends on the length of the paths, so the number is
    // taken from the folder. It must be above 0, or the limit was never reached.
    const size_t left = EntriesIn(tree.path("limited"));
    ASSERT_GT(left, 0u);
    EXPECT_NE(run.err.find("ashvale: the undo journal could not be written: File too large; " +
                           std::to_string(left) + " files were not moved\n"),
              std::string::npos)
        << run.err;
    EXPECT_EQ(run.err.find("left in place"), std::string::npos) << run.err; // one line, not one per file
    CliRun restore = ashvale({"restore", "--yes"});
    // If at least one file was moved there is a record to restore, and the status is 0; if none
    // was, there is nothing to put back, and it is 1. With 150 left, for example, 50 were moved
    // and 0 is expected.
    EXPECT_EQ(restore.status, 200 - left > 0 ? 0 : 1) << restore.err;
    // The files that never left and those put back add up to the full 200 again, so none was moved
    // without a record.
    EXPECT_EQ(EntriesIn(tree.path("limited")), 200u);
    std::filesystem::remove_all(platform::xdgDataHome() + "/Trash");
    std::filesystem::remove_all(platform::xdgStateHome() + "/ashvale");
}

// Bad input is named, exits non-zero, and changes nothing.
TEST(AshvaleErase, BadInputIsNamedAndChangesNothing) {
    TempTree tree;
    std::string noise(20000, '\0');
    // The fixed seed gives the same noise in every run, so a failure can be repeated.
    std::mt19937 rng(77);
    for (char& c : noise)
        c = char(rng());
    std::ofstream(tree.path("noise.ini"), std::ios::binary) << noise;
    // Two bad folders in one file: the first is relative, the second absolute but missing. Both
    // messages come from the same run, so the table runs this file twice and looks for one message
    // each time.
    std::ofstream(tree.path("ticked.ini"))
        << "[TickedFolders]\nNum=2\n0=relative/folder\n1=" << tree.path("missing") << "\n";
    const std::string kept = tree.file("kept.tmp", 1);
    const std::string longFolder = tree.path(std::string(250, 'd'));
    std::string longPath = longFolder;
    // Each part has 250 characters, short enough for a file name, but the whole path grows past
    // 4200, above the 4096 that Linux allows. The list after it does the opposite: a short path
    // whose last name has over 300 characters, above the usual 255.
    while (longPath.size() < 4200)
        longPath += "/" + std::string(250, 'd');
    std::ofstream(tree.path("long-path")) << longPath << "/x.tmp\n";
    std::ofstream(tree.path("long-name")) << tree.path(std::string(300, 'n') + ".tmp") << "\n";
    // A list in the form of -0 --identity: a real path, then two numbers with a colon between
    // them. The first has 23 digits, while the largest 64-bit number has 20. It must be refused
    // and not cut down to something that fits; kept is checked at the end.
    std::ofstream(tree.path("big-device"), std::ios::binary)
        << kept << '\0' << "12345678901234567890123:1" << '\0';
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string err;
    } cases[] = {
        {{"scan", "--config", tree.path("noise.ini"), tree.folder("scanned")},
         2,
         "ashvale: " + tree.path("noise.ini") + ": not an Ashvale settings file\n"},
        {{"clean", "--yes", "--config", tree.path("noise.ini")},
         2,
         "ashvale: " + tree.path("noise.ini") + ": not an Ashvale settings file\n"},
        {{"clean", "--dry-run", "--config", tree.path("ticked.ini")},
         1,
         "ashvale: the ticked folder relative/folder in " + tree.path("ticked.ini") +
             " is not an absolute path: it was not searched\n"},
        {{"clean", "--dry-run", "--config", tree.path("ticked.ini")},
         1,
         "ashvale: the ticked folder " + tree.path("missing") + " in " + tree.path("ticked.ini") +
             " is not a folder here: it was not searched\n"},
        {{"stats", "/nonexistent"}, 2, "ashvale: /nonexistent: no such folder\n"},
        {{"erase", "--yes", "--from", tree.path("long-path")},
         1,
         "ashvale: left in place (name too long): " + longPath + "/x.tmp\n"},
        {{"erase", "--yes", "--from", tree.path("long-name")},
         1,
         "ashvale: left in place (name too long): " + tree.path(std::string(300, 'n') + ".tmp") + "\n"},
        {{"erase", "--yes", "-0", "--identity", "--from", tree.path("big-device")}, 2, ""},
    };
    for (const Case& c : cases) {
        const CliRun run = ashvale(c.args);
        std::string shown;
        // Arguments are cut to 60 characters so that a failure message stays readable.
        for (const std::string& arg : c.args)
            shown += arg.substr(0, 60) + " ";
        EXPECT_EQ(run.status, c.status) << shown << run.err;
        EXPECT_NE(run.err.find(c.err), std::string::npos) << shown << run.err;
    }
    EXPECT_TRUE(platform::fileExists(kept));

    // A journal that cannot be read, whole or in part, is named by restore --list.
    const std::string journal = platform::xdgStateHome() + "/ashvale/AshvaleUndo.journal";
    std::filesystem::create_directories(platform::xdgStateHome() + "/ashvale");
    std::filesystem::remove(journal);
    // Opening a FIFO for reading normally waits for a writer, and none comes here. The command has
    // to look at the kind of file first; otherwise this test would hang. The name must be free,
    // hence the removal before it.
    ASSERT_EQ(mkfifo(journal.c_str(), 0600), 0);
    CliRun fifo = ashvale({"restore", "--list"});
    EXPECT_EQ(fifo.status, 1);
    EXPECT_EQ(fifo.err,
              "ashvale: the undo journal cannot be read whole: " + journal + ": not a regular file\n");
    std::filesystem::remove(journal);
    std::filesystem::create_directories(journal);
    CliRun folder = ashvale({"restore", "--list"});
    EXPECT_EQ(folder.status, 1);
    EXPECT_EQ(folder.err,
              "ashvale: the undo journal cannot be read whole: " + journal + ": a folder, not a file\n");
    std::filesystem::remove(journal);
    // Two of these three lines are counted as unreadable. The listing says how many and exits with
    // 1, so a damaged record does not pass for a shorter history.
    std::ofstream(journal) << "B\t1000\nF\tcut short\nnot a record\n";
    CliRun records = ashvale({"restore", "--list"});
    EXPECT_EQ(records.status, 1);
    EXPECT_EQ(records.err,
              "ashvale: the undo journal cannot be read whole: " + journal + ": 2 records cannot be read\n");
    std::filesystem::remove_all(platform::xdgStateHome() + "/ashvale");
}
#endif

// The recent-files list follows the same rule: a list that is not XBEL is named, never rewritten,
// and keeps KDE's entries as they are until --skip-unreadable says they may go without it.
TEST(AshvaleTraces, ADamagedRecentFilesListIsNamedAndNeverRewritten) {
    // The environment has to define XDG_DATA_HOME, since a string cannot be made from the null
    // that getenv returns for an unset name. The tests that build paths from HOME and
    // XDG_CACHE_HOME need those in the same way.
    const std::string data = getenv("XDG_DATA_HOME");
    const std::string list = data + "/recently-used.xbel", kde = data + "/RecentDocuments/a.txt.desktop";
    // The text breaks off inside an attribute, so it begins like a real list but is not
    // well-formed XML.
    const std::string damaged = "<?xml version=\"1.0\"?>\n<xbel version=\"1.0\"><bookmark href=\"file:///a";
    std::filesystem::create_directories(data + "/RecentDocuments");
    std::ofstream(list, std::ios::trunc) << damaged;
    std::ofstream(kde) << "[Desktop Entry]\nType=Link\nURL=file:///home/u/a.txt\nName=a.txt\n";
    const std::string named =
        "ashvale: cannot read the recent-files list " + list + ": it is not in the XBEL form";

    CliRun listed = ashvale({"traces", "list", "recent"});
    EXPECT_EQ(listed.status, 1);
    EXPECT_NE(listed.err.find(named), std::string::npos) << listed.err;
    CliRun refused = ashvale({"traces", "clear", "--yes", "recent"});
    EXPECT_EQ(refused.status, 1);
    EXPECT_NE(refused.err.find("nothing was changed; --skip-unreadable clears what can be read"),
              std::string::npos)
        << refused.err;
    // The KDE entry is a readable file of its own, yet it stays as long as the other source is
    // damaged and no one has agreed to skip that.
    EXPECT_TRUE(std::filesystem::exists(kde));
    CliRun skipped = ashvale({"traces", "clear", "--yes", "--skip-unreadable", "recent"});
    EXPECT_EQ(skipped.status, 1) << skipped.err;
    EXPECT_NE(skipped.err.find(named), std::string::npos) << skipped.err;
    EXPECT_FALSE(std::filesystem::exists(kde));
    // The damaged list must come through byte for byte, even in the run that clears the rest.
    // Rewriting it would destroy entries that might still be rescued by hand.
    EXPECT_EQ(ReadWholeFile(list), damaged);
    std::filesystem::remove(list);
}

// A run history that is there but cannot be read (here a folder in its place) is named, and keeps
// the others as they are until --skip-unreadable says they may go without it.
TEST(AshvaleTraces, AnUnreadableRunHistoryIsNamed) {
    const std::string cache = getenv("XDG_CACHE_HOME"), data = getenv("XDG_DATA_HOME");
    const std::string xfce = cache + "/xfce4/appfinder/history", krunner = data + "/krunnerstaterc";
    std::filesystem::create_directories(cache + "/xfce4/appfinder");
    std::ofstream(xfce, std::ios::trunc) << "firefox\nxterm\n";
    // The folder exists but cannot be read as a file, whoever runs the test. It therefore stands
    // for a history that is there and unreadable, which is not the same as one that is missing.
    std::filesystem::create_directories(krunner);
    const std::string named = "ashvale: cannot read the run history " + krunner + ": it cannot be read";

    CliRun listed = ashvale({"traces", "list", "run"});
    EXPECT_EQ(listed.status, 1);
    // The readable history is still printed in full; only the status and standard error tell that
    // another one is missing from the list.
    EXPECT_EQ(listed.out, "firefox\nxterm\n");
    EXPECT_NE(listed.err.find(named), std::string::npos) << listed.err;
    CliRun refused = ashvale({"traces", "clear", "--yes", "run"});
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(ReadWholeFile(xfce), "firefox\nxterm\n");
    CliRun skipped = ashvale({"traces", "clear", "--yes", "--skip-unreadable", "run"});
    EXPECT_EQ(skipped.status, 1) << skipped.err;
    EXPECT_NE(skipped.err.find(named), std::string::npos) << skipped.err;
    // The readable history has no content left, and the folder in the place of the other one is
    // untouched, which is why the status is still 1.
    EXPECT_EQ(ReadWholeFile(xfce), "");
    EXPECT_TRUE(std::filesystem::is_directory(krunner));
    std::filesystem::remove_all(krunner);
    std::filesystem::remove(xfce);
}
