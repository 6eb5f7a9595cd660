#include <gtest/gtest.h>

#include <QProcess>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>

#include "BrowserFixtures.h"
#include "FakeShellUi.h"
#include "FakeSink.h"
#include "RecordedMoves.h"
#include "TCacheFolders.h"
#include "TSpecialSearch.h"
#include "TempTree.h"
#include "WaitFor.h"
#include "platform/OpenFiles.h"
#include "platform/Trash.h"

namespace {

const std::string kTag = std::string(kCacheTagSignature) + "\n# This file is a cache directory tag.\n";

std::unique_ptr<TEngine> engine() {
    auto k = std::make_unique<TEngine>();
    k->Initialize();
    k->Choices.ExcludedFolders.clear();
    k->Choices.Types.assign({{"*.tmp", "Temporary files", true}});
    return k;
}

std::string home() {
    return std::getenv("HOME");
}

void write(const std::string& path, const std::string& content) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << content;
}

// What the rows say: path and why.
std::map<std::string, std::string> rowsOf(const TEngine& k) {
    std::map<std::string, std::string> rows;
    for (const TResultRow& row : k.Scan.Rows)
        rows[row.path.string()] = k.ReasonText(row.why) + (row.wholeFolder ? " [whole]" : "");
    return rows;
}

const TResultRow* rowOf(const TEngine& k, const std::string& path) {
    for (const TResultRow& row : k.Scan.Rows)
        if (row.path.string() == path)
            return &row;
    return nullptr;
}

// `du -sB1`: the bytes on the disk as the standard tool counts them, hard links once.
int64_t duBytes(const std::string& folder) {
    QProcess du;
    du.start("du", {"-sB1", QString::fromStdString(folder)});
    if (!du.waitForFinished(60000))
        return -1;
    return du.readAllStandardOutput().split('\t').value(0).toLongLong();
}

} // namespace

TEST(CacheSearch, IsCacheTagWantsTheWholeSignature) {
    EXPECT_TRUE(IsCacheTag(kTag));
    EXPECT_TRUE(IsCacheTag(kCacheTagSignature));
    EXPECT_FALSE(IsCacheTag(kCacheTagSignature.substr(0, 42)));
    EXPECT_FALSE(IsCacheTag("signature: 8a477f597d28d172789f06886806bc55"));
    EXPECT_FALSE(IsCacheTag(" " + std::string(kCacheTagSignature)));
    EXPECT_FALSE(IsCacheTag(""));
}

#ifndef _WIN32 // the XDG cache folder, du and /proc
// The folders the search lists, each whole with its reason, and the ones it leaves alone.
TEST(CacheSearch, ListsTaggedFoldersAndEachApplicationsCacheWhole) {
    TempTree tree;
    const std::string cacheHome = home() + "/.cache";
    struct Case {
        std::string tagFile; // "" : no tag
        std::string content;
        bool listed;
    } cases[] = {
        {tree.path("code/app/target/CACHEDIR.TAG"), kTag, true},
        {tree.path("code/app/target/debug/CACHEDIR.TAG"), kTag, false}, // inside a listed one
        {tree.path("code/wrong/CACHEDIR.TAG"), "Signature: 00000000000000000000000000000000\n", false},
        {tree.path("code/short/CACHEDIR.TAG"), std::string(kCacheTagSignature.substr(0, 30)), false},
        {tree.path("code/.hidden-cache/CACHEDIR.TAG"), kTag, true},
        {tree.path("code/repo/.git/cache/CACHEDIR.TAG"), kTag, false}, // version control is never entered
    };
    for (const Case& c : cases)
        write(c.tagFile, c.content);
    tree.folder("code/app/src");
    tree.folder("code/folder-tag/CACHEDIR.TAG"); // a folder by that name marks nothing
    write(cacheHome + "/fontconfig/a.cache-8", std::string(5000, 'f'));
    write(cacheHome + "/pip/http/x", "x");
    write(cacheHome + "/loose-file", "not a folder");
    write(cacheHome + "/keep/inside/secret", "s");
    const FirefoxFixture firefox = MakeFirefoxProfile();
    WriteFirefoxCacheEntry(firefox, "https://example.org/", "body");
    const auto k = engine();
    k->Choices.ExcludedFolders.append(cacheHome + "/keep/inside");
    k->Choices.ExcludedFolders.append(cacheHome); // as by default: the browser's cache folder
    k->Scan.Roots = {home()};
    FakeSink sink;
    TSpecialSearch(*k, sink).SearchCaches();

    std::map<std::string, std::string> expected = {
        {cacheHome + "/fontconfig", "Application cache [whole]"},
        {cacheHome + "/pip", "Application cache [whole]"},
    };
    for (const Case& c : cases)
        if (c.listed)
            expected[std::filesystem::path(c.tagFile).parent_path().string()] =
                "Cache (CACHEDIR.TAG) [whole]";
    EXPECT_EQ(rowsOf(*k), expected); // no browser cache, no excluded folder nor one that holds it
    EXPECT_TRUE(sink.log.back().starts_with("Scan caches completely. Total ")) << sink.log.back();
    EXPECT_TRUE(sink.log.back().ends_with(" in 4 cache folders were found.")) << sink.log.back();
    std::filesystem::remove_all(cacheHome);
}

