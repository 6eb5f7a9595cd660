#pragma once
#include <QWidget>
#include <string>
#include <vector>

class QPushButton;
class QTreeView;
class TFolderTreeModel;
class TLog;

// "Disks Explorer": the folder tree where the folders to search are ticked.
class ExplorerPage : public QWidget {
    Q_OBJECT
public:
    // `treeFolders`: the tree's top folders; the last one is selected at the start.
    explicit ExplorerPage(std::vector<std::string> treeFolders, QWidget* parent = nullptr);

    QTreeView* folderTree;
    TFolderTreeModel* folderModel;
    QPushButton* refreshFolderTreeButton;

    void RefreshFolderTree();
    // Ticks the given folders and shows them; a folder that is missing or not in the tree is skipped
    // with a line in the log.
    void TickFolders(const std::vector<std::string>& folders, TLog& log);

private:
    std::vector<std::string> treeFolders_;
};
