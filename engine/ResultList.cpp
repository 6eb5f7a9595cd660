#include "ResultList.h"

#include <QCoreApplication>
#include <algorithm>
#include <array>
#include <numeric>
#include <vector>

#include "PathText.h"
#include "TextFormat.h"
#include "platform/Text.h"

namespace ResultList {

int ComparePaths(std::string_view a, std::string_view b) {
    const size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        const int x = static_cast<unsigned char>(platform::asciiUpper(a[i]));
        const int y = static_cast<unsigned char>(platform::asciiUpper(b[i]));
        if (x != y)
            return x - y;
    }
    return int(a.size()) - int(b.size());
}

namespace {

int sign(long long v) {
    return v > 0 ? 1 : v < 0 ? -1 : 0;
}

// The date as shown (to two seconds, in local time); a row without one sorts as the oldest.
int64_t dateKey(const TResultRow& row) {
    const std::optional<TLocalDateTime> t = ToDosDateTime(row.lastWrite);
    return t ? t->sortKey() : INT64_MIN;
}

// Eight bytes of a path from `offset` on, upper-cased, as one number that sorts like the bytes.
uint64_t packedBytes(std::string_view path, size_t offset) {
    uint64_t packed = 0;
    for (size_t i = 0; i < 8; ++i)
        packed = (packed << 8) | (offset + i < path.size()
                                      ? static_cast<unsigned char>(platform::asciiUpper(path[offset + i]))
                                      : 0u);
    return packed;
}

// Orders the row indices by a key whose first sixteen bytes, packed into two numbers by `pack`,
// decide most comparisons without touching the strings; `rest` compares two rows whose packed
// bytes are equal. Equal rows keep their order.
template <typename Pack, typename Rest>
void sortByPackedKey(size_t count, std::vector<int>& order, bool descending, Pack pack, Rest rest) {
    struct Item {
        std::array<uint64_t, 2> packed;
        int index;
    };
    std::vector<Item> items(count);
    for (size_t i = 0; i < count; ++i)
        items[i] = {pack(i), int(i)};
    const auto packedOrder = [](const Item& a, const Item& b) {
        for (size_t w = 0; w < 2; ++w)
            if (a.packed[w] != b.packed[w])
                return a.packed[w] < b.packed[w] ? -1 : 1;
        return 0;
    };
    std::sort(items.begin(), items.end(), [&](const Item& a, const Item& b) {
        int c = packedOrder(a, b);
        if (c == 0)
            c = rest(size_t(a.index), size_t(b.index));
        if (c != 0)
            return descending ? c > 0 : c < 0;
        return a.index < b.index;
    });
    for (size_t i = 0; i < items.size(); ++i)
        order[i] = items[i].index;
}

// Orders the rows by path as ComparePaths does. The bytes after the prefix that all paths share
// are the packed ones, which keeps a sort of a million paths well under a second.
void sortByPath(const std::deque<TResultRow>& rows, std::vector<int>& order, bool descending) {
    if (rows.empty())
        return;
    const std::string_view first = rows[0].path;
    size_t shared = first.size();
    for (const TResultRow& row : rows) {
        size_t n = 0;
        while (n < shared && n < row.path.size() &&
               platform::asciiUpper(row.path[n]) == platform::asciiUpper(first[n]))
            ++n;
        shared = n;
    }
    const size_t rest = shared + 16;
    sortByPackedKey(
        rows.size(), order, descending,
        [&](size_t i) {
            return std::array<uint64_t, 2>{packedBytes(rows[i].path, shared),
                                           packedBytes(rows[i].path, shared + 8)};
        },
        [&](size_t a, size_t b) {
            const std::string_view x = rows[a].path, y = rows[b].path;
            return ComparePaths(x.substr(std::min(rest, x.size())), y.substr(std::min(rest, y.size())));
        });
}

// Orders the rows by file name, then path, as Compare does.
void sortByName(const std::deque<TResultRow>& rows, std::vector<int>& order, bool descending) {
    std::vector<std::string_view> names(rows.size());
    for (size_t i = 0; i < rows.size(); ++i)
        names[i] = FileNameOf(rows[i].path);
    sortByPackedKey(
        rows.size(), order, descending,
        [&](size_t i) {
            return std::array<uint64_t, 2>{packedBytes(names[i], 0), packedBytes(names[i], 8)};
        },
        [&](size_t a, size_t b) {
            const int byName = ComparePaths(names[a], names[b]);
            return byName != 0 ? byName : ComparePaths(rows[a].path, rows[b].path);
        });
}

} // namespace

