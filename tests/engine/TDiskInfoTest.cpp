/*
 * Checks the drive overview and the table of top-level folders with their sizes. Drive lists and
 * free space come from fake queries, while the folder counts are taken by walking real temporary
 * trees. RefreshDrives has to run before the disks or their sums are read; ListFolders then adds
 * one row per top-level folder and reports through the sink. The last test mounts file systems
 * inside such a tree to show where the walk stops.
 */
#include <gtest/gtest.h>
#ifndef _WIN32
#include "MountNamespace.h"
#include <sys/mount.h>
#endif

#include <map>

#include <fstream>

#include "FakeSink.h"
#include "TDiskInfo.h"
#include "TempTree.h"
#include "platform/PathSyntax.h"

namespace {

// Fixed volumes as the platform would report them, with their space; -1 stands for unreadable.
TDriveQueries fakeDrives(std::vector<std::string> roots, std::map<std::string, platform::DiskSpace> space) {
    TDriveQueries q;
    // The lambdas copy roots and space, since they are called after the arguments of this function
    // are gone.
    q.fixedVolumes = [roots] {
        std::vector<platform::Volume> volumes;
        for (const std::string& r : roots)
            volumes.push_back({r, "8:" + std::to_string(volumes.size()), "ext4"});
        return volumes;
    };
    q.space = [space](const std::string& root, platform::DiskSpace& out) {
        // A root that is absent from the map and one with a negative total fail alike, and out is
        // left untouched.
        auto it = space.find(root);
        if (it == space.end() || it->second.totalBytes < 0)
            return false;
        out = it->second;
        return true;
    };
    return q;
}

std::vector<std::string> folderPaths(const TFolderRows& rows) {
    std::vector<std::string> out;
    for (const TFolderRow& r : rows)
        out.push_back(r.path);
    return out;
}

} // namespace

TEST(TDiskInfo, RefreshPacksTheDrivesAndAddsUpTheirSpace) {
    const int64_t gb = 1024LL * 1024 * 1024;
    TDiskInfo info(
        fakeDrives({"/", "/data/", "/broken/"},
                   {{"/", {100 * gb, 25 * gb}}, {"/data/", {10 * gb, 5 * gb}}, {"/broken/", {-1, -1}}}));
    // The names start with the entry for all disks, so they run one ahead of Disks: "/broken/" is
    // name 3 but Disks[2].
    EXPECT_EQ(info.RefreshDrives(), (std::vector<std::string>{"All Disks", "/", "/data/", "/broken/"}));
    EXPECT_EQ(info.DiskCount, 3);
    EXPECT_EQ(info.Disks[2].TotalBytes, -1);
    // The unreadable drive enters the sums as -1, so 100 GB and 10 GB add up to 110 GB less one
    // byte.
    EXPECT_EQ(info.TotalBytes, 110 * gb - 1);
    EXPECT_EQ(info.FreeBytes, 30 * gb - 1);

    const TSpaceView one = info.Disks[0].ShowSpace();
    EXPECT_EQ(one.totalText, "Total Size: 100.00 GB");
    EXPECT_EQ(one.freeText, "Free Size: 25.00 GB");
    EXPECT_TRUE(one.hasSlices);
    // 25 of 100 GB are free, which leaves 75 percent used.
    EXPECT_FLOAT_EQ(one.usedPercent, 75.0f);
    EXPECT_FLOAT_EQ(one.freePercent, 25.0f);

    TDiskInfo fewer(fakeDrives({"/"}, {{"/", {100 * gb, 25 * gb}}}));
    fewer.RefreshDrives();
    EXPECT_EQ(fewer.DiskCount, 1);
    EXPECT_EQ(fewer.TotalBytes, 100 * gb);
}

