#include <QApplication>
#include <QDir>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <QUrl>
#include <string>
#include <vector>

#include "Mainform.h"
#include "TLog.h"
#include "platform/Files.h"
#include "platform/Paths.h"

namespace {
std::string AbsoluteFolderArgument(const char* argument) {
    std::string path = argument;
    if (path.starts_with("file://"))
        path = QUrl(QString::fromLocal8Bit(argument)).toLocalFile().toStdString();
    if (!path.empty() && path.front() != '/')
        path = QDir::current().absoluteFilePath(QString::fromLocal8Bit(path.c_str())).toStdString();
    return path;
}

// Qt's own texts (standard buttons, file dialogs) in the user's language.
void LoadQtTranslations(QTranslator& translator) {
    if (translator.load(QLocale(), "qtbase", "_", QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(&translator);
}

// An installed Kestrin keeps its settings and log in folders of the user's; they may not exist yet.
void MakeDataFolders() {
    const platform::ProgramDataFolders folders = platform::programDataFolders(platform::executableFolder());
    platform::makePrivateFolders(folders.settings);
    platform::makePrivateFolders(folders.log);
}
} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("Veltrano Ashvale");
    QApplication::setDesktopFileName("org.ashvale.Kestrin");
    QApplication::setWindowIcon(
        QIcon::fromTheme("org.ashvale.Kestrin", QIcon(":/icons/org.ashvale.Kestrin.svg")));
    QTranslator qtTranslator;
    LoadQtTranslations(qtTranslator);
    MakeDataFolders();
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
