/*
 * Builds path texts by string work alone; only AbsolutePath asks the system, for the current
 * folder.
 */
#include "TPaths.h"

#include "platform/Paths.h"

std::string JoinPath(const std::string& folder, std::string_view name) {
    std::string path;
    path.reserve(folder.size() + 1 + name.size());
    path = folder;
    if (path.empty() || path.back() != '/')
        path += '/';
    path += name;
    return path;
}

std::string NormalizedFolder(std::string path) {
    // Stopping at one character keeps the root: "/a//" becomes "/a" and "//" becomes "/".
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}

std::string AbsolutePath(const std::string& path) {
    if (path.empty() || path.front() == '/')
        return path;
    std::string base = platform::currentFolder();
    // Without a known current folder the relative path goes back unchanged.
    if (base.empty())
        return path;
    std::string rest = path;
    while (rest.starts_with("./"))
        rest.erase(0, 2);
    if (rest == ".")
        return base;
    return JoinPath(base, rest);
}
