/*
 * Shows the scan and delete options as check lists and the excluded files and folders as editable
 * lists. The engine holds the values: a click on a check box has it read both check lists, and
 * ShowOptions() has it fill them again. The exclusion lists work directly on engine_.Choices,
 * through models built on the same rows. The constructor does not fill the check lists, so
 * ShowOptions() has to be called before they show the engine's choices.
 */
#include "OptionsPage.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QListView>
#include <QMessageBox>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "PageParts.h"
#include "PathText.h"
#include "ProductName.h"
#include "TEngine.h"
#include "TrashName.h"
#include "platform/Paths.h"
#include "widgets/TCheckListBox.h"
#include "widgets/TStringRowsModel.h"

using namespace PageParts;

namespace {

// A view can keep a current row after its selection is gone, so both are tested; otherwise Remove
// could delete a row that is not highlighted. With an empty list the index is invalid and nothing
// happens.
void removeSelectedEntry(QListView* list, TStringRows& rows) {
    const QModelIndex current = list->currentIndex();
    if (current.isValid() && list->selectionModel()->isSelected(current))
        rows.removeAt(current.row());
}

} // namespace

// The order matters: greyOutThumbnailSearch() finds the thumbnail entry by its position. A text
// added above it shifts that position.
QStringList OptionsPage::ScanOptionTexts() {
    return {tr("Includes read-only files."),
            tr("Includes hidden files."),
            tr("Includes system files."),
            tr("Search system temporary folder."),
            tr("Search invalid shortcut links."),
            tr("Search zero-byte files."),
            tr("Search unused files."),
            tr("Search stale thumbnails."),
            tr("Search caches.")};
}

QStringList OptionsPage::DeleteOptionTexts() {
    return {tr("Clean the %1 after deleting.").arg(TrashName()),
            tr("Remove empty folders automatically after deleting."),
            tr("Clean browser cache."),
            tr("Clean cookies."),
            tr("Clean browser history."),
            tr("Clean browser typed URLs."),
            tr("Clean recent files."),
            tr("Clean run history."),
            tr("Clean site data (local storage, IndexedDB).")};
}

OptionsPage::OptionsPage(TEngine& engine, QWidget* parent) : QWidget(parent), engine_(engine) {
    setObjectName("optionsTab");
    auto* l = new QHBoxLayout(this);
    optionPages = named<QTabWidget>("optionPages");
    scanOptionList = named<TCheckListBox>("scanOptionList", ScanOptionTexts());
    scanOptionList->setAccessibleName(tr("Scan options"));
    // Has to follow the creation of scanOptionList, whose item it changes. The click signals are
    // connected only further down, so this change cannot reach ApplyScanOptions().
    if (!platform::keepsThumbnailCache())
        greyOutThumbnailSearch();
    deleteOptionList = named<TCheckListBox>("deleteOptionList", DeleteOptionTexts());
    deleteOptionList->setAccessibleName(tr("Delete options"));
    optionPages->addTab(scanOptionList, tr("Scan Options"));
    optionPages->addTab(deleteOptionList, tr("Delete Options"));
    // exclusionTab() sets the list and button members it is given, so they may be used only after
    // these calls. The folders' tab alone passes a note.
    optionPages->addTab(exclusionTab(excludedFileList, "excludedFileList", addExcludedFileButton,
                                     "addExcludedFileButton", removeExcludedFileButton,
                                     "removeExcludedFileButton"),
                        tr("Excluded files"));
    optionPages->addTab(exclusionTab(excludedFolderList, "excludedFolderList", addExcludedFolderButton,
                                     "addExcludedFolderButton", removeExcludedFolderButton,
                                     "removeExcludedFolderButton", NeverSearchedText()),
                        tr("Excluded folders"));
    excludedFileList->setAccessibleName(tr("Excluded files"));
    excludedFolderList->setAccessibleName(tr("Excluded folders"));
    l->addWidget(optionPages, 1);
    defaultOptionsButton = button("defaultOptionsButton", tr("Defa&ult"));
    l->addLayout(buttonColumn({defaultOptionsButton}));

    excludeFilesModel_ = new TStringRowsModel(engine_.Choices.ExcludedNames, this);
    excludedFileList->setModel(excludeFilesModel_);
    excludeFoldersModel_ = new TStringRowsModel(engine_.Choices.ExcludedFolders, this);
    excludedFolderList->setModel(excludeFoldersModel_);

    // Both lists share one slot, because ReadOptions() takes the two together whichever was
    // clicked.
    connect(scanOptionList, &TCheckListBox::clickCheck, this, &OptionsPage::ApplyScanOptions);
    connect(deleteOptionList, &TCheckListBox::clickCheck, this, &OptionsPage::ApplyScanOptions);
    connect(addExcludedFileButton, &QPushButton::clicked, this, &OptionsPage::AddExcludedFile);
    connect(removeExcludedFileButton, &QPushButton::clicked, this, &OptionsPage::RemoveExcludedFile);
    connect(addExcludedFolderButton, &QPushButton::clicked, this, &OptionsPage::AddExcludedFolder);
    connect(removeExcludedFolderButton, &QPushButton::clicked, this, &OptionsPage::RemoveExcludedFolder);
    connect(defaultOptionsButton, &QPushButton::clicked, this, &OptionsPage::RestoreDefaultOptions);
}

