#pragma once
#include "TEngine.h"
#include "TRowListModel.h"

// The results list: "File Path" with the row's check box, "Size", "Last Modified", "Why".
class TResultModel : public TRowListModel<TResultRow> {
public:
    explicit TResultModel(TEngine& engine, QObject* parent = nullptr)
        : TRowListModel(engine.Scan.Rows, parent), engine_(engine) {}
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    static const char* ColumnCaption(int column);
    // The Why column's text for a junk type's row: "Temporary file (*.tmp)".
    static QString TypeReasonText(const std::string& description, const std::string& pattern);

private:
    QVariant cellData(const TResultRow& row, int column, int role) const;
    QString reasonText(uint16_t code) const;
    TEngine& engine_;
};
