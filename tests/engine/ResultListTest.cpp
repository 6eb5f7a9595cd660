/*
 * Checks how the result list orders, ticks and sums up its rows. Most tests fill the rows of a
 * TEngine by hand, run one command on them and read back the paths or the ticks as a plain vector,
 * so no disk is touched. Sort modes are bare numbers that the column clicks produce and Sort
 * consumes, so the click table and the sort table have to agree on what a number means.
 */
#include <gtest/gtest.h>
#include <memory>

#include "ResultList.h"
#include "TextFormat.h"

namespace {

// The caller owns the engine and has to keep the pointer for as long as it uses a reference into
// it; the tests hold both side by side.
std::unique_ptr<TEngine> withRows(std::vector<TResultRow> rows) {
    auto engine = std::make_unique<TEngine>();
    TEngine& k = *engine;
    k.Scan.Rows.assign(std::move(rows));
    return engine;
}

std::vector<std::string> pathsOf(const TResultRows& rows) {
    std::vector<std::string> out;
    for (const TResultRow& r : rows)
        out.push_back(r.path.string());
    return out;
}

std::vector<bool> ticksOf(const TResultRows& rows) {
    std::vector<bool> out;
    for (const TResultRow& r : rows)
        out.push_back(r.checked);
    return out;
}

TResultRow row(const char* path, int64_t size, int64_t time) {
    TResultRow made{path, size};
    made.lastWrite = time;
    return made;
}

} // namespace

