/*
 * Many folders are counted at once on several threads, and each result comes back with the index
 * of its folder. The tests give every folder a different content, so a count handed to the wrong
 * index is noticed. Their callbacks write to plain locals without a lock, which relies on Run
 * making one call at a time and none after it returns.
 */
#include <gtest/gtest.h>

#include <map>

#include "TFolderCounts.h"
#include "TFolderWalk.h"
#include "TempTree.h"
#include "platform/Threads.h"

namespace {

// Folder i holds i files of i bytes each in a sub-folder, so every count tells its folder.
std::vector<std::string> foldersOfDifferentSizes(TempTree& tree, int count) {
    std::vector<std::string> folders;
    for (int i = 0; i < count; ++i) {
        const std::string name = "f" + std::to_string(i);
        tree.folder(name + "/sub");
        // Folder 5 gets 5 files of 5 bytes, 25 in all; folder 0 gets none and must still be
        // reported.
        for (int file = 0; file < i; ++file)
            tree.file(name + "/sub/" + std::to_string(file), i);
        folders.push_back(tree.path(name));
    }
    return folders;
}

} // namespace

// Also when the system gives fewer threads than asked for, or none: the calling thread counts then.
TEST(FolderCounts, EachFolderGetsItsOwnCountWhateverThreadCountedIt) {
    TempTree tree;
    const std::vector<std::string> folders = foldersOfDifferentSizes(tree, 12);
    const platform::VirtualMounts mounts;
    for (int failingStarts : {0, 1, 100}) {
        platform::Thread::failNextStartsForTests(failingStarts);
        TFolderCounts counts(TFolderWalk::MountOf(tree.root()), mounts);
        std::map<size_t, TFolderCount> got;
        TFolderCounts::Calls calls;
        calls.counted = [&](size_t folder, const TFolderCount& count) { got[folder] = count; };
        EXPECT_TRUE(counts.Run(folders, calls)) << failingStarts;
        // This comes before the assertion, which may leave the test, so that refusals not yet used
        // up do not reach threads started later.
        platform::Thread::failNextStartsForTests(0);
        ASSERT_EQ(got.size(), folders.size()) << failingStarts;
        for (const auto& [folder, count] : got) {
            const int64_t i = int64_t(folder);
            EXPECT_EQ(count.subFolders, 1) << folder;
            EXPECT_EQ(count.files, i) << folder;
            EXPECT_EQ(count.size, i * i) << folder;
        }
    }
}

TEST(FolderCounts, AStopPassesOnNoFurtherCountAndEndsTheThreads) {
    TempTree tree;
    const std::vector<std::string> folders = foldersOfDifferentSizes(tree, 40);
    const platform::VirtualMounts mounts;
    TFolderCounts counts(TFolderWalk::MountOf(tree.root()), mounts);
    int passedOn = 0;
    TFolderCounts::Calls calls;
    // The first count passed on makes this true, so the other 39 folders must go unreported and
    // Run must return false.
    calls.stopRequested = [&] { return passedOn > 0; };
    calls.counted = [&](size_t, const TFolderCount&) { ++passedOn; };
    EXPECT_FALSE(counts.Run(folders, calls));
    EXPECT_EQ(passedOn, 1);
}
