#pragma once
#include <QListWidget>

#include "TCheckList.h"

// A list of check boxes that the engine reads and sets through TCheckList. clickCheck is sent for
// each tick the user changes, not for ticks the program sets.
class TCheckListBox : public QListWidget, public TCheckList {
    Q_OBJECT
public:
    TCheckListBox(const QStringList& items, QWidget* parent = nullptr);
    int count() const override;
    bool isChecked(int index) const override;
    void setChecked(int index, bool checked) override;

signals:
    void clickCheck();
};
