#pragma once
#include <QWidget>

class QPushButton;
class QTreeView;
class TJunkTypeModel;
class TEngine;

// "Junk Types": the wildcard patterns the scan looks for, added, changed and removed here.
class JunkTypesPage : public QWidget {
    Q_OBJECT
public:
    explicit JunkTypesPage(TEngine& engine, QWidget* parent = nullptr);

    QTreeView* junkTypeList;
    QPushButton *addTypeButton, *removeTypeButton, *modifyTypeButton, *defaultTypesButton;

    void AddJunkType();
    void RemoveJunkType();
    void ModifyJunkType();
    void RestoreDefaultTypes();

private:
    // Whether the user still wants `pattern` after the checks every edit makes; says why not.
    bool acceptsPattern(const std::string& pattern, int editedRow, const QString& title);

    TEngine& engine_;
    TJunkTypeModel* typeModel_;
};
