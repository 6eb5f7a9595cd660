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
#include <cstdio>

#include "Mainform.h"
#include "TFolderTreeModel.h"
#include "TLog.h"
#include "TextFormat.h"

namespace {

TForm1::Setup setupFor(const std::string& corpus, const std::string& dataFolder) {
    TForm1::Setup setup;
    setup.dataFolder = dataFolder;
    setup.treeFolders = {corpus};
    // The corpus stands in as the only fixed drive, for the folder statistics pass.
    setup.drives.fixedVolumes = [corpus] {
        return std::vector<platform::Volume>{{corpus + "/", "0:0", "ext4"}};
    };
    return setup;
}

double guiScanSeconds(TForm1& form, const std::string& corpus) {
    form.FolderModel()->SetTicked(form.FolderModel()->IndexOfPath(corpus), true);
    form.Kestrin().bSearchTemp = false; // the same work as `ashvale scan`: the junk search alone
    QElapsedTimer t;
    t.start();
    form.Button1Click();
    const double seconds = t.nsecsElapsed() / 1e9;
    std::printf("gui scan: %.3f s, %d rows shown\n", seconds, form.Ui().ListView2->model()->rowCount());
    return seconds;
}

void stopDelay(TForm1& form) {
    QElapsedTimer sinceClick;
    QTimer::singleShot(150, &form, [&] {
        sinceClick.start();
        form.Ui().Button1->click();
    });
    form.Button1Click();
    std::printf("stop: scan ended %.1f ms after the click\n", sinceClick.nsecsElapsed() / 1e6);
}

void folderStatistics(TForm1& form) {
    form.Ui().ComboBox1->setCurrentIndex(1);
    QElapsedTimer t;
    t.start();
    form.Button10Click();
    std::printf("gui folder statistics: %.3f s, %d folders\n", t.nsecsElapsed() / 1e9,
                form.Ui().ListView3->model()->rowCount());
}

void sortMillionRows(TForm1& form) {
    std::vector<ResultRow> rows;
    rows.reserve(1000000);
    uint64_t seed = 88172645463325252ull;
    for (int i = 0; i < 1000000; ++i) {
        seed ^= seed << 13, seed ^= seed >> 7, seed ^= seed << 17;
        const int64_t size = int64_t(seed % 5000000);
        const int64_t time = 946684800 + int64_t(seed % 700000000);
        rows.push_back({"/home/user/Documents/folder" + std::to_string(seed % 997) + "/File" +
                            std::to_string(seed % 100003) + ".tmp",
                        SizeText(size), DateText(time), size, false});
    }
    form.Kestrin().Results.assign(std::move(rows));
    for (int column = 0; column < 3; ++column) {
        QElapsedTimer t;
        t.start();
        form.ListView2ColumnClick(column);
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
    TForm1 form(log, setupFor(corpus, dataFolder));
    form.show();
    guiScanSeconds(form, corpus);
    stopDelay(form);
    folderStatistics(form);
    sortMillionRows(form);
    return 0;
}
