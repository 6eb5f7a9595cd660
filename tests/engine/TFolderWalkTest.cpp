#include <gtest/gtest.h>

#include "TFolderWalk.h"
#include "TempTree.h"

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
