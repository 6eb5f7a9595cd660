#pragma once
// The folders a scan searched, in the order it searched them. Kept as a tree of names: a folder
// costs its own name and a few numbers rather than its whole path, so a walk of millions of files
// keeps its list in a few megabytes. Paths are put together when asked for.
#include <cstdint>
#include <deque>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

class TFolderList {
public:
    using Node = uint32_t;
    static constexpr Node kNoParent = UINT32_MAX;

    TFolderList() = default;
    TFolderList(std::initializer_list<std::string> paths);

    // A folder known by its parent and its name; with kNoParent the name is a whole path. The
    // folder is not in the list until it is appended.
    Node AddNode(Node parent, std::string_view name);
    void Append(Node node) { order_.push_back(node); }
    void Append(std::string_view path) { Append(AddNode(kNoParent, path)); }

    size_t size() const { return order_.size(); }
    bool empty() const { return order_.empty(); }
    void clear();

    std::string operator[](size_t i) const { return PathOf(order_[i]); }
    std::string PathOf(Node node) const;
    std::vector<std::string> Paths() const;

    class const_iterator {
    public:
        const_iterator(const TFolderList* list, size_t at) : list_(list), at_(at) {}
        std::string operator*() const { return (*list_)[at_]; }
        const_iterator& operator++() {
            ++at_;
            return *this;
        }
        bool operator!=(const const_iterator& other) const { return at_ != other.at_; }

    private:
        const TFolderList* list_;
        size_t at_;
    };
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, order_.size()}; }

private:
    // Deques: growing never copies what is there, so the peak stays near the size. A name ends
    // with a NUL, which no folder name holds.
    std::deque<uint64_t> starts_; // of each node's name in names_
    std::deque<Node> parents_;
    std::deque<Node> order_;
    std::deque<char> names_;
};