// The size is what the disk gives to the folder, as du counts it (a file with two names once), and
// the date the newest change inside.
TEST(CacheSearch, CountsAFolderAsDuDoesWithItsNewestChange) {
    TempTree tree;
    write(tree.path("c/CACHEDIR.TAG"), kTag);
    tree.file("c/objects/a.o", 70000, 1700000000);
    tree.file("c/objects/deep/b.o", 3, 1700009999);
    tree.file("c/sparse", 0, 1600000000);
    std::filesystem::resize_file(tree.path("c/sparse"), 50'000'000); // takes no blocks
    std::filesystem::create_hard_link(tree.path("c/objects/a.o"), tree.path("c/objects/a-again.o"));
    std::filesystem::last_write_time(tree.path("c/objects/a-again.o"),
                                     std::filesystem::last_write_time(tree.path("c/objects/a.o")));
    const auto k = engine();
    k->Scan.Roots = {tree.path("")};
    FakeSink sink;
    TSpecialSearch(*k, sink).SearchCaches();
    const TResultRow* row = rowOf(*k, tree.path("c"));
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->size, duBytes(tree.path("c")));
    EXPECT_LT(row->size, 50'000'000);
    // The tag file and the folders were made now; their time is the newest.
    EXPECT_GE(row->lastWrite, 1700009999);
    EXPECT_EQ(k->Scan.TotalSize, row->size);
}

// The folder's row takes in what the file searches found inside it.
TEST(CacheSearch, FileRowsInsideACacheGiveWayToTheFolder) {
    TempTree tree;
    write(tree.path("p/build/CACHEDIR.TAG"), kTag);
    tree.file("p/build/x.tmp", 100, 1700000000);
    tree.file("p/build/sub/y.tmp", 100, 1700000000);
    tree.file("p/build-notes.tmp", 10, 1700000000); // beside it, not in it
    const auto k = engine();
    k->Choices.SearchCaches = true;
    FakeSink sink;
    RunScanSearches(*k, {tree.path("p")}, sink);
    EXPECT_EQ(rowsOf(*k), (std::map<std::string, std::string>{
                              {tree.path("p/build"), "Cache (CACHEDIR.TAG) [whole]"},
                              {tree.path("p/build-notes.tmp"), "*.tmp"},
                          }));
    EXPECT_EQ(k->Scan.FileCount, 2);
    EXPECT_EQ(k->Scan.TotalSize, rowOf(*k, tree.path("p/build"))->size + 10);
}

// A tagged folder that holds this program's own file is no cache to erase whole: it is walked on
// like any other, and the file rows inside it stay.
TEST(CacheSearch, AFolderHoldingTheProgramsOwnFileIsNotListedAndKeepsItsRows) {
    TempTree tree;
    write(tree.path("p/build/CACHEDIR.TAG"), kTag);
    const std::string own = tree.file("p/build/AshvaleConfig.ini", 10);
    const std::string junk = tree.file("p/build/x.tmp", 100, 1700000000);
    TSystemQueries q = TSystemQueries::platformDefaults();
    q.ownFiles = [own] { return std::vector<std::string>{own}; };
    TEngine k(q);
    k.Initialize();
    k.Choices.ExcludedFolders.clear();
    k.Choices.Types.assign({{"*.tmp", "Temporary files", true}});
    k.Choices.SearchCaches = true;
    FakeSink sink;
    RunScanSearches(k, {tree.path("p")}, sink);
    EXPECT_EQ(rowsOf(k), (std::map<std::string, std::string>{{junk, "*.tmp"}}));
    EXPECT_EQ(k.Scan.FileCount, 1);
}

