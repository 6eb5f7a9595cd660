#include "PageParts.h"

#include <QSplitter>

#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>

namespace PageParts {

QPushButton* button(const char* name, const QString& caption, bool bold) {
    auto* b = named<QPushButton>(name, caption);
    b->setMinimumSize(75, 25);
    if (bold) {
        QFont f = b->font();
        f.setBold(true);
        b->setFont(f);
    }
    return b;
}

// The stretch at the end takes the spare height and so keeps the buttons at the top.
QVBoxLayout* buttonColumn(std::initializer_list<QPushButton*> buttons) {
    auto* column = new QVBoxLayout;
    for (QPushButton* b : buttons)
        column->addWidget(b);
    column->addStretch();
    return column;
}

QTreeView* reportView(const char* name) {
    auto* view = named<QTreeView>(name);
    view->setRootIsDecorated(false);
    // Rows must all be equally high, as the view measures just one.
    view->setUniformRowHeights(true);
    view->setAllColumnsShowFocus(true);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    return view;
}

int selectedRowOf(const QAbstractItemView* view) {
    // A view without a model has no selection model, which counts as nothing selected.
    const QModelIndexList rows =
        view->selectionModel() ? view->selectionModel()->selectedRows() : QModelIndexList();
    return rows.isEmpty() ? -1 : rows.first().row();
}

void nameSplitterHandles(QSplitter* splitter, const QString& name) {
    for (int i = 0; i < splitter->count(); ++i)
        splitter->handle(i)->setAccessibleName(name);
}

} // namespace PageParts
