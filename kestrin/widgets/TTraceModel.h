#pragma once
#include <array>

#include "TRowListModel.h"
#include "TTraceRows.h"

// The traces list: three columns whose captions follow the category, then the browser profile of
// each row; check boxes when shown.
class TTraceModel : public TRowListModel<TTraceRow> {
public:
    using TRowListModel::TRowListModel;
    int columnCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : kProfileColumn + 1;
    }
    static constexpr int kProfileColumn = 3;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    void SetCaptions(const std::array<const char*, 3>& captions);
    void SetCheckBoxesShown(bool shown);

private:
    QVariant cellData(const TTraceRow& row, int column, int role) const;
    std::array<const char*, 3> captions_{"", "", ""};
    bool checkBoxes_ = true;
};
