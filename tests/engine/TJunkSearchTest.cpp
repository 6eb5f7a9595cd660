/*
 * Runs SearchJunk on real folder trees built in a temporary place and compares what it leaves
 * behind with what each tree should give. A test builds its tree, gets an engine from engineWith,
 * changes Choices where it needs to, and only then searches, since the search reads its settings
 * from the engine. Results come back by two ways: rows, totals and folders in k.Scan, and log
 * lines, panels and progress in the FakeSink. Where order matters, the expected list is built from
 * the file system's own listing; elsewhere both sides are sorted. The sink's onPump hook lets a
 * test act in the middle of a search.
 */
#include <gtest/gtest.h>
#include <memory>
#ifndef _WIN32
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <filesystem>

#include "FakeSink.h"
#include "PathText.h"
#include "TEngine.h"
#include "TJunkSearch.h"
#include "TempTree.h"
#include "TextFormat.h"
#include "platform/PathSyntax.h"

namespace {

// An engine with the given ticked patterns and no exclusions.
std::unique_ptr<TEngine> engineWith(std::vector<std::string> patterns, uint32_t fileAttr = 3) {
    auto engine = std::make_unique<TEngine>();
    TEngine& k = *engine;
    // Initialize comes first so that nothing it puts into Choices can replace the settings given
    // here.
    k.Initialize();
    std::vector<TJunkType> types;
    for (auto& p : patterns)
        types.push_back({p, "", true});
    k.Choices.Types.assign(types);
    k.Choices.ExcludedFolders.clear();
    // The mask adds files with special bits to the plain ones: 1 admits read-only files, 2 hidden
    // ones, 4 FIFOs. The default 3 is therefore read-only and hidden; hidden folders are entered
    // only with bit 2.
    k.Choices.IncludedAttributes = fileAttr;
    // The engine lives on the heap, so a reference to it stays good for as long as the returned
    // pointer is held. Tests keep that pointer in a local beside k for this reason.
    return engine;
}

// Rows are copied out unsorted, so a test can check the order in which the search added them.
std::vector<std::string> paths(const TEngine& k) {
    std::vector<std::string> out;
    for (const TResultRow& row : k.Scan.Rows)
        out.push_back(row.path.string());
    return out;
}

// Child folder names in the order the file system lists them.
std::vector<std::string> listedOrder(const std::string& folder) {
    // The standard leaves the order of directory_iterator open, so tests cannot write it down as a
    // constant. They rely on an unchanged folder being listed the same way again, which means the
    // tree must not change between the search and this call.
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(folder))
        names.push_back(e.path().filename().string());
    return names;
}

std::vector<std::string> scan(TEngine& k, std::vector<std::string> ticked, FakeSink& sink) {
    SearchJunk(k, ticked, sink);
    return paths(k);
}

} // namespace

TEST(SearchJunk, FolderListPutsTheTickedFolderFirstThenEachFolderAfterThoseBelowIt) {
    TempTree tree;
    tree.folder("A/A1");
    tree.folder("B");
    tree.folder(".hidden/inside");
    tree.symlink("linked", tree.path("A"));
    const auto engine = engineWith({"*.tmp"});
    TEngine& k = *engine;
    k.Choices.SearchInvalidLinks = true; // a later search walks the folder list, so the walk keeps it
    FakeSink sink;
    // The ticked folder is passed with a separator at its end, yet is expected in the list without
    // one.
    scan(k, {tree.root() + platform::kPathSeparator}, sink);
    std::vector<std::string> expected{tree.root()};
    // Below the root, children come before their parent. If the listing gives B, A, .hidden, the
    // expected list is root, B, A/A1, A, .hidden/inside, .hidden. The name "linked" matches no
    // branch, so a link to a folder that was followed or listed would fail the comparison.
    for (const std::string& child : listedOrder(tree.root())) {
        if (child == "A") {
            expected.push_back(tree.path("A/A1"));
            expected.push_back(tree.path("A"));
        } else if (child == "B") {
            expected.push_back(tree.path("B"));
        } else if (child == ".hidden") { // hidden files asked for: hidden folders searched too
            expected.push_back(tree.path(".hidden/inside"));
            expected.push_back(tree.path(".hidden"));
        }
    }
    EXPECT_EQ(k.Scan.Folders.Paths(), expected);
}

