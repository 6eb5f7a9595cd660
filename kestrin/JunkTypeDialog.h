#pragma once
#include <QDialog>

class QLineEdit;

// The junk type dialog: a pattern and a description. The main window fills and reads it.
class JunkTypeDialog : public QDialog {
    Q_OBJECT
public:
    explicit JunkTypeDialog(QWidget* parent = nullptr);
    QLineEdit* patternEdit;
    QLineEdit* descriptionEdit;
};
