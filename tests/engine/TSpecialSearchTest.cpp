#include <gtest/gtest.h>
#include <memory>
#ifndef _WIN32
#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>
#endif

#include <QDate>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>

#include "FakeSink.h"
#include "LnkWriter.h"
#include "ResultList.h"
#include "TSpecialSearch.h"
#include "TempTree.h"
#include "TextFormat.h"
#include "ThumbnailWriter.h"
#include "platform/PathSyntax.h"
#include "platform/ShellLink.h"

namespace {

// An engine whose temporary folder and shell folders lie in the test's tree.
std::unique_ptr<TEngine> engineIn(const TempTree& tree,
                                  std::map<std::string, std::string> shellFolders = {}) {
    TSystemQueries q = TSystemQueries::platformDefaults();
    q.tempPath = [&tree] { return tree.path("temp") + platform::kPathSeparator; };
    q.userShellFolder = [shellFolders](const std::string& name) {
        auto it = shellFolders.find(name);
        return it == shellFolders.end() ? std::string() : it->second;
    };
    q.commonShellFolder = [](const std::string&) { return std::string(); };
    auto engine = std::make_unique<TEngine>(q);
    TEngine& k = *engine;
    k.Initialize();
    k.Choices.ExcludedFolders.clear();
    return engine;
}

// Older than a day: the temporary folder search takes newer files for a program's own.
constexpr int64_t kLongAgo = 1700000000;

[[maybe_unused]] std::string agedLink(const std::string& link) {
#ifndef _WIN32
    const timeval times[2] = {{kLongAgo, 0}, {kLongAgo, 0}};
    (void)lutimes(link.c_str(), times); // a link left new is passed over, which the test then shows
#endif
    return link;
}

[[maybe_unused]] std::vector<std::string> sortedPaths(const TEngine& k) {
    std::vector<std::string> out;
    for (const TResultRow& r : k.Scan.Rows)
        out.push_back(r.path.string());
    std::sort(out.begin(), out.end());
    return out;
}

int64_t at(int year, int month, int day, int hour) {
    return QDateTime(QDate(year, month, day), QTime(hour, 0), Qt::UTC).toSecsSinceEpoch();
}

} // namespace

TEST(SpecialSearch, StopDuringTheTemporaryFolderKeepsItsRows) {
    TempTree tree;
    for (int i = 0; i < 10; ++i)
        tree.file("temp/f" + std::to_string(i), 1, kLongAgo);
    const auto engine = engineIn(tree);
    TEngine& k = *engine;
    FakeSink sink;
    sink.onPump = [&] {
        if (k.Scan.Rows.count() == 3)
            k.Stopped = true;
    };
    TSpecialSearch(k, sink).SearchTempFolder();
    EXPECT_EQ(k.Scan.Rows.count(), 3);
    EXPECT_EQ(k.Scan.FileCount, 3);
    EXPECT_EQ(sink.panels[1], "User Break.");
    EXPECT_EQ(sink.panels[0], "Ready.");
    EXPECT_TRUE(sink.log.empty());
    EXPECT_FALSE(k.Searching);
}

TEST(SpecialSearch, ZeroByteFilesFoundByTheJunkSearchKeepTheirRow) {
    TempTree tree;
    tree.file("d/empty.tmp");
    tree.file("d/empty.dat");
    tree.file("d/full.dat", 3);
    tree.hiddenFile("d/.hidden-empty");
    const auto engine = engineIn(tree);
    TEngine& k = *engine;
    k.Choices.IncludedAttributes = 0; // hidden files not admitted
    k.Choices.SearchTempFolder = false;
    k.Choices.SearchZeroByte = true;
    FakeSink sink;
    RunScanSearches(k, {tree.path("d")}, sink);
    ASSERT_EQ(k.Scan.Rows.count(), 2);
    EXPECT_EQ(k.Scan.Rows[0].path, tree.path("d/empty.tmp"));
    EXPECT_EQ(k.Scan.Rows[0].sizeText(), "0 Bytes");
    EXPECT_EQ(k.Scan.Rows[1].path, tree.path("d/empty.dat"));
    EXPECT_EQ(k.Scan.Rows[1].sizeText(), "0 Bytes"); // as every other size
    EXPECT_EQ(k.Scan.FileCount, 2);
    EXPECT_EQ(sink.log.back(), "Scan zero-byte files completely. Total 0 Bytes in 1 files were found.");
}

