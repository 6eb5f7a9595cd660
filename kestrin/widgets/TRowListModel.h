#pragma once
// Adapts an engine row list to a Qt view. Rows appended in bulk (a scan) are announced in batches
// by FlushPending(), so a million rows cost no per-row signals; every other change is passed on
// at once.
#include <QAbstractTableModel>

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
        if (shown_ >= rows_.count())
            return;
        beginInsertRows({}, shown_, rows_.count() - 1);
        shown_ = rows_.count();
        endInsertRows();
    }
    void setDeferAppends(bool defer) {
        deferAppends_ = defer;
        if (!defer)
            FlushPending();
    }
    TRowList<Row>& rows() const { return rows_; }

    void listReset() override {
        beginResetModel();
        shown_ = rows_.count();
        endResetModel();
    }
    void rowsAppended(int, int) override {
        if (!deferAppends_)
            FlushPending();
    }
    void rowsRemoved(int first, int count) override {
        if (first >= shown_)
            return; // never announced
        const int last = std::min(first + count, shown_) - 1;
        beginRemoveRows({}, first, last);
        shown_ -= last - first + 1;
        endRemoveRows();
    }
    void rowsChanged(int first, int last) override {
        last = std::min(last, shown_ - 1);
        if (first <= last)
            emit dataChanged(index(first, 0), index(last, columnCount() - 1));
    }

private:
    TRowList<Row>& rows_;
    int shown_;
    bool deferAppends_ = false;
};
