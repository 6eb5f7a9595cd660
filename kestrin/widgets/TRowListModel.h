#pragma once
// Adapts an engine row list to a Qt view. Rows appended in bulk (a scan) are announced in batches
// by FlushPending(), so a million rows cost no per-row signals; every other change is passed on
// at once. A list changed on a run's thread is followed on the model's own thread: its changes
// arrive as one queued refresh, and rows are read under the list's lock.
#include <QAbstractTableModel>
#include <QThread>
#include <QVariant>
#include <atomic>

#include "TRowList.h"

template <typename Row> class TRowListModel : public QAbstractTableModel, public TListObserver {
public:
    explicit TRowListModel(TRowList<Row>& rows, QObject* parent = nullptr)
        : QAbstractTableModel(parent), rows_(rows), shown_(rows.count()) {
        rows_.addObserver(this);
    }
    ~TRowListModel() override { rows_.removeObserver(this); }

    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : shown_; }

    void FlushPending() {
        const int total = listedRows();
        if (shown_ >= total)
            return;
        beginInsertRows({}, shown_, total - 1);
        shown_ = total;
        endInsertRows();
    }
    void setDeferAppends(bool defer) {
        deferAppends_ = defer;
        if (!defer)
            FlushPending();
    }
    TRowList<Row>& rows() const { return rows_; }

    void listReset() override {
        if (onOtherThread())
            return refreshLater();
        beginResetModel();
        shown_ = listedRows();
        endResetModel();
    }
    void rowsAppended(int, int) override {
        if (deferAppends_)
            return; // FlushPending announces them
        if (onOtherThread())
            return refreshLater();
        FlushPending();
    }
    void rowsRemoved(int first, int count) override {
        if (onOtherThread())
            return refreshLater();
        if (first >= shown_)
            return; // never announced
        const int last = std::min(first + count, shown_) - 1;
        beginRemoveRows({}, first, last);
        shown_ -= last - first + 1;
        endRemoveRows();
    }
    void rowsChanged(int first, int last) override {
        if (onOtherThread())
            return refreshLater();
        last = std::min(last, shown_ - 1);
        if (first <= last)
            emit dataChanged(index(first, 0), index(last, columnCount() - 1));
    }

protected:
    // fn(row) for a row the list still holds, read under its lock; an empty value for a row that a
    // run on another thread took away before the refresh reached the view.
    template <typename Fn> QVariant readRow(int row, Fn fn) const {
        return rows_.Read([&](const auto& rows) {
            return row >= 0 && size_t(row) < rows.size() ? QVariant(fn(rows[size_t(row)])) : QVariant();
        });
    }

private:
    bool onOtherThread() const { return QThread::currentThread() != thread(); }
    int listedRows() const {
        return rows_.Read([](const auto& rows) { return int(rows.size()); });
    }
    // Many changes from a run's thread make one refresh.
    void refreshLater() {
        if (refreshQueued_.exchange(true))
            return;
        QMetaObject::invokeMethod(
            this,
            [this] {
                refreshQueued_ = false;
                listReset();
            },
            Qt::QueuedConnection);
    }

    TRowList<Row>& rows_;
    int shown_;
    bool deferAppends_ = false;
    std::atomic<bool> refreshQueued_{false};
};
