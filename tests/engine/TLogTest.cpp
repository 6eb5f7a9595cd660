#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>
#ifndef _WIN32
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include "TDateFormat.h"
#include "TLog.h"
#include "TempTree.h"
#include "TextFormat.h"
#include "platform/Files.h"
#include <QLocale>

namespace {

void writeFile(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// What the main window does at start.
void startUp(TLog& log) {
    ASSERT_TRUE(log.Load());
    log.AddLine("", true);
    log.AddLine("Start Ashvale.", false);
}

} // namespace

TEST(TLog, OversizedFileKeepsTheNewestLinesAtStart) {
    TempTree tree;
    std::string text;
    for (int i = 0; i < 1500; ++i)
        text += "line " + std::to_string(i) + "\r\n";
    writeFile(tree.path("log"), text);
    TLog log(tree.path("log"));
    startUp(log);
    ASSERT_EQ(log.Lines.size(), 1000u);
    EXPECT_EQ(log.Lines.front(), "line 502");
    EXPECT_EQ(log.Lines[997], "line 1499");
    EXPECT_EQ(log.Lines[998], "");
    EXPECT_TRUE(log.Lines[999].ends_with(":Start Ashvale."));
    log.AddLine("one more", false);
    EXPECT_EQ(log.Lines.size(), 1000u);
    EXPECT_EQ(log.Lines.front(), "line 503");
}

TEST(TLog, MissingFileIsCreatedAndEachLineReachesItAsItIsLogged) {
    TempTree tree;
    TLog log(tree.path("AshvaleLog.log"));
    startUp(log);
    ASSERT_EQ(log.Lines.size(), 2u);
    EXPECT_EQ(log.Lines[0], "");
    // No Save yet: a crash now still leaves the start lines in the file.
    EXPECT_EQ(ReadWholeFile(tree.path("AshvaleLog.log")), "\r\n" + log.Lines[1] + "\r\n");
}

TEST(TLog, SaveTrimsTheFileToTheLinesKeptInOneReplace) {
    TempTree tree;
    const std::string path = tree.path("AshvaleLog.log");
    std::string old;
    for (int i = 0; i < 1200; ++i)
        old += "old " + std::to_string(i) + "\r\n";
    writeFile(path, old);
    TLog log(path);
    ASSERT_TRUE(log.Load());
    log.AddLine("new", true);
    EXPECT_EQ(ReadWholeFile(path), old + "new\r\n");
    platform::FileInfo before, after;
    ASSERT_TRUE(platform::queryFileInfo(path, before));
    EXPECT_TRUE(log.Save());
    ASSERT_TRUE(platform::queryFileInfo(path, after));
    EXPECT_NE(before.inode, after.inode); // a new file renamed over the old one, never a truncate
    const std::string saved = ReadWholeFile(path);
    EXPECT_TRUE(saved.starts_with("old 201\r\n")) << saved.substr(0, 20);
    EXPECT_TRUE(saved.ends_with("old 1199\r\nnew\r\n"));
    EXPECT_FALSE(log.LastFileError());
}

// One form of time stamp whatever the user's language, so a log written under several reads and
// parses as one; the status texts keep the user's form.
TEST(TLog, TimeStampIsOneFormInEveryLanguageAndAColon) {
    const TDateFormat pinned = UserDateFormat();
    SetUserDateFormat(TDateFormat("dd.MM.yyyy", "HH:mm:ss", QLocale(QLocale::German, QLocale::Germany)));
    TLog log("/nonexistent/folder/log");
    log.AddLine("", false);
    log.AddLine("Scan done.", false);
    SetUserDateFormat(pinned);
    const std::string stamped = log.Lines[1]; // after the line that says the file cannot be written
    ASSERT_FALSE(stamped.empty());
    EXPECT_EQ(stamped.back(), ':');
    EXPECT_NE(stamped.find(" 2"), std::string::npos) << stamped; // "5 Jan 2027 00:25:43:"
    const TDateFormat c(QLocale::c().dateFormat(QLocale::ShortFormat),
                        QLocale::c().timeFormat(QLocale::LongFormat), QLocale::c());
    EXPECT_TRUE(c.parse(stamped.substr(0, stamped.size() - 1)).has_value()) << stamped;
    EXPECT_EQ(stamped.find('.'), std::string::npos) << stamped; // not the German form
}

TEST(TLog, ReadsEveryLineEndAndWritesCrLf) {
    TempTree tree;
    writeFile(tree.path("log"), "a\r\nb\rc\nd\r\n\r\ne");
    TLog log(tree.path("log"));
    ASSERT_TRUE(log.Load());
    EXPECT_EQ(std::vector<std::string>(log.Lines.begin(), log.Lines.end()),
              (std::vector<std::string>{"a", "b", "c", "d", "", "e"}));
    EXPECT_TRUE(log.Save());
    EXPECT_EQ(ReadWholeFile(tree.path("log")), "a\r\nb\r\nc\r\nd\r\n\r\ne\r\n");
    log.Lines.clear();
    EXPECT_TRUE(log.Save());
    EXPECT_EQ(ReadWholeFile(tree.path("log")), "");
}

#ifdef _WIN32
constexpr bool kOnLinux = false;
#else
constexpr bool kOnLinux = true;
#endif

// The log file is the program's own: whatever stands in its place, nothing is written there or
// through it, the log works in memory, and its first line names the file and why.
TEST(TLog, AnythingButItsOwnFileLeavesTheLogWorkingInMemory) {
    TempTree tree;
    const std::string usersFile = tree.file("notes.txt");
    writeFile(usersFile, "the user's own words\n");
    struct Case {
        const char* what;
        std::string path;
        std::function<void(const std::string&)> make;
        const char* why;
    } cases[] = {
        // Windows words its reasons itself: there only the file is checked for.
        {"a file where the folder should be", tree.file("plain") + "/AshvaleLog.log",
         [](const std::string&) {}, kOnLinux ? "Not a directory" : ""},
        {"a folder", tree.path("folder.log"), [&](const std::string&) { tree.folder("folder.log"); },
         kOnLinux ? "a folder, not a file" : ""},
#ifndef _WIN32
        {"a link to a user's file", tree.path("linked.log"),
         [&](const std::string& p) { ASSERT_EQ(symlink(usersFile.c_str(), p.c_str()), 0); },
         "a link, not a file of the program's own"},
        {"a link to nothing", tree.path("dangling.log"),
         [&](const std::string& p) { ASSERT_EQ(symlink(tree.path("nothing").c_str(), p.c_str()), 0); },
         "a link, not a file of the program's own"},
#endif
    };
    for (const Case& c : cases) {
        c.make(c.path);
        TLog log(c.path);
        EXPECT_FALSE(log.Load()) << c.what;
        log.AddLine("", true);
        log.AddLine("Start Ashvale.", false);
        log.AddLine("still here", false);
        EXPECT_FALSE(log.Save()) << c.what;
        EXPECT_TRUE(log.LastFileError()) << c.what;
        ASSERT_EQ(log.Lines.size(), 4u) << c.what;
        EXPECT_NE(log.Lines[0].find("The log file " + c.path + " cannot be written (" + c.why),
                  std::string::npos)
            << c.what << ": " << log.Lines[0];
        EXPECT_TRUE(log.Lines[3].ends_with("still here")) << c.what;
    }
    EXPECT_EQ(ReadWholeFile(usersFile), "the user's own words\n");
    EXPECT_FALSE(platform::fileExists(tree.path("nothing")));
}

#ifndef _WIN32 // FIFOs are a POSIX file type
// A FIFO in place of the log would stop the program at start and at every line: it is refused
// without waiting, and the log works in memory. The child ends itself should it ever wait.
TEST(TLog, FifoInPlaceOfTheFileNeverStopsTheProgram) {
    TempTree tree;
    ASSERT_EQ(mkfifo(tree.path("log").c_str(), 0600), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        alarm(20);
        TLog log(tree.path("log"));
        const bool loaded = log.Load();
        log.AddLine("x", false);
        _exit(!loaded && log.LastFileError() && log.Lines.size() == 2 ? 0 : 1); // its line, and ours
    }
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status)) << "stopped by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0);
}
#endif