TEST(SpecialSearch, AgesRunToTheStartOfTodayWithTheFractionDropped) {
    const TLocalDateTime today{2026, 12, 12, 15, 0, 0};
    const QDate day200 = QDate(2026, 12, 12).addDays(-200);
    struct Case {
        int64_t time;
        int64_t age;
    } cases[] = {
        {at(day200.year(), day200.month(), day200.day(), 10), 199},
        {at(day200.year(), day200.month(), day200.day(), 0), 200},
        {at(2026, 12, 11, 23), 0}, // read yesterday: not unused
        {at(2026, 12, 10, 23), 1},
        {at(2027, 1, 1, 0), 0},         // in the future
        {at(1975, 6, 1, 0), INT64_MAX}, // before 1980: very old
    };
    for (const Case& c : cases)
        EXPECT_EQ(TSpecialSearch::AgeInDays(c.time, today), c.age) << c.time;
}

TEST(SpecialSearch, QuestionsComeOnlyWhenTheirSearchCanRun) {
    struct AskingSink : FakeSink {
        int zeroAsked = 0, daysAsked = 0;
        bool askZeroByteSearch() override { return ++zeroAsked, false; }
        int askUnusedDays() override { return ++daysAsked, 0; }
    };
    TempTree tree;
    tree.folder("d");
    const auto engine = engineIn(tree);
    TEngine& k = *engine;
    k.Choices.SearchTempFolder = false;
    k.Choices.SearchZeroByte = true;
    k.Choices.UnusedDays = 30;
    AskingSink noFolders;
    RunScanSearches(k, {}, noFolders);
    EXPECT_EQ(noFolders.zeroAsked + noFolders.daysAsked, 0);
    AskingSink withFolder;
    RunScanSearches(k, {tree.path("d")}, withFolder);
    EXPECT_EQ(withFolder.zeroAsked, 1);
    EXPECT_EQ(withFolder.daysAsked, 1);
    EXPECT_EQ(k.Choices.UnusedDays, 30); // a cancelled dialog keeps the day count
}

TEST(SpecialSearch, FreshFilesAreNeverUnused) {
    TempTree tree;
    tree.file("d/new.txt", 1);
    const auto engine = engineIn(tree);
    TEngine& k = *engine;
    k.Scan.Folders = {tree.path("d")};
    k.Choices.UnusedDays = 1;
    FakeSink sink;
    TSpecialSearch(k, sink).SearchZeroOrUnused(1);
    EXPECT_TRUE(k.Scan.Rows.empty());
    EXPECT_EQ(sink.log.back(), "Scan unused files completely. Total 0 Bytes in 0 files were found.");
}

#ifndef _WIN32 // links, FIFOs, owners and mount points as POSIX has them
TEST(SpecialSearch, TemporaryFolderListsTheUsersFilesAndLinksAtEveryDepth) {
    TempTree tree;
    tree.folder("temp");
    const auto engine = engineIn(tree);
    TEngine& k = *engine;
    tree.file("temp/a.txt", 5, kLongAgo);
    tree.file("temp/.hidden", 1, kLongAgo);
    tree.file("temp/deep/er/b.bin", 7, kLongAgo);
    tree.file("temp/skip/NTUSER.DAT", 0, kLongAgo);
    agedLink(tree.symlink("temp/link", "/nowhere"));
    mkfifo(tree.path("temp/fifo").c_str(), 0600);
    const std::string foreign = tree.file("temp/foreign.txt", 1, kLongAgo);
    const bool canChown = chown(foreign.c_str(), 65534, 65534) == 0;
    k.Choices.ExcludedNames.append("NTUSER.DAT");
    FakeSink sink;
    TSpecialSearch(k, sink).SearchTempFolder();
    std::vector<std::string> expected{tree.path("temp/.hidden"), tree.path("temp/a.txt"),
                                      tree.path("temp/deep/er/b.bin"), tree.path("temp/link")};
    if (!canChown)
        expected.push_back(foreign);
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(sortedPaths(k), expected);
    EXPECT_EQ(k.Scan.FileCount, int64_t(expected.size()));
    EXPECT_GT(sink.progressMax, 0); // idle at the end, no longer busy
    EXPECT_TRUE(sink.log.back().starts_with("Scan temporary folder completely. Total ")) << sink.log.back();
    EXPECT_FALSE(k.Searching);
}

