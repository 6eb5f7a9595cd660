/*
 * Builds the main window's frame: a vertical splitter with the tab pages above the result list and
 * its button row, and a status area under it. setupUi has to run first, because addPages fills the
 * tab widget made there and the widget pointers have no value before it. Pages wait hidden in
 * holder widgets and move into their holder's layout when their tab first becomes current. The tab
 * index is the key that links holder, page and caption.
 */
#include "MainWindowUi.h"

#include <algorithm>

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSplitter>
#include <QStatusBar>
#include <QTabWidget>
#include <QTreeView>
#include <QVBoxLayout>

#include "pages/PageParts.h"

using namespace PageParts;

namespace {

// Looks a caption up at run time under the "MainWindow" context. The source is a variable here, so
// translation tools cannot collect it; the callers mark their literals with QT_TRANSLATE_NOOP, and
// both contexts must match for a translation to be found.
QString text(const char* source) {
    return QCoreApplication::translate("MainWindow", source);
}

} // namespace

// Widgets get their parent when a layout or the splitter takes them in, so in the end the form
// owns and deletes the whole frame.
void MainWindowUi::setupUi(QWidget* form) {
    auto* root = new QVBoxLayout(form);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);

    resultsSplitter = named<QSplitter>("resultsSplitter", Qt::Vertical);
    resultsSplitter->setChildrenCollapsible(false);
    resultsSplitter->setHandleWidth(3);
    pagesPanel = named<QWidget>("pagesPanel");
    // The starting floor for the tabs; placePage only ever raises it.
    pagesPanel->setMinimumHeight(179);
    pages = named<QTabWidget>("pages");
    auto* upper = new QVBoxLayout(pagesPanel);
    upper->setContentsMargins(2, 2, 2, 0);
    upper->addWidget(pages);

    // Results and the button row
    resultsPanel = named<QWidget>("resultsPanel");
    {
        auto* l = new QVBoxLayout(resultsPanel);
        l->setContentsMargins(2, 0, 2, 0);
        l->setSpacing(2);
        resultList = reportView("resultList");
        resultList->setAccessibleName(text(QT_TRANSLATE_NOOP("MainWindow", "Junk files found")));
        resultList->setSelectionMode(QAbstractItemView::ExtendedSelection);
        resultList->setContextMenuPolicy(Qt::CustomContextMenu);
        resultList->setTextElideMode(Qt::ElideRight); // a cut name keeps its start; the folder column its end
        l->addWidget(resultList, 1);
        commandRow = named<QWidget>("commandRow");
        commandRow->setFixedHeight(33);
        auto* row = new QHBoxLayout(commandRow);
        row->setContentsMargins(0, 4, 0, 4);
        scanButton = button("scanButton", text(QT_TRANSLATE_NOOP("MainWindow", "&Scan")), true);
        eraseButton = button("eraseButton", text(QT_TRANSLATE_NOOP("MainWindow", "&Erase")), true);
        selectAllButton = button("selectAllButton", text(QT_TRANSLATE_NOOP("MainWindow", "Select &All")));
        selectNoneButton = button("selectNoneButton", text(QT_TRANSLATE_NOOP("MainWindow", "Select &None")));
        exitButton = button("exitButton", text(QT_TRANSLATE_NOOP("MainWindow", "E&xit")));
        for (QPushButton* b : {scanButton, eraseButton, selectAllButton, selectNoneButton})
            row->addWidget(b);
        // The stretch takes the spare width, which keeps Exit at the right edge, apart from the
        // other buttons.
        row->addStretch();
        row->addWidget(exitButton);
        l->addWidget(commandRow);
    }
    resultsSplitter->addWidget(pagesPanel);
    resultsSplitter->addWidget(resultsPanel);
    // Both grow with the window: the folder tree and the tabs get a third of the added height.
    resultsSplitter->setStretchFactor(0, 1);
    resultsSplitter->setStretchFactor(1, 2);
    PageParts::nameSplitterHandles(resultsSplitter,
                                   text(QT_TRANSLATE_NOOP("MainWindow", "Resize the tabs and the results")));
    root->addWidget(resultsSplitter, 1);

    // Status area
    statusPanel = named<QWidget>("statusPanel");
    {
        auto* l = new QVBoxLayout(statusPanel);
        l->setContentsMargins(0, 0, 0, 0);
        l->setSpacing(0);
        progressBar = named<QProgressBar>("progressBar");
        progressBar->setAccessibleName(text(QT_TRANSLATE_NOOP("MainWindow", "Progress")));
        progressBar->setRange(0, 100);
        progressBar->setValue(0);
        progressBar->setTextVisible(false);
        progressBar->setFixedHeight(16);
        statusBar = named<QStatusBar>("statusBar");
        statusBar->setAccessibleName(text(QT_TRANSLATE_NOOP("MainWindow", "Status")));
        statusBar->setSizeGripEnabled(true);
        statusText = named<QLabel>("statusText", text(QT_TRANSLATE_NOOP("MainWindow", "Ready.")));
        statusText->setFixedWidth(200);
        statusDetail = named<QLabel>("statusDetail");
        statusDetail->setMinimumWidth(50);
        // With the Ignored policy a long text is cut off instead of forcing the window wider; the
        // minimum of 50 is then the only lower limit.
        statusDetail->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        statusBar->addWidget(statusText);
        statusBar->addWidget(statusDetail, 1);
        l->addWidget(progressBar);
        l->addWidget(statusBar);
    }
    root->addWidget(statusPanel);
}