TEST(SearchJunk, RowsComePatternByPatternAndAFileShowsOnce) {
    TempTree tree;
    tree.file("b.tmp", 10, 1071163867);
    tree.file("~a.txt", 20);
    tree.file("~c.tmp", 30);
    tree.file("keep.txt", 40);
    tree.file("sub/d.tmp", 50);
    const auto engine = engineWith({"*.tmp", "~*.*"});
    TEngine& k = *engine;
    FakeSink sink;
    std::vector<std::string> rows = scan(k, {tree.root()}, sink);

    // Folder by folder, and inside a folder pattern by pattern: the root gives its "*.tmp" files
    // in listing order, then what "~*.*" adds, and only then comes "sub". "~c.tmp" matches both
    // patterns and stays where the first one put it.
    std::vector<std::string> expected;
    for (const std::string& name : listedOrder(tree.root()))
        if (name == "b.tmp" || name == "~c.tmp")
            expected.push_back(tree.path(name));
    expected.push_back(tree.path("~a.txt"));
    expected.push_back(tree.path("sub/d.tmp"));
    EXPECT_EQ(rows, expected);
    EXPECT_EQ(k.Scan.FileCount, 4);
    // 10 + 20 + 30 + 50. The 40 bytes of "keep.txt" match no pattern, and "~c.tmp" counts once
    // although two patterns match it.
    EXPECT_EQ(k.Scan.TotalSize, 110);
    // "b.tmp" and "~c.tmp" take the first two rows in whichever order the file system lists them,
    // so the row has to be looked up.
    const TResultRow& b = k.Scan.Rows[rows[0] == tree.path("b.tmp") ? 0 : 1];
    EXPECT_EQ(b.sizeText(), "10 Bytes");
    EXPECT_EQ(DateText(b.lastWrite), "12/11/2003 5:31:06 PM");
    EXPECT_EQ(b.size, 10);
    EXPECT_FALSE(b.checked);

    EXPECT_GT(sink.progressMax, 0); // idle at the end, no longer busy
    EXPECT_EQ(sink.advanced, 4);
    EXPECT_EQ(sink.progress, 0);
    EXPECT_EQ(sink.log, (std::vector<std::string>{
                            "Start scan junk files in 2 folders.",
                            "Scan junk files completely. Total 110 Bytes in 4 files were found."}));
    EXPECT_EQ(sink.panels[1], "4 files, 110 Bytes");
    EXPECT_TRUE(sink.panels[0].starts_with("Last Search: "));
    EXPECT_FALSE(k.Searching);
}

// Exclusions are whole names as the file system tells them apart: "temp" holds neither "tempfiles"
// nor, on Linux, "Temp"; "NTUSER.DAT" is not "NtUser.dat" there.
TEST(SearchJunk, ExcludedNamesAndFoldersAreLeftOut) {
    TempTree tree;
    tree.file("NTUSER.DAT");
    tree.file("deep/NtUser.dat");
    tree.file("other.dat");
    tree.file("temp/a.dat");
    tree.file("temp/below/b.dat");
    tree.file("tempfiles/c.dat");
    // "tem" and "tempfiles" stand on either side of the excluded "temp", one shorter and one
    // longer, so a comparison by prefix in either direction would lose a file.
    tree.file("tem/d.dat");
    const auto engine = engineWith({"*.dat"});
    TEngine& k = *engine;
    k.Choices.SearchInvalidLinks = true; // a later search walks the folder list, so the walk keeps it
    k.Choices.ExcludedNames.append("NTUSER.DAT");
    k.Choices.ExcludedFolders.append(tree.path("temp"));
    FakeSink sink;
    std::vector<std::string> rows = scan(k, {tree.root()}, sink);
    std::sort(rows.begin(), rows.end());
    std::vector<std::string> expected{tree.path("other.dat"), tree.path("tem/d.dat"),
                                      tree.path("tempfiles/c.dat")};
    // The excluded name holds in every folder, not just the root. Where names ignore case,
    // "deep/NtUser.dat" is the same name and drops out; elsewhere it is another file and stays.
    if (!platform::kNamesIgnoreCase)
        expected.push_back(tree.path("deep/NtUser.dat"));
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(rows, expected);
    // The rows alone would not show a walk that entered "temp" and then dropped its files. The
    // folder list does, with "temp/below" as the deeper case.
    for (const std::string& folder : k.Scan.Folders)
        EXPECT_FALSE(IsAtOrBelow(folder, tree.path("temp"))) << folder;
}

