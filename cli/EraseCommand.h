#pragma once
#include <string>
#include <vector>

// ashvale erase [--yes] --from FILE: the files listed in FILE (one path per line) to the Trash,
// then the folders they leave empty removed.
int RunEraseCommand(const std::vector<std::string>& args);
// ashvale empty-trash [--yes]
int RunEmptyTrashCommand(const std::vector<std::string>& args);
