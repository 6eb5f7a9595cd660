#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#ifndef _WIN32
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include "TLog.h"
#include "TempTree.h"
#include "platform/Files.h"

namespace {

void writeFile(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// What the main window does at start.
void startUp(TLog& log) {
    log.Load();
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
    log.Load();
    log.AddLine("new", true);
    EXPECT_EQ(ReadWholeFile(path), old + "new\r\n");
    platform::FileInfo before, after;
    ASSERT_TRUE(platform::queryFileInfo(path, before));
    log.Save();
    ASSERT_TRUE(platform::queryFileInfo(path, after));
    EXPECT_NE(before.inode, after.inode); // a new file renamed over the old one, never a truncate
    const std::string saved = ReadWholeFile(path);
    EXPECT_TRUE(saved.starts_with("old 201\r\n")) << saved.substr(0, 20);
    EXPECT_TRUE(saved.ends_with("old 1199\r\nnew\r\n"));
    EXPECT_FALSE(log.LastFileError());
}

TEST(TLog, TimeStampIsTheUserFormatAndAColon) {
    TLog log("/nonexistent/folder/log");
    log.AddLine("", false);
    log.AddLine("Scan done.", false);
    // "12/11/2003 5:31:07 PM:" in the pinned United States format
    const std::string stamped = log.Lines[0];
    ASSERT_FALSE(stamped.empty());
    EXPECT_EQ(stamped.back(), ':');
    EXPECT_NE(stamped.find(' '), std::string::npos);
    EXPECT_TRUE(stamped.find(" AM:") != std::string::npos || stamped.find(" PM:") != std::string::npos);
}

TEST(TLog, ReadsEveryLineEndAndWritesCrLf) {
    TempTree tree;
    writeFile(tree.path("log"), "a\r\nb\rc\nd\r\n\r\ne");
    TLog log(tree.path("log"));
    log.Load();
    EXPECT_EQ(std::vector<std::string>(log.Lines.begin(), log.Lines.end()),
              (std::vector<std::string>{"a", "b", "c", "d", "", "e"}));
    log.Save();
    EXPECT_EQ(ReadWholeFile(tree.path("log")), "a\r\nb\r\nc\r\nd\r\n\r\ne\r\n");
    log.Lines.clear();
    log.Save();
    EXPECT_EQ(ReadWholeFile(tree.path("log")), "");
}

TEST(TLog, UnreachableFileLeavesTheLogWorkingInMemory) {
    TempTree tree;
    tree.file("plain");
    TLog log(tree.path("plain/AshvaleLog.log")); // a file where the folder should be
    startUp(log);
    EXPECT_TRUE(log.LastFileError());
    log.AddLine("still here", false);
    EXPECT_TRUE(log.Save());
    EXPECT_TRUE(log.LastFileError());
    EXPECT_EQ(log.Lines.size(), 3u);
}

TEST(TLog, FolderInPlaceOfTheFileLeavesTheLogWorkingInMemory) {
    TempTree tree;
    tree.folder("log");
    TLog log(tree.path("log"));
    startUp(log);
    log.AddLine("x", false);
    log.Save();
    EXPECT_TRUE(log.LastFileError());
    EXPECT_EQ(log.Lines.size(), 3u);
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
        log.Load();
        log.AddLine("x", false);
        _exit(log.LastFileError() && log.Lines.size() == 1 ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status)) << "stopped by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0);
}
#endif
