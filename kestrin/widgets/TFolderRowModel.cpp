#include "TFolderRowModel.h"
#include <QCoreApplication>

const char* TFolderRowModel::ColumnCaption(int column) {
    // The header shows these texts translated.
    static const char* captions[] = {
        QT_TRANSLATE_NOOP("TFolderRowModel", "Folder"), QT_TRANSLATE_NOOP("TFolderRowModel", "Sub-folders"),
        QT_TRANSLATE_NOOP("TFolderRowModel", "Files"), QT_TRANSLATE_NOOP("TFolderRowModel", "Size")};
    return column >= 0 && column < 4 ? captions[column] : "";
}

QVariant TFolderRowModel::data(const QModelIndex& index, int role) const {
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= rowCount())
        return {};
    return readRow(index.row(), [&](const TFolderRow& row) { return cellText(row, index.column()); });
}

QVariant TFolderRowModel::cellText(const TFolderRow& row, int column) {
    if (column > 0 && !row.counted)
        return QStringLiteral("\u2014"); // not counted, which is not zero
    switch (column) {
    case 0:
        return QString::fromStdString(row.path);
    case 1:
        return QString::number(row.subFolders);
    case 2:
        return QString::number(row.files);
    case 3:
        return QString::fromStdString(row.sizeText);
    }
    return {};
}

QVariant TFolderRowModel::headerData(int section, Qt::Orientation orientation, int role) const {
    // The context has to match the one in QT_TRANSLATE_NOOP, or the caption stays untranslated.
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
        return QCoreApplication::translate("TFolderRowModel", ColumnCaption(section));
    return {};
}
