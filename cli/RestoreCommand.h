#pragma once
#include <string>
#include <vector>

// ashvale restore [--yes] [--batch N | --list]: puts a recorded erase back from the Trash (N = 1 is
// the newest), or lists the recorded erases. Exits 0 when every file came back, 1 when any stayed in
// the Trash (each named on standard error with the reason), 2 for bad arguments.
int RunRestoreCommand(const std::vector<std::string>& args);
