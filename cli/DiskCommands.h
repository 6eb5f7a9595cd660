#pragma once
#include <string>
#include <vector>

// ashvale drives: one line per fixed drive: root, total bytes, free bytes, their size texts.
int RunDrivesCommand(const std::vector<std::string>& args);
// ashvale stats ROOT: one line per top-level folder of ROOT: path, sub-folders, files, bytes, size.
int RunStatsCommand(const std::vector<std::string>& args);
