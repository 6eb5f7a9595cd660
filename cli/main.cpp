#include <cstdio>
#include <string>
#include <vector>

#include "ScanCommand.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty()) {
        std::fprintf(stderr, "usage: ashvale scan [--config FILE] FOLDER...\n");
        return 2;
    }
    const std::string command = args.front();
    args.erase(args.begin());
    if (command == "scan")
        return RunScanCommand(args);
    std::fprintf(stderr, "ashvale: unknown command %s\nusage: ashvale scan [--config FILE] FOLDER...\n",
                 command.c_str());
    return 2;
}