void MainWindowUi::addPages(ExplorerPage* explorer, JunkTypesPage* junkTypes, OptionsPage* options,
                            DisksPage* disks, ToolsPage* tools, LogPage* log, HelpPage* help) {
    explorerTab = explorer;
    junkTypesTab = junkTypes;
    optionsTab = options;
    disksTab = disks;
    toolsTab = tools;
    logTab = log;
    helpTab = help;
    // The order of the rows sets the tab indexes.
    const std::pair<QWidget*, const char*> tabs[] = {
        {explorer, QT_TRANSLATE_NOOP("MainWindow", "Disks Explorer")},
        {junkTypes, QT_TRANSLATE_NOOP("MainWindow", "Junk Types")},
        {options, QT_TRANSLATE_NOOP("MainWindow", "Options")},
        {disks, QT_TRANSLATE_NOOP("MainWindow", "Disks Information")},
        {tools, QT_TRANSLATE_NOOP("MainWindow", "Tools")},
        {log, QT_TRANSLATE_NOOP("MainWindow", "Log")},
        {help, QT_TRANSLATE_NOOP("MainWindow", "Help")},
    };
    for (const auto& [page, caption] : tabs)
        pages->addTab(holderOf(page), text(caption));
    // The tab widget made its first tab current while the tabs were being added, before the
    // connection below exists. Without this call the first tab would stay empty until the user
    // left it and came back.
    placePage(0);
    // The lambda keeps this pointer, so the struct must stay at its address as long as the tab
    // widget lives. Naming pages as the context ends the connection with it.
    QObject::connect(pages, &QTabWidget::currentChanged, pages, [this](int index) { placePage(index); });
}

// A tab holds its page from the first time it is shown: measuring a page lays it out, and the
// window need not lay out, before it shows, the pages nobody opened yet.
QWidget* MainWindowUi::holderOf(QWidget* page) {
    // Made without a parent, since addTab takes ownership.
    auto* holder = new QWidget;
    holder->setObjectName(page->objectName() + "Holder");
    (new QVBoxLayout(holder))->setContentsMargins(0, 0, 0, 0);
    // The page becomes a child of the holder but not yet an item of its layout. pageAt finds it by
    // the first, and placePage sees by the second that it is still to be placed.
    page->setParent(holder);
    // An explicit hide keeps the page from appearing along with its holder, so placePage has to
    // call show itself.
    page->hide();
    return holder;
}

// Does its work once for each page: an index without a tab, or a holder whose layout is already
// filled, returns early. The 2 added to the height is the top margin of the panel's layout. If the
// tabs ask for 250, the floor goes from 179 to 252, and a smaller demand later leaves it there.
void MainWindowUi::placePage(int index) {
    QWidget* holder = pages->widget(index);
    QWidget* page = pageAt(index);
    if (!holder || !page || holder->layout()->count() > 0)
        return;
    holder->layout()->addWidget(page);
    page->show();
    // The splitter never squeezes the tabs below what the tallest page shown so far needs.
    pagesPanel->setMinimumHeight(
        std::max(pagesPanel->minimumHeight(), pages->minimumSizeHint().height() + 2));
}

// The page is the holder's one direct child widget both before and after it is placed, so this
// works for tabs nobody has opened. An index without a tab gives null.
QWidget* MainWindowUi::pageAt(int index) const {
    QWidget* holder = pages->widget(index);
    return holder ? holder->findChild<QWidget*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

// Making the tab current fires currentChanged, which places a page that was not shown before. A
// page that is in no tab leaves the current tab as it is.
void MainWindowUi::showPage(QWidget* page) const {
    for (int i = 0; i < pages->count(); ++i)
        if (pageAt(i) == page)
            pages->setCurrentIndex(i);
}
