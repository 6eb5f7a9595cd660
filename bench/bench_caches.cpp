// The caches search against `du -s`, warm, round by round: the search walks the folder for cache
// folders and counts each one it finds, as du counts a tree. Each round times the search, then
// `du -s` of the same folder, then `du -s` of the cache folders alone, then the search's count of
// those folders alone (the part of its work that du does), and prints the ratios.
//   build/bin/bench_caches FOLDER [ROUNDS]
#include <QElapsedTimer>
#include <QProcess>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "TCacheFolders.h"
#include "TScanSink.h"
#include "TSpecialSearch.h"

namespace {

// What the search reports goes nowhere: only its time counts.
class BenchSink : public TScanSink {
public:
    void setStatusText(int, std::string_view) override {}
    void setProgressMax(int) override {}
    void setProgressPosition(int) override {}
    void advanceProgress(int) override {}
    void pump() override {}
    void addLogLine(const std::string&) override {}
    bool askZeroByteSearch() override { return false; }
    int askUnusedDays() override { return 0; }
};

struct SearchRun {
    double seconds = 0;
    int64_t bytes = 0;
    std::vector<std::string> folders;
};

SearchRun searchCaches(const std::string& root) {
    TEngine k;
    k.Initialize();
    k.Scan.Roots = {root};
    BenchSink sink;
    QElapsedTimer clock;
    clock.start();
    TSpecialSearch(k, sink).SearchCaches();
    SearchRun run;
    run.seconds = double(clock.nsecsElapsed()) / 1e9;
    for (const TResultRow& row : k.Scan.Rows) {
        run.bytes += row.size;
        run.folders.push_back(row.path.string());
    }
    return run;
}

double duSeconds(const std::vector<std::string>& folders) {
    if (folders.empty())
        return 0; // du of nothing would count the working folder
    QStringList args{"-s"};
    for (const std::string& folder : folders)
        args << QString::fromStdString(folder);
    QProcess du;
    du.setStandardOutputFile(QProcess::nullDevice());
    QElapsedTimer clock;
    clock.start();
    du.start("du", args);
    du.waitForFinished(-1);
    return double(clock.nsecsElapsed()) / 1e9;
}

// The count alone, as the search makes it of each folder it found: the work du does.
double countSeconds(const std::vector<std::string>& folders) {
    TFolderSpaceCounter counter(TWalkPolicy{}, nullptr);
    QElapsedTimer clock;
    clock.start();
    for (const std::string& folder : folders) {
        TFolderSpace space;
        (void)counter.Count(folder, space); // only the time counts here
    }
    return double(clock.nsecsElapsed()) / 1e9;
}

double loadNow() {
    double load = 0;
    if (FILE* f = std::fopen("/proc/loadavg", "r")) {
        if (std::fscanf(f, "%lf", &load) != 1)
            load = 0;
        std::fclose(f);
    }
    return load;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: bench_caches FOLDER [ROUNDS]\n");
        return 2;
    }
    const std::string root = argv[1];
    const int rounds = argc > 2 ? std::atoi(argv[2]) : 7;
    const SearchRun first = searchCaches(root); // warm-up
    (void)duSeconds({root});
    std::printf("%zu cache folders, %lld bytes on the disk\n", first.folders.size(), (long long)first.bytes);
    for (const std::string& folder : first.folders)
        std::printf("  %s\n", folder.c_str());
    std::printf("round  search_s  du_folder_s  ratio  du_caches_s  ratio  count_s  ratio  load\n");
    for (int r = 1; r <= rounds; ++r) {
        const SearchRun run = searchCaches(root);
        const double duRoot = duSeconds({root});
        const double duCaches = duSeconds(run.folders);
        const double count = countSeconds(run.folders);
        std::printf("%5d  %8.4f  %11.4f  %5.2f  %11.4f  %5.2f  %7.4f  %5.2f  %.2f\n", r, run.seconds, duRoot,
                    run.seconds / duRoot, duCaches, run.seconds / duCaches, count, count / duCaches,
                    loadNow());
    }
    return 0;
}
