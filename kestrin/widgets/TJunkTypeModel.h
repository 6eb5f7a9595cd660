#pragma once
#include "TEngine.h"
#include "TRowListModel.h"

// The junk type list: "Type" with the row's check box, "Description".
class TJunkTypeModel : public TRowListModel<TJunkType> {
public:
    using TRowListModel::TRowListModel;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
};
