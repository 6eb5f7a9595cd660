#pragma once
#include <QColor>
#include <QDialog>

class QSpinBox;

// The unused-days dialog: the day count for the unused-file search, 200 at every showing.
class UnusedDaysDialog : public QDialog {
    Q_OBJECT
public:
    explicit UnusedDaysDialog(QWidget* parent = nullptr);
    static QColor CautionColor(const QColor& background);
    QSpinBox* daysSpin;
};
