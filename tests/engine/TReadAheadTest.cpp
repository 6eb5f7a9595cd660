#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <set>
#include <thread>

#include "PathText.h"
#include "TEngine.h"
#include "TReadAhead.h"
#include "TempTree.h"
#include "platform/Threads.h"

namespace {

// Every file name the reading threads asked about, and from which threads.
struct Asked {
    std::mutex mutex;
    std::set<std::string> names;
    std::set<std::thread::id> threads;
    size_t count() {
        std::lock_guard lock(mutex);
        return names.size();
    }
};

constexpr uint64_t kColdLook = TReadAhead::kCheckEvery * 8; // a 4 KiB block per folder
constexpr uint64_t kWarmLook = 1;                           // the odd block not cached

// Blocks read as the kernel counts them, each thread its own: the walk's thread finds the disk
// read at the looks `walkLooks` says (the last one repeated), the reading threads as `readersCold`
// says.
std::function<uint64_t()> blocksRead(std::vector<bool> walkLooks, bool readersCold) {
    auto walkThread = std::this_thread::get_id();
    auto look = std::make_shared<size_t>(0);
    return [=] {
        thread_local uint64_t count = 0;
        if (std::this_thread::get_id() != walkThread)
            return count += readersCold ? kColdLook : kWarmLook;
        const bool cold = walkLooks[std::min(*look, walkLooks.size() - 1)];
        *look += 1;
        return count += cold ? kColdLook : kWarmLook;
    };
}

TReadAheadPolicy policyFor(Asked& asked, const std::string& excludedFolder) {
    TReadAheadPolicy policy;
    policy.rules.excluded = [excludedFolder](const std::string& path) {
        return IsAtOrBelow(path, excludedFolder);
    };
    policy.wanted = [&asked](std::string_view name) {
        std::lock_guard lock(asked.mutex);
        asked.names.emplace(name);
        asked.threads.insert(std::this_thread::get_id());
        return name.ends_with(".tmp");
    };
    policy.blocksRead = blocksRead({true}, true);
    return policy;
}

// "a" the walk has read; "b" and "c" it has found and not entered yet.
void fillWithEveryKindOfFolder(TempTree& tree, const TempTree& outside) {
    for (const char* file : {"a/one.tmp", "b/three.tmp", "b/deep/four.tmp", "b/.dot/hidden.tmp",
                             "b/skip/excluded.tmp", "c/five.tmp"})
        tree.file(file);
    tree.symlink("b/linked", outside.path("elsewhere"));
}

// The walk reading `looks` looks' worth of folders, with the folders it has not entered yet.
void readAsTheWalkWould(TReadAhead& ahead, const TReadAhead::Folders& frontier, int looks) {
    for (int i = 0; i < looks * TReadAhead::kCheckEvery; ++i)
        ahead.FolderRead([&] { return frontier; });
}

// Waits until the reading threads are done by themselves: everything they would ask about is asked.
void waitUntilDone(const TReadAhead& ahead) {
    for (int wait = 0; wait < 5000 && ahead.Reading(); ++wait)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
}

// A file's information that is read only when the test lets it: each reading thread waits at its
// first file until the gate opens.
struct Gate {
    std::mutex mutex;
    std::condition_variable changed;
    bool open = false;
    int files = 0;

    bool pass() {
        std::unique_lock lock(mutex);
        ++files;
        changed.notify_all();
        changed.wait(lock, [this] { return open; });
        return true;
    }
    bool waitForFiles(int count) {
        std::unique_lock lock(mutex);
        return changed.wait_for(lock, std::chrono::seconds(30), [&] { return files >= count; });
    }
    void openUp() {
        std::lock_guard lock(mutex);
        open = true;
        changed.notify_all();
    }
};

} // namespace

