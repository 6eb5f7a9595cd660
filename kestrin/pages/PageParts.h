#pragma once
// Small builders the main window's pages share, so every page's buttons and lists look alike.
#include <QAction>
#include <QMenu>
#include <QString>
#include <initializer_list>
#include <utility>

class QAbstractItemView;
class QPushButton;
class QTreeView;
class QVBoxLayout;

class QSplitter;

namespace PageParts {

template <typename W, typename... Args> W* named(const char* name, Args&&... args) {
    W* w = new W(std::forward<Args>(args)...);
    w->setObjectName(name);
    return w;
}

// A named menu item that calls `handler` on `owner`.
template <typename Owner>
QAction* menuItem(QMenu* menu, const char* name, const QString& caption, Owner* owner,
                  void (Owner::*handler)()) {
    QAction* action = menu->addAction(caption);
    action->setObjectName(name);
    QObject::connect(action, &QAction::triggered, owner, [owner, handler] { (owner->*handler)(); });
    return action;
}

// A named submenu.
inline QMenu* subMenu(QMenu* menu, const char* name, const QString& caption) {
    QMenu* sub = menu->addMenu(caption);
    sub->menuAction()->setObjectName(name);
    return sub;
}

QPushButton* button(const char* name, const QString& caption, bool bold = false);
// A column of buttons at the right edge of a tab, top-aligned.
QVBoxLayout* buttonColumn(std::initializer_list<QPushButton*> buttons);
QTreeView* reportView(const char* name);
// The first selected row of a list, or -1.
int selectedRowOf(const QAbstractItemView* view);
// Names every handle of the splitter for a screen reader (the handles exist once its parts are in).
void nameSplitterHandles(QSplitter* splitter, const QString& name);

} // namespace PageParts