// The lock of a document that is open stays: removing it lets a second editor open the document
// over the first one's work. A lock whose document is gone is junk.
TEST(SearchJunk, ALockOfADocumentBesideItIsNoJunk) {
    TempTree tree;
    tree.file("Documents/report-5.txt");
    tree.file("Documents/.~lock.report-5.txt#");
    tree.file("Documents/thesis.docx");
    tree.file("Documents/~$thesis.docx");
    tree.file("Documents/.~lock.gone.txt#");
    tree.file("Documents/old.~1~");
    // Both lock forms match a ticked pattern: ".~lock.report-5.txt#" fits "*.~*" with nothing
    // before the dot, and "~$thesis.docx" fits "~*.*". The mask 7 includes hidden files, which the
    // names with a leading dot need. Only the document lying beside a lock can therefore keep it
    // out of the rows.
    const auto engine = engineWith({"*.~*", "~*.*"}, 7);
    TEngine& k = *engine;
    FakeSink sink;
    std::vector<std::string> rows = scan(k, {tree.root()}, sink);
    std::sort(rows.begin(), rows.end());
    EXPECT_EQ(rows, (std::vector<std::string>{tree.path("Documents/.~lock.gone.txt#"),
                                              tree.path("Documents/old.~1~")}));
}

// Hidden folders go with hidden files; version-control metadata is never searched at any depth.
TEST(SearchJunk, HiddenFoldersAreSearchedWithHiddenFilesAndVersionControlNever) {
    TempTree tree;
    tree.file("a.tmp");
    tree.file(".cache/b.tmp");
    tree.file(".cache/deeper/.c.tmp");
    tree.file("proj/.venv/d.tmp");
    for (const char* vcs : {".git", ".hg", ".svn", ".bzr"})
        tree.file("proj/" + std::string(vcs) + "/objects/x.tmp");
    tree.file(".cache/.git/y.tmp");
    // Mask 3 has the hidden bit and 1 lacks it, so with 1 neither ".cache" nor ".venv" is entered.
    // The files under the version-control folders are expected in neither case, not even "y.tmp",
    // whose ".git" sits inside a hidden folder that is searched.
    struct Case {
        uint32_t fileAttr;
        std::vector<std::string> listed;
    } cases[] = {
        {3, {"a.tmp", ".cache/b.tmp", ".cache/deeper/.c.tmp", "proj/.venv/d.tmp"}},
        {1, {"a.tmp"}},
    };
    for (const Case& c : cases) {
        const auto engine = engineWith({"*.tmp"}, c.fileAttr);
        TEngine& k = *engine;
        FakeSink sink;
        std::vector<std::string> rows = scan(k, {tree.root()}, sink);
        std::sort(rows.begin(), rows.end());
        std::vector<std::string> expected;
        for (const std::string& name : c.listed)
            expected.push_back(tree.path(name));
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(rows, expected) << "FileAttr " << c.fileAttr;
    }
}

TEST(SearchJunk, TickedFolderThatIsExcludedIsNamedInTheLog) {
    TempTree tree;
    tree.file("kept/a.tmp");
    tree.file("temp/b.tmp");
    const auto engine = engineWith({"*.tmp"});
    TEngine& k = *engine;
    k.Choices.ExcludedFolders.append(tree.path("temp"));
    FakeSink sink;
    // Exclusion wins over the tick, and the slash after "temp" neither hides the match nor shows
    // up in the log line. The other ticked folder is still searched.
    EXPECT_EQ(scan(k, {tree.path("temp/"), tree.path("kept")}, sink),
              (std::vector<std::string>{tree.path("kept/a.tmp")}));
    ASSERT_FALSE(sink.log.empty());
    EXPECT_EQ(sink.log.front(), "Skipped " + tree.path("temp") + ": it is an excluded folder.");
}

