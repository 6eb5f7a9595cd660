#pragma once
// Path texts as the searches build them: bytes, joined with "/", never resolved through links.
#include <string>
#include <string_view>

// The folder and the name with one "/" between them.
std::string JoinPath(const std::string& folder, std::string_view name);
// Without trailing "/" (the root stays "/").
std::string NormalizedFolder(std::string path);
// A path given relative to the current folder made absolute; "./" prefixes dropped.
std::string AbsolutePath(const std::string& path);