TEST(SpecialSearch, InvalidShortcutsAreTheOnesWithAMissingTargetOnAFixedVolume) {
    TempTree tree;
    if (platform::driveTypeOf(tree.root()) != platform::DriveType::Fixed)
        GTEST_SKIP() << "the test folder is not on a fixed volume here";
    const std::string present = tree.file("present.txt", 1);
    tree.folder("scan");
    tree.symlink("scan/dead", tree.path("missing"));
    tree.symlink("scan/alive", present);
    tree.symlink("scan/relative-dead", "missing");
    tree.symlink("scan/relative-alive", "../present.txt");
    tree.symlink("scan/unplugged", "/media/nobody-here/UNPLUGGED/film.mkv");
    tree.symlink("scan/unplugged-run", "/run/media/nobody-here/UNPLUGGED/film.mkv");
    tree.symlink("scan/unplugged-mnt", "/mnt/nobody-here-UNPLUGGED/film.mkv");
    std::ofstream(tree.path("scan/doc.desktop"))
        << "[Desktop Entry]\nType=Link\nURL=file://" << tree.path("gone.txt") << "\n";
    std::ofstream(tree.path("scan/app.desktop"))
        << "[Desktop Entry]\nType=Application\nExec=" << tree.path("bin/tool") << " %U\n";
    std::ofstream(tree.path("scan/bare.desktop"))
        << "[Desktop Entry]\nType=Application\nExec=no-such-command\n";
    std::ofstream(tree.path("scan/web.desktop")) << "[Desktop Entry]\nType=Link\nURL=https://example.org\n";
    std::ofstream(tree.path("scan/outside.lnk")) << LocalLnk("C:\\Tools\\app.exe");
    std::ofstream(tree.path("scan/garbage.lnk")) << "not a shortcut";
    // A Wine prefix on the desktop: only there are .lnk targets checked.
    tree.folder("desk/prefix/drive_c/users");
    tree.folder("desk/prefix/dosdevices");
    tree.symlink("desk/prefix/dosdevices/c:", "../drive_c");
    tree.file("desk/prefix/drive_c/here.txt");
    std::ofstream(tree.path("desk/prefix/drive_c/users/gone.lnk")) << LocalLnk("C:\\Tools\\app.exe");
    std::ofstream(tree.path("desk/prefix/drive_c/users/ok.lnk")) << LocalLnk("C:\\here.txt");
    std::ofstream(tree.path("desk/prefix/drive_c/users/usb.lnk")) << LocalLnk("C:\\Tools\\x.exe", 2);
    std::ofstream(tree.path("desk/prefix/drive_c/users/net.lnk")) << NetworkLnk("\\\\server\\share", "x.exe");

    const auto engine = engineIn(tree, {{"Desktop", tree.path("desk") + platform::kPathSeparator}});
    TEngine& k = *engine;
    k.Scan.Folders = {tree.path("scan")};
    k.Scan.Rows.append({.path = tree.path("scan/app.desktop")}); // an earlier search's row
    FakeSink sink;
    TSpecialSearch(k, sink).SearchShortcuts();
    EXPECT_EQ(sortedPaths(k),
              (std::vector<std::string>{tree.path("desk/prefix/drive_c/users/gone.lnk"),
                                        tree.path("scan/app.desktop"), tree.path("scan/dead"),
                                        tree.path("scan/doc.desktop"), tree.path("scan/relative-dead")}));
    EXPECT_EQ(k.Scan.FileCount, 4);
    EXPECT_TRUE(sink.log.back().starts_with("Scan invalid links completely. Total "));
    EXPECT_TRUE(sink.log.back().ends_with(" in 4 files were found."));
}
#endif

