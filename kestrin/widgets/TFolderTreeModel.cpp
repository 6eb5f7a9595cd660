#include "TFolderTreeModel.h"

#include <QCoreApplication>

#include <QFileIconProvider>
#include <QIcon>
#include <algorithm>

#include "PathText.h"
#include "TFolderWalk.h"
#include "platform/Files.h"

// One folder, owned by its parent's children or by roots_. The row must equal its position in that
// list, because indexOf builds the index from it without searching.
struct TFolderTreeModel::Node {
    QString name;
    std::string path;
    Node* parent = nullptr;
    int row = 0;
    bool loaded = false;
    Qt::CheckState state = Qt::Unchecked;
    std::vector<std::unique_ptr<Node>> children;
};

TFolderTreeModel::TFolderTreeModel(std::vector<std::string> rootFolders, QObject* parent)
    : QAbstractItemModel(parent), rootFolders_(std::move(rootFolders)) {
    Rebuild();
}

// Defined here, where Node is complete, as unique_ptr needs that to delete the nodes.
TFolderTreeModel::~TFolderTreeModel() = default;

TFolderTreeModel::Node* TFolderTreeModel::nodeOf(const QModelIndex& index) const {
    return index.isValid() ? static_cast<Node*>(index.internalPointer()) : nullptr;
}

QModelIndex TFolderTreeModel::indexOf(Node* node) const {
    return node ? createIndex(node->row, 0, node) : QModelIndex();
}

QModelIndex TFolderTreeModel::index(int row, int column, const QModelIndex& parent) const {
    const auto& list = parent.isValid() ? nodeOf(parent)->children : roots_;
    if (row < 0 || row >= int(list.size()) || column != 0)
        return {};
    return createIndex(row, 0, list[size_t(row)].get());
}

QModelIndex TFolderTreeModel::parent(const QModelIndex& child) const {
    Node* node = nodeOf(child);
    return node ? indexOf(node->parent) : QModelIndex();
}

int TFolderTreeModel::rowCount(const QModelIndex& parent) const {
    return int(parent.isValid() ? nodeOf(parent)->children.size() : roots_.size());
}

// An unread folder claims to have children, so the view offers an expander without a disk read;
// once loaded, the answer is exact.
bool TFolderTreeModel::hasChildren(const QModelIndex& parent) const {
    Node* node = nodeOf(parent);
    return !node || !node->loaded || !node->children.empty();
}

bool TFolderTreeModel::canFetchMore(const QModelIndex& parent) const {
    Node* node = nodeOf(parent);
    // The invisible root has nothing to fetch: Rebuild creates the top nodes itself.
    return node && !node->loaded;
}

void TFolderTreeModel::fetchMore(const QModelIndex& parent) {
    Node* node = nodeOf(parent);
    if (!node || node->loaded)
        return;
    platform::DirectoryReader reader;
    // The name's bytes make the path; the shown text may differ (a name that is not UTF-8).
    std::vector<std::pair<QString, std::string>> names;
    // A folder that cannot be opened leaves the list empty and is treated as one without
    // sub-folders.
    if (reader.open(nullptr, node->path))
        for (const auto& entry : reader.entries())
            if (entry.kind == platform::EntryKind::Directory)
                names.emplace_back(QString::fromUtf8(entry.name.data(), qsizetype(entry.name.size())),
                                   std::string(entry.name));
    std::sort(names.begin(), names.end(),
              [](const auto& a, const auto& b) { return a.first.compare(b.first, Qt::CaseInsensitive) < 0; });
    // Set before the signals, since a view may ask hasChildren or canFetchMore while handling
    // them. It is set after a failed read too, so the folder is not tried again until Rebuild.
    node->loaded = true;
    if (names.empty()) {
        emit dataChanged(parent, parent); // the expander goes away
        return;
    }
    // The last row is inclusive: three names give rows 0 to 2. No names would give -1, hence the
    // return above.
    beginInsertRows(parent, 0, int(names.size()) - 1);
    for (const auto& [shown, bytes] : names) {
        auto child = std::make_unique<Node>();
        child->name = shown;
        child->path = JoinPath(node->path, bytes);
        child->parent = node;
        // Taken before push_back, so the current size is the position the child will get.
        child->row = int(node->children.size());
        // Below a ticked or unticked folder every folder shares its state.
        child->state = node->state == Qt::Checked ? Qt::Checked : Qt::Unchecked;
        node->children.push_back(std::move(child));
    }
    endInsertRows();
}

void TFolderTreeModel::load(Node* node) {
    if (node && !node->loaded)
        fetchMore(indexOf(node));
}

