/*
 * Presents the engine's result rows as a table of four text columns with a check box in the first.
 * Views read through data and write ticks through setData, while row counts and change signals
 * come from the base model, which observes the same list.
 */
#include "TResultModel.h"

#include <QCoreApplication>

#include "TextFormat.h"

int TResultModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : 4;
}

// A column outside 0 to 3 gives an empty string, so headerData can pass a section on unchecked.
const char* TResultModel::ColumnCaption(int column) {
    // The header shows these texts translated.
    static const char* captions[] = {
        QT_TRANSLATE_NOOP("TResultModel", "File Path"), QT_TRANSLATE_NOOP("TResultModel", "Size"),
        QT_TRANSLATE_NOOP("TResultModel", "Last Modified"), QT_TRANSLATE_NOOP("TResultModel", "Why")};
    return column >= 0 && column < 4 ? captions[column] : "";
}

QVariant TResultModel::data(const QModelIndex& index, int role) const {
    // rowCount is the number of rows announced to the view, which can lag behind the list during a
    // scan.
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const ResultRow& row = rows()[index.row()];
    if (role == Qt::DisplayRole || role == Qt::ToolTipRole) {
        switch (index.column()) {
        case 0:
            return QString::fromUtf8(row.path.data(), qsizetype(row.path.size()));
        case 1:
            return QString::fromStdString(row.sizeText());
        case 2:
            return QString::fromStdString(DateText(row.lastWrite));
        case 3:
            return QString::fromStdString(kestrin_.ReasonText(row.why));
        }
    }
    if (role == Qt::CheckStateRole && index.column() == 0)
        return row.checked ? Qt::Checked : Qt::Unchecked;
    return {};
}

bool TResultModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (role != Qt::CheckStateRole || index.column() != 0 || index.row() >= rowCount())
        return false;
    // Only a full check ticks the row; a partial one counts as unticked.
    const bool checked = value.toInt() == Qt::Checked;
    // No signal is sent here: dataChanged comes from the base's rowsChanged, when the list reports
    // the change.
    rows().update(index.row(), index.row(), [checked](ResultRow& row) { row.checked = checked; });
    return true;
}

QVariant TResultModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
        return QCoreApplication::translate("TResultModel", ColumnCaption(section));
    return {};
}

Qt::ItemFlags TResultModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (index.column() == 0)
        f |= Qt::ItemIsUserCheckable;
    return f;
}
