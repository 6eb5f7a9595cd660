/*
 * Carries out the tick commands by calling the functions in target_, so the code here needs no
 * knowledge of the list's row type. The commands run through setAll(), fromSelection() or
 * InvertTicks(), and end in changed() once the ticks are set, unless fromSelection() finds no
 * selected row. AddMenuItems() binds the same commands to menu items.
 */
#include "TTickCommands.h"

#include <QCoreApplication>
#include <QMenu>

void TTickCommands::setAll(bool ticked) {
    target_.setAll(ticked);
    changed();
}

void TTickCommands::InvertTicks() {
    target_.invert();
    changed();
}

void TTickCommands::fromSelection(const std::function<void(int, bool)>& range, bool ticked) {
    // An empty selectedRow counts as no selection, since calling an empty std::function throws.
    // The functions that set or invert ticks are called untested, so a Target must supply them.
    const int row = target_.selectedRow ? target_.selectedRow() : -1;
    if (row < 0)
        return;
    range(row, ticked);
    changed();
}

void TTickCommands::changed() const {
    if (target_.changed)
        target_.changed();
}

void TTickCommands::AddMenuItems(QMenu* menu, QObject* context) {
    auto item = [&](const char* name, const char* caption, void (TTickCommands::*command)()) {
        QAction* a = menu->addAction(QCoreApplication::translate("TTickCommands", caption));
        a->setObjectName(name);
        // The lambda holds this, so the TTickCommands must outlive the action or context; the end
        // of either one ends the connection.
        QObject::connect(a, &QAction::triggered, context, [this, command] { (this->*command)(); });
    };
    item("tickAllItem", QT_TRANSLATE_NOOP("TTickCommands", "Select &All"), &TTickCommands::TickAll);
    item("tickNoneItem", QT_TRANSLATE_NOOP("TTickCommands", "Select &None"), &TTickCommands::TickNone);
    menu->addSeparator();
    item("tickAllAboveItem", QT_TRANSLATE_NOOP("TTickCommands", "Select all a&bove "),
         &TTickCommands::TickAbove);
    item("tickAllBelowItem", QT_TRANSLATE_NOOP("TTickCommands", "Select all be&low"),
         &TTickCommands::TickBelow);
    menu->addSeparator();
    item("untickAllAboveItem", QT_TRANSLATE_NOOP("TTickCommands", "Deselect all above"),
         &TTickCommands::UntickAbove);
    item("untickAllBelowItem", QT_TRANSLATE_NOOP("TTickCommands", "Deselect all below"),
         &TTickCommands::UntickBelow);
    menu->addSeparator();
    item("invertTicksItem", QT_TRANSLATE_NOOP("TTickCommands", "&Inverse selection"),
         &TTickCommands::InvertTicks);
}
