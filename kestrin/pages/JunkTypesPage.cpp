/*
 * Edits the list of junk types in engine_.Choices.Types, on which the table's model is built.
 * Adding and modifying both run a dialog and then acceptsPattern(), and touch the list only when
 * that returns true. The methods change the list itself through append, update and removeAt and
 * never call the model.
 */
#include "JunkTypesPage.h"

#include <algorithm>

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>

#include "JunkTypeDialog.h"
#include "PageParts.h"
#include "ProductName.h"
#include "TEngine.h"
#include "platform/PathSyntax.h"
#include "widgets/TJunkTypeModel.h"

using namespace PageParts;

JunkTypesPage::JunkTypesPage(TEngine& engine, QWidget* parent) : QWidget(parent), engine_(engine) {
    setObjectName("junkTypesTab");
    auto* l = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    auto* caption = new QLabel(tr("Junk file types:"));
    left->addWidget(caption);
    junkTypeList = reportView("junkTypeList");
    caption->setBuddy(junkTypeList);
    junkTypeList->setAccessibleName(tr("Junk file types"));
    // A selected row is used directly as an index into Types, so the table has to keep the order
    // of the list; its header offers no sorting.
    junkTypeList->header()->setSectionsClickable(false);
    left->addWidget(junkTypeList);
    l->addLayout(left, 1);
    addTypeButton = button("addTypeButton", tr("A&dd..."));
    removeTypeButton = button("removeTypeButton", tr("&Remove"));
    modifyTypeButton = button("modifyTypeButton", tr("&Modify..."));
    defaultTypesButton = button("defaultTypesButton", tr("Defa&ult"));
    l->addLayout(buttonColumn({addTypeButton, removeTypeButton, modifyTypeButton, defaultTypesButton}));

    typeModel_ = new TJunkTypeModel(engine_.Choices.Types, this);
    junkTypeList->setModel(typeModel_);
    junkTypeList->setColumnWidth(0, 100);
    junkTypeList->header()->setStretchLastSection(true);

    connect(addTypeButton, &QPushButton::clicked, this, &JunkTypesPage::AddJunkType);
    connect(removeTypeButton, &QPushButton::clicked, this, &JunkTypesPage::RemoveJunkType);
    connect(modifyTypeButton, &QPushButton::clicked, this, &JunkTypesPage::ModifyJunkType);
    connect(defaultTypesButton, &QPushButton::clicked, this, &JunkTypesPage::RestoreDefaultTypes);
}

// The checks run from the cheapest refusal to the one that needs the list, and the first that
// fails ends the call with its own message. A negative editedRow means a new type; otherwise it is
// the row being changed.
bool JunkTypesPage::acceptsPattern(const std::string& pattern, int editedRow, const QString& title) {
    // The type's own text goes in as bytes of the file; the rest of the message is translated.
    const QString shown = QString::fromStdString(pattern);
    const bool adding = editedRow < 0;
    if (pattern.empty()) {
        QMessageBox::critical(this, title,
                              adding ? tr("File type must not be empty!") : tr("Type must not be empty!"));
        return false;
    }
    if (std::any_of(pattern.begin(), pattern.end(), platform::isPathSeparator)) {
        QMessageBox::critical(
            this, title,
            tr("The type \"%1\" cannot be used: a pattern matches file names, not paths.").arg(shown));
        return false;
    }
    // The one check the user can overrule. Anything but Yes, closing the box included, counts as a
    // refusal, and a Yes still leaves the duplicate check to pass.
    if (TEngine::IsAllFilesPattern(pattern) &&
        QMessageBox::critical(this, title,
                              tr("The type \"%1\" will cause the software to search ALL files under a folder "
                                 "or disk, are you sure?")
                                  .arg(shown),
                              QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes)
        return false;
    // Row 0 is a valid match, hence the test for 0 or more. editedRow goes along so that the
    // search knows which row is being edited.
    if (engine_.FindType(pattern, editedRow) >= 0) {
        QMessageBox::critical(
            this, title,
            (adding ? tr("The type \"%1\" Already exists.") : tr("The type \"%1\" Already existed."))
                .arg(shown));
        return false;
    }
    return true;
}

void JunkTypesPage::AddJunkType() {
    JunkTypeDialog dialog(this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const std::string pattern = dialog.patternEdit->text().toStdString();
    // A refused pattern ends the whole action: the dialog is gone and its text is not kept.
    if (!acceptsPattern(pattern, -1, ProductName()))
        return;
    engine_.Choices.Types.append({pattern, dialog.descriptionEdit->text().toStdString(), true});
}

void JunkTypesPage::ModifyJunkType() {
    // A negative row means nothing is selected, and the call ends without a message.
    const int row = selectedRowOf(junkTypeList);
    if (row < 0)
        return;
    JunkTypeDialog dialog(this);
    dialog.setWindowTitle(tr("Modify Junk Type"));
    // The dialog starts with the present values, so a field left alone is written back as it was.
    dialog.patternEdit->setText(QString::fromStdString(engine_.Choices.Types[row].pattern));
    dialog.descriptionEdit->setText(QString::fromStdString(engine_.Choices.Types[row].description));
    if (dialog.exec() != QDialog::Accepted)
        return;
    const std::string pattern = dialog.patternEdit->text().toStdString();
    if (!acceptsPattern(pattern, row, ""))
        return;
    const std::string description = dialog.descriptionEdit->text().toStdString();
    // First and last row are the same, so only this type is changed. Its pattern and description
    // are set in one update, and its other members keep their values.
    engine_.Choices.Types.update(row, row, [&](TJunkType& type) {
        type.pattern = pattern;
        type.description = description;
    });
}

void JunkTypesPage::RemoveJunkType() {
    const int row = selectedRowOf(junkTypeList);
    if (row < 0)
        return;
    const QString pattern = QString::fromStdString(engine_.Choices.Types[row].pattern);
    // No is the default button, so pressing Enter without reading removes nothing.
    if (QMessageBox::question(this, ProductName(), tr("Remove the junk type \"%1\"?").arg(pattern),
                              QMessageBox::Yes | QMessageBox::No, QMessageBox::No) == QMessageBox::Yes)
        engine_.Choices.Types.removeAt(row);
}

void JunkTypesPage::RestoreDefaultTypes() {
    engine_.FillDefaultTypes();
}