#ifdef _WIN32
// Shortcuts as the shell link object reads them: a local target that is gone, on a fixed drive.
TEST(SpecialSearch, InvalidShortcutsAreTheOnesWithAMissingTargetOnAFixedVolume) {
    TempTree tree;
    const std::string present = tree.file("present.txt", 1);
    tree.folder("scan");
    const auto write = [&](const char* name, const std::string& bytes) {
        std::ofstream(tree.file("scan/" + std::string(name)), std::ios::binary) << bytes;
    };
    write("dead.lnk", LocalLnk(tree.path("missing.txt")));
    write("alive.lnk", LocalLnk(present));
    write("net.lnk", NetworkLnk("\\\\server\\share", "x.exe"));
    write("garbage.lnk", "not a shortcut");
    const auto engine = engineIn(tree);
    TEngine& k = *engine;
    k.Scan.Folders = {tree.path("scan")};
    FakeSink sink;
    TSpecialSearch(k, sink).SearchShortcuts();
    EXPECT_EQ(sortedPaths(k), (std::vector<std::string>{tree.path("scan/dead.lnk")}));
    EXPECT_EQ(k.Scan.FileCount, 1);
}
#endif

#ifndef _WIN32 // the freedesktop thumbnail cache
TEST(SpecialSearch, StaleThumbnailsAreThoseOfGoneOrChangedFiles) {
    TempTree tree;
    const std::string present = tree.file("pictures/present.jpg", 3, 1700000000);
    const std::string changed = tree.file("pictures/changed.jpg", 3, 1700000500);
    const std::string cache = std::string(std::getenv("HOME")) + "/.cache/thumbnails";
    struct Case {
        const char* thumbnail;
        std::string uri;
        std::optional<int64_t> mtime;
        bool stale;
    } cases[] = {
        {"normal/present.png", FileUri(present), 1700000000, false},
        {"large/changed.png", FileUri(changed), 1700000000, true},
        {"normal/deleted.png", FileUri(tree.path("pictures/deleted.jpg")), 1700000000, true},
        {"x-large/unplugged.png", FileUri("/media/nobody-here/USB/film.jpg"), 1700000000, false},
        {"normal/no-time.png", FileUri(present), std::nullopt, false},
        {"normal/remote.png", "sftp://server/home/u/a.jpg", 1700000000, false},
        {"fail/gnome-thumbnail-factory/failed.png", FileUri(tree.path("gone.pdf")), 1700000000, true},
    };
    for (const Case& c : cases) {
        std::filesystem::create_directories(std::filesystem::path(cache + "/" + c.thumbnail).parent_path());
        std::ofstream(cache + "/" + c.thumbnail, std::ios::binary) << ThumbnailPng(c.uri, c.mtime);
    }
    std::ofstream(cache + "/normal/broken.png") << "not a PNG";
    const auto engine = engineIn(tree);
    TEngine& k = *engine;
    FakeSink sink;
    TSpecialSearch(k, sink).SearchStaleThumbnails();
    std::vector<std::string> expected;
    for (const Case& c : cases)
        if (c.stale)
            expected.push_back(cache + "/" + c.thumbnail);
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(sortedPaths(k), expected);
    EXPECT_TRUE(sink.log.back().starts_with("Scan stale thumbnails completely. Total ")) << sink.log.back();
    std::filesystem::remove_all(cache);
}
#endif

