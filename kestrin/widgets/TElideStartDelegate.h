#pragma once
// Draws a column's texts cut at their start, so the end stays in view: a folder keeps its last
// components, nearest the file.
#include <QStyledItemDelegate>

class TElideStartDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;
};