TEST(SearchJunk, TickedFoldersGiveOneRunEachAndNestedOnesAddNothing) {
    TempTree tree;
    tree.file("one/a.tmp");
    tree.file("two/b.tmp");
    const auto engine = engineWith({"*.tmp"});
    TEngine& k = *engine;
    k.Choices.SearchInvalidLinks = true; // a later search walks the folder list, so the walk keeps it
    FakeSink sink;
    std::vector<std::string> rows = scan(k, {tree.path("two"), tree.path("one"), tree.path("one")}, sink);
    // Folders are searched in the order they were ticked, not by name, so "two" comes first. The
    // repeated "one" adds neither a second row nor a second entry in the folder list.
    EXPECT_EQ(rows, (std::vector<std::string>{tree.path("two/b.tmp"), tree.path("one/a.tmp")}));
    EXPECT_EQ(k.Scan.Folders.Paths(), (std::vector<std::string>{tree.path("two"), tree.path("one")}));
}

TEST(SearchJunk, NamesAreKeptByteExactAndSizesAreFull64Bit) {
    TempTree tree;
    std::vector<std::string> names{"100%.tmp", "  leading.tmp", "\xc3\xbf\xc3\xbe \xe6\x97\xa5.tmp"};
#ifndef _WIN32 // names that are no UTF-16 or hold what Windows reserves
    names.insert(names.end(), {std::string("\xff\xfe.tmp"), "line\nbreak.tmp", "back\\slash.tmp"});
#endif
    for (const std::string& name : names)
        tree.file(name, 1);
    // 3 GiB is 3221225472 bytes, more than a signed 32-bit number can hold (2147483647). The LL on
    // the first factor makes the whole product 64-bit.
    tree.file("big.tmp", 3LL * 1024 * 1024 * 1024); // sparse
    const auto engine = engineWith({"*.tmp"});
    TEngine& k = *engine;
    FakeSink sink;
    std::vector<std::string> rows = scan(k, {tree.root()}, sink);
    std::sort(rows.begin(), rows.end());
    std::vector<std::string> expected{tree.path("big.tmp")};
    for (const std::string& name : names)
        expected.push_back(tree.path(name));
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(rows, expected);
    // Each file from the list of names is one byte long, so their number is also their size: with
    // six names the total is 3221225478.
    EXPECT_EQ(k.Scan.TotalSize, 3LL * 1024 * 1024 * 1024 + int64_t(names.size()));
    for (const TResultRow& row : k.Scan.Rows)
        if (row.path == tree.path("big.tmp")) {
            EXPECT_EQ(row.sizeText(), "3.00 GB");
        }
}

// The list of searched folders costs megabytes at millions of folders: it is kept for the searches
// that walk it, and the count of folders is right either way.
TEST(SearchJunk, TheFolderListIsKeptOnlyForTheSearchesThatWalkIt) {
    TempTree tree;
    tree.file("a/b/c.tmp");
    // Any one of the three settings is enough to keep the list; UnusedDays counts as off at 0.
    struct Case {
        bool links, zero;
        int unusedDays;
        bool kept;
    } cases[] = {
        {false, false, 0, false}, {true, false, 0, true}, {false, true, 0, true}, {false, false, 30, true}};
    for (const Case& c : cases) {
        const auto engine = engineWith({"*.tmp"});
        TEngine& k = *engine;
        k.Choices.SearchInvalidLinks = c.links;
        k.Choices.SearchZeroByte = c.zero;
        k.Choices.UnusedDays = c.unusedDays;
        FakeSink sink;
        EXPECT_EQ(scan(k, {tree.path("a")}, sink), (std::vector<std::string>{tree.path("a/b/c.tmp")}));
        // The ticked folder is "a", not the root, so the two folders are "a" and "a/b". The count
        // must hold in the first case too, where the list itself stays empty.
        EXPECT_EQ(k.Scan.SearchedFolderCount, 2u);
        EXPECT_EQ(k.Scan.Folders.Paths(), c.kept
                                              ? (std::vector<std::string>{tree.path("a"), tree.path("a/b")})
                                              : std::vector<std::string>{});
        EXPECT_NE(std::find(sink.log.begin(), sink.log.end(), "Start scan junk files in 2 folders."),
                  sink.log.end());
    }
}

