#pragma once
// The results list's operations that do not depend on how it is drawn: sort modes and their
// comparisons and the status line (the tick commands are the row list's own).
#include <string>
#include <string_view>

#include "TEngine.h"
#include "TSortMode.h"

namespace ResultList {

// Case-insensitive for ASCII letters only: the difference of the first differing characters, or of
// the lengths.
int ComparePaths(std::string_view a, std::string_view b);
int Compare(const TResultRow& a, const TResultRow& b, int sortMode);

// The result list's columns: name, folder, size, date, why. The sort codes go by the path (1, 2),
// the size (3, 4), the date (5, 6), the reason (7, 8) and the file's name (9, 10), odd ascending.
inline constexpr int kColumns = 5;
inline constexpr int kByNameAscending = 9, kByNameDescending = 10;
// The column whose order a sort code follows, or -1 for none.
int SortedColumn(int sortMode);
// The sort codes of a column of the result list.
TSortColumn SortColumn(int column);
// Sorts the rows by the mode (stable; rows with equal keys keep their order). Each date text is
// read back once; the reasons are ordered by their texts (`reasons`: TEngine::RowReasons()).
void Sort(TResultRows& rows, int sortMode, const std::deque<std::string>& reasons = {});

// "Total:12 files,3.45 MB  Selected:5 files,1.20 MB"; empty for an empty list.
std::string StatusLine(const TEngine& engine);

} // namespace ResultList
