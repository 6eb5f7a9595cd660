#pragma once
#include <string>
#include <vector>

// ashvale scan [--config FILE] FOLDER...
int RunScanCommand(const std::vector<std::string>& args);
