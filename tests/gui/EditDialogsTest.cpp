/*
 * Drives the edit dialogs behind the junk type, options and tools pages of a real main window, and
 * checks the messages shown and the engine's settings afterwards. The dialogs are modal, so the
 * call that opens one does not return until it is closed. Each test therefore arms its reactions
 * first, through WhenModalOpens or AnswerMessage, and only then calls the page method. What a
 * message box said comes back in a SeenMessage, while stored results are read straight from the
 * engine's Choices. The last test puts a shell script in place of systemctl by changing PATH.
 */
#include <QCheckBox>
#include <QFileDialog>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTreeView>
#include <filesystem>
#include <fstream>

#include "DialogDriver.h"
#include "FormFixture.h"
#include "JunkTypeDialog.h"
#include "TCheckListBox.h"
#include "TextFormat.h"
#include "ToolsPage.h"

namespace {

// Fills the junk type dialog and presses OK; then, when `message` is given, answers the message box.
void EnterType(const QString& pattern, const QString& description, SeenMessage* message = nullptr,
               QMessageBox::StandardButton answer = QMessageBox::Ok) {
    // The callback runs after this function has returned, so strings are captured by value.
    // `message` is copied as a pointer, and the SeenMessage it points to must live until the
    // dialog has closed.
    WhenModalOpens([=](QWidget* w) {
        auto* dialog = qobject_cast<JunkTypeDialog*>(w);
        ASSERT_NE(dialog, nullptr);
        dialog->patternEdit->setText(pattern);
        // A null description leaves the dialog's own text in place, whereas "" would overwrite it.
        // Passing {} is therefore how a test checks the prefilled description.
        if (!description.isNull())
            dialog->descriptionEdit->setText(description);
        // The answer has to be armed before accept(), because the message box blocks as soon as it
        // opens and nothing after that point could reach it.
        if (message)
            AnswerMessage(*message, answer);
        dialog->accept();
    });
}

// Lists the patterns in stored order and marks the unticked ones, so one comparison covers order,
// text and tick: an unticked *.tmp gives "*.tmp (off)".
std::vector<std::string> patterns(TEngine& k) {
    std::vector<std::string> out;
    for (const TJunkType& t : k.Choices.Types)
        out.push_back(t.pattern + (t.checked ? "" : " (off)"));
    return out;
}

// Sets both the current index and the selection, so the row counts as chosen whichever of the two
// the page reads. ClearAndSelect drops an earlier choice, which leaves exactly one row selected.
void selectRow(QAbstractItemView* view, int row) {
    view->setCurrentIndex(view->model()->index(row, 0));
    view->selectionModel()->select(view->model()->index(row, 0),
                                   QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

// Names the file as a user types it. selectFile alone leaves the name field as it was when the field
// has the focus already, and the dialog then takes its folder for the choice and stays open.
void typeFileName(QWidget* w, const std::string& path) {
    auto* dialog = qobject_cast<QFileDialog*>(w);
    ASSERT_NE(dialog, nullptr);
    dialog->selectFile(QString::fromStdString(path));
    // fileNameEdit is the object name of the field inside Qt's own file dialog. A platform's
    // native dialog has no such child, and the assertion would then fail.
    auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
    ASSERT_NE(name, nullptr);
    name->setText(QString::fromStdString(path));
}

// Also serves folder pickers, since those are QFileDialogs too. The path is copied into the
// callback because the caller's string may be a temporary.
void chooseFile(const std::string& path) {
    WhenModalOpens([path](QWidget* w) {
        typeFileName(w, path);
        // A failed ASSERT in typeFileName leaves only that helper, so accept() still runs and the
        // modal call can return.
        static_cast<QDialog*>(w)->accept();
    });
}

// Chooses the file, then answers the message box that follows.
void chooseFileThenAnswer(const std::string& path, SeenMessage& seen) {
    WhenModalOpens([path, &seen](QWidget* w) {
        typeFileName(w, path);
        // Armed before accept() for the same reason as in EnterType. `seen` is held by reference
        // and must outlive the dialog.
        AnswerMessage(seen, QMessageBox::Ok);
        static_cast<QDialog*>(w)->accept();
    });
}

} // namespace

TEST_F(FormFixture, AddingJunkTypesFollowsTheDialogRules) {
    MainWindow& f = open();
    TEngine& k = f.Engine();
    k.Choices.Types.assign({{"*.tmp", "Temporary file", false}});
    SeenMessage seen;

    // Differs from the stored *.tmp only in case, so this shows that duplicates are found
    // regardless of case. The message repeats the pattern as typed, not as stored.
    EnterType("*.TMP", "x", &seen);
    f.Ui().junkTypesTab->AddJunkType();
    EXPECT_EQ(seen.caption, "Ashvale");
    EXPECT_EQ(seen.text, "The type \"*.TMP\" Already exists.");
    EXPECT_EQ(seen.icon, QMessageBox::Critical);

    EnterType("", {}, &seen);
    f.Ui().junkTypesTab->AddJunkType();
    EXPECT_EQ(seen.text, "File type must not be empty!");

    EnterType("cache/*.tmp", {}, &seen);
    f.Ui().junkTypesTab->AddJunkType();
    EXPECT_EQ(seen.text, "The type \"cache/*.tmp\" cannot be used: a pattern matches file names, not paths.");

    EnterType("*", {}, &seen, QMessageBox::No);
    f.Ui().junkTypesTab->AddJunkType();
    EXPECT_EQ(seen.text,
              "The type \"*\" will cause the software to search ALL files under a folder or disk, are you "
              "sure?");
    // Four attempts so far (duplicate, empty, path, and "*" answered with No) must have left the
    // list at its one starting entry.
    EXPECT_EQ(k.Choices.Types.count(), 1);

    EnterType(" *.tmp", {}); // nothing is trimmed: a new type
    f.Ui().junkTypesTab->AddJunkType();
    EnterType("*", "everything", &seen, QMessageBox::Yes);
    f.Ui().junkTypesTab->AddJunkType();
    // New types go to the end and start ticked, hence no "(off)" after the last two.
    EXPECT_EQ(patterns(k), (std::vector<std::string>{"*.tmp (off)", " *.tmp", "*"}));
    // This entry was added with a null description, so it carries the text the dialog proposes.
    EXPECT_EQ(k.Choices.Types[1].description, "My new junk file type");
    EXPECT_EQ(k.Choices.Types[2].description, "everything");

    WhenModalOpens([](QWidget* w) { w->close(); }); // cancelled
    f.Ui().junkTypesTab->AddJunkType();
    EXPECT_EQ(k.Choices.Types.count(), 3);
}

TEST_F(FormFixture, ModifyingAndRemovingJunkTypes) {
    MainWindow& f = open();
    TEngine& k = f.Engine();
    k.Choices.Types.assign({{"*.tmp", "a", false}, {"*.bak", "b", true}});
    SeenMessage seen;
    f.Ui().junkTypesTab->ModifyJunkType(); // nothing selected: nothing happens
    // Row 0 is the unticked *.tmp. It stays selected through all the Modify calls below, until row
    // 1 is selected for removal.
    selectRow(f.Ui().junkTypesTab->junkTypeList, 0);

    // Collides with the other row, *.bak, again regardless of case.
    EnterType("*.BAK", "x", &seen);
    f.Ui().junkTypesTab->ModifyJunkType();
    // Modify's box has an empty caption and its own wording, unlike the one from Add, so the two
    // texts are not interchangeable.
    EXPECT_EQ(seen.caption, "");
    EXPECT_EQ(seen.text, "The type \"*.BAK\" Already existed.");

    EnterType("", "x", &seen);
    f.Ui().junkTypesTab->ModifyJunkType();
    EXPECT_EQ(seen.text, "Type must not be empty!");

    // Cleared so that text left from the previous box cannot satisfy a later check.
    seen = {};
    QString title;
    // The pattern field is left alone, so it must already hold the row's *.tmp: an empty one would
    // be refused. No message answer is armed, because a row does not count as a duplicate of
    // itself.
    WhenModalOpens([&title](QWidget* w) {
        title = w->windowTitle();
        auto* dialog = qobject_cast<JunkTypeDialog*>(w);
        ASSERT_NE(dialog, nullptr);
        dialog->descriptionEdit->setText("changed only here");
        dialog->accept(); // the same pattern: accepted
    });
    f.Ui().junkTypesTab->ModifyJunkType();
    EXPECT_EQ(title, "Modify Junk Type");
    // Modify asks before a pattern that takes every name, as Add does.
    for (const char* every : {"*", "**"}) {
        seen = {};
        EnterType(every, QString(), &seen, QMessageBox::No);
        f.Ui().junkTypesTab->ModifyJunkType();
        EXPECT_EQ(seen.text.toStdString(),
                  "The type \"" + std::string(every) +
                      "\" will cause the software to search ALL files under a folder or disk, are you sure?");
        // Answering No must leave the row as it was, pattern and tick alike.
        EXPECT_EQ(patterns(k), (std::vector<std::string>{"*.tmp (off)", "*.bak"}));
    }
    EnterType("*", QString(), &seen, QMessageBox::Yes);
    f.Ui().junkTypesTab->ModifyJunkType();
    // Modify replaces the pattern in place: the row keeps its position and its unticked state.
    EXPECT_EQ(patterns(k), (std::vector<std::string>{"* (off)", "*.bak"}));
    // The last edit passed a null description, so this text can only have survived if Modify fills
    // the dialog from the selected row.
    EXPECT_EQ(k.Choices.Types[0].description, "changed only here");

    selectRow(f.Ui().junkTypesTab->junkTypeList, 1);
    WhenModalOpens([&seen](QWidget* w) { // Remove asks first, and No is the default
        auto* box = qobject_cast<QMessageBox*>(w);
        ASSERT_NE(box, nullptr);
        seen.text = box->text();
        // Clicking whatever button is the default, instead of naming No, is what proves that the
        // default keeps the type.
        box->defaultButton()->click();
    });
    f.Ui().junkTypesTab->RemoveJunkType();
    EXPECT_EQ(seen.text, "Remove the junk type \"*.bak\"?");
    EXPECT_EQ(patterns(k), (std::vector<std::string>{"* (off)", "*.bak"}));
    // Remove opens its message box directly, with no dialog before it, so the answer can be armed
    // here without a callback.
    AnswerMessage(seen, QMessageBox::Yes);
    f.Ui().junkTypesTab->RemoveJunkType();
    EXPECT_EQ(patterns(k), (std::vector<std::string>{"* (off)"}));
}

TEST_F(FormFixture, ExclusionsAreStoredAsWrittenAndOnlyOnce) {
    MainWindow& f = open();
    TEngine& k = f.Engine();
    // Checks the prompt as well as typing the name. It arms no message answer, so it suits only
    // names that are accepted.
    auto typeName = [](const QString& text) {
        WhenModalOpens([text](QWidget* w) {
            auto* input = qobject_cast<QInputDialog*>(w);
            ASSERT_NE(input, nullptr);
            EXPECT_EQ(input->windowTitle(), "Exclude File");
            EXPECT_EQ(input->labelText(), "Input a file name (no path info. please):");
            input->setTextValue(text);
            input->accept();
        });
    };
    // The prompt asks for a bare name, yet a full path is taken and kept with its backslashes.
    typeName("c:\\temp\\a.txt");
    f.Ui().optionsTab->AddExcludedFile();
    // Not a duplicate of the entry above: whole strings are compared, not the file name at the end
    // of a path.
    typeName("a.txt");
    f.Ui().optionsTab->AddExcludedFile();
    SeenMessage seen;
    WhenModalOpens([&](QWidget* w) {
        auto* input = qobject_cast<QInputDialog*>(w);
        input->setTextValue("a.txt");
        AnswerMessage(seen, QMessageBox::Ok);
        input->accept();
    });
    f.Ui().optionsTab->AddExcludedFile();
    EXPECT_EQ(seen.text, "The specified file name has already in the list.");
    EXPECT_EQ(k.Choices.ExcludedNames.rows(), (std::deque<std::string>{"c:\\temp\\a.txt", "a.txt"}));

    // Emptied first so that the exact comparison below does not depend on what the list holds
    // after open().
    k.Choices.ExcludedFolders.clear();
    const std::string folder = files.folder("disk/Some Folder");
    chooseFile(folder);
    f.Ui().optionsTab->AddExcludedFolder();
    // The second pick of the same folder needs two reactions, armed in the order the windows
    // appear: first the picker, then the message.
    chooseFile(folder);
    AnswerMessage(seen, QMessageBox::Ok);
    f.Ui().optionsTab->AddExcludedFolder();
    EXPECT_EQ(seen.text, "The specified folder has already in the list.");
    EXPECT_EQ(k.Choices.ExcludedFolders.rows(), (std::deque<std::string>{folder}));

    f.Ui().optionsTab->RemoveExcludedFile(); // nothing selected
    // With no row selected the removal must do nothing, so both names are still there.
    EXPECT_EQ(k.Choices.ExcludedNames.count(), 2);
    selectRow(f.Ui().optionsTab->excludedFileList, 0);
    f.Ui().optionsTab->RemoveExcludedFile();
    EXPECT_EQ(k.Choices.ExcludedNames.rows(), (std::deque<std::string>{"a.txt"}));
    selectRow(f.Ui().optionsTab->excludedFolderList, 0);
    f.Ui().optionsTab->RemoveExcludedFolder();
    EXPECT_TRUE(k.Choices.ExcludedFolders.empty());
}

TEST_F(FormFixture, ExportThenImportGivesTheSameSettingsAndForeignFilesAreRefused) {
    MainWindow& f = open();
    TEngine& k = f.Engine();
    // Three settings that differ from the defaults, one each for a number, a list and a tick, so
    // that the import has something visible to bring back.
    k.Choices.UnusedDays = 30;
    k.Choices.ExcludedNames.append("THUMBS.DB");
    k.Choices.Types.update(0, 0, [](TJunkType& t) { t.checked = false; });
    const std::string exported = files.path("app/settings"); // the dialog adds ".txt"
    SeenMessage done;
    chooseFileThenAnswer(exported, done);
    f.Ui().toolsTab->ExportSettingsToChosenFile();
    EXPECT_EQ(done.text.toStdString(), "Settings exported to " + exported + ".txt."); // said, not only done
    // The file is written with CRLF line ends on every platform, which is why the expected start
    // spells them out.
    const std::string text = ReadWholeFile(exported + ".txt");
    EXPECT_TRUE(text.starts_with("[Common]\r\nID=Veltrano Ashvale\r\nFileAttr=3\r\n")) << text;

    // Back to the defaults, in the engine and in the widgets. Without this the checks after the
    // import would pass on values that had never left memory.
    k.Initialize();
    k.ShowOptions(f.Ui().optionsTab->scanOptionList, f.Ui().optionsTab->deleteOptionList);
    EXPECT_FALSE(f.Ui().optionsTab->scanOptionList->isChecked(6));
    chooseFileThenAnswer(exported + ".txt", done);
    f.Ui().toolsTab->ImportSettingsFromChosenFile();
    EXPECT_EQ(done.text.toStdString(), "Settings imported from " + exported + ".txt.");
    EXPECT_EQ(k.Choices.UnusedDays, 30);
    // ShowOptions is not called again here, so the import itself must have refreshed the list on
    // the page.
    EXPECT_TRUE(f.Ui().optionsTab->scanOptionList->isChecked(6));
    EXPECT_EQ(k.Choices.ExcludedNames.rows(), (std::deque<std::string>{"THUMBS.DB"}));
    EXPECT_FALSE(k.Choices.Types[0].checked);

    // Resembles an export, but its ID is in lower case, its lines end in LF and FileAttr is
    // absent. The temporary stream closes at the end of the statement, so the file is complete
    // before it is read.
    std::ofstream(files.path("app/other.txt")) << "[Common]\nID=veltrano ashvale\n[Types]\nNum=0\n";
    SeenMessage seen;
    chooseFile(files.path("app/other.txt"));
    AnswerMessage(seen, QMessageBox::Ok);
    f.Ui().toolsTab->ImportSettingsFromChosenFile();
    EXPECT_EQ(seen.caption, "Ashvale");
    EXPECT_EQ(seen.text, "Can't analyse the file, is it an exported file?");
    // Had the refused file been applied, its Num=0 would have left no types. The list must be
    // untouched.
    EXPECT_EQ(k.Choices.Types.count(), 31);
}

#ifndef _WIN32
// The weekly cleaning box follows what the user's systemd says (a stand-in systemctl here): it
// switches the timer on and off, says so when systemd refuses, and is greyed out with the reason
// where there is no systemctl at all.
TEST_F(FormFixture, TheWeeklyCleaningBoxSwitchesTheUsersTimer) {
    const std::string bin = files.folder("fake-bin");
    const std::string state = files.path("timer-state"), calls = files.path("calls");
    std::ofstream(state) << "disabled\n";
    // The script logs its arguments, then acts on the second one: "--user enable --now
    // ashvale-clean.timer" makes $2 "enable". A "refuse" file makes enable fail before the state
    // is written, while "no-manager" makes enable and disable fail after it.
    std::ofstream(bin + "/systemctl") << "#!/bin/sh\n"
                                         "echo \"$*\" >> '"
                                      << calls
                                      << "'\n"
                                         "case \"$2\" in\n"
                                         "is-enabled) cat '"
                                      << state
                                      << "' ;;\n"
                                         "enable) [ -e '"
                                      << files.path("refuse")
                                      << "' ] && "
                                         "{ echo 'Access denied' >&2; exit 1; }; echo enabled > '"
                                      << state << "'; if [ -e '" << files.path("no-manager")
                                      << "' ]; then echo 'Failed to connect to bus' >&2; exit 1; fi ;;\n"
                                         "disable) echo disabled > '"
                                      << state << "'; if [ -e '" << files.path("no-manager")
                                      << "' ]; then echo 'Failed to connect to bus' >&2; exit 1; fi ;;\n"
                                         "esac\n";
    // A file made by ofstream is not executable, and the PATH lookup would not run it without
    // this.
    std::filesystem::permissions(bin + "/systemctl", std::filesystem::perms::owner_all);
    const QByteArray path = qgetenv("PATH");
    // The fake folder goes first so that it wins over a real systemctl. The old entries stay
    // because the script needs cat.
    qputenv("PATH", QByteArray::fromStdString(bin) + ":" + path);
    MainWindow& f = open();
    ToolsPage& tools = *f.Ui().toolsTab;
    tools.ShowWeeklyCleaningState();
    EXPECT_TRUE(tools.weeklyCleaningBox->isEnabled());
    EXPECT_FALSE(tools.weeklyCleaningBox->isChecked());
    // click() toggles the box and emits its signals as a user's click does.
    tools.weeklyCleaningBox->click();
    EXPECT_TRUE(tools.weeklyCleaningBox->isChecked());
    // The log grows with each call, state queries included, so the line is searched for and not
    // compared with the whole file.
    EXPECT_NE(ReadWholeFile(calls).find("--user enable --now ashvale-clean.timer\n"), std::string::npos);
    tools.weeklyCleaningBox->click();
    EXPECT_FALSE(tools.weeklyCleaningBox->isChecked());
    EXPECT_EQ(ReadWholeFile(state), "disabled\n");

    // The script tests only whether this file exists, so empty content is enough.
    std::ofstream(files.path("refuse")) << "";
    SeenMessage seen;
    AnswerMessage(seen, QMessageBox::Ok);
    tools.weeklyCleaningBox->click();
    EXPECT_EQ(seen.text, "The weekly cleaning could not be switched on: Access denied");
    // The click had ticked the box. As the timer is still disabled, the tick must be taken back.
    EXPECT_FALSE(tools.weeklyCleaningBox->isChecked());

    // Without a user manager the timer is enabled or disabled, but not started or stopped: the box
    // shows what holds, and the message says what was done and what was not.
    std::filesystem::remove(files.path("refuse"));
    std::ofstream(files.path("no-manager")) << "";
    AnswerMessage(seen, QMessageBox::Ok);
    // The script exits with 1 as in the refused case, but has already stored "enabled". The box
    // must therefore stay ticked this time.
    tools.weeklyCleaningBox->click();
    EXPECT_EQ(seen.text, "The weekly cleaning is switched on from your next login, but could not be started "
                         "now: Failed to connect to bus");
    EXPECT_TRUE(tools.weeklyCleaningBox->isChecked());
    AnswerMessage(seen, QMessageBox::Ok);
    tools.weeklyCleaningBox->click();
    EXPECT_EQ(seen.text,
              "The weekly cleaning is switched off, but its timer could not be stopped now: Failed "
              "to connect to bus");
    EXPECT_FALSE(tools.weeklyCleaningBox->isChecked());
    std::filesystem::remove(files.path("no-manager"));

    // PATH now holds a single empty folder, so no systemctl can be found. The original value
    // returns right after the query, before the checks, so that later tests do not inherit this
    // one.
    qputenv("PATH", QByteArray::fromStdString(files.folder("empty-bin")));
    tools.ShowWeeklyCleaningState();
    qputenv("PATH", path);
    // isHidden, used below, reports only an explicit hide, so the check does not depend on the
    // main window being on screen.
    EXPECT_FALSE(tools.weeklyCleaningBox->isEnabled());
    // A tooltip on a greyed-out box never shows: the reason is text beside it.
    EXPECT_FALSE(tools.weeklyCleaningReason->isHidden());
    EXPECT_EQ(tools.weeklyCleaningReason->text(),
              "Not available: systemctl cannot be run: the weekly cleaning needs systemd.");
}
#endif
