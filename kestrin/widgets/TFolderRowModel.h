#pragma once
#include "TDiskInfo.h"
#include "TRowListModel.h"

// The folder statistics list: "Folder", "Sub-folders", "Files", "Size".
class TFolderRowModel : public TRowListModel<TFolderRow> {
public:
    using TRowListModel::TRowListModel;
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : 4; }
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    static const char* ColumnCaption(int column);

private:
    static QVariant cellText(const TFolderRow& row, int column);
};
