#pragma once
// The sort of a list: 0 for none, else one code per column and direction (odd ascending, even
// descending). Each sortable column has two codes: a click on it gives its first code, and a click
// on a column already sorted by its first code gives its second. Every list keeps this rule; the
// lists differ only in their columns' codes, which they give by column index, never by caption.
struct TSortColumn {
    int first = 0; // 0, 0: the column does not sort, and a click on it ends the sort
    int second = 0;
};

namespace TSortMode {

inline int AfterColumnClick(int code, TSortColumn column) {
    return code == column.first ? column.second : column.first;
}

} // namespace TSortMode
