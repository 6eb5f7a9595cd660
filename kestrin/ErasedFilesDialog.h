#pragma once
#include <QDialog>
#include <QStringList>

class QListWidget;

// The files one recorded erase moved to the bin, by the paths they had, so that the user sees what
// a restore would put back.
class ErasedFilesDialog : public QDialog {
    Q_OBJECT
public:
    ErasedFilesDialog(const QString& erasedAt, const QStringList& paths, QWidget* parent = nullptr);

    QListWidget* fileList;
};
