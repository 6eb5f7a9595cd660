// Developer tool: opens the main window and saves a picture of each tab, to look at the layout.
//   xvfb-run build/bin/kestrin_screenshots OUT_FOLDER [FOLDER_TO_SCAN]
// LANG picks the language; SHOT_DARK=1 takes them on a dark Fusion palette, SHOT_SIZE=1024x768 at that window
// size; QT_SCALE_FACTOR=2 as on a HiDPI screen.
#include <QApplication>
#include <QComboBox>
#include <QPalette>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QTranslator>

#include "CleaningWindow.h"
#include "JunkTypeDialog.h"
#include "KestrinTranslation.h"
#include "MainWindow.h"
#include "RestoreWindow.h"
#include "TFolderTreeModel.h"
#include "TLog.h"
#include "TReadableCheckStyle.h"
#include "TUndoJournal.h"
#include "TracesWindow.h"
#include "UnusedDaysDialog.h"
#include "pages/OptionsPage.h"

namespace {
// Answers yes at once, so code that asks through this interface goes on without waiting for a
// person. Only the CleaningWindow at the end of main is given it.
struct FakeYes : platform::ShellUi {
    bool confirm(const std::string&) override { return true; }
};
void useDarkPalette() {
    // QApplication takes ownership of the style, so it is not deleted here. Fusion draws from the
    // palette, which is set after it.
    QApplication::setStyle(new TReadableCheckStyle("Fusion"));
    QPalette dark;
    dark.setColor(QPalette::Window, QColor(0x2b, 0x2b, 0x2b));
    dark.setColor(QPalette::WindowText, QColor(0xe0, 0xe0, 0xe0));
    dark.setColor(QPalette::Base, QColor(0x1e, 0x1e, 0x1e));
    dark.setColor(QPalette::AlternateBase, QColor(0x33, 0x33, 0x33));
    dark.setColor(QPalette::Text, QColor(0xe0, 0xe0, 0xe0));
    dark.setColor(QPalette::Button, QColor(0x3a, 0x3a, 0x3a));
    dark.setColor(QPalette::ButtonText, QColor(0xe0, 0xe0, 0xe0));
    dark.setColor(QPalette::Highlight, QColor(0x2f, 0x65, 0xca));
    dark.setColor(QPalette::HighlightedText, Qt::white);
    dark.setColor(QPalette::Link, QColor(0x8a, 0xb4, 0xf8));
    dark.setColor(QPalette::LinkVisited, QColor(0xc5, 0x8a, 0xf9));
    dark.setColor(QPalette::ToolTipBase, QColor(0x3a, 0x3a, 0x3a));
    dark.setColor(QPalette::ToolTipText, QColor(0xe0, 0xe0, 0xe0));
    QApplication::setPalette(dark);
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc < 2)
        return 2;
    if (qEnvironmentVariableIntValue("SHOT_DARK") == 1)
        useDarkPalette();
    QTranslator translator; // LANG=de_DE.UTF-8 takes them in German
    if (LoadKestrinTranslation(translator, QLocale()))
        QCoreApplication::installTranslator(&translator);
    const QString out = QString::fromLocal8Bit(argv[1]);
    TLog log((out + "/AshvaleLog.log").toStdString());
    MainWindow::Setup setup;
    setup.dataFolder = out.toStdString() + "/";
    MainWindow form(log, setup);
    const QStringList size = qEnvironmentVariable("SHOT_SIZE").split('x');
    if (size.size() == 2)
        form.resize(size[0].toInt(), size[1].toInt());
    form.show();
    if (argc > 2) {
        form.FolderModel()->SetTicked(form.FolderModel()->IndexOfPath(argv[2]), true);
        form.ScanOrStop();
        while (form.Busy()) // the scan runs on a thread of its own
            QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    QTabWidget* tabs = form.Ui().pages;
    for (int i = 0; i < tabs->count(); ++i) {
        tabs->setCurrentIndex(i);
        QApplication::processEvents();
        form.grab().save(QString("%1/tab%2.png").arg(out).arg(i + 1));
    }
    // The excluded folders with what is never searched.
    form.Ui().showPage(form.Ui().optionsTab);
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
    CleaningWindow run(form.Engine(), log, yes, TTraceSources::Platform(), &form);
    run.StartPending = true;
    run.TimerTick();
    while (!run.Finished) // the stages run on a thread of their own
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    shoot(run, "cleaning-run");
    return 0;
}
