// The main window under load, offscreen: a GUI scan of a corpus (every row shown), the delay from a
// Stop click to the end of the scan, and sorting a million result rows by each column.
//   bench_gui CORPUS_DIR
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTimer>
#include <QTreeView>
#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "MainWindow.h"
#include "TFolderTreeModel.h"
#include "TLog.h"
#include "TextFormat.h"

namespace {

MainWindow::Setup setupFor(const std::string& corpus, const std::string& dataFolder) {
    MainWindow::Setup setup;
    setup.dataFolder = dataFolder;
    setup.treeFolders = {corpus};
    // The corpus stands in as the only fixed drive, for the folder statistics pass.
    setup.drives.fixedVolumes = [corpus] {
        return std::vector<platform::Volume>{{corpus + "/", "0:0", "ext4"}};
    };
    return setup;
}

// The window's long jobs run on a thread of their own: the loop runs until the window is idle again.
void untilIdle(const MainWindow& form) {
    while (form.Busy())
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

// A GUI scan with every row shown; also when the first rows showed and how many batches of rows
// showed before the walk ended (the folder list is complete only then).
double guiScanSeconds(MainWindow& form, const std::string& corpus) {
    form.FolderModel()->SetTicked(form.FolderModel()->IndexOfPath(corpus), true);
    form.Engine().Choices.SearchTempFolder = false; // the same work as `ashvale scan`: the junk search alone
    QElapsedTimer t;
    double firstRows = -1;
    int batchesDuringWalk = 0;
    const auto connection =
        QObject::connect(form.Ui().resultList->model(), &QAbstractItemModel::rowsInserted, &form, [&] {
            if (firstRows < 0)
                firstRows = t.nsecsElapsed() / 1e6;
            batchesDuringWalk += form.Engine().Scan.Folders.empty() ? 1 : 0;
        });
    t.start();
    form.ScanOrStop();
    untilIdle(form);
    const double seconds = t.nsecsElapsed() / 1e9;
    QObject::disconnect(connection);
    std::printf(
        "gui scan: %.3f s, %d rows shown; first rows after %.1f ms, %d batches of rows during the walk\n",
        seconds, form.Ui().resultList->model()->rowCount(), firstRows, batchesDuringWalk);
    return seconds;
}

// `ashvale scan` of the same folder, output discarded, in the same run.
double cliScanSeconds(const std::string& corpus) {
    const std::string command =
        QCoreApplication::applicationDirPath().toStdString() + "/ashvale scan '" + corpus + "' > /dev/null";
    QElapsedTimer t;
    t.start();
    if (std::system(command.c_str()) != 0)
        std::fprintf(stderr, "ashvale scan failed\n");
    return t.nsecsElapsed() / 1e9;
}

// The click is a timer of the function's own: a scan that ends before it fires must not get a
// click later, which would start a new scan while the next measurement runs.
void clickAfter(QTimer& timer, QElapsedTimer& sinceClick, QAbstractButton* button) {
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, button, [&sinceClick, button] {
        sinceClick.start();
        button->click();
    });
    timer.start(150);
}

void stopDelay(MainWindow& form) {
    QElapsedTimer sinceClick;
    QTimer click;
    clickAfter(click, sinceClick, form.Ui().scanButton);
    form.ScanOrStop();
    untilIdle(form);
    if (!sinceClick.isValid()) {
        std::printf("stop: the scan ended before the click\n");
        return;
    }
    std::printf("stop: window ready again %.1f ms after the click, %d rows kept\n",
                sinceClick.nsecsElapsed() / 1e6, form.Ui().resultList->model()->rowCount());
}

void statisticsStopDelay(MainWindow& form) {
    form.Ui().disksTab->driveCombo->setCurrentIndex(1);
    QElapsedTimer sinceClick;
    QTimer click;
    clickAfter(click, sinceClick, form.Ui().disksTab->folderDetailsButton);
    form.Ui().disksTab->CountFoldersOrStop();
    untilIdle(form);
    if (!sinceClick.isValid()) {
        std::printf("folder statistics stop: the count ended before the click\n");
        return;
    }
    std::printf("folder statistics stop: ready again %.1f ms after the click\n",
                sinceClick.nsecsElapsed() / 1e6);
}

void folderStatistics(MainWindow& form) {
    form.Ui().disksTab->driveCombo->setCurrentIndex(1);
    QElapsedTimer t;
    t.start();
    form.Ui().disksTab->CountFoldersOrStop();
    untilIdle(form);
    std::printf("gui folder statistics: %.3f s, %d folders\n", t.nsecsElapsed() / 1e9,
                form.Ui().disksTab->folderStatsList->model()->rowCount());
}

void sortMillionRows(MainWindow& form) {
    std::vector<TResultRow> rows;
    rows.reserve(1000000);
    uint64_t seed = 88172645463325252ull;
    for (int i = 0; i < 1000000; ++i) {
        seed ^= seed << 13, seed ^= seed >> 7, seed ^= seed << 17;
        const int64_t size = int64_t(seed % 5000000);
        const int64_t time = 946684800 + int64_t(seed % 700000000);
        rows.push_back({"/home/user/Documents/folder" + std::to_string(seed % 997) + "/File" +
                            std::to_string(seed % 100003) + ".tmp",
                        size, 0, 0, time});
    }
    form.Engine().Scan.Rows.assign(std::move(rows));
    for (int column = 0; column < 4; ++column) { // name, folder, size, date
        QElapsedTimer t;
        t.start();
        form.SortResultsByColumn(column);
        QApplication::processEvents();
        std::printf("sort 1 000 000 rows by column %d: %.3f s\n", column, t.nsecsElapsed() / 1e9);
    }
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: bench_gui CORPUS_DIR\n");
        return 2;
    }
    const std::string corpus = argv[1];
    const std::string dataFolder = "/var/tmp/ashvale-bench-gui/";
    QDir().mkpath(QString::fromStdString(dataFolder));
    TLog log(dataFolder + "AshvaleLog.log");
    MainWindow form(log, setupFor(corpus, dataFolder));
    form.show();
    // Side by side, alternating, best of seven each.
    double gui = 1e9, cli = 1e9;
    for (int round = 0; round < 7; ++round) {
        gui = std::min(gui, guiScanSeconds(form, corpus));
        cli = std::min(cli, cliScanSeconds(corpus));
    }
    std::printf("best gui scan %.3f s, best ashvale scan %.3f s: gui / cli = %.2f\n", gui, cli, gui / cli);
    stopDelay(form);
    folderStatistics(form);
    statisticsStopDelay(form);
    sortMillionRows(form);
    return 0;
}
