/*
 * Keeps each tick in its list item, so a row outside the list reads as unticked and ignores a
 * write.
 */
#include "TCheckListBox.h"

#include <QSignalBlocker>

TCheckListBox::TCheckListBox(const QStringList& items, QWidget* parent) : QListWidget(parent) {
    for (const QString& text : items) {
        auto* item = new QListWidgetItem(text, this);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    // Connected after the items are filled in, so building the list sends no clickCheck.
    connect(this, &QListWidget::itemChanged, this, [this] { emit clickCheck(); });
}

int TCheckListBox::count() const {
    return QListWidget::count();
}

bool TCheckListBox::isChecked(int index) const {
    const QListWidgetItem* it = item(index);
    return it && it->checkState() == Qt::Checked;
}

void TCheckListBox::setChecked(int index, bool checked) {
    QSignalBlocker quiet(this);
    if (QListWidgetItem* it = item(index))
        it->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
    viewport()->update();
}
