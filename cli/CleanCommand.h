#pragma once
#include <string>
#include <vector>

// ashvale clean [--config FILE] [--dry-run] [--yes] [--quiet]: the whole cleaning run of the saved
// settings, as Kestrin's Erase runs it: the ticked folders searched for the ticked types and
// searches, every file found moved to the Trash (recorded for `ashvale restore`), then the stages
// the options tick. --dry-run says what would go and changes nothing. Exits 0 when everything was
// done, 1 when anything stayed or was declined, 2 for bad arguments or no saved settings.
int RunCleanCommand(const std::vector<std::string>& args);