// A cache that a running program holds open is listed greyed, cannot be ticked and is not moved;
// once the program is gone it moves whole and comes back whole.
TEST(CacheSearch, ACacheInUseStaysAndAFreeOneMovesAndComesBackWhole) {
    TempTree tree;
    write(tree.path("w/cache/CACHEDIR.TAG"), kTag);
    write(tree.path("w/cache/held/data.bin"), "held bytes");
    write(tree.path("w/cache/other"), "other bytes");
    QProcess holder;
    holder.setStandardInputFile(QString::fromStdString(tree.path("w/cache/held/data.bin")));
    holder.start("sleep", {"600"});
    ASSERT_TRUE(holder.waitForStarted());
    ASSERT_TRUE(
        WaitFor([&] { return !platform::OpenFiles::ofUser().programHolding(tree.path("w/cache")).empty(); }));

    const auto k = engine();
    k->Scan.Roots = {tree.path("w")};
    FakeSink sink;
    TSpecialSearch(*k, sink).SearchCaches();
    ASSERT_EQ(k->Scan.Rows.count(), 1);
    EXPECT_EQ(k->ReasonText(k->Scan.Rows[0].heldBy), "sleep");
    k->Scan.Rows.SetAllChecked(true);
    EXPECT_FALSE(k->Scan.Rows[0].checked);
    k->Scan.Rows.update(0, 0, [](TResultRow& row) { row.checked = true; }); // as a stale view might
    FakeShellUi ui;
    TLog log;
    EXPECT_EQ(k->DeleteCheckedFiles(ui, log).FileCount, 0);
    EXPECT_TRUE(std::filesystem::exists(tree.path("w/cache/held/data.bin")));

    // Started after the scan: the move's own look finds it.
    const TResultRow& row = k->Scan.Rows[0];
    const platform::TrashItem item{row.path.string(), row.device, row.inode, true};
    EXPECT_EQ(platform::trashItems({item}, ui).status[0], platform::TrashStatus::InUse);
    holder.kill();
    holder.waitForFinished();

    EXPECT_EQ(platform::trashItems({{item.path, item.device, item.inode, false}}, ui).status[0],
              platform::TrashStatus::NotMovable); // a folder moves only when listed as one
    RecordedMoves record;
    const platform::TrashBatchResult moved = platform::trashItems({item}, ui, &record);
    ASSERT_EQ(moved.status[0], platform::TrashStatus::Moved);
    EXPECT_FALSE(std::filesystem::exists(tree.path("w/cache")));
    ASSERT_EQ(record.recorded.size(), 1u);
    EXPECT_EQ(platform::TrashRestorer().restore(record.recorded[0]), platform::RestoreStatus::Restored);
    EXPECT_EQ(ReadWholeFile(tree.path("w/cache/held/data.bin")), "held bytes");
    EXPECT_EQ(ReadWholeFile(tree.path("w/cache/other")), "other bytes");
    EXPECT_EQ(ReadWholeFile(tree.path("w/cache/CACHEDIR.TAG")), kTag);
}

TEST(CacheSearch, OpenFilesNamesTheHolderOfAFolderOrOfAnythingBelowIt) {
    const platform::OpenFiles open = platform::OpenFiles::of({
        {"/c/app/file", "app"},
        {"/c/app-two/x", "two"},
        {"/c/work", "shell"},
    });
    const std::pair<const char*, const char*> cases[] = {
        {"/c/app", "app"}, {"/c/app-two", "two"}, {"/c/ap", ""}, {"/c/work", "shell"},
        {"/c", "two"},     {"/c/app/file/x", ""}, {"/d", ""},    {"", ""},
    };
    for (const auto& [folder, program] : cases)
        EXPECT_EQ(open.programHolding(folder), program) << folder;
}
#endif
