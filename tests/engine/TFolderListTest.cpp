/*
 * A folder list stores names as nodes linked to their parents and builds a full path only when
 * asked for one. AddNode makes a name known, but only Append puts it in the list, so a parent may
 * follow its children or be left out.
 */
#include <gtest/gtest.h>

#include "TFolderList.h"
#include "TempTree.h"

TEST(FolderList, PathsAreJoinedFromTheirNamesInTheOrderAppended) {
    TFolderList list;
    // This root already ends in a separator and /home/me does not; both must be joined to a child
    // with exactly one.
    const auto root = list.AddNode(TFolderList::kNoParent, NativePath("/"));
    const auto usr = list.AddNode(root, "usr");
    const auto lib = list.AddNode(usr, "lib");
    const auto other = list.AddNode(TFolderList::kNoParent, NativePath("/home/me"));
    const auto docs = list.AddNode(other, "docs\nwith a line break");
    list.Append(lib);
    list.Append(usr);
    list.Append(docs);
    list.Append(root);
    list.Append(other);
    EXPECT_EQ(list.Paths(), (std::vector<std::string>{NativePath("/usr/lib"), NativePath("/usr"),
                                                      NativePath("/home/me/docs\nwith a line break"),
                                                      NativePath("/"), NativePath("/home/me")}));
    std::vector<std::string> iterated;
    for (const std::string& path : list)
        iterated.push_back(path);
    EXPECT_EQ(iterated, list.Paths());
    list.clear();
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(list.begin() != list.end(), false);
}

TEST(FolderList, ADeepChainKeepsEveryName) {
    TFolderList list;
    auto node = list.AddNode(TFolderList::kNoParent, NativePath("/r"));
    std::string expected = NativePath("/r");
    // The 400 names add up to some 1,890 characters. Only the last node is appended, so its path
    // has to be gathered through every parent.
    for (int depth = 0; depth < 400; ++depth) {
        node = list.AddNode(node, "d" + std::to_string(depth));
        expected += NativePath("/d" + std::to_string(depth));
    }
    list.Append(node);
    EXPECT_EQ(list[0], expected);
}