TEST(TDiskInfo, ZeroTotalWritesTheLabelsAndNoSlices) {
    TDiskInfo none(fakeDrives({}, {}));
    EXPECT_EQ(none.RefreshDrives(), (std::vector<std::string>{"All Disks"}));
    const TSpaceView view = none.ShowSpace();
    EXPECT_EQ(view.totalText, "Total Size: 0 Bytes");
    EXPECT_EQ(view.freeText, "Free Size: 0 Bytes");
    // With a total of 0 there is nothing to take a percentage of, so the view carries its two
    // labels and no slices.
    EXPECT_FALSE(view.hasSlices);
}

TEST(TDiskInfo, CountsEveryFolderBelowEachTopLevelFolder) {
    TempTree drive;
    for (int i = 0; i < 3; ++i)
        drive.file("X/A/B/f" + std::to_string(i), 100);
    drive.folder(".hidden/inner");
    // 3 GB is more than a signed 32-bit number can hold, so the size has to stay 64 bits wide from
    // the walk to the row.
    drive.file(".hidden/inner/big", 3LL * 1024 * 1024 * 1024);
    drive.file("rootfile.txt", 5);
#ifndef _WIN32 // making a link takes a privilege on Windows
    drive.symlink("Linked", drive.path("X"));
    drive.symlink("X/A/loop", drive.path("X")); // counted as an entry, never entered
    // A link counts as one file whose size is the length of the target path it stores, not the
    // size of what it points to.
    const int64_t links = 1, linkSize = int64_t(drive.path("X").size());
#else
    const int64_t links = 0, linkSize = 0;
#endif
    TFolderRows rows;
    // The root is given with its closing separator, the form the fake volumes use as well.
    TOneDisk disk{drive.root() + platform::kPathSeparator, &rows};
    FakeSink sink;
    disk.ListFolders(sink);
    std::vector<std::string> paths = folderPaths(rows);
    // The file system hands out folder entries in no fixed order, so the paths are sorted before
    // comparing.
    std::sort(paths.begin(), paths.end());
    EXPECT_EQ(paths, (std::vector<std::string>{drive.path(".hidden"), drive.path("X")}));
    for (const TFolderRow& row : rows) {
        if (row.path == drive.path("X")) {
            // A and A/B are the two sub-folders. The three files of 100 bytes give 300, plus the
            // link "loop" where links are made. The link "Linked" beside X gets no row, and
            // neither does rootfile.txt.
            EXPECT_EQ(row.subFolders, 2);
            EXPECT_EQ(row.files, 3 + links);
            EXPECT_EQ(row.size, 300 + linkSize);
        } else {
            EXPECT_EQ(row.subFolders, 1);
            EXPECT_EQ(row.size, 3LL * 1024 * 1024 * 1024);
            EXPECT_EQ(row.sizeText, "3.00 GB");
        }
    }
    EXPECT_EQ(sink.panels[0], "Ready.");
    EXPECT_EQ(sink.panels[1], "");
    // The progress range is the number of top-level folders, here .hidden and X, and the position
    // is back at 0 when the listing ends.
    EXPECT_EQ(sink.progressMax, 2);
    EXPECT_EQ(sink.progress, 0);
}

TEST(TDiskInfo, DriveWithOnlyFilesOrGoneGivesNoRows) {
    TempTree drive;
    drive.file("only.txt", 1);
    TFolderRows rows;
    FakeSink sink;
    TOneDisk{drive.root() + platform::kPathSeparator, &rows}.ListFolders(sink);
    // A root that does not exist adds nothing and raises no error; the rows are still empty after
    // both calls.
    TOneDisk{"/no/such/drive/", &rows}.ListFolders(sink);
    EXPECT_TRUE(rows.empty());
}

