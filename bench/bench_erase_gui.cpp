// The main window erasing many rows, offscreen: how long the erase takes and the longest pause of
// the event loop while it runs (a window that does not answer for more than 100 ms feels frozen);
// then the same files put back through the Restore window's path, its questions answered Yes, and
// the longest pause while they come back.
// Everything happens in a scratch HOME below /var/tmp, so the files go to a scratch Trash.
//   bench_erase_gui [COUNT]
#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

#include "MainWindow.h"
#include "RestoreWindow.h"
#include "TDialogShellUi.h"
#include "TFolderTreeModel.h"
#include "TLog.h"

namespace {

// The confirmation answered Yes; progress as the window shows it.
class YesShellUi : public TDialogShellUi {
public:
    using TDialogShellUi::TDialogShellUi;
    bool confirm(const std::string&) override { return true; }
};

void makeFiles(const std::string& folder, int count) {
    for (int i = 0; i < count; ++i) {
        const std::string sub = folder + "/d" + std::to_string(i / 100);
        if (i % 100 == 0)
            QDir().mkpath(QString::fromStdString(sub));
        const int fd = ::open((sub + "/f" + std::to_string(i) + ".tmp").c_str(), O_WRONLY | O_CREAT, 0644);
        if (fd >= 0)
            ::close(fd);
    }
}

} // namespace

int main(int argc, char** argv) {
    const int count = argc > 1 ? std::atoi(argv[1]) : 50000;
    char scratchTemplate[] = "/var/tmp/ashvale-erase-bench.XXXXXX";
    const std::string scratch = mkdtemp(scratchTemplate);
    for (const char* name : {"HOME", "XDG_DATA_HOME", "XDG_STATE_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME"})
        setenv(name, (scratch + "/home").c_str(), 1);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const std::string files = scratch + "/files";
    makeFiles(files, count);
    QDir().mkpath(QString::fromStdString(scratch + "/app"));
    TLog log(scratch + "/app/AshvaleLog.log");
    MainWindow::Setup setup;
    setup.dataFolder = scratch + "/app/";
    setup.treeFolders = {files};
    setup.shellUi = [](QWidget* owner) { return std::make_unique<YesShellUi>(owner); };
    MainWindow form(log, setup);
    form.show();
    form.FolderModel()->SetTicked(form.FolderModel()->IndexOfPath(files), true);
    form.Engine().Choices.SearchTempFolder = false;
    form.ScanOrStop();
    while (form.Busy()) // the scan runs on a thread of its own
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    form.Ticks().TickAll();
    const int listed = form.Engine().Scan.Rows.count();

    QElapsedTimer clock, sinceTick;
    qint64 longestPause = 0;
    QTimer ticker;
    ticker.setInterval(5);
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        longestPause = std::max(longestPause, sinceTick.nsecsElapsed());
        sinceTick.restart();
    });
    // The run's window closes itself a few seconds after the run; the erase ends before that.
    double eraseSeconds = 0;
    sinceTick.start();
    ticker.start();
    clock.start();
    QTimer::singleShot(0, &form, [&] {
        form.RunCleaning();
        eraseSeconds = clock.nsecsElapsed() / 1e9;
    });
    while (eraseSeconds == 0)
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    ticker.stop();
    std::printf("gui erase of %d rows: %.3f s including the run window's closing delay; %d rows left; "
                "longest pause of the event loop %.1f ms\n",
                listed, eraseSeconds, form.Engine().Scan.Rows.count(), longestPause / 1e6);

    // Every question of the restore answered Yes as it opens.
    QTimer answer;
    answer.setInterval(10);
    QObject::connect(&answer, &QTimer::timeout, [] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box && box->button(QMessageBox::Yes))
            box->button(QMessageBox::Yes)->click();
        else if (box)
            box->accept();
    });
    answer.start();
    longestPause = 0;
    sinceTick.restart();
    ticker.start();
    clock.restart();
    TBackgroundRun run;
    int restored = -1;
    RestoreWindow::RestoreInBackground(&form, run, *form.Engine().Journal, 0, log, false,
                                       [&](int files) { restored = files; });
    while (restored < 0)
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    ticker.stop();
    std::printf("gui restore of %d files: %.3f s; longest pause of the event loop %.1f ms\n", restored,
                clock.nsecsElapsed() / 1e9, longestPause / 1e6);
    const int removed = std::system(("rm -rf '" + scratch + "'").c_str()); // a leftover shows in /tmp
    (void)removed;
    return 0;
}
