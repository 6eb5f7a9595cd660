/*
 * Shows a list of strings as a single read-only column, with row counts and change signals left to
 * the base model.
 */
#pragma once
#include <string>

#include "TRowListModel.h"

// A list box's items: one string per row.
class TStringRowsModel : public TRowListModel<std::string> {
public:
    using TRowListModel::TRowListModel;
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : 1; }
    QVariant data(const QModelIndex& index, int role) const override {
        // Roles other than display get an empty value, so the view uses its defaults.
        if (role != Qt::DisplayRole || !index.isValid() || index.row() >= rowCount())
            return {};
        return QString::fromStdString(rows()[index.row()]);
    }
};