// The threads start only once the walk has waited for the disk for several looks in a row, and
// read only below the folders the walk has not entered yet, by the walk's own rules.
TEST(ReadAhead, StartsOnlyWhenTheWalkKeepsWaitingForTheDiskAndReadsOnlyAheadOfIt) {
    TempTree tree, outside;
    outside.file("elsewhere/outside.tmp");
    fillWithEveryKindOfFolder(tree, outside);
    std::vector<bool> coldThenWarm(size_t(TReadAhead::kColdLooksToStart - 1), true);
    coldThenWarm.push_back(false);
    struct Case {
        const char* what;
        std::vector<bool> walkLooks;
        std::set<std::string> namesAsked;
    };
    const Case cases[] = {
        {"cached folders", {false}, {}},
        {"the odd folder from disk, again and again", coldThenWarm, {}},
        // Not below a dot folder, an excluded folder or a link.
        {"folders from disk", {true}, {"three.tmp", "four.tmp", "five.tmp"}},
    };
    const TReadAhead::Folders frontier = {{tree.path("b"), 1}, {tree.path("c"), 1}};
    for (const Case& c : cases) {
        Asked asked;
        TReadAheadPolicy policy = policyFor(asked, tree.path("b/skip"));
        policy.blocksRead = blocksRead(c.walkLooks, true);
        {
            TReadAhead ahead(policy);
            readAsTheWalkWould(ahead, frontier, TReadAhead::kColdLooksToStart * 3);
            EXPECT_EQ(ahead.Started(), !c.namesAsked.empty()) << c.what;
            waitUntilDone(ahead);
            EXPECT_FALSE(ahead.Reading()) << c.what;
        }
        EXPECT_EQ(asked.names, c.namesAsked) << c.what;
        EXPECT_FALSE(asked.threads.contains(std::this_thread::get_id())) << c.what;
    }
}

// A reading thread whose folders come from the cache (it met the walk, or the rest is cached)
// ends before it has read the tree; one that keeps reading from disk reads it all.
TEST(ReadAhead, AThreadEndsWhenItsReadingNoLongerComesFromDisk) {
    TempTree tree;
    const int folders = 300;
    for (int i = 0; i < folders; ++i)
        tree.file("f" + std::to_string(i) + "/x" + std::to_string(i) + ".tmp");
    for (bool readersCold : {false, true}) {
        Asked asked;
        TReadAheadPolicy policy = policyFor(asked, tree.path("none"));
        policy.blocksRead = blocksRead({true}, readersCold);
        policy.threads = 2;
        {
            TReadAhead ahead(policy);
            readAsTheWalkWould(ahead, {{tree.root(), 0}}, TReadAhead::kColdLooksToStart);
            ASSERT_TRUE(ahead.Started());
            for (int wait = 0; wait < 5000 && ahead.Reading(); ++wait)
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            EXPECT_FALSE(ahead.Reading()) << readersCold;
        }
        const size_t mostWhenWarm = size_t(TReadAhead::kCheckEvery * TReadAhead::kWarmLooksToEnd) * 2 + 2;
        if (readersCold)
            EXPECT_EQ(asked.names.size(), size_t(folders));
        else
            EXPECT_LE(asked.names.size(), mostWhenWarm);
    }
}

// Stopping waits for the files being read, not for the rest of the tree: once the end is asked
// for, each thread finishes the file it is at and starts on no other.
TEST(ReadAhead, AWalkEndingEarlyStopsTheReadingThreads) {
    TempTree tree;
    for (int i = 0; i < 200; ++i)
        tree.file("f" + std::to_string(i) + "/x.tmp");
    Asked asked;
    TReadAheadPolicy policy = policyFor(asked, tree.path("none"));
    policy.threads = 2;
    auto gate = std::make_shared<Gate>();
    policy.wanted = [gate](std::string_view) { return gate->pass(); };
    auto* ahead = new TReadAhead(policy);
    readAsTheWalkWould(*ahead, {{tree.root(), 0}}, TReadAhead::kColdLooksToStart);
    ASSERT_TRUE(ahead->Started());
    ASSERT_TRUE(gate->waitForFiles(1));
    std::thread ending([ahead] { delete ahead; }); // waits for the threads, which wait at the gate
    for (int wait = 0; wait < 30000 && !ahead->StopRequested(); ++wait)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    gate->openUp();
    ending.join();
    EXPECT_LE(gate->files, policy.threads);
}

// Without threads to read with, the walk goes on alone: nothing is read ahead and nothing is asked for
// again at every folder.
TEST(ReadAhead, NoThreadToBeHadLeavesTheWalkAlone) {
    TempTree tree, outside;
    fillWithEveryKindOfFolder(tree, outside);
    Asked asked;
    platform::Thread::failNextStartsForTests(1000);
    {
        TReadAhead ahead(policyFor(asked, tree.path("b/skip")));
        readAsTheWalkWould(ahead, {{tree.root(), 0}}, TReadAhead::kColdLooksToStart * 2);
        EXPECT_FALSE(ahead.Started());
    }
    platform::Thread::failNextStartsForTests(0);
    EXPECT_TRUE(asked.names.empty());
}
