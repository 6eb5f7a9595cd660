// Developer tool: opens the main window and saves a picture of each tab, to look at the layout.
//   xvfb-run build/bin/kestrin_screenshots OUT_FOLDER [FOLDER_TO_SCAN]
#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>

#include "CleaningWindow.h"
#include "JunkTypeDialog.h"
#include "MainWindow.h"
#include "RestoreWindow.h"
#include "TFolderTreeModel.h"
#include "TLog.h"
#include "TUndoJournal.h"
#include "TracesWindow.h"
#include "UnusedDaysDialog.h"
#include "pages/OptionsPage.h"

namespace {
struct FakeYes : platform::ShellUi {
    bool confirm(const std::string&) override { return true; }
};
} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc < 2)
        return 2;
    const QString out = QString::fromLocal8Bit(argv[1]);
    TLog log((out + "/AshvaleLog.log").toStdString());
    MainWindow::Setup setup;
    setup.dataFolder = out.toStdString() + "/";
    MainWindow form(log, setup);
    form.show();
    if (argc > 2) {
        form.FolderModel()->SetTicked(form.FolderModel()->IndexOfPath(argv[2]), true);
        form.ScanOrStop();
    }
    QTabWidget* tabs = form.Ui().pages;
    for (int i = 0; i < tabs->count(); ++i) {
        tabs->setCurrentIndex(i);
        QApplication::processEvents();
        form.grab().save(QString("%1/tab%2.png").arg(out).arg(i + 1));
    }
    // The excluded folders with what is never searched.
    tabs->setCurrentWidget(form.Ui().optionsTab);
    form.Ui().optionsTab->optionPages->setCurrentIndex(3);
    QApplication::processEvents();
    form.grab().save(out + "/options-excluded-folders.png");
    // The dialogs, each as it first shows.
    auto shoot = [&](QWidget& w, const char* name) {
        w.show();
        QApplication::processEvents();
        w.grab().save(QString("%1/%2.png").arg(out, name));
        w.hide();
    };
    TracesWindow traces(log, TTraceSources::Platform(), &form);
    shoot(traces, "traces");
    traces.categoryCombo->setCurrentIndex(tcSessions);
    traces.ShowChosenCategory();
    shoot(traces, "traces-sessions");
    UnusedDaysDialog days(&form);
    shoot(days, "unused-days");
    JunkTypeDialog type(&form);
    shoot(type, "type-edit");
    TUndoJournal journal;
    RestoreWindow restore(journal, log, &form);
    shoot(restore, "restore");
    FakeYes yes;
    CleaningWindow run(form.Kestrin(), log, yes, TTraceSources::Platform(), &form);
    run.StartPending = true;
    run.TimerTick();
    shoot(run, "cleaning-run");
    return 0;
}
