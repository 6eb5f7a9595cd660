#pragma once
#include <string>
#include <vector>

struct ResultRow;

// One row of the text listing: the escaped path, TAB, the size, TAB, the ISO date, newline.
std::string ScanRowLine(const ResultRow& row);

// ashvale scan [--config FILE] FOLDER...
int RunScanCommand(const std::vector<std::string>& args);
