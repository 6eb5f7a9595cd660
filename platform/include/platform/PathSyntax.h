#pragma once
// How the system writes paths: its separator, which paths are absolute, where the root ends.
// Linux: "/" alone. Windows: "\" (and "/", which its calls take too), drive roots "C:\" and UNC
// roots "\\server\share\".
#include <cstddef>
#include <string_view>

namespace platform {

#ifdef _WIN32
inline constexpr const char* kFileIdentityWords = "volume:file-index"; // what tells one file from another
inline constexpr char kPathSeparator = '\\';
inline constexpr bool kNamesIgnoreCase = true; // as NTFS and FAT compare them
inline bool isPathSeparator(char c) {
    return c == '\\' || c == '/';
}
// The length of the root part: 3 for "C:\", the whole "\\server\share\" for a UNC path, 0 for a
// relative path.
inline size_t pathRootLength(std::string_view path) {
    const bool letter =
        path.size() >= 2 && ((path[0] >= 'A' && path[0] <= 'Z') || (path[0] >= 'a' && path[0] <= 'z'));
    if (letter && path[1] == ':')
        return path.size() >= 3 && isPathSeparator(path[2]) ? 3 : 0;
    if (path.size() < 2 || !isPathSeparator(path[0]) || !isPathSeparator(path[1]))
        return 0;
    size_t at = 2;
    for (int part = 0; part < 2 && at < path.size(); ++part) {
        while (at < path.size() && !isPathSeparator(path[at]))
            ++at;
        if (at < path.size())
            ++at;
    }
    return at;
}
#else
inline constexpr const char* kFileIdentityWords = "device:inode";
inline constexpr char kPathSeparator = '/';
inline constexpr bool kNamesIgnoreCase = false;
inline bool isPathSeparator(char c) {
    return c == '/';
}
inline size_t pathRootLength(std::string_view path) {
    return !path.empty() && path[0] == '/' ? 1 : 0;
}
#endif

// "C:" or "C:name": relative to the current folder of a drive, which only a shell keeps.
inline bool isDriveRelativePath(std::string_view path) {
#ifdef _WIN32
    const bool letter =
        path.size() >= 2 && ((path[0] >= 'A' && path[0] <= 'Z') || (path[0] >= 'a' && path[0] <= 'z'));
    return letter && path[1] == ':' && (path.size() == 2 || !isPathSeparator(path[2]));
#else
    (void)path;
    return false;
#endif
}

inline bool isAbsolutePath(std::string_view path) {
    return pathRootLength(path) > 0;
}

// The position of the last separator, or npos.
inline size_t lastPathSeparator(std::string_view path) {
    for (size_t i = path.size(); i-- > 0;)
        if (isPathSeparator(path[i]))
            return i;
    return std::string_view::npos;
}

} // namespace platform
