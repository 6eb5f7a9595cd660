#pragma once
#include <string>
#include <vector>

// ashvale scan [--config FILE] FOLDER...
int RunScanCommand(const std::vector<std::string>& args);
// An absolute form of a path given on the command line; links are kept as written.
std::string AbsoluteArgumentPath(const std::string& path);