TEST(ResultList, ColumnClicksToggleTheSortMode) {
    // A first click gives a column's starting mode and the next click its partner: name 9 then 10,
    // size 4 then 3. Size and date start with the descending mode, so the largest or newest row
    // comes first. Column 5 has no mode and gives 0.
    struct Case {
        int column; // name, folder, size, last modified, why
        int before, after;
    } cases[] = {{0, 0, 9}, {0, 9, 10}, {0, 10, 9}, {1, 0, 1}, {1, 1, 2}, {1, 2, 1}, {2, 0, 4},
                 {2, 4, 3}, {2, 3, 4},  {3, 1, 6},  {3, 6, 5}, {4, 1, 7}, {4, 7, 8}, {5, 3, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(TSortMode::AfterColumnClick(c.before, ResultList::SortColumn(c.column)), c.after)
            << c.column << " " << c.before;
        // Column 5 is left out here because its mode 0 maps back to -1, not to a column.
        if (c.column < ResultList::kColumns) { // the column a code sorts by is the column clicked
            EXPECT_EQ(ResultList::SortedColumn(c.after), c.column) << c.after;
        }
    }
    EXPECT_EQ(ResultList::SortedColumn(0), -1);
}

// The rows /b/x.tmp and /c/z.tmp share size and time, and /A/y.tmp and /a/Y.TMP differ in case
// alone. Both pairs keep their input order in the descending modes too, so a descending sort is
// not the ascending result reversed. Mode 0 leaves the input as it was.
TEST(ResultList, SortsByEachModeAndKeepsEqualKeysInOrder) {
    // times: 2003-12-11 17:31:06, 2003-12-11 00:00:00 (date alone), 2010-01-02 03:04:06 (a later year sorts
    // later)
    const std::vector<TResultRow> rows{row("/b/x.tmp", 10, 1071163866), row("/A/y.tmp", 0, 1071100800),
                                       row("/a/Y.TMP", 30, 1262401446), row("/c/z.tmp", 10, 1071163866)};
    struct Case {
        int mode;
        std::vector<std::string> order;
    } cases[] = {
        {1, {"/A/y.tmp", "/a/Y.TMP", "/b/x.tmp", "/c/z.tmp"}},
        {2, {"/c/z.tmp", "/b/x.tmp", "/A/y.tmp", "/a/Y.TMP"}},
        {3, {"/A/y.tmp", "/b/x.tmp", "/c/z.tmp", "/a/Y.TMP"}},
        {4, {"/a/Y.TMP", "/b/x.tmp", "/c/z.tmp", "/A/y.tmp"}},
        {5, {"/A/y.tmp", "/b/x.tmp", "/c/z.tmp", "/a/Y.TMP"}},
        {6, {"/a/Y.TMP", "/b/x.tmp", "/c/z.tmp", "/A/y.tmp"}},
        {0, {"/b/x.tmp", "/A/y.tmp", "/a/Y.TMP", "/c/z.tmp"}},
        // By name, whatever the folder; equal names by their path.
        {9, {"/b/x.tmp", "/A/y.tmp", "/a/Y.TMP", "/c/z.tmp"}},
        {10, {"/c/z.tmp", "/A/y.tmp", "/a/Y.TMP", "/b/x.tmp"}},
    };
    for (const Case& c : cases) {
        // Sort works in place, so a new engine per mode makes the ties start from the same input
        // order.
        const auto engine = withRows(rows);
        TEngine& k = *engine;
        ResultList::Sort(k.Scan.Rows, c.mode);
        EXPECT_EQ(pathsOf(k.Scan.Rows), c.order) << "mode " << c.mode;
    }
    EXPECT_EQ(ResultList::ComparePaths("c:\\a.tmp", "C:\\A.TMP"), 0);
    EXPECT_LT(ResultList::ComparePaths("abc", "abcd"), 0);
    // The result is pinned to exactly 1 here, not just to a positive number.
    EXPECT_EQ(ResultList::ComparePaths("b", "a"), 1);
}

TEST(ResultList, RowsWithoutADateSortAsOldest) {
    const auto engine =
        withRows({row("/new", 1, 1262401446), row("/unknown", 1, 0), row("/1975", 1, 160000000)});
    TEngine& k = *engine;
    // Mode 5 is oldest first. A time of 0 is compared as a number, so it lands before 160000000.
    ResultList::Sort(k.Scan.Rows, 5);
    EXPECT_EQ(pathsOf(k.Scan.Rows), (std::vector<std::string>{"/unknown", "/1975", "/new"}));
}

TEST(ResultList, TickCommandsCoverTheirRanges) {
    const std::vector<TResultRow> three{row("/0", 1, 0), row("/1", 2, 0), row("/2", 4, 0)};
    const auto engine = withRows(three);
    TEngine& k = *engine;
    // The row given is outside the range of SetCheckedAbove but inside that of SetCheckedFromDown:
    // with 1, the first ticks row 0 and the second rows 1 and 2.
    k.Scan.Rows.SetCheckedAbove(1, true);
    EXPECT_EQ(ticksOf(k.Scan.Rows), (std::vector<bool>{true, false, false}));
    k.Scan.Rows.SetCheckedFromDown(1, true);
    EXPECT_EQ(ticksOf(k.Scan.Rows), (std::vector<bool>{true, true, true}));
    k.Scan.Rows.SetCheckedFromDown(2, false);
    k.Scan.Rows.SetCheckedAbove(1, false);
    EXPECT_EQ(ticksOf(k.Scan.Rows), (std::vector<bool>{false, true, false}));
    k.Scan.Rows.InvertChecks();
    EXPECT_EQ(ticksOf(k.Scan.Rows), (std::vector<bool>{true, false, true}));
    // Taken as a starting row, -1 would make SetCheckedFromDown untick the whole list; the pattern
    // left by InvertChecks has to survive both calls.
    k.Scan.Rows.SetCheckedAbove(-1, false); // no selection: nothing
    k.Scan.Rows.SetCheckedFromDown(-1, false);
    EXPECT_EQ(ticksOf(k.Scan.Rows), (std::vector<bool>{true, false, true}));
    k.Scan.Rows.SetAllChecked(false);
    EXPECT_EQ(ticksOf(k.Scan.Rows), (std::vector<bool>{false, false, false}));
}

TEST(ResultList, StatusLineShowsTheScanTotalsAndTheTickedRows) {
    const auto engine = withRows({row("/0", 1024, 0), row("/1", 2048, 0), row("/2", 100, 0)});
    TEngine& k = *engine;
    // The totals are set apart from the three rows, which shows that the first half of the line
    // comes from these counters and the second from the ticked rows. Those add up to 1024 + 2048 +
    // 100 = 3172 bytes, shown as a whole 3 KB.
    k.Scan.FileCount = 12;
    k.Scan.TotalSize = 3617587; // 3.45 MB
    k.Scan.Rows.SetAllChecked(true);
    EXPECT_EQ(ResultList::StatusLine(k), "Total: 12 files, 3.45 MB  Selected: 3 files, 3 KB");
    // Both ends of the range belong to it: rows 0 and 1 lose their ticks and the 100-byte row
    // stays.
    k.Scan.Rows.update(0, 1, [](TResultRow& r) { r.checked = false; });
    EXPECT_EQ(ResultList::StatusLine(k), "Total: 12 files, 3.45 MB  Selected: 1 files, 100 Bytes");
    TEngine empty;
    EXPECT_EQ(ResultList::StatusLine(empty), "");
}