int Compare(const TResultRow& a, const TResultRow& b, int sortMode) {
    switch (sortMode) {
    case kByNameAscending:
    case kByNameDescending: {
        int order = ComparePaths(FileNameOf(a.path), FileNameOf(b.path));
        if (order == 0)
            order = ComparePaths(a.path, b.path);
        return sortMode == kByNameAscending ? sign(order) : -sign(order);
    }
    case 1:
        return ComparePaths(a.path, b.path);
    case 2:
        return -sign(ComparePaths(a.path, b.path));
    case 3:
        return sign(a.size - b.size);
    case 4:
        return -sign(a.size - b.size);
    case 5:
    case 6: {
        const int64_t ka = dateKey(a), kb = dateKey(b);
        const int order = ka < kb ? -1 : ka > kb ? 1 : 0;
        return sortMode == 5 ? order : -order;
    }
    default:
        return 0;
    }
}

// Name, folder (the whole path) and reason first ascending; size and date first with the largest
// and newest.
TSortColumn SortColumn(int column) {
    static const TSortColumn columns[] = {
        {kByNameAscending, kByNameDescending}, {1, 2}, {4, 3}, {6, 5}, {7, 8}};
    return column >= 0 && column < kColumns ? columns[column] : TSortColumn{};
}

int SortedColumn(int sortMode) {
    if (sortMode == kByNameAscending || sortMode == kByNameDescending)
        return 0;
    return sortMode >= 1 && sortMode <= 8 ? (sortMode + 1) / 2 : -1;
}

namespace {
// Each reason code's place when the texts are in order.
std::vector<int64_t> reasonRanks(const std::deque<std::string>& reasons) {
    std::vector<size_t> byText(reasons.size());
    std::iota(byText.begin(), byText.end(), 0);
    std::stable_sort(byText.begin(), byText.end(),
                     [&](size_t a, size_t b) { return ComparePaths(reasons[a], reasons[b]) < 0; });
    std::vector<int64_t> ranks(reasons.size());
    for (size_t place = 0; place < byText.size(); ++place)
        ranks[byText[place]] = int64_t(place);
    return ranks;
}
} // namespace

void Sort(TResultRows& rows, int sortMode, const std::deque<std::string>& reasons) {
    if (SortedColumn(sortMode) < 0)
        return;
    std::vector<int> order(size_t(rows.count()));
    std::iota(order.begin(), order.end(), 0);
    const auto& r = rows.rows();
    if (sortMode == kByNameAscending || sortMode == kByNameDescending) {
        sortByName(r, order, sortMode == kByNameDescending);
    } else if (sortMode <= 2) {
        sortByPath(r, order, sortMode == 2);
    } else {
        // One key per row: sizes as they are, dates as shown, reasons by their place.
        const std::vector<int64_t> ranks = sortMode >= 7 ? reasonRanks(reasons) : std::vector<int64_t>{};
        std::vector<int64_t> keys(r.size());
        for (size_t i = 0; i < r.size(); ++i) {
            if (sortMode >= 7)
                keys[i] = r[i].why < ranks.size() ? ranks[r[i].why] : 0;
            else
                keys[i] = sortMode <= 4 ? r[i].size : dateKey(r[i]);
        }
        const bool ascending = sortMode == 3 || sortMode == 5 || sortMode == 7;
        std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
            return ascending ? keys[size_t(a)] < keys[size_t(b)] : keys[size_t(a)] > keys[size_t(b)];
        });
    }
    rows.reorder(order);
}

std::string StatusLine(const TEngine& k) {
    if (k.Scan.Rows.empty())
        return {};
    int64_t count = 0, bytes = 0;
    for (const TResultRow& row : k.Scan.Rows)
        if (row.checked) {
            ++count;
            bytes += row.size;
        }
    return QCoreApplication::translate("ResultList", "Total: %1 files, %2  Selected: %3 files, %4")
        .arg(k.Scan.FileCount)
        .arg(QString::fromStdString(SizeText(k.Scan.TotalSize)))
        .arg(count)
        .arg(QString::fromStdString(SizeText(bytes)))
        .toStdString();
}

} // namespace ResultList
