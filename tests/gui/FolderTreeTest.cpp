#include <QTreeView>
#include <filesystem>

#include "TFolderTreeModel.h"
#include "TempTree.h"
#include <gtest/gtest.h>

namespace {

std::vector<std::string> childNames(TFolderTreeModel& m, const QModelIndex& parent) {
    // An unread folder reports zero rows, so without this fetch the loop below would return an
    // empty list for it.
    if (m.canFetchMore(parent))
        m.fetchMore(parent);
    std::vector<std::string> names;
    for (int i = 0; i < m.rowCount(parent); ++i)
        names.push_back(m.index(i, 0, parent).data().toString().toStdString());
    return names;
}

int stateOf(TFolderTreeModel& m, const std::string& path) {
    return m.IndexOfPath(path).data(Qt::CheckStateRole).toInt();
}

} // namespace

TEST(TFolderTreeModel, ShowsFoldersLazilyWithHiddenOnesAndWithoutLinks) {
    TempTree tree;
    tree.folder("b");
    tree.folder("A");
    tree.folder(".hidden");
    tree.file("file.txt");
    tree.symlink("link", tree.path("A"));
    TFolderTreeModel m({tree.root()});
    QModelIndex root = m.index(0, 0);
    EXPECT_TRUE(m.canFetchMore(root));
    EXPECT_EQ(m.rowCount(root), 0);
    EXPECT_EQ(childNames(m, root), (std::vector<std::string>{".hidden", "A", "b"}));
    // A has no subfolders, but it may still claim children while it is unread. The state ruled out
    // is claiming children with nothing left to fetch.
    EXPECT_FALSE(m.hasChildren(m.IndexOfPath(tree.path("A"))) &&
                 !m.canFetchMore(m.IndexOfPath(tree.path("A"))));
    EXPECT_FALSE(m.flags(root) & Qt::ItemIsEditable);
}

TEST(TFolderTreeModel, TicksPropagateDownAndSummariseUp) {
    TempTree tree;
    tree.folder("p/a/deep");
    tree.folder("p/b");
    tree.folder("q");
    TFolderTreeModel m({tree.root()});
    m.SetTicked(m.IndexOfPath(tree.path("p")), true);
    EXPECT_EQ(stateOf(m, tree.path("p/a")), Qt::Checked); // loaded after the tick: inherits it
    EXPECT_EQ(stateOf(m, tree.path("p/a/deep")), Qt::Checked);
    EXPECT_EQ(stateOf(m, tree.root()), Qt::PartiallyChecked);
    EXPECT_EQ(m.TickedFolders(), (std::vector<std::string>{tree.path("p")}));

    // This splits the tick on p: p/a loses its one subfolder and becomes unticked, p/b keeps the
    // tick it inherited, so p shows partly ticked and is replaced in the list by p/b.
    m.setData(m.IndexOfPath(tree.path("p/a/deep")), Qt::Unchecked, Qt::CheckStateRole);
    EXPECT_EQ(stateOf(m, tree.path("p/a")), Qt::Unchecked);
    EXPECT_EQ(stateOf(m, tree.path("p")), Qt::PartiallyChecked);
    EXPECT_EQ(m.TickedFolders(), (std::vector<std::string>{tree.path("p/b")}));

    // Every folder below ticked still leaves the folder's own files out.
    m.SetTicked(m.IndexOfPath(tree.path("q")), true);
    m.SetTicked(m.IndexOfPath(tree.path("p/a")), true);
    EXPECT_EQ(stateOf(m, tree.root()), Qt::PartiallyChecked);
    EXPECT_EQ(stateOf(m, tree.path("p")), Qt::PartiallyChecked);
    EXPECT_EQ(m.TickedFolders(),
              (std::vector<std::string>{tree.path("p/a"), tree.path("p/b"), tree.path("q")}));
    // a click on a partly ticked folder ticks it whole
    m.SetTicked(m.IndexOfPath(tree.path("q")), false);
    m.setData(m.IndexOfPath(tree.root()), Qt::PartiallyChecked, Qt::CheckStateRole);
    EXPECT_EQ(stateOf(m, tree.path("q")), Qt::Checked);
}

TEST(TFolderTreeModel, RebuildKeepsTheTicksOfFoldersThatStillExist) {
    TempTree tree;
    tree.folder("keep/inner");
    tree.folder("gone");
    tree.folder("other");
    TFolderTreeModel m({tree.root()});
    m.SetTicked(m.IndexOfPath(tree.path("keep/inner")), true);
    m.SetTicked(m.IndexOfPath(tree.path("gone")), true);
    // The folder vanishes from disk while the model still holds it ticked; Rebuild has to drop
    // that tick and list "new" without one.
    std::filesystem::remove_all(tree.path("gone"));
    tree.folder("new");
    m.Rebuild();
    EXPECT_EQ(m.TickedFolders(), (std::vector<std::string>{tree.path("keep/inner")}));
    EXPECT_EQ(childNames(m, m.index(0, 0)), (std::vector<std::string>{"keep", "new", "other"}));
}

// A folder that is a top-level node of its own (the home folder beside the root) is found as that
// node, not as the same folder deep below another: the tick saved from it comes back on it.
TEST(TFolderTreeModel, AFolderThatIsATopNodeIsFoundAsThatNode) {
    TempTree tree;
    tree.folder("home/tester/docs");
    TFolderTreeModel m({tree.root(), tree.path("home/tester")});
    const QModelIndex home = m.IndexOfPath(tree.path("home/tester"));
    EXPECT_EQ(home, m.index(1, 0)) << "found below the first top node";
    m.SetTicked(home, true);
    m.Rebuild();
    EXPECT_EQ(m.index(1, 0).data(Qt::CheckStateRole).toInt(), Qt::Checked);
    EXPECT_EQ(m.index(0, 0).data(Qt::CheckStateRole).toInt(), Qt::Unchecked);
    EXPECT_EQ(m.TickedFolders(), (std::vector<std::string>{tree.path("home/tester")}));
    // A folder below it is reached through it, the nearest top node.
    EXPECT_EQ(m.IndexOfPath(tree.path("home/tester/docs")).parent(), m.index(1, 0));
}

// A folder whose name is not UTF-8 is ticked by its own bytes: the scan gets a path that exists.
TEST(TFolderTreeModel, TickedFolderKeepsTheBytesOfItsName) {
#ifdef _WIN32
    GTEST_SKIP() << "Windows names are UTF-16: none holds bytes that are not text";
#endif
    TempTree tree;
    const std::string odd = tree.folder("caf\xe9-latin1");
    TFolderTreeModel m({tree.root()});
    const QModelIndex root = m.index(0, 0);
    ASSERT_EQ(childNames(m, root).size(), 1u);
    m.setData(m.index(0, 0, root), Qt::Checked, Qt::CheckStateRole);
    // The byte \xe9 followed by "-" is not valid UTF-8, so a path rebuilt from the displayed text
    // would differ from the one that folder returned.
    EXPECT_EQ(m.TickedFolders(), (std::vector<std::string>{odd}));
}
