#include <QApplication>
#include <QCommandLineParser>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "KestrinTranslation.h"
#include "MainWindow.h"
#include "PathText.h"
#include "TLog.h"
#include "TReadableCheckStyle.h"
#include "platform/Files.h"
#include "platform/Paths.h"

namespace {
std::string AbsoluteFolderArgument(const char* argument) {
    std::string path = argument;
    // A file manager's file:///path: percent-decoded to the name's own bytes.
    if (path.starts_with("file:///"))
        path = QByteArray::fromPercentEncoding(QByteArray::fromStdString(path.substr(7))).toStdString();
    return AbsolutePath(path);
}

// Qt's own texts (standard buttons, file dialogs) in the user's language.
void LoadQtTranslations(QTranslator& translator) {
    if (translator.load(QLocale(), "qtbase", "_", QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(&translator);
}

// --help and --version are answered before the window's application starts, as they need no
// display. Every other argument is the window's: Qt's own options, and the folders to tick.
void AnswerHelpOrVersion(int argc, char** argv) {
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    auto given = [&args](std::string_view longName, std::string_view shortName) {
        return std::find(args.begin(), args.end(), longName) != args.end() ||
               std::find(args.begin(), args.end(), shortName) != args.end();
    };
    const bool help = given("--help", "-h");
    if (!help && !given("--version", "-v"))
        return;
    QCoreApplication core(argc, argv);
    QCoreApplication::setApplicationName("Kestrin");
    QCoreApplication::setApplicationVersion(ASHVALE_VERSION);
    QCommandLineParser parser;
    parser.setApplicationDescription("Finds junk files and usage traces, and moves them to the Trash.");
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addPositionalArgument("folders", "Folders to tick in the folder tree.", "[FOLDER...]");
    if (help)
        parser.showHelp(0); // both end the program
    parser.showVersion();
}

// An installed Kestrin keeps its settings and log in folders of the user's; they may not exist yet.
void MakeDataFolders() {
    const platform::ProgramDataFolders folders = platform::programDataFolders(platform::executableFolder());
    // A folder that cannot be made is told when its file is written (the settings, the log's line).
    (void)platform::makePrivateFolders(folders.settings);
    (void)platform::makePrivateFolders(folders.log);
}
} // namespace

int main(int argc, char** argv) {
    AnswerHelpOrVersion(argc, argv);
    QApplication app(argc, argv);
    QApplication::setStyle(new TReadableCheckStyle(QApplication::style()->name()));
    QApplication::setApplicationName("Veltrano Ashvale");
    QApplication::setDesktopFileName("org.ashvale.Kestrin");
    QApplication::setWindowIcon(
        QIcon::fromTheme("org.ashvale.Kestrin", QIcon(":/icons/org.ashvale.Kestrin.svg")));
    QTranslator qtTranslator;
    LoadQtTranslations(qtTranslator);
    QTranslator ownTranslator;
    if (LoadKestrinTranslation(ownTranslator, QLocale()))
        QCoreApplication::installTranslator(&ownTranslator);
    MakeDataFolders();
    TLog log;
    int result = 0;
    {
        MainWindow form(log);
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