QVariant TFolderTreeModel::data(const QModelIndex& index, int role) const {
    Node* node = nodeOf(index);
    if (!node)
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return node->name;
    case Qt::ToolTipRole:
        return QString::fromStdString(node->path);
    case Qt::CheckStateRole:
        return node->state;
    case Qt::DecorationRole: {
        static const QIcon folder = QFileIconProvider().icon(QFileIconProvider::Folder);
        static const QIcon drive = QFileIconProvider().icon(QFileIconProvider::Drive);
        // Only the top nodes have no parent, and they get the drive icon.
        return node->parent ? folder : drive;
    }
    default:
        return {};
    }
}

QVariant TFolderTreeModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (section == 0 && orientation == Qt::Horizontal && role == Qt::DisplayRole)
        return QCoreApplication::translate("TFolderTreeModel", "Folder");
    return QAbstractItemModel::headerData(section, orientation, role);
}

Qt::ItemFlags TFolderTreeModel::flags(const QModelIndex& index) const {
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable
                           : Qt::NoItemFlags;
}

bool TFolderTreeModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (role != Qt::CheckStateRole || !nodeOf(index))
        return false;
    // A click on a partly ticked folder ticks it whole.
    SetTicked(index, value.toInt() != Qt::Unchecked);
    // SetTicked has already sent dataChanged for the nodes involved, so none is sent here.
    return true;
}

void TFolderTreeModel::SetTicked(const QModelIndex& index, bool ticked) {
    Node* node = nodeOf(index);
    if (!node)
        return;
    // Downwards first: the summary of the parent reads the new state of this node.
    setStateBelow(node, ticked ? Qt::Checked : Qt::Unchecked);
    summariseAbove(node->parent);
}

// Reaches loaded nodes only; those read later take their state from the parent in fetchMore.
void TFolderTreeModel::setStateBelow(Node* node, Qt::CheckState state) {
    node->state = state;
    QModelIndex index = indexOf(node);
    emit dataChanged(index, index, {Qt::CheckStateRole});
    for (auto& child : node->children)
        setStateBelow(child.get(), state);
}

// A folder above a tick shows partly ticked, never ticked: its own files stay out of the scan
// until the user ticks the folder itself.
void TFolderTreeModel::summariseAbove(Node* node) {
    // If /a is ticked with sub-folders b and c, unticking b leaves /a partly ticked because of c.
    // Were b its only sub-folder, /a would become unticked.
    for (; node; node = node->parent) {
        bool any = false;
        for (auto& child : node->children)
            any |= child->state != Qt::Unchecked;
        const Qt::CheckState state = any ? Qt::PartiallyChecked : Qt::Unchecked;
        // An unchanged state cannot alter the folders further up, so the climb ends here.
        if (state == node->state)
            return;
        node->state = state;
        QModelIndex index = indexOf(node);
        emit dataChanged(index, index, {Qt::CheckStateRole});
    }
}

// Stops at a ticked folder, which stands for everything below it, and passes over unticked
// branches. A partly ticked /a with /a/b ticked gives just /a/b.
void TFolderTreeModel::collectTicked(const Node* node, std::vector<std::string>& out) const {
    if (node->state == Qt::Checked)
        out.push_back(node->path);
    else if (node->state == Qt::PartiallyChecked)
        for (const auto& child : node->children)
            collectTicked(child.get(), out);
}

std::vector<std::string> TFolderTreeModel::TickedFolders() const {
    std::vector<std::string> out;
    for (const auto& root : roots_)
        collectTicked(root.get(), out);
    return out;
}

// Through the nearest top node that holds the path: a folder that is a top node of its own (the
// home folder beside the root) is that node, not the same folder deep below another.
QModelIndex TFolderTreeModel::IndexOfPath(const std::string& path) {
    std::vector<Node*> holders;
    for (auto& root : roots_)
        if (path == root->path || path.starts_with(JoinPath(root->path, "")))
            holders.push_back(root.get());
    std::stable_sort(holders.begin(), holders.end(),
                     [](const Node* a, const Node* b) { return a->path.size() > b->path.size(); });
    for (Node* node : holders) {
        while (node->path != path) {
            load(node);
            Node* next = nullptr;
            for (auto& child : node->children)
                if (path == child->path || path.starts_with(JoinPath(child->path, "")))
                    next = child.get();
            if (!next)
                break;
            node = next;
        }
        if (node->path == path)
            return indexOf(node);
    }
    return {};
}

void TFolderTreeModel::Rebuild() {
    // Ticks live only in the nodes, so they are collected before the nodes are cleared.
    const std::vector<std::string> ticked = TickedFolders();
    beginResetModel();
    roots_.clear();
    for (const std::string& folder : rootFolders_) {
        auto node = std::make_unique<Node>();
        node->path = NormalizedFolder(folder);
        node->name = QString::fromStdString(node->path);
        node->row = int(roots_.size());
        roots_.push_back(std::move(node));
    }
    endResetModel();
    // Waits for endResetModel, because IndexOfPath inserts rows and that must not happen inside a
    // reset.
    for (const std::string& path : ticked) {
        QModelIndex index = IndexOfPath(path);
        if (index.isValid())
            SetTicked(index, true);
    }
}
