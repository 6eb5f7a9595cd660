#pragma once
#include <string>
#include <vector>

struct TResultRow;

// Appends one row of the text listing: the escaped path, TAB, the size, TAB, the ISO date, newline.
// (Into the caller's buffer: a listing can hold millions of rows.)
void AppendScanRowLine(std::string& out, const TResultRow& row);

// ashvale scan [--config FILE] FOLDER...
int RunScanCommand(const std::vector<std::string>& args);
