/*
 * Runs the ashvale command line and checks what a script would see of it: the exit status,
 * standard output and standard error. Where files are needed, a test builds them in a TempTree,
 * passes its root to a subcommand and compares the text or the parsed JSON with the sizes and
 * times it gave the files. Exit status 0 stands for a complete run, 1 for one that lost its output
 * or left folders out, and 2 for arguments that are refused.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "CliRun.h"
#include "PathText.h"
#include "TempTree.h"
#include "ThumbnailWriter.h"
#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

TEST(AshvaleScan, PrintsOneLinePerRowAndTheTotals) {
    TempTree tree;
    tree.file("a.tmp", 2048, 1071163867);
    // Matches no junk type, so it appears in neither the rows nor the total; only the 2048 bytes
    // of a.tmp are counted, shown as 2 KB.
    tree.file("keep.txt", 10);
    tree.file("repo/.git/b.tmp", 10); // version-control metadata is never searched
    // The date column is ISO 8601 in local time, the same under every language: scripts parse it.
    const std::string date =
        QDateTime::fromSecsSinceEpoch(1071163867).toString("yyyy-MM-dd HH:mm").toStdString();
    const QByteArray language = qgetenv("LANG");
    for (const char* lang : {"C.UTF-8", "de_DE.UTF-8", "en_US.UTF-8"}) {
        // The whole output is compared under each language, so a translated word or a localised
        // date would fail here.
        qputenv("LANG", lang);
        CliRun run = ashvale({"scan", tree.root()});
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.out, tree.path("a.tmp") + "\t2 KB\t" + date + "\n1 files, 2 KB\n") << lang;
    }
    // The environment belongs to the whole test process; a language left behind would reach the
    // tests that run later.
    qputenv("LANG", language);
}

#ifndef _WIN32
// A full disk loses what was printed: the scan says so and exits 1.
TEST(AshvaleScan, AnOutputThatCannotBeWrittenIsAFailure) {
    TempTree tree;
    tree.file("a.tmp", 1);
    // QProcess is used directly because standard output has to go to a chosen file while standard
    // error stays readable.
    QProcess process;
    // On Linux every write to this device fails with ENOSPC, however much space the machine has.
    process.setStandardOutputFile("/dev/full");
    process.start(QString::fromStdString(ASHVALE_CLI), {"scan", QString::fromStdString(tree.root())});
    // -1 waits without a time limit; the exit code below means something only once the process has
    // ended.
    ASSERT_TRUE(process.waitForFinished(-1));
    EXPECT_EQ(process.exitCode(), 1);
    EXPECT_TRUE(
        process.readAllStandardError().contains("ashvale: cannot write the output: No space left on device"));
}
#endif

TEST(AshvaleScan, ConfigFileSetsTheTypes) {
    TempTree tree;
    tree.file("a.tmp", 1);
    tree.file("b.log", 1);
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the program reads it. The pattern is in capitals and b.log is still found, so
    // matching ignores case; a.tmp drops out because the configured types replace the default
    // ones.
    std::ofstream(tree.path("cfg.ini")) << "[Common]\nID=Veltrano Ashvale\n[Types]\nNum=1\n0=*.LOG\n";
    CliRun run = ashvale({"scan", "--config", tree.path("cfg.ini"), tree.root()});
    EXPECT_EQ(run.status, 0);
    // The date after the last tab is left out of the comparison, since no time was set for this
    // file.
    EXPECT_TRUE(run.out.starts_with(tree.path("b.log") + "\t1 Bytes\t")) << run.out;
    EXPECT_TRUE(run.out.ends_with("\n1 files, 1 Bytes\n")) << run.out;
}

TEST(AshvaleScan, BadArgumentsExitWithTwo) {
    // The cases cover missing commands and folders, an option without its value, unknown words, a
    // settings file that does not exist, options that do not go together and a batch of 0. Status
    // 1 would be wrong for them: it tells of a run that started and fell short.
    for (const char* args :
         {"", "scan", "scan --config", "scan --bogus /", "frobnicate /", "scan --config /no/such/file.ini /",
          "scan -0 --json /", "scan --unused x /", "drives extra", "stats", "restore --batch 0",
          "restore --list --batch 2", "erase --yes", "traces clear cookies --json"})
        EXPECT_EQ(ashvale(Words(args)).status, 2) << args;
}

TEST(AshvaleHelp, EveryCommandExplainsItselfAndTheVersionIsShown) {
    CliRun help = ashvale({"--help"});
    EXPECT_EQ(help.status, 0);
    for (const char* command : {"scan", "erase", "empty-trash", "restore", "drives", "stats", "traces"}) {
        // The line break, the two spaces and the space after the name tie the match to an entry of
        // the command list; the word in running text does not count.
        EXPECT_NE(help.out.find("\n  " + std::string(command) + " "), std::string::npos) << command;
        CliRun own = ashvale({command, "--help"});
        EXPECT_EQ(own.status, 0) << command;
        EXPECT_TRUE(own.out.starts_with("Usage: ashvale " + std::string(command) + " ")) << own.out;
    }
    CliRun version = ashvale({"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_TRUE(version.out.starts_with("ashvale ")) << version.out;
}

// The JSON documents parse, carry sizes as numbers and times in ISO 8601, and keep names that
// are not UTF-8 recoverable byte for byte.
TEST(AshvaleJson, ScanDrivesAndStatsWriteOneValidDocument) {
    TempTree tree;
#ifndef _WIN32
    // Quote, backslash and tab all need escaping in JSON. The backslash stands before a "t", so
    // written as it is it would read back as a tab and the path would not be found below.
    const std::string quotedName = "q\"uote\\tab\t.tmp";
    // Not UTF-8: bytes that are no character, an overlong '/' and a surrogate.
    const std::vector<std::string> odd{tree.file("bad\xff\xfe.tmp", 3),
                                       tree.file("over\xc0\xaflong\xed\xa0\x80.tmp", 1)};
#else // Windows names hold neither '"', '\\' nor control characters, and are always UTF-16
    const std::string quotedName = "q'uote \xc3\xa9t\xc3\xa9.tmp";
    // Kept as an empty list so that the loop and the expected counts below serve both platforms.
    const std::vector<std::string> odd;
#endif
    tree.file(quotedName, 2048, 1071163867);
    // Dates before 1970 and past 2106 (beyond 32 bits) come out as the file has them.
    const std::pair<std::string, int64_t> farDates[] = {{"old.tmp", -315619200}, {"far.tmp", 7258118400}};
    for (const auto& [name, mtime] : farDates)
        tree.file(name, 1, mtime);
    CliRun scan = ashvale({"scan", "--json", tree.root()});
    ASSERT_EQ(scan.status, 0) << scan.err;
    QJsonParseError error;
    // The parser takes the whole output as one document, so a stray message before or after the
    // JSON shows up as an error.
    const QJsonObject doc = QJsonDocument::fromJson(QByteArray::fromStdString(scan.out), &error).object();
    ASSERT_EQ(error.error, QJsonParseError::NoError) << scan.out;
    EXPECT_EQ(doc["file_count"].toInteger(), 3 + int64_t(odd.size()));
    // The three ordinary files hold 2048 + 1 + 1 = 2050 bytes; the two odd names add 3 + 1 and
    // make it 2054.
    EXPECT_EQ(doc["total_size"].toInteger(), odd.empty() ? 2050 : 2054);
    std::map<std::string, QJsonObject> byPath;
    for (const QJsonValue& file : doc["files"].toArray()) {
        const QJsonObject row = file.toObject();
        // A row with path_base64 carries the raw bytes of the name, which a JSON string cannot
        // hold when they are not UTF-8; other rows carry plain text. Both end up as the same kind
        // of key.
        const std::string path =
            row.contains("path_base64")
                ? QByteArray::fromBase64(row["path_base64"].toString().toLatin1()).toStdString()
                : row["path"].toString().toStdString();
        byPath[path] = row;
    }
    for (const std::string& path : odd)
        ASSERT_TRUE(byPath.contains(path)) << path;
    // Has to stop the test: operator[] on the map would insert an empty row for a missing path.
    ASSERT_TRUE(byPath.contains(tree.path(quotedName))) << scan.out;
    const QJsonObject quoted = byPath[tree.path(quotedName)];
    EXPECT_EQ(quoted["size"].toInteger(), 2048);
    // Compared as seconds since 1970, so the result does not hang on how the local time is
    // written.
    EXPECT_EQ(QDateTime::fromString(quoted["modified"].toString(), Qt::ISODate).toSecsSinceEpoch(),
              1071163867);
    for (const auto& [name, mtime] : farDates)
        EXPECT_EQ(QDateTime::fromString(byPath[tree.path(name)]["modified"].toString(), Qt::ISODate)
                      .toSecsSinceEpoch(),
                  mtime)
            << name;

    CliRun stats = ashvale({"stats", "--json", tree.root()});
    ASSERT_EQ(stats.status, 0);
    const QJsonObject statsDoc =
        QJsonDocument::fromJson(QByteArray::fromStdString(stats.out), &error).object();
    ASSERT_EQ(error.error, QJsonParseError::NoError) << stats.out;
    EXPECT_EQ(statsDoc["folders"].toArray().size(), 0); // only files at the top

    CliRun drives = ashvale({"drives", "--json"});
    ASSERT_EQ(drives.status, 0);
    const QJsonObject drivesDoc =
        QJsonDocument::fromJson(QByteArray::fromStdString(drives.out), &error).object();
    ASSERT_EQ(error.error, QJsonParseError::NoError) << drives.out;
    // The drives differ from machine to machine, so only a relation that holds for each of them is
    // checked; an empty list passes.
    for (const QJsonValue& drive : drivesDoc["drives"].toArray())
        EXPECT_GE(drive.toObject()["total_bytes"].toInteger(), drive.toObject()["free_bytes"].toInteger());
}

// What is not searched is said: a path that is no folder is refused, and a folder that the search
// leaves out is named and makes the exit status 1.
TEST(AshvaleScan, FoldersThatAreNotSearchedAreNamed) {
    TempTree tree;
    const std::string file = tree.file("a.tmp", 1);
    // A missing path and an existing regular file get the same refusal, with nothing on standard
    // output.
    for (const std::string& notAFolder : {tree.path("no/such/folder"), file}) {
        CliRun run = ashvale({"scan", notAFolder});
        EXPECT_EQ(run.status, 2) << notAFolder;
        EXPECT_EQ(run.err, "ashvale: not a folder: " + notAFolder + "\n");
        EXPECT_EQ(run.out, "");
    }

    const std::string excluded = tree.folder("excluded");
    std::ofstream(tree.path("cfg.ini")) << "[Common]\nID=Veltrano Ashvale\n[Types]\nNum=1\n0=*.tmp\n"
                                        << "[ExcludeFolders]\nNum=1\n0=" << excluded << "\n";
    // The excluded folder comes first and also lies inside the second one: the search must go on
    // after skipping it, and must name it just once.
    CliRun run = ashvale({"scan", "--config", tree.path("cfg.ini"), excluded, tree.root()});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "ashvale: skipped: " + excluded + " is excluded\n");
    EXPECT_TRUE(run.out.ends_with("\n1 files, 1 Bytes\n")) << run.out;

    // The tests' temporary folder lies in their home; the default settings exclude it.
    const std::string inTemp = JoinPath(NativePath(std::getenv("HOME") + std::string("/tmp")), "t");
    std::filesystem::create_directories(inTemp);
    CliRun temp = ashvale({"scan", inTemp});
    EXPECT_EQ(temp.status, 1);
    EXPECT_EQ(temp.err,
              "ashvale: skipped: " + inTemp + " is in the temporary folder, which --temp searches\n");
    // The same folder that was skipped above is searched once the option asks for it, and the
    // status returns to 0.
    EXPECT_EQ(ashvale({"scan", "--temp", inTemp}).status, 0);
}

TEST(AshvaleScan, SpecialSearchesRunOnlyWhenAskedFor) {
    TempTree tree;
    tree.file("empty.dat");
    tree.file("x.tmp", 1);
    CliRun plain = ashvale({"scan", tree.root()});
    EXPECT_TRUE(plain.out.ends_with("\n1 files, 1 Bytes\n")) << plain.out; // no zero-byte search unasked
    CliRun zero = ashvale({"scan", "--zero", tree.root()});
    EXPECT_NE(zero.out.find(tree.path("empty.dat") + "\t0 Bytes\t"), std::string::npos) << zero.out;
    // The empty file adds a row but no bytes: two files, still 1 byte.
    EXPECT_TRUE(zero.out.ends_with("\n2 files, 1 Bytes\n"));
    EXPECT_EQ(ashvale({"scan", "--unused", "0", "/"}).status, 2);
    EXPECT_EQ(ashvale({"scan", "--unused", "x", "/"}).status, 2);
    EXPECT_EQ(ashvale({"scan", "--unused", "30", "--links", "--temp", tree.root()}).status, 0);
}

#ifndef _WIN32 // the handle limit is a POSIX resource limit
TEST(AshvaleScan, FoldersThatCannotBeReadMakeTheExitStatusOne) {
    TempTree tree;
    // Folders nested 40 deep outnumber the 24 handles allowed below, so the search runs out of
    // them on its way down.
    tree.deepFile(40, "x.tmp");
    tree.file("y.tmp", 1);
    // The limit is set in a shell so that it binds only this run and not the test process. exec
    // keeps it while the program takes the shell's place; $0 and $1 are the two arguments after
    // the script, quoted against spaces.
    CliRun run =
        runProgram("bash", {"-c", "ulimit -n 24 && exec \"$0\" scan \"$1\"", ASHVALE_CLI, tree.root()});
    EXPECT_EQ(run.status, 1) << run.err;
    // Only the start of the path is fixed, because the depth reached depends on how many handles
    // are already in use.
    EXPECT_TRUE(run.err.starts_with("ashvale: could not read: " + tree.path("d/d/"))) << run.err;
    EXPECT_TRUE(run.err.ends_with("\nashvale: 1 folder could not be read\n")) << run.err;
    // y.tmp at the top is still listed: one unreadable folder does not end the search.
    EXPECT_TRUE(run.out.ends_with("\n1 files, 1 Bytes\n")) << run.out;
}

TEST(AshvaleScan, ThumbnailsOfGoneFilesOnlyWhenAsked) {
    TempTree tree;
    const std::string thumbnail = std::string(std::getenv("HOME")) + "/.cache/thumbnails/normal/gone.png";
    std::filesystem::create_directories(std::filesystem::path(thumbnail).parent_path());
    std::ofstream(thumbnail, std::ios::binary) << ThumbnailPng(FileUri(tree.path("gone.jpg")), 1700000000);
    EXPECT_EQ(ashvale({"scan", tree.root()}).out, "0 files, 0 Bytes\n");
    // The thumbnail lies in the home folder, outside the root passed here, and is listed because
    // the picture it names does not exist.
    CliRun run = ashvale({"scan", "--thumbnails", tree.root()});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(run.out.starts_with(thumbnail + "\t")) << run.out;
    // The home folder outlives this test, so a leftover thumbnail could turn up in another one.
    std::filesystem::remove_all(std::string(std::getenv("HOME")) + "/.cache/thumbnails");
}
#endif
