#include "ToolsPage.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <memory>

#include "PageParts.h"
#include "ProductName.h"
#include "RestoreWindow.h"
#include "TSettings.h"
#include "TracesWindow.h"
#include "TrashName.h"
#include "platform/WeeklyCleaning.h"

using namespace PageParts;

ToolsPage::ToolsPage(TEngine& engine, TLog& log, TUndoJournal& journal, const TTraceSources& traces,
                     QWidget* parent)
    : QWidget(parent), engine_(engine), log_(log), journal_(journal), traces_(traces) {
    setObjectName("toolsTab");
    // The texts need more height than the tab has at the design size: they scroll, never clip.
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* content = new QWidget;
    auto* rows = new QVBoxLayout(content);
    // Tight, so that at the design size every text shows without scrolling.
    rows->setContentsMargins(4, 2, 4, 0);
    rows->setSpacing(2);
    scroll->setWidget(content);
    page->addWidget(scroll);
    additionalToolButton =
        addToolRow(rows, "additionalToolButton", tr("Additional &Tool"),
                   tr("You can use the powerful \"Additional Tool\" to view and manage the browser history, "
                      "cookies, cache and typed URLs, the recent files and the run history. The tool allows "
                      "you to clear all items or delete one or more items."));
    QVBoxLayout* restoreRowTexts = nullptr;
    restoreErasedButton = addToolRow(rows, "restoreErasedButton", tr("&Restore Erased Files"),
                                     tr("Put the files of a recent erase back from the %1.").arg(TrashName()),
                                     &restoreRowTexts);
    exportSettingsButton = addToolRow(
        rows, "exportSettingsButton", tr("Ex&port Settings"),
        tr("You can export all current settings of the software by clicking the \"Export Settings\" "
           "button: settings such as the junk file types and the options will all be exported and "
           "saved to a text file."));
    importSettingsButton = addToolRow(
        rows, "importSettingsButton", tr("&Import Settings"),
        tr("If you have an exported text file that contains the settings of the software, you can "
           "import all the settings in the text file by clicking the \"Import Settings\" button."));
    // Under the restore row's one-line text, beside its button: the tab keeps its height.
    weeklyCleaningBox = named<QCheckBox>("weeklyCleaningBox", tr("&Clean automatically every week"));
    // Beside the box: a tooltip on a greyed-out box never shows, so the reason is text.
    weeklyCleaningReason = named<QLabel>("weeklyCleaningReason");
    weeklyCleaningReason->setWordWrap(true);
    QFont smaller = weeklyCleaningReason->font(); // a note on the box, kept within the row's height
    smaller.setPointSizeF(smaller.pointSizeF() * 0.85);
    weeklyCleaningReason->setFont(smaller);
    auto* weeklyRow = new QHBoxLayout;
    weeklyRow->addWidget(weeklyCleaningBox);
    weeklyRow->addWidget(weeklyCleaningReason, 1);
    restoreRowTexts->addLayout(weeklyRow);
    rows->addStretch();

    connect(weeklyCleaningBox, &QCheckBox::clicked, this, &ToolsPage::SwitchWeeklyCleaning);
    connect(additionalToolButton, &QPushButton::clicked, this, &ToolsPage::OpenTracesTool);
    connect(restoreErasedButton, &QPushButton::clicked, this, &ToolsPage::OpenRestoreWindow);
    connect(exportSettingsButton, &QPushButton::clicked, this, &ToolsPage::ExportSettingsToChosenFile);
    connect(importSettingsButton, &QPushButton::clicked, this, &ToolsPage::ImportSettingsFromChosenFile);
}

// Adds a row with the text on the left and its button on the right, and returns the button. A
// caller that wants more below the text passes texts to receive the column; the others leave it
// null.
QPushButton* ToolsPage::addToolRow(QVBoxLayout* rows, const char* name, const QString& caption,
                                   const QString& text, QVBoxLayout** texts) {
    auto* row = new QHBoxLayout;
    auto* label = new QLabel(text);
    label->setWordWrap(true);
    auto* column = new QVBoxLayout; // the text, and below it what belongs to the row
    column->setSpacing(0);
    column->addWidget(label);
    row->addLayout(column, 1);
    if (texts)
        *texts = column;
    QPushButton* b = button(name, caption);
    // Aligned to the top, so the button stays level with the first line when the text wraps over
    // several.
    row->addWidget(b, 0, Qt::AlignTop);
    rows->addLayout(row);
    return b;
}

