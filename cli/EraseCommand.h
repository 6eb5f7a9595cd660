#pragma once
#include <string>
#include <vector>

// ashvale erase [--yes] [-0] [--remove-empty-folders] --from FILE|-: the files listed in FILE (one
// path per line, or NUL-ended with -0; "-" reads standard input) to the Trash, then, when asked, the
// folders they leave empty removed. Exits 0 only when every listed file was moved, 1 when any
// stayed (each named on standard error with the reason), 2 for bad arguments.
int RunEraseCommand(const std::vector<std::string>& args);
// ashvale empty-trash [--yes]
int RunEmptyTrashCommand(const std::vector<std::string>& args);
