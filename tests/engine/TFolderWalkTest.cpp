#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <utility>

#include "TFolderWalk.h"
#include "TempTree.h"
#include "platform/Threads.h"

namespace {

std::vector<std::string> visited(const std::string& root, TWalkPolicy policy, bool postOrder = false) {
    std::vector<std::string> paths;
    TFolderWalk walk(std::move(policy));
    const size_t skip = root.size();
    walk.Walk(
        root,
        [&](const platform::DirectoryReader&, const std::string& path, int) {
            if (!postOrder)
                paths.push_back(path.substr(skip));
        },
        [&](const std::string& path, int) {
            if (postOrder)
                paths.push_back(path.substr(skip));
        });
    return paths;
}

// The paths as this system writes them, in the order sorted paths take.
std::vector<std::string> nativeSorted(std::vector<std::string> paths) {
    for (std::string& path : paths)
        path = NativePath(path);
    std::sort(paths.begin(), paths.end());
    return paths;
}

} // namespace

// One walker, four ways of walking: what each policy enters, and in which order.
TEST(TFolderWalk, PoliciesDecideWhatIsEnteredAndInWhichOrder) {
    TempTree tree;
    tree.folder("a/b/c");
    tree.folder("a/.dot/inside");
    tree.folder("skip/me");
    tree.folder("z");
    tree.symlink("link", tree.path("a")); // a link to a folder is never entered
    const std::string root = tree.root();

    TWalkPolicy depthFirst; // the junk walk: no dot-folders
    std::vector<std::string> seen = visited(root, depthFirst, true);
    auto at = [&](const char* path) {
        return std::find(seen.begin(), seen.end(), NativePath(path)) - seen.begin();
    };
    EXPECT_EQ(seen.back(), ""); // each folder after everything below it
    EXPECT_LT(at("/a/b/c"), at("/a/b"));
    EXPECT_LT(at("/a/b"), at("/a"));
    std::sort(seen.begin(), seen.end());
    EXPECT_EQ(seen, nativeSorted({"", "/a", "/a/b", "/a/b/c", "/skip", "/skip/me", "/z"}));

    TWalkPolicy excluding;
    excluding.enterDotFolders = true;
    excluding.excluded = [&](const std::string& path) { return path == tree.path("skip"); };
    seen = visited(root, excluding);
    std::sort(seen.begin(), seen.end());
    EXPECT_EQ(seen, nativeSorted({"", "/a", "/a/.dot", "/a/.dot/inside", "/a/b", "/a/b/c", "/z"}));

    TWalkPolicy levels; // level by level, one level deep
    levels.breadthFirst = true;
    levels.maxDepth = 1;
    seen = visited(root, levels);
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.front(), "");
    std::sort(seen.begin(), seen.end());
    EXPECT_EQ(seen, nativeSorted({"", "/a", "/skip", "/z"}));

    TWalkPolicy stopping; // a stop ends the walk and says so
    stopping.stopped = [] { return true; };
    TFolderWalk walk(stopping);
    EXPECT_FALSE(walk.Walk(root, [](const platform::DirectoryReader&, const std::string&, int) {}));
}

// A walk cut short by its depth limit names each folder it did not enter, both ways of walking.
TEST(TFolderWalk, FoldersBeyondTheDepthLimitAreToldAsNotRead) {
    TempTree tree;
    tree.folder("a/b/c/d");
    tree.folder("a/b/e");
    tree.folder("a/.dot/f");
    for (bool breadthFirst : {false, true}) {
        TWalkPolicy policy;
        policy.breadthFirst = breadthFirst;
        policy.maxDepth = 2;
        std::vector<std::string> notRead;
        policy.notRead = [&](const std::string& path) { notRead.push_back(path.substr(tree.root().size())); };
        std::vector<std::string> seen = visited(tree.root(), policy);
        std::sort(seen.begin(), seen.end());
        EXPECT_EQ(seen, nativeSorted({"", "/a", "/a/b"})) << breadthFirst;
        std::sort(notRead.begin(), notRead.end());
        EXPECT_EQ(notRead, nativeSorted({"/a/b/c", "/a/b/e"}))
            << breadthFirst; // a dot folder is no loss here
    }
}

