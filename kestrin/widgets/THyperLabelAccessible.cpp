/*
 * Presents the label to assistive tools as a link and routes their press action to Activate, the
 * same signal a click sends.
 */
#include "THyperLabelAccessible.h"

#include "THyperLabel.h"

THyperLabelAccessible::THyperLabelAccessible(THyperLabel* label)
    : QAccessibleWidget(label, QAccessible::Link) {}

QString THyperLabelAccessible::text(QAccessible::Text t) const {
    const auto* label = static_cast<const THyperLabel*>(widget());
    // An accessible name set on the label takes precedence over its text.
    if (t == QAccessible::Name && label->accessibleName().isEmpty())
        return label->text();
    return QAccessibleWidget::text(t);
}

QStringList THyperLabelAccessible::actionNames() const {
    return QAccessibleWidget::actionNames() << pressAction();
}

void THyperLabelAccessible::doAction(const QString& actionName) {
    if (actionName == pressAction())
        static_cast<THyperLabel*>(widget())->Activate();
    else
        QAccessibleWidget::doAction(actionName);
}

QAccessibleInterface* THyperLabelAccessible::Factory(const QString& className, QObject* object) {
    if (className == QLatin1String("THyperLabel") && object && object->isWidgetType())
        return new THyperLabelAccessible(static_cast<THyperLabel*>(object));
    // Null tells QAccessible that this factory does not handle the class, so it goes on looking.
    return nullptr;
}