// systemd is asked when the tab is first shown, not while the window starts: a slow or hung
// systemctl then delays only what needs its answer.
void ToolsPage::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (weeklyCleaningAsked_)
        return;
    // Later shows do not ask again, so a change made outside this page appears only after the next
    // click on the box.
    weeklyCleaningAsked_ = true;
    ShowWeeklyCleaningState();
}

void ToolsPage::ShowWeeklyCleaningState() {
    const platform::WeeklyCleaningState state = platform::weeklyCleaningState();
    weeklyCleaningBox->setEnabled(state.available);
    weeklyCleaningBox->setChecked(state.on);
    weeklyCleaningBox->setToolTip(
        state.available
            ? tr("Runs the cleaning of these settings once a week, as Erase does, without asking; "
                 "every erase can be put back.")
            : QString());
    weeklyCleaningReason->setText(
        state.available ? QString() : tr("Not available: %1.").arg(QString::fromStdString(state.why)));
    weeklyCleaningReason->setVisible(!state.available);
}

// A refusal may still have changed part: systemd enables a timer for the next login without a
// running user manager, and cannot start it. The message says what holds now.
void ToolsPage::SwitchWeeklyCleaning(bool on) {
    const platform::Result switched = platform::setWeeklyCleaning(on);
    ShowWeeklyCleaningState(); // what the system holds now, whether it worked or not
    if (switched)
        return;
    const bool tookInPart = platform::weeklyCleaningState().on == on;
    QString text;
    if (on)
        text = tookInPart ? tr("The weekly cleaning is switched on from your next login, but could not be "
                               "started now: %1")
                          : tr("The weekly cleaning could not be switched on: %1");
    else
        text = tookInPart
                   ? tr("The weekly cleaning is switched off, but its timer could not be stopped now: %1")
                   : tr("The weekly cleaning could not be switched off: %1");
    QMessageBox::warning(this, ProductName(), text.arg(QString::fromStdString(switched.text())));
}

void ToolsPage::OpenTracesTool() {
    TracesWindow traces(log_, traces_, this);
    // exec() returns only when the window is closed, so the local object lives long enough.
    traces.exec();
}

void ToolsPage::OpenRestoreWindow() {
    RestoreWindow restore(journal_, log_, this);
    restore.exec();
    // Runs however the window was closed, even if nothing was restored.
    if (restoreWindowClosed)
        restoreWindowClosed();
}

namespace {

QFileDialog* settingsDialog(QWidget* owner, const QString& title, QFileDialog::AcceptMode mode) {
    auto* dialog = new QFileDialog(owner, title);
    dialog->setObjectName(mode == QFileDialog::AcceptSave ? "exportSettingsDialog" : "importSettingsDialog");
    dialog->setAcceptMode(mode);
    dialog->setFileMode(mode == QFileDialog::AcceptSave ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog->setNameFilters({ToolsPage::tr("Text file (*.txt)"), ToolsPage::tr("Any file (*)")});
    dialog->setDefaultSuffix("txt");
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->setDirectory(QDir::homePath());
    dialog->setAttribute(Qt::WA_DeleteOnClose, false);
    return dialog;
}

} // namespace

void ToolsPage::ExportSettingsToChosenFile() {
    std::unique_ptr<QFileDialog> dialog(settingsDialog(this, tr("Export Settings"), QFileDialog::AcceptSave));
    if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty())
        return;
    const std::string path =
        QFile::encodeName(QDir::toNativeSeparators(dialog->selectedFiles().first())).toStdString();
    if (!ExportSettings(path, engine_)) {
        QMessageBox::critical(this, ProductName(),
                              tr("Unable to write to %1").arg(QString::fromStdString(path)));
        return;
    }
    QMessageBox::information(this, ProductName(),
                             tr("Settings exported to %1.").arg(QString::fromStdString(path)));
}

void ToolsPage::ImportSettingsFromChosenFile() {
    std::unique_ptr<QFileDialog> dialog(settingsDialog(this, tr("Import Settings"), QFileDialog::AcceptOpen));
    if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty())
        return;
    const QString path = QDir::toNativeSeparators(dialog->selectedFiles().first());
    if (!ImportSettings(QFile::encodeName(path).toStdString(), engine_)) {
        QMessageBox::critical(this, ProductName(), tr("Can't analyse the file, is it an exported file?"));
        return;
    }
    if (settingsImported)
        settingsImported();
    QMessageBox::information(this, ProductName(), tr("Settings imported from %1.").arg(path));
}
