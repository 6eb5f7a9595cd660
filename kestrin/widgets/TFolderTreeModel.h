#pragma once
// A checkable tree of the file system's folders, loaded lazily: the root folder and the home
// folder at the top, hidden folders shown, links to folders left out. A tick applies to every
// folder below; a folder with ticks below it shows partly ticked.
#include <QAbstractItemModel>
#include <memory>
#include <string>
#include <vector>

class TFolderTreeModel : public QAbstractItemModel {
public:
    explicit TFolderTreeModel(std::vector<std::string> rootFolders, QObject* parent = nullptr);
    ~TFolderTreeModel() override;

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override { return 1; }
    bool hasChildren(const QModelIndex& parent = {}) const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // The one column's name, which a screen reader reads for the hidden header.
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // Every ticked folder whose parent is not ticked, in display order.
    std::vector<std::string> TickedFolders() const;
    // Reads the folders anew; the ticks of folders that still exist are kept.
    void Rebuild();
    // The node of a folder, loading the folders on the way; invalid when it is not in the tree.
    QModelIndex IndexOfPath(const std::string& path);
    void SetTicked(const QModelIndex& index, bool ticked);

private:
    struct Node;
    Node* nodeOf(const QModelIndex& index) const;
    QModelIndex indexOf(Node* node) const;
    void load(Node* node);
    void setStateBelow(Node* node, Qt::CheckState state);
    void summariseAbove(Node* node);
    void collectTicked(const Node* node, std::vector<std::string>& out) const;

    std::vector<std::string> rootFolders_;
    std::vector<std::unique_ptr<Node>> roots_;
};