#ifndef _WIN32 // links and the freedesktop thumbnail cache
// Every search says why its rows are listed, and the list sorts by that text. (No file made here
// can be unused: its birth time is now.)
TEST(SpecialSearch, EachSearchSaysWhyItListsItsRows) {
    TempTree tree;
    tree.file("d/a.tmp", 1, 1700000000);
    tree.file("d/empty.dat", 0, 1700000000);
    tree.file("temp/t", 3, kLongAgo);
    tree.symlink("d/dead", tree.path("missing"));
    const std::string thumbnail = std::string(std::getenv("HOME")) + "/.cache/thumbnails/normal/gone.png";
    std::filesystem::create_directories(std::filesystem::path(thumbnail).parent_path());
    std::ofstream(thumbnail, std::ios::binary) << ThumbnailPng(FileUri(tree.path("gone.jpg")), 1700000000);
    const auto engine = engineIn(tree);
    TEngine& k = *engine;
    k.Choices.Types.assign({{"*.tmp", "Temporary files", true}});
    k.Choices.SearchTempFolder = k.Choices.SearchInvalidLinks = k.Choices.SearchStaleThumbnails =
        k.Choices.SearchZeroByte = true;
    k.Choices.UnusedDays = 400;
    FakeSink sink;
    sink.answerZero = true;
    sink.answerDays = 400;
    RunScanSearches(k, {tree.path("d")}, sink);
    std::filesystem::remove(thumbnail);

    std::map<std::string, std::string> why;
    for (const TResultRow& row : k.Scan.Rows)
        why[row.path.string()] = k.ReasonText(row.why);
    EXPECT_EQ(why, (std::map<std::string, std::string>{{tree.path("d/a.tmp"), "*.tmp"},
                                                       {tree.path("temp/t"), "Temporary folder"},
                                                       {tree.path("d/dead"), "Invalid link"},
                                                       {thumbnail, "Stale thumbnail"},
                                                       {tree.path("d/empty.dat"), "Zero-byte"}}));
    std::vector<std::string> sorted;
    ResultList::Sort(k.Scan.Rows, ResultList::SortColumn(4).first, k.RowReasons()); // the Why column
    for (const TResultRow& row : k.Scan.Rows)
        sorted.push_back(k.ReasonText(row.why));
    EXPECT_EQ(sorted, (std::vector<std::string>{"*.tmp", "Invalid link", "Stale thumbnail",
                                                "Temporary folder", "Zero-byte"}));
}
#endif

// What a user would regret is passed over and counted, in every search: a temporary file changed
// today, open in a program or a running session's lock; an empty file that marks something or
// lies in a version-controlled work tree; this program's own files; an editor's lock beside the
// document it locks. The folders of running sessions in the temporary folder are not entered.
TEST(SpecialSearch, FilesKeptOnPurposeArePassedOverAndCounted) {
    TempTree tree;
    const std::string oldTemporary = tree.file("temp/old.txt", 1, kLongAgo);
    tree.file("temp/today.txt", 1);
    tree.file("temp/.X0-lock", 1, kLongAgo);
    const std::string held = tree.file("temp/held.txt", 1, kLongAgo);
    tree.file("temp/systemd-private-1a2b/tmp/x", 1, kLongAgo);
    tree.file("temp/ssh-Qx3f/agent.1", 1, kLongAgo);
    const std::string empty = tree.file("d/empty.dat", 0, kLongAgo);
    for (const char* marker : {"d/pkg/__init__.py", "d/.gitkeep", "d/yarn.lock", "d/repo/src/placeholder.h"})
        tree.file(marker, 0, kLongAgo);
    tree.file("d/repo/.git/HEAD", 5, kLongAgo);
    const std::string own = tree.file("d/own.tmp", 3, kLongAgo);
    tree.file("d/report.txt", 9, kLongAgo);
    tree.file("d/.~lock.report.txt#", 4, kLongAgo);

    TSystemQueries q = TSystemQueries::platformDefaults();
    q.tempPath = [&tree] { return tree.path("temp") + platform::kPathSeparator; };
    q.ownFiles = [own] { return std::vector<std::string>{own}; };
    q.ownFolders = [] { return std::vector<std::string>{}; };
    TEngine k(q);
    k.Initialize();
    k.Choices.ExcludedFolders.clear();
    k.Choices.Types.assign({{"*.tmp", "Temporary files", true}, {"*.~*", "Temporary files", true}});
    k.Choices.SearchTempFolder = k.Choices.SearchZeroByte = true;
    FakeSink sink;
    sink.answerZero = true;
    std::ifstream holding(held); // a program has it open
    RunScanSearches(k, {tree.path("d")}, sink);

    EXPECT_EQ(sortedPaths(k), (std::vector<std::string>{empty, oldTemporary}));
    EXPECT_EQ(k.Scan.PassedOver.documentLocks, 1);
    EXPECT_EQ(k.Scan.PassedOver.emptyMarkers, 4);
    EXPECT_EQ(k.Scan.PassedOver.freshTemporary, 3);
    EXPECT_EQ(k.Scan.PassedOver.ownFiles, 1);
    EXPECT_EQ(sink.log.back(),
              "Passed over 9 files kept on purpose: 1 lock of a document still there, 4 empty "
              "files that mark something, 3 temporary files in use or changed today, 1 file "
              "of this program's own.");
}
