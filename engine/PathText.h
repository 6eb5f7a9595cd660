#pragma once
// Path texts as the searches build them: bytes, joined with the system's separator, never resolved
// through links. The separators and roots are the system's (platform/PathSyntax.h).
#include <string>
#include <string_view>

#include "platform/PathSyntax.h"

// The folder and the name with one separator between them.
std::string JoinPath(const std::string& folder, std::string_view name);
// The same in place: the walk keeps one path and appends each name to it.
void AppendName(std::string& path, std::string_view name);
// Without trailing separators (a root stays as it is: "/", "C:\").
std::string NormalizedFolder(std::string path);
// A path given relative to the current folder made absolute; "./" prefixes dropped.
std::string AbsolutePath(const std::string& path);
// The folder that holds the entry: "/a" for "/a/b", the root for an entry of the root.
std::string ParentFolder(const std::string& path);
std::string_view ParentFolderOf(std::string_view path); // the same, within `path`
// The last component of a path.
std::string_view FileNameOf(std::string_view path);
// How deep a path lies: its count of separators.
size_t PathDepth(std::string_view path);
// Two names or paths as the file system tells them apart: byte for byte on Linux, ignoring case on
// Windows.
bool SameFileName(std::string_view a, std::string_view b);
// The folder itself or an entry below it, compared by whole components: "/tmp" holds "/tmp/x", not
// "/tmpfiles". Trailing separators of the folder do not count.
bool IsAtOrBelow(std::string_view path, std::string_view folder);
// The same against a list of folders: whether any of them holds the path.
template <typename Folders> bool IsAtOrBelowAny(std::string_view path, const Folders& folders) {
    for (const auto& folder : folders)
        if (IsAtOrBelow(path, folder))
            return true;
    return false;
}
