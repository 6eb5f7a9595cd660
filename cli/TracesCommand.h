#pragma once
#include <string>
#include <vector>

// ashvale traces list CATEGORY | ashvale traces clear CATEGORY [--yes]
// CATEGORY: history, cookies, cache, typed, recent, run.
int RunTracesCommand(const std::vector<std::string>& args);