QString OptionsPage::NeverSearchedText() {
    // Both names go into a single arg() call, which replaces them in one pass, so a "%1" or "%2"
    // inside a name would not be taken for a placeholder.
    return tr("Never searched: version-control folders (.git, .hg, .svn, .bzr). Excluded unless you "
              "remove them: the %1, your keys (%2) and browser profiles.")
        .arg(TrashName(), QString::fromStdString(platform::privateStoreNames()));
}

// Builds one tab and hands back its list and buttons through the reference parameters, so one
// function serves files and folders. The page is made without a parent; addTab() makes it a child
// of the tab widget.
QWidget* OptionsPage::exclusionTab(QListView*& list, const char* listName, QPushButton*& add,
                                   const char* addName, QPushButton*& remove, const char* removeName,
                                   const QString& note) {
    auto* page = new QWidget;
    auto* column = new QVBoxLayout(page);
    auto* pl = new QHBoxLayout;
    column->addLayout(pl, 1);
    list = named<QListView>(listName);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    pl->addWidget(list, 1);
    add = button(addName, tr("A&dd..."));
    remove = button(removeName, tr("&Remove"));
    pl->addLayout(buttonColumn({add, remove}));
    // An empty note adds no label, so the list and its buttons fill the tab.
    if (!note.isEmpty()) {
        auto* label = new QLabel(note);
        label->setWordWrap(true);
        column->addWidget(label);
    }
    return page;
}

// The reason is part of the text: a tooltip on a greyed item never shows.
void OptionsPage::greyOutThumbnailSearch() {
    // Counted from 0 in ScanOptionTexts(): read-only files are 0, unused files 6 and stale
    // thumbnails 7.
    constexpr int kThumbnails = 7;
    QListWidgetItem* item = scanOptionList->item(kThumbnails);
    // Adds to the text already there, so a second call would repeat the reason; the constructor
    // calls it once.
    item->setText(item->text() + " " + tr("(not on this system: it keeps no thumbnail file per picture)"));
    // Takes away the enabled flag alone, so the item can no longer be clicked while its other
    // flags stay.
    item->setFlags(item->flags() & ~Qt::ItemIsEnabled);
    item->setCheckState(Qt::Unchecked);
}

void OptionsPage::ShowOptions() {
    engine_.ShowOptions(scanOptionList, deleteOptionList);
}

void OptionsPage::ApplyScanOptions() {
    engine_.ReadOptions(scanOptionList, deleteOptionList);
}

void OptionsPage::RestoreDefaultOptions() {
    engine_.SetDefaults();
    // The check boxes do not follow the engine by themselves; without this they would go on
    // showing the old choices, and the next click would read those back into the engine.
    ShowOptions();
}

void OptionsPage::AddExcludedFile() {
    bool ok = false;
    const QString name =
        QInputDialog::getText(this, tr("Exclude File"), tr("Input a file name (no path info. please):"),
                              QLineEdit::Normal, "", &ok);
    // ok is false when the dialog is cancelled; an accepted but empty name is dropped in the same
    // way, without a message.
    if (!ok || name.isEmpty())
        return;
    // A false result means the name was not added, and the user is told that it is there already.
    if (!TEngine::AddExclusion(engine_.Choices.ExcludedNames, name.toStdString()))
        QMessageBox::critical(this, ProductName(), tr("The specified file name has already in the list."));
}

void OptionsPage::AddExcludedFolder() {
    // The dialog writes "/" on every system; the walk compares paths as the system writes them.
    const QString folder = QDir::toNativeSeparators(
        QFileDialog::getExistingDirectory(this, tr("Exclude Folder"), QDir::homePath()));
    // Cancelling the dialog gives an empty string, which the separator conversion leaves empty.
    if (folder.isEmpty())
        return;
    // encodeName() gives the bytes Qt itself uses for file names. The path is normalized before it
    // is stored, by the same function TickFolders() uses on the explorer page.
    if (!TEngine::AddExclusion(engine_.Choices.ExcludedFolders,
                               NormalizedFolder(QFile::encodeName(folder).toStdString())))
        QMessageBox::critical(this, ProductName(), tr("The specified folder has already in the list."));
}

void OptionsPage::RemoveExcludedFile() {
    // The row from the view is removed from the very list its model is built on;
    // RemoveExcludedFolder() does the same with the folders, and the two must not be crossed.
    removeSelectedEntry(excludedFileList, engine_.Choices.ExcludedNames);
}

void OptionsPage::RemoveExcludedFolder() {
    removeSelectedEntry(excludedFolderList, engine_.Choices.ExcludedFolders);
}
