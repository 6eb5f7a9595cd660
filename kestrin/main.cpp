#include <QApplication>
#include <QDir>
#include <QUrl>
#include <string>
#include <vector>

#include "Mainform.h"
#include "TLog.h"

namespace {
std::string AbsoluteFolderArgument(const char* argument) {
    std::string path = argument;
    if (path.starts_with("file://"))
        path = QUrl(QString::fromLocal8Bit(argument)).toLocalFile().toStdString();
    if (!path.empty() && path.front() != '/')
        path = QDir::current().absoluteFilePath(QString::fromLocal8Bit(path.c_str())).toStdString();
    return path;
}
} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("Veltrano Ashvale");
    QApplication::setApplicationDisplayName("Veltrano Ashvale");
    TLog log;
    int result = 0;
    {
        TForm1 form(log);
        // Folders given on the command line (a file manager's "open with", the desktop entry's %F)
        // start ticked.
        std::vector<std::string> folders;
        for (int i = 1; i < argc; ++i)
            folders.push_back(AbsoluteFolderArgument(argv[i]));
        form.TickFolders(folders);
        form.show();
        result = QApplication::exec();
    }
    return result;
}