namespace {

// Everything a walk tells of, in its order.
struct Told {
    std::vector<std::string> lines;
    bool complete = false;
    int64_t known = 0;
    bool secondThread = false;
    int64_t readByTheWalkSide = 0;
};

Told toldBy(const TempTree& tree, TWalkPolicy policy, int stopAfterOpened = -1,
            const std::function<void(const std::string& path)>& onOpened = {}) {
    Told told;
    const size_t skip = tree.root().size();
    int opened = 0;
    policy.notRead = [&](const std::string& path) { told.lines.push_back("not read " + path.substr(skip)); };
    policy.stopped = [&] { return stopAfterOpened >= 0 && opened > stopAfterOpened; };
    TFolderWalk walk(std::move(policy));
    told.complete = walk.Walk(
        tree.root(),
        [&](const platform::DirectoryReader& folder, const std::string& path, int depth) {
            ++opened;
            if (onOpened)
                onOpened(path);
            std::string line = "opened " + path.substr(skip) + " " + std::to_string(depth) + ":";
            std::vector<std::string> names;
            for (const auto& entry : folder.entries())
                names.emplace_back(entry.name);
            std::sort(names.begin(), names.end());
            for (const std::string& name : names) {
                platform::FileInfo info;
                line += " " + name + (folder.query(name, info) ? "" : "(gone)");
            }
            told.lines.push_back(line);
        },
        [&](const std::string& path, int depth) {
            told.lines.push_back("finished " + path.substr(skip) + " " + std::to_string(depth));
        });
    told.known = walk.KnownFolders();
    told.secondThread = walk.UsedSecondThread();
    told.readByTheWalkSide = walk.FoldersReadByTheWalkSide();
    return told;
}

} // namespace

// A second thread reads a big tree ahead of the walk; the walk tells of the same folders, with the
// same entries, in the same order, from the start, from part way and when stopped part way.
TEST(TFolderWalk, ASecondThreadReadingAheadChangesNothingTheWalkTells) {
    TempTree tree, outside;
    for (int i = 0; i < 40; ++i)
        tree.file("wide/f" + std::to_string(i) + "/x.tmp");
    tree.file("a/b/c/d/e/deep.tmp");
    tree.file("a/.dot/hidden.tmp");
    tree.file("skip/inner/excluded.tmp");
    tree.folder("z");
    tree.symlink("linked", outside.folder("elsewhere"));
    TWalkPolicy alone;
    alone.maxDepth = 4;
    alone.excluded = [&](const std::string& path) { return path == tree.path("skip"); };
    alone.readAheadExcluded = alone.excluded;
    const Told expected = toldBy(tree, alone);
    ASSERT_TRUE(expected.complete);
    // Every folder found counts, read or excluded ("skip"), but none beyond the depth limit.
    const auto opened = std::count_if(expected.lines.begin(), expected.lines.end(),
                                      [](const std::string& line) { return line.starts_with("opened "); });
    EXPECT_EQ(expected.known, opened + 1);
    const bool twoProcessors = platform::usableProcessorCount() > 1;
    for (int64_t after : {0, 5, 30}) {
        TWalkPolicy reading = alone;
        reading.readAhead = true;
        reading.secondThreadAfter = after;
        const Told told = toldBy(tree, reading);
        EXPECT_EQ(told.lines, expected.lines) << after;
        EXPECT_TRUE(told.complete);
        EXPECT_EQ(told.known, expected.known);
        EXPECT_EQ(told.secondThread, twoProcessors) << after;

        const Told stopped = toldBy(tree, reading, 20);
        EXPECT_FALSE(stopped.complete);
        ASSERT_LE(stopped.lines.size(), expected.lines.size());
        ASSERT_GT(stopped.lines.size(), 20u);
        // Up to the stop, then the root's end.
        EXPECT_EQ(
            std::vector(stopped.lines.begin(), stopped.lines.end() - 1),
            std::vector(expected.lines.begin(), expected.lines.begin() + long(stopped.lines.size() - 1)))
            << after;
        EXPECT_EQ(stopped.lines.back(), expected.lines.back());
    }
    // Excluded folders with no test that another thread may call: the walk reads alone.
    TWalkPolicy noTestForOthers = alone;
    noTestForOthers.readAhead = true;
    noTestForOthers.secondThreadAfter = 0;
    noTestForOthers.readAheadExcluded = nullptr;
    const Told alone2 = toldBy(tree, noTestForOthers);
    EXPECT_EQ(alone2.lines, expected.lines);
    EXPECT_FALSE(alone2.secondThread);
}

