/*
 * Shows trace rows under three replaceable captions and a fixed profile column, with check boxes
 * that can be switched off for the whole list. data() reads a row through readRow(), and
 * cellData() spreads its fields over the columns. checkBoxes_ is tested in cellData(), setData()
 * and flags() alike, so hidden boxes can be neither seen nor changed through the model, while the
 * rows keep their ticks.
 */
#include "TTraceModel.h"
#include <QCoreApplication>

QVariant TTraceModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    return readRow(index.row(), [&](const TTraceRow& row) { return cellData(row, index.column(), role); });
}

QVariant TTraceModel::cellData(const TTraceRow& row, int column, int role) const {
    if (role == Qt::DisplayRole || role == Qt::ToolTipRole) {
        if (column == 0)
            return QString::fromStdString(row.caption);
        if (column == kProfileColumn)
            return QString::fromStdString(row.profile);
        // Column 0 holds the caption, so columns 1 and 2 show subItems[0] and subItems[1]; a row
        // with fewer sub-items gets an empty cell.
        const size_t sub = size_t(column - 1);
        return sub < row.subItems.size() ? QString::fromStdString(row.subItems[sub]) : QString();
    }
    if (role == Qt::CheckStateRole && column == 0 && checkBoxes_)
        return row.checked ? Qt::Checked : Qt::Unchecked;
    return {};
}

bool TTraceModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (role != Qt::CheckStateRole || index.column() != 0 || index.row() >= rowCount() || !checkBoxes_)
        return false;
    const bool checked = value.toInt() == Qt::Checked;
    rows().update(index.row(), index.row(), [checked](TTraceRow& row) { row.checked = checked; });
    return true;
}

QVariant TTraceModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < 3)
        return QCoreApplication::translate("TTools", captions_[size_t(section)]);
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section == kProfileColumn)
        return QCoreApplication::translate("TTools", "Profile");
    return {};
}

Qt::ItemFlags TTraceModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (index.column() == 0 && checkBoxes_)
        f |= Qt::ItemIsUserCheckable;
    return f;
}

// Only the pointers are kept, so the strings must live as long as they are in use here, as
// literals do. The signal stops at section 2 because the profile caption stays the same.
void TTraceModel::SetCaptions(const std::array<const char*, 3>& captions) {
    captions_ = captions;
    emit headerDataChanged(Qt::Horizontal, 0, 2);
}

// The switch alters the flags and check state of every row's first cell, so the whole model is
// reset; a view drops its selection with it.
void TTraceModel::SetCheckBoxesShown(bool shown) {
    beginResetModel();
    checkBoxes_ = shown;
    endResetModel();
}
