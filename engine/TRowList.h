#pragma once
// An engine-owned list of rows that tells its observers what changed, so that every view of it
// shows what the engine holds.
#include <algorithm>
#include <cstddef>
#include <deque>
#include <mutex>
#include <utility>
#include <vector>

class TListObserver {
public:
    virtual ~TListObserver() = default;
    virtual void listReset() = 0;
    virtual void rowsAppended(int first, int count) = 0;
    virtual void rowsRemoved(int first, int count) = 0;
    virtual void rowsChanged(int first, int last) = 0;
};

// The engine's thread changes a list while a view on the window's thread reads it: every change
// holds the list's lock while it changes the rows, and the view reads through Read().
template <typename Row> class TRowList {
public:
    TRowList() = default;
    TRowList(const TRowList&) = delete;
    TRowList& operator=(const TRowList&) = delete;

    int count() const { return int(rows_.size()); }
    bool empty() const { return rows_.empty(); }
    const Row& operator[](int i) const { return rows_[size_t(i)]; }
    const std::deque<Row>& rows() const { return rows_; }
    auto begin() const { return rows_.begin(); }
    auto end() const { return rows_.end(); }

    // Calls fn(rows) under the lock: for a reader on another thread than the one changing the list.
    template <typename Fn> auto Read(Fn fn) const {
        std::lock_guard<std::mutex> hold(lock_);
        return fn(std::as_const(rows_));
    }

    void append(Row row) {
        {
            std::lock_guard<std::mutex> hold(lock_);
            rows_.push_back(std::move(row));
        }
        for (TListObserver* o : observers_)
            o->rowsAppended(count() - 1, 1);
    }
    void removeAt(int i) {
        {
            std::lock_guard<std::mutex> hold(lock_);
            rows_.erase(rows_.begin() + i);
        }
        for (TListObserver* o : observers_)
            o->rowsRemoved(i, 1);
    }
    void clear() { assign({}); }
    // Drops every row i with drop[i] in one pass; observers see one reset, however many go.
    void removeRows(const std::vector<bool>& drop) {
        std::unique_lock<std::mutex> hold(lock_);
        size_t kept = 0;
        for (size_t i = 0; i < rows_.size(); ++i)
            if (i >= drop.size() || !drop[i]) {
                if (kept != i)
                    rows_[kept] = std::move(rows_[i]);
                ++kept;
            }
        rows_.resize(kept);
        hold.unlock();
        for (TListObserver* o : observers_)
            o->listReset();
    }
    void assign(std::vector<Row> rows) {
        {
            std::lock_guard<std::mutex> hold(lock_);
            rows_.assign(std::make_move_iterator(rows.begin()), std::make_move_iterator(rows.end()));
        }
        for (TListObserver* o : observers_)
            o->listReset();
    }
    // Changes rows first..last in place through fn(Row&).
    template <typename Fn> void update(int first, int last, Fn fn) {
        if (first > last)
            return;
        {
            std::lock_guard<std::mutex> hold(lock_);
            for (int i = first; i <= last; ++i)
                fn(rows_[size_t(i)]);
        }
        for (TListObserver* o : observers_)
            o->rowsChanged(first, last);
    }
    // Puts the rows in the given order: order[i] is the old index of the new row i. In place, one
    // cycle of the permutation at a time, so a million rows need no second copy.
    void reorder(const std::vector<int>& order) {
        std::unique_lock<std::mutex> hold(lock_);
        std::vector<bool> placed(rows_.size(), false);
        for (size_t start = 0; start < order.size(); ++start) {
            if (placed[start])
                continue;
            Row held = std::move(rows_[start]);
            size_t at = start;
            while (size_t(order[at]) != start) {
                rows_[at] = std::move(rows_[size_t(order[at])]);
                placed[at] = true;
                at = size_t(order[at]);
            }
            rows_[at] = std::move(held);
            placed[at] = true;
        }
        hold.unlock();
        for (TListObserver* o : observers_)
            o->listReset();
    }

    // Sorts by a three-way comparison; rows that compare equal keep their order.
    template <typename Compare> void StableSort(Compare compare) {
        std::vector<int> order(rows_.size());
        for (size_t i = 0; i < order.size(); ++i)
            order[i] = int(i);
        std::stable_sort(order.begin(), order.end(),
                         [&](int a, int b) { return compare(rows_[size_t(a)], rows_[size_t(b)]) < 0; });
        reorder(order);
    }

    // The tick commands of the lists: every row, or the rows above the selected one (left out) or
    // from it down (taken in); nothing without a selection.
    // A row that may not be ticked (one in use) stays unticked whatever the command.
    void SetAllChecked(bool checked) {
        update(0, count() - 1, [checked](Row& row) { row.checked = checked && MayTick(row); });
    }
    void InvertChecks() {
        update(0, count() - 1, [](Row& row) { row.checked = !row.checked && MayTick(row); });
    }
    void SetCheckedAbove(int selected, bool checked) {
        if (selected >= 0 && selected < count())
            update(0, selected - 1, [checked](Row& row) { row.checked = checked && MayTick(row); });
    }
    void SetCheckedFromDown(int selected, bool checked) {
        if (selected >= 0 && selected < count())
            update(selected, count() - 1, [checked](Row& row) { row.checked = checked && MayTick(row); });
    }
    static bool MayTick(const Row& row) {
        if constexpr (requires { row.mayTick(); })
            return row.mayTick();
        else
            return true;
    }

    void addObserver(TListObserver* o) { observers_.push_back(o); }
    void removeObserver(TListObserver* o) { std::erase(observers_, o); }

private:
    // A deque: a growing list never copies the rows it has, so a scan of millions of files peaks
    // at the size of its rows, not at twice that.
    std::deque<Row> rows_;
    std::vector<TListObserver*> observers_;
    mutable std::mutex lock_;
};