TEST(SearchJunk, NothingToSearchEndsAtOnceWithoutLogLines) {
    const auto engine = engineWith({"*.tmp"});
    TEngine& k = *engine;
    // A row left from an earlier search must be gone afterwards, even when the new one finds no
    // folder to look in.
    k.Scan.Rows.append({.path = "stale", .checked = true});
    FakeSink sink;
    scan(k, {"/no/such/folder", "/proc"}, sink); // a missing folder and a kernel file system
    EXPECT_EQ(k.Scan.SearchedFolderCount, 0u);
    EXPECT_TRUE(k.Scan.Rows.empty());
    EXPECT_TRUE(sink.log.empty());
    EXPECT_EQ(sink.panels[0], "Ready.");
    EXPECT_EQ(sink.panels[1], "");
    EXPECT_FALSE(k.Searching);
}

TEST(SearchJunk, NoTickedTypeVisitsFoldersAndLogsAnEmptySummary) {
    TempTree tree;
    tree.file("a.tmp");
    const auto engine = engineWith({});
    TEngine& k = *engine;
    FakeSink sink;
    scan(k, {tree.root()}, sink);
    EXPECT_TRUE(k.Scan.Rows.empty());
    // Having no pattern differs from having no folder: the walk still runs, so both the start line
    // and the summary are logged.
    EXPECT_EQ(sink.log,
              (std::vector<std::string>{"Start scan junk files in 1 folders.",
                                        "Scan junk files completely. Total 0 Bytes in 0 files were found."}));
}

// Rows show while the walk still reads folders, and a stop then keeps them and counts them.
TEST(SearchJunk, RowsComeDuringTheWalkAndAStopKeepsThem) {
    TempTree tree;
    for (int i = 0; i < 20; ++i)
        tree.file("f" + std::to_string(i) + "/x.tmp", 1);
    const auto engine = engineWith({"*.tmp"});
    TEngine& k = *engine;
    FakeSink sink;
    int rowsAtStop = -1;
    bool busyWhileWalking = true;
    // The hook runs inside the search, so it sees the rows found so far and can ask for a stop
    // just as a user would.
    sink.onPump = [&] {
        busyWhileWalking = busyWhileWalking && sink.progressMax == 0;
        // The check on rowsAtStop lets the stop happen once, at the first call that sees five
        // rows.
        if (k.Scan.Rows.count() == 5 && rowsAtStop < 0) {
            rowsAtStop = 5;
            EXPECT_EQ(k.Scan.SearchedFolderCount, 0u); // the walk is still under way
            k.Stopped = true;
        }
    };
    scan(k, {tree.root()}, sink);
    EXPECT_EQ(k.Scan.Rows.count(), 5);
    EXPECT_EQ(k.Scan.FileCount, 5);
    // Busy throughout: the walk never knows how much lies ahead, and a fraction would fall back.
    EXPECT_TRUE(busyWhileWalking);
    // Six folders are the root and the five "f" folders that gave one row each; the other fifteen
    // were never reached. The start line carries the count although it is logged first.
    EXPECT_EQ(sink.log, (std::vector<std::string>{
                            "Start scan junk files in 6 folders.", "Operation has been Interrupted by user.",
                            "Scan junk files stopped. Total 5 Bytes in 5 files were found."}));
    // The search leaves the stop flag set for its caller and clears only Searching.
    EXPECT_TRUE(k.Stopped);
    EXPECT_FALSE(k.Searching);
}

TEST(SearchJunk, FolderThatVanishesDuringTheWalkYieldsNothing) {
    TempTree tree;
    tree.file("gone/a.tmp");
    tree.file("gone/deeper/c.tmp");
    tree.file("stays/b.tmp");
    const auto engine = engineWith({"*.tmp"});
    TEngine& k = *engine;
    FakeSink sink;
    // This runs at every pump, not just the first. Later calls are harmless, since remove_all on a
    // missing path returns 0 without an error.
    sink.onPump = [&] { std::filesystem::remove_all(tree.path("gone")); };
    EXPECT_EQ(scan(k, {tree.root()}, sink), (std::vector<std::string>{tree.path("stays/b.tmp")}));
    // Two lines are what an undisturbed search logs, so the vanished folders are not reported as
    // unreadable.
    EXPECT_EQ(sink.log.size(), 2u);
}

