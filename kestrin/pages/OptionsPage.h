#pragma once
#include <QStringList>
#include <QWidget>

class QListView;
class QPushButton;
class QTabWidget;
class TCheckListBox;
class TEngine;
class TStringRowsModel;

// "Options": what the scan includes, what the erase does after, and the files and folders the scan
// leaves out.
class OptionsPage : public QWidget {
    Q_OBJECT
public:
    explicit OptionsPage(TEngine& engine, QWidget* parent = nullptr);

    static QStringList ScanOptionTexts();
    static QStringList DeleteOptionTexts();
    // What no scan enters, shown below the excluded folders.
    static QString NeverSearchedText();

    QTabWidget* optionPages;
    TCheckListBox *scanOptionList, *deleteOptionList;
    QListView *excludedFileList, *excludedFolderList;
    QPushButton *addExcludedFileButton, *removeExcludedFileButton, *addExcludedFolderButton,
        *removeExcludedFolderButton, *defaultOptionsButton;

    // The engine's options into the check boxes, and back.
    void ShowOptions();
    void ApplyScanOptions();
    void RestoreDefaultOptions();
    void AddExcludedFile();
    void RemoveExcludedFile();
    void AddExcludedFolder();
    void RemoveExcludedFolder();

private:
    void greyOutThumbnailSearch();
    QWidget* exclusionTab(QListView*& list, const char* listName, QPushButton*& add, const char* addName,
                          QPushButton*& remove, const char* removeName, const QString& note = {});

    TEngine& engine_;
    TStringRowsModel* excludeFilesModel_;
    TStringRowsModel* excludeFoldersModel_;
};