TEST(TDiskInfo, AllDisksListsEachDriveInTurn) {
    TempTree c, d;
    c.folder("c1");
    d.folder("d1");
    d.folder("d2");
    TDiskInfo info(
        fakeDrives({c.root() + platform::kPathSeparator, d.root() + platform::kPathSeparator}, {}));
    info.RefreshDrives();
    FakeSink sink;
    info.ListAllFolders(sink);
    std::vector<std::string> paths = folderPaths(info.FolderRows);
    // The size is asserted because the lines below index into the vector.
    ASSERT_EQ(paths.size(), 3u);
    EXPECT_EQ(paths[0], c.path("c1"));
    // Drives keep their given order, so c1 has to be first; just the part that belongs to the
    // second drive needs sorting.
    std::sort(paths.begin() + 1, paths.end());
    EXPECT_EQ(paths[1], d.path("d1"));
}

TEST(TDiskInfo, SortModesToggleByColumn) {
    struct Case {
        int column; // folder, sub-folders, files, size
        int before, after;
    } cases[] = {{0, 0, 1}, {0, 1, 2}, {1, 0, 4}, {1, 4, 3}, {2, 2, 6},
                 {2, 6, 5}, {3, 0, 8}, {3, 8, 7}, {4, 5, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(TSortMode::AfterColumnClick(c.before, TDiskInfo::SortColumn(c.column)), c.after)
            << c.column;

    TDiskInfo info(fakeDrives({}, {}));
    // The numbers are sub-folders, files and size. They put the three rows in a different order
    // per column, so sorting by the wrong one shows up.
    info.FolderRows.assign({{"/b", 1, 30, 5, ""}, {"/A", 3, 10, 9, ""}, {"/a", 2, 20, 1, ""}});
    struct Sorted {
        int mode;
        std::vector<std::string> order;
    } sorts[] = {{1, {"/A", "/a", "/b"}}, {2, {"/b", "/A", "/a"}}, {4, {"/A", "/a", "/b"}},
                 {5, {"/A", "/a", "/b"}}, {6, {"/b", "/a", "/A"}}, {7, {"/a", "/b", "/A"}}};
    // The rows are not reset between modes, so each sort starts from the order the one before it
    // left. Mode 2 relies on this: /A comes before /a because they compare equal and mode 1 left
    // them that way. Take care when reordering the cases.
    for (const Sorted& s : sorts) {
        info.FolderSortMode = s.mode;
        info.SortFolderRows();
        EXPECT_EQ(folderPaths(info.FolderRows), s.order) << "mode " << s.mode;
    }
    EXPECT_EQ(TDiskInfo::Compare({"/x"}, {"/X"}, 1), 0);
}

#ifndef _WIN32 // mounts made in a private mount namespace
TEST(TDiskInfo, MountPointsBelowTheDriveAreCountedAsFoldersAndNeverEntered) {
    TempTree drive;
    drive.file("X/f", 100);
    drive.folder("X/inner");
    drive.folder("M");
    EXPECT_HOLDS_WITH_PRIVATE_MOUNTS(([&] {
        // The return codes tell the steps apart: 1 for a failed mount, 2 for the number of rows, 3
        // for X and 4 for M.
        for (const char* folder : {"X/inner", "M"})
            if (mount("tmpfs", drive.path(folder).c_str(), "tmpfs", 0, "size=1m") != 0)
                return 1;
        // Written after the mount, these files lie on the mounted volumes. Entering X/inner would
        // turn the 100 bytes of X into 1100 and its one file into two.
        std::ofstream(drive.path("X/inner/other-volume")) << std::string(1000, 'x');
        std::ofstream(drive.path("M/other-volume")) << std::string(1000, 'x');
        TFolderRows rows;
        FakeSink sink;
        TOneDisk{drive.root() + platform::kPathSeparator, &rows}.ListFolders(sink);
        if (rows.count() != 2)
            return 2;
        for (const TFolderRow& row : rows) {
            const bool isX = row.path == drive.path("X");
            if (isX && (row.subFolders != 1 || row.files != 1 || row.size != 100))
                return 3;
            // M is itself a mount point: it still gets a row, with all its counts at 0.
            if (!isX && (row.subFolders != 0 || row.files != 0 || row.size != 0))
                return 4;
        }
        return 0;
    }));
}
#endif
