#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <set>
#include <thread>

#include "TFolderWalk.h"
#include "TKestrin.h"
#include "TPaths.h"
#include "TReadAhead.h"
#include "TempTree.h"
#include "platform/Threads.h"

namespace {

// Every file name the reading threads asked about, and from which threads.
struct Asked {
    std::mutex mutex;
    std::set<std::string> names;
    std::set<std::thread::id> threads;
};

TReadAheadPolicy policyFor(Asked& asked, const std::string& excludedFolder, bool diskRead) {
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
    // A walk that reads every folder from disk (a 4 KiB block each), or one that meets only the odd
    // block not cached.
    auto count = std::make_shared<uint64_t>(0);
    policy.blocksRead = [count, diskRead] { return *count += diskRead ? TReadAhead::kCheckEvery * 8 : 1; };
    return policy;
}

void fillWithEveryKindOfFolder(TempTree& tree, const TempTree& outside) {
    for (const char* file : {"top.tmp", "a/one.tmp", "a/deep/two.tmp", "b/three.tmp", ".dot/hidden.tmp",
                             "skip/excluded.tmp", "skip/inner/also.tmp"})
        tree.file(file);
    tree.symlink("linked", outside.path("elsewhere"));
}

void readAsTheWalkWould(TReadAhead& ahead) {
    for (int i = 0; i < TReadAhead::kCheckEvery; ++i)
        ahead.FolderRead();
}

} // namespace

TEST(ReadAhead, StartsOnlyWhenTheWalkWaitsForTheDiskAndReadsWhatTheWalkWould) {
    TempTree tree, outside;
    outside.file("elsewhere/outside.tmp");
    fillWithEveryKindOfFolder(tree, outside);
    struct Case {
        bool diskRead;
        std::set<std::string> namesAsked;
    };
    const Case cases[] = {
        {false, {}}, // (nearly) cached folders: no thread starts, nothing is read twice
        // Not below a dot folder, an excluded folder or a link; only from the reading threads.
        {true, {"top.tmp", "one.tmp", "two.tmp", "three.tmp"}},
    };
    for (const Case& c : cases) {
        Asked asked;
        {
            TReadAhead ahead(tree.root(), policyFor(asked, tree.path("skip"), c.diskRead));
            readAsTheWalkWould(ahead);
            EXPECT_EQ(ahead.Started(), c.diskRead);
            // The threads stop when the walk ends; let them finish this small tree first.
            for (int wait = 0; wait < 500; ++wait) {
                {
                    std::lock_guard lock(asked.mutex);
                    if (asked.names.size() >= c.namesAsked.size())
                        break;
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20)); // anything more it would read
        }
        EXPECT_EQ(asked.names, c.namesAsked) << "disk read: " << c.diskRead;
        EXPECT_FALSE(asked.threads.contains(std::this_thread::get_id()));
    }
}

TEST(ReadAhead, AWalkEndingEarlyStopsTheReadingThreads) {
    TempTree tree;
    for (int i = 0; i < 200; ++i)
        tree.file("f" + std::to_string(i) + "/x.tmp");
    Asked asked;
    TReadAheadPolicy policy = policyFor(asked, tree.path("none"), true);
    auto files = std::make_shared<std::atomic<int>>(0);
    policy.wanted = [files](std::string_view) {
        ++*files;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        return true;
    };
    {
        TReadAhead ahead(tree.root(), policy);
        readAsTheWalkWould(ahead);
    }
    // Stopping waits for the files being read, not for the rest of the tree.
    EXPECT_LT(*files, 100);
}

// Without threads to read with, the walk goes on alone: nothing is read ahead and nothing is asked for
// again at every folder.
TEST(ReadAhead, NoThreadToBeHadLeavesTheWalkAlone) {
    TempTree tree, outside;
    fillWithEveryKindOfFolder(tree, outside);
    Asked asked;
    platform::Thread::failNextStartsForTests(1000);
    {
        TReadAhead ahead(tree.root(), policyFor(asked, tree.path("skip"), true));
        readAsTheWalkWould(ahead);
        EXPECT_FALSE(ahead.Started());
    }
    platform::Thread::failNextStartsForTests(0);
    EXPECT_TRUE(asked.names.empty());
}
