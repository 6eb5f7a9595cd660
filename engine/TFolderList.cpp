/*
 * Keeps each node's name offset and parent under one shared index, and joins the names along the
 * parent chain when a path is asked for.
 */
#include "TFolderList.h"

#include "platform/PathSyntax.h"

TFolderList::TFolderList(std::initializer_list<std::string> paths) {
    for (const std::string& path : paths)
        Append(path);
}

TFolderList::Node TFolderList::AddNode(Node parent, std::string_view name) {
    starts_.push_back(names_.size());
    parents_.push_back(parent);
    names_.insert(names_.end(), name.begin(), name.end());
    names_.push_back('\0');
    // The index just filled in both deques; a parent needs its number before its children are
    // added.
    return Node(parents_.size() - 1);
}

// Nodes handed out earlier are void afterwards, as numbering restarts at 0.
void TFolderList::clear() {
    starts_.clear();
    parents_.clear();
    order_.clear();
    names_.clear();
}

std::string TFolderList::PathOf(Node node) const {
    // The chain up to the whole path it starts from, then the names from there down.
    std::vector<Node> chain;
    for (Node at = node; at != kNoParent; at = parents_[at])
        chain.push_back(at);
    std::string path;
    for (auto at = chain.rbegin(); at != chain.rend(); ++at) {
        // A root of "/" already ends in a separator, so adding "usr" gives "/usr", not "//usr".
        if (!path.empty() && !platform::isPathSeparator(path.back()))
            path += platform::kPathSeparator;
        for (auto c = names_.begin() + int64_t(starts_[*at]); *c != '\0'; ++c)
            path += *c;
    }
    return path;
}

std::vector<std::string> TFolderList::Paths() const {
    std::vector<std::string> paths;
    paths.reserve(order_.size());
    // A node appended twice gives its path twice.
    for (Node node : order_)
        paths.push_back(PathOf(node));
    return paths;
}