// While the reading thread is held up on a folder (a slow disk, a hung mount), the walk's thread
// still asks whether to go on, and a stop ends the walk. The stop is answered once: the walk's
// result is what it was told then, not what a later question would be told.
TEST(TFolderWalk, AStopReachesAWalkWhoseReadingThreadIsHeldUp) {
    if (platform::usableProcessorCount() < 2)
        GTEST_SKIP() << "the tree is read on a second thread only with a second processor";
    TempTree tree;
    tree.file("slow/x.tmp"); // the walk's thread has nothing to tell of while it waits
    std::mutex mutex;
    std::condition_variable released;
    bool heldUp = false;
    bool release = false;
    TWalkPolicy policy;
    policy.readAhead = true;
    policy.secondThreadAfter = 0;
    policy.readAheadExcluded = [&](const std::string& path) {
        if (path.ends_with("slow")) {
            std::unique_lock lock(mutex);
            heldUp = true;
            // Not for ever: a walk that never asks fails the test instead of hanging it.
            released.wait_for(lock, std::chrono::seconds(60), [&] { return release; });
            heldUp = false;
        }
        return false;
    };
    std::atomic<bool> askedWhileHeldUp{false};
    policy.stopped = [&] {
        std::lock_guard lock(mutex);
        if (!heldUp || askedWhileHeldUp)
            return false;
        askedWhileHeldUp = true;
        release = true;
        released.notify_all();
        return true;
    };
    TFolderWalk walk(policy);
    EXPECT_FALSE(walk.Walk(tree.root(), [](const platform::DirectoryReader&, const std::string&, int) {}));
    EXPECT_TRUE(askedWhileHeldUp);
    EXPECT_TRUE(walk.UsedSecondThread());
}

// While the walk's side waits, the reading side leaves folders with no folder inside for it to
// read. It tells of the same folders, entries and ends, in the same order, as a walk alone.
TEST(TFolderWalk, FoldersLeftForTheWalksSideAreToldAsAWalkAloneTellsThem) {
    if (platform::usableProcessorCount() < 2)
        GTEST_SKIP() << "the tree is read on a second thread only with a second processor";
    TempTree tree;
    constexpr int kLeaves = 20;
    for (int i = 0; i < kLeaves; ++i)
        tree.file("leaves/l" + std::to_string(i) + "/x.tmp");
    tree.file("leaves/l0/y.bak");
    tree.folder("leaves/empty");
    tree.file("deep/a/b/z.tmp");
    platform::DirectoryReader parent, leaf;
    ASSERT_TRUE(parent.openWithoutLinks(tree.path("leaves")));
    ASSERT_TRUE(leaf.openEntryLeafUnread(parent, parent.entries()[0], false));
    if (!leaf.isUnread())
        GTEST_SKIP() << "this system does not tell a folder with no folder inside by its links";
    const Told alone = toldBy(tree, TWalkPolicy{});

    // The reading side is held before the first folder in "leaves" until the walk's side, having
    // told of everything before it, asks to go on while it waits.
    const std::string leaves = tree.root() + "/leaves";
    std::mutex mutex;
    std::condition_variable waited;
    bool heldOnce = false;
    bool walkSideWaited = false;
    std::atomic<bool> leavesTold{false};
    std::atomic<int> asksAfterLeaves{0};
    TWalkPolicy policy;
    policy.readAhead = true;
    policy.secondThreadAfter = 0;
    policy.readAheadExcluded = [&](const std::string& path) {
        if (!path.starts_with(leaves + "/"))
            return false;
        std::unique_lock lock(mutex);
        if (!std::exchange(heldOnce, true))
            waited.wait_for(lock, std::chrono::seconds(60), [&] { return walkSideWaited; });
        return false;
    };
    // Telling of "leaves" asks once per entry; any later question comes from the wait.
    policy.pump = [&] {
        if (!leavesTold || ++asksAfterLeaves <= kLeaves + 1)
            return;
        std::lock_guard lock(mutex);
        walkSideWaited = true;
        waited.notify_all();
    };
    const Told told = toldBy(tree, policy, -1, [&](const std::string& path) {
        if (path == leaves)
            leavesTold = true;
    });
    EXPECT_TRUE(told.secondThread);
    EXPECT_GT(told.readByTheWalkSide, 0);
    EXPECT_EQ(told.lines, alone.lines);
    EXPECT_TRUE(told.complete);
}
