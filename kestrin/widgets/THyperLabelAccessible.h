#pragma once
// What a screen reader is told of a link label: a link named by its address, which its press
// action opens.
#include <QAccessibleWidget>

class THyperLabel;

class THyperLabelAccessible : public QAccessibleWidget {
public:
    explicit THyperLabelAccessible(THyperLabel* label);
    QString text(QAccessible::Text t) const override;
    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;

    // Registered once with QAccessible, so every link label gets this interface.
    static QAccessibleInterface* Factory(const QString& className, QObject* object);
};
