#pragma once
#include <QDialog>
#include <string>

// The file's properties when no file manager shows them: path, type, size, times, permissions.
class TPropertiesDialog : public QDialog {
    Q_OBJECT
public:
    explicit TPropertiesDialog(const std::string& path, QWidget* parent = nullptr);
    // The file manager's properties of the item, or this dialog where none shows them.
    static void Show(const std::string& path, QWidget* owner);
};
