/*
 * Presents the junk types as a flat table of two columns, the first carrying the tick. data() and
 * setData() work on the shared list through rows(), so the model keeps no copy of a type or its
 * tick. A tick made in a view is written with update(); the base class observes the list and
 * passes on the changes it reports.
 */
#include "TJunkTypeModel.h"
#include <QCoreApplication>

int TJunkTypeModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : 2;
}

QVariant TJunkTypeModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const TJunkType& type = rows()[index.row()];
    if (role == Qt::DisplayRole)
        // A default type's description is shown in the user's language; one the user wrote, as written.
        return index.column() == 0 ? QString::fromStdString(type.pattern)
                                   : QCoreApplication::translate("JunkTypes", type.description.c_str());
    if (role == Qt::CheckStateRole && index.column() == 0)
        return type.checked ? Qt::Checked : Qt::Unchecked;
    return {};
}

bool TJunkTypeModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (role != Qt::CheckStateRole || index.column() != 0 || index.row() >= rowCount())
        return false;
    // Only Qt::Checked (2) ticks the type; Qt::PartiallyChecked (1), or a value that is no number
    // and so becomes 0 in toInt(), unticks it.
    const bool checked = value.toInt() == Qt::Checked;
    rows().update(index.row(), index.row(), [checked](TJunkType& type) { type.checked = checked; });
    return true;
}

QVariant TJunkTypeModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
        return section == 0 ? QCoreApplication::translate("TJunkTypeModel", "Type")
                            : QCoreApplication::translate("TJunkTypeModel", "Description");
    return {};
}

Qt::ItemFlags TJunkTypeModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (index.column() == 0)
        f |= Qt::ItemIsUserCheckable;
    return f;
}
