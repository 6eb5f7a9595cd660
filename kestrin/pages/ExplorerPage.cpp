/*
 * Shows the folder tree and finds folders in it by path. The constructor builds the model but
 * selects nothing; RefreshFolderTree() rebuilds it and picks the starting folder, while
 * TickFolders() ticks the folders it is given.
 */
#include "ExplorerPage.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>

#include "PageParts.h"
#include "PathText.h"
#include "TLog.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "widgets/TFolderTreeModel.h"

using namespace PageParts;

ExplorerPage::ExplorerPage(std::vector<std::string> treeFolders, QWidget* parent)
    : QWidget(parent), treeFolders_(std::move(treeFolders)) {
    setObjectName("explorerTab");
    folderTree = named<QTreeView>("FolderTree");
    folderTree->setAccessibleName(tr("Folders to search"));
    folderTree->setHeaderHidden(true);
    folderTree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Uses the member, since the parameter of nearly the same name has been moved from.
    folderModel = new TFolderTreeModel(treeFolders_, this);
    folderTree->setModel(folderModel);

    auto* l = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    auto* label = new QLabel(tr("Please choose one or more disks/folders to search for junk files:"));
    label->setWordWrap(true);
    label->setBuddy(folderTree); // read with the tree it captions
    left->addWidget(label);
    left->addWidget(folderTree);
    l->addLayout(left, 1);
    refreshFolderTreeButton = button("refreshFolderTreeButton", tr("&Refresh"));
    l->addLayout(buttonColumn({refreshFolderTreeButton}));
    connect(refreshFolderTreeButton, &QPushButton::clicked, this, &ExplorerPage::RefreshFolderTree);
}

void ExplorerPage::RefreshFolderTree() {
    // The rebuild comes first because an index taken earlier may not outlive it. treeFolders_ must
    // hold at least one folder, or back() below is undefined.
    folderModel->Rebuild();
    // The initial folder is the home folder; it is selected when found after the first node.
    QModelIndex home = folderModel->IndexOfPath(treeFolders_.back());
    if (home.isValid() && home != folderModel->index(0, 0))
        folderTree->setCurrentIndex(home);
}

void ExplorerPage::TickFolders(const std::vector<std::string>& folders, TLog& log) {
    for (const std::string& given : folders) {
        const std::string folder = NormalizedFolder(platform::longPathName(given));
        // A missing folder gets the same invalid index as one outside the tree, so one branch
        // handles both and goes on with the rest.
        const QModelIndex index =
            platform::directoryExists(folder) ? folderModel->IndexOfPath(folder) : QModelIndex();
        if (!index.isValid()) {
            log.AddLine("Folder not found, not ticked: " + given, false);
            continue;
        }
        folderModel->SetTicked(index, true);
        folderTree->scrollTo(index);
        // With several folders each becomes current in turn, so the last one found stays selected.
        folderTree->setCurrentIndex(index);
    }
}
