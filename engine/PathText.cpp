/*
 * Joins, splits and compares paths as text, leaving separators and roots to the platform
 * functions. AbsolutePath ends in JoinPath and that in AppendName, so the rule for the separator
 * between two parts stands in one place.
 */
#include "PathText.h"

#include <algorithm>

#include "TextFormat.h"
#include "platform/Paths.h"

using platform::isPathSeparator;

std::string JoinPath(const std::string& folder, std::string_view name) {
    std::string path;
    path.reserve(folder.size() + 1 + name.size());
    path = folder;
    AppendName(path, name);
    return path;
}

void AppendName(std::string& path, std::string_view name) {
    if (path.empty() || !isPathSeparator(path.back()))
        path += platform::kPathSeparator;
    path += name;
}

std::string NormalizedFolder(std::string path) {
    // Trimming stops at the root, or at one byte for a path without one: "/a//" becomes "/a", and
    // "/" stays.
    const size_t root = std::max<size_t>(platform::pathRootLength(path), 1);
    while (path.size() > root && isPathSeparator(path.back()))
        path.pop_back();
    return path;
}

std::string AbsolutePath(const std::string& path) {
    if (path.empty() || platform::isAbsolutePath(path))
        return path;
    std::string base = platform::currentFolder();
    // Without a current folder the path comes back still relative.
    if (base.empty())
        return path;
    std::string rest = path;
    // "././a" becomes "a"; "../a" stays, as its second byte is no separator.
    while (rest.size() >= 2 && rest[0] == '.' && isPathSeparator(rest[1]))
        rest.erase(0, 2);
    if (rest == ".")
        return base;
    return JoinPath(base, rest);
}

std::string_view ParentFolderOf(std::string_view path) {
    const size_t last = platform::lastPathSeparator(path);
    const size_t root = std::max<size_t>(platform::pathRootLength(path), 1);
    // The larger of the two keeps the root's separator: "/b" gives "/", "/a/b" gives "/a". A bare
    // name gives an empty view.
    return path.substr(0, last == std::string_view::npos ? 0 : std::max(last, root));
}

std::string ParentFolder(const std::string& path) {
    return std::string(ParentFolderOf(path));
}

std::string_view FileNameOf(std::string_view path) {
    const size_t last = platform::lastPathSeparator(path);
    // A path that ends in a separator has an empty name.
    return last == std::string_view::npos ? path : path.substr(last + 1);
}

size_t PathDepth(std::string_view path) {
    return size_t(std::count_if(path.begin(), path.end(), isPathSeparator));
}

bool SameFileName(std::string_view a, std::string_view b) {
    if constexpr (platform::kNamesIgnoreCase)
        return a == b || UpperCase(a) == UpperCase(b);
    return a == b;
}

bool IsAtOrBelow(std::string_view path, std::string_view folder) {
    while (folder.size() > platform::pathRootLength(folder) && platform::isPathSeparator(folder.back()))
        folder.remove_suffix(1);
    // An empty folder holds nothing.
    if (folder.empty() || path.size() < folder.size() || !SameFileName(path.substr(0, folder.size()), folder))
        return false;
    // A root ends in its separator; any other folder must end where a component of the path does.
    return path.size() == folder.size() || platform::isPathSeparator(folder.back()) ||
           platform::isPathSeparator(path[folder.size()]);
}