#ifndef _WIN32 // FIFOs and mode bits as POSIX has them
TEST(SearchJunk, AttributeFilterAdmitsFilesByTheirSpecialBits) {
    // A file without special bits always passes; any other needs at least one of its bits in the
    // mask. ".hiddenfifo.tmp" has two, so 2 or 4 alone admits it, while "fifo.tmp" needs 4. The
    // symbolic link appears in no case.
    struct Case {
        uint32_t fileAttr;
        std::vector<std::string> listed;
    } cases[] = {
        {0, {"plain.tmp"}},
        {1, {"plain.tmp", "readonly.tmp"}},
        {2, {"plain.tmp", ".hidden.tmp", ".hiddenfifo.tmp"}},
        {3, {"plain.tmp", "readonly.tmp", ".hidden.tmp", ".hiddenfifo.tmp"}},
        {4, {"plain.tmp", "fifo.tmp", ".hiddenfifo.tmp"}},
    };
    TempTree tree;
    tree.file("plain.tmp");
    tree.file("readonly.tmp", 0, 0, 0444);
    tree.file(".hidden.tmp");
    mkfifo(tree.path("fifo.tmp").c_str(), 0644);
    mkfifo(tree.path(".hiddenfifo.tmp").c_str(), 0644);
    tree.symlink("link.tmp", tree.path("plain.tmp"));
    for (const Case& c : cases) {
        const auto engine = engineWith({"*.tmp"}, c.fileAttr);
        TEngine& k = *engine;
        FakeSink sink;
        std::vector<std::string> rows = scan(k, {tree.root()}, sink);
        std::vector<std::string> expected;
        for (const std::string& name : listedOrder(tree.root()))
            if (std::find(c.listed.begin(), c.listed.end(), name) != c.listed.end())
                expected.push_back(tree.path(name));
        EXPECT_EQ(rows, expected) << "FileAttr " << c.fileAttr;
    }
}

// Depth is no reason to miss a file: 300 levels down is found (long paths are a POSIX matter here).
TEST(SearchJunk, FilesFarBelowAreFound) {
    TempTree tree;
    const std::string file = tree.deepFile(300, "x.tmp");
    const auto engine = engineWith({"*.tmp"});
    TEngine& k = *engine;
    FakeSink sink;
    EXPECT_EQ(scan(k, {tree.root()}, sink), (std::vector<std::string>{file}));
    // Finding the file is not enough: no folder on the way down may be reported as unread either.
    EXPECT_TRUE(k.Scan.UnreadFolders.empty());
}

// A folder that cannot be opened, here for want of file handles, is named and counted, never taken
// for one without junk.
TEST(SearchJunk, FoldersThatCannotBeReadAreNamedAndCounted) {
    TempTree tree;
    tree.deepFile(40, "x.tmp");
    const auto engine = engineWith({"*.tmp"});
    TEngine& k = *engine;
    FakeSink sink;
    // The limit applies to the whole process. The old value is kept so that it can be put back for
    // the tests that follow.
    rlimit old{};
    ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &old), 0);
    rlimit low = old;
    // Only the soft limit is lowered. The hard limit stays, so raising the soft one again needs no
    // privilege.
    low.rlim_cur = 32; // fewer handles than the tree is deep
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &low), 0);
    scan(k, {tree.root()}, sink);
    // Restored before the first assertion on the results, because a failing ASSERT leaves the test
    // at once and would keep the low limit in force.
    setrlimit(RLIMIT_NOFILE, &old);
    // The tree is a single chain, so the first folder that cannot be opened hides everything below
    // it, including the only file. That gives one unread folder and no rows.
    ASSERT_EQ(k.Scan.UnreadFolders.size(), 1u);
    // How deep the walk gets depends on the handles the process already holds, so only the start
    // of the path is checked.
    EXPECT_TRUE(k.Scan.UnreadFolders[0].starts_with(tree.path("d/d/"))) << k.Scan.UnreadFolders[0];
    EXPECT_TRUE(k.Scan.Rows.empty());
    // Needed before the index below: with fewer than two lines the unsigned subtraction would wrap
    // round.
    ASSERT_GE(sink.log.size(), 2u);
    EXPECT_EQ(sink.log[sink.log.size() - 2], "Could not read " + k.Scan.UnreadFolders[0] + ".");
    EXPECT_EQ(sink.log.back(), "1 folder could not be read.");
}
#endif
