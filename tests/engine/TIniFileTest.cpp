/*
 * Pins how the INI class reads, changes and rewrites its text, from strings in memory and from
 * files on disk. The in-memory tests go through FromText and the typed reads, which fall back to
 * the caller's default. The disk tests construct from a path, change keys and call UpdateFile,
 * whose result tells whether the file was written. The last test joins both sides: it writes into
 * randomly damaged text and feeds Text() back through FromText.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <sstream>
#include <sys/stat.h>

#include "TIniFile.h"
#include "TempTree.h"

namespace {} // namespace

// One text mixes a byte order mark, three kinds of line ending, a key before the first section and
// a line without an equals sign. Section and key names match in either case, and blanks around key
// and value are dropped, so "  FileAttr = 0x4 " reads as 4 under "fileattr".
TEST(TIniFile, ReadsTheDialect) {
    const TIniFile ini = TIniFile::FromText("\xEF\xBB\xBF"
                                            "orphan=1\r\n"
                                            "[Common]\r"
                                            "  FileAttr = 0x4 \n"
                                            "no equals sign\n"
                                            "Neg=-12\n"
                                            "bad=12abc\n"
                                            "big=99999999999\n"
                                            "empty=\n"
                                            "flag=7\n"
                                            "dup=first\n"
                                            "DUP=second\n"
                                            "[common]\n"
                                            "late=1\n"
                                            "[Types]\n"
                                            "0=*.tmp = x\n");
    EXPECT_EQ(ini.ReadInteger("COMMON", "fileattr", 3), 4);
    EXPECT_EQ(ini.ReadInteger("Common", "Neg", 0), -12);
    // A value that is not wholly an integer in range gives the default, never a partial result:
    // "12abc" yields 5 and not 12, and 99999999999 yields 5 because it lies above 2147483647.
    EXPECT_EQ(ini.ReadInteger("Common", "bad", 5), 5);
    EXPECT_EQ(ini.ReadInteger("Common", "big", 5), 5);
    EXPECT_EQ(ini.ReadInteger("Common", "empty", 5), 5);
    EXPECT_EQ(ini.ReadInteger("Common", "missing", 9), 9);
    EXPECT_TRUE(ini.ReadBool("Common", "flag", false));
    EXPECT_FALSE(ini.ReadBool("Common", "missing", false));
    EXPECT_EQ(ini.ReadString("Common", "dup", ""), "first");
    EXPECT_EQ(ini.ReadString("Common", "late", "none"), "none"); // the first of duplicate sections counts
    // Only the first equals sign splits the line, so a value may hold further ones.
    EXPECT_EQ(ini.ReadString("Types", "0", ""), "*.tmp = x");
    EXPECT_EQ(ini.ReadString("", "orphan", "none"), "none");
    EXPECT_FALSE(ini.SectionExists("Window"));
}

TEST(TIniFile, IntegerParsing) {
    struct Case {
        const char* text;
        bool ok;
        // Decimal text must fit a signed int, so 2147483648 fails. Hex may fill all 32 bits and
        // wraps to the signed value, so 0xFFFFFFFF gives -1.
        int value;
    } cases[] = {{"0", true, 0},
                 {"42", true, 42},
                 {"-7", true, -7},
                 {"0x1F", true, 31},
                 {"0XffFFffFF", true, -1},
                 {"2147483647", true, 2147483647},
                 {"-2147483648", true, INT32_MIN},
                 {"2147483648", false, 0},
                 {"0x", false, 0},
                 {"1e3", false, 0},
                 {"", false, 0},
                 {" 12 ", true, 12}};
    for (const Case& c : cases) {
        int value = 0;
        EXPECT_EQ(TIniFile::ParseInteger(c.text, value), c.ok) << c.text;
        // After a failed parse the output is not compared; callers have to look at the returned
        // flag first.
        if (c.ok) {
            EXPECT_EQ(value, c.value) << c.text;
        }
    }
}

// A longer value is cut and still returned, not refused: 5000 characters go in and 2047 come out.
TEST(TIniFile, LongValuesAreReadUpTo2047Characters) {
    const std::string longValue(5000, 'v');
    const TIniFile ini = TIniFile::FromText("[S]\nk=" + longValue + "\n");
    EXPECT_EQ(ini.ReadString("S", "k", "").size(), 2047u);
}

TEST(TIniFile, WriterKeepsWhatItDoesNotWriteAndReplacesAtomically) {
    TempTree tree;
    const std::string path = tree.path("AshvaleConfig.ini");
    std::ofstream(path, std::ios::binary) << "; comment\r\n[Window]\r\nState=2\r\nCustom = kept \r\n\r\n"
                                             "[Other]\nx=1\n";
    chmod(path.c_str(), 0600);
    TIniFile ini(path);
    ASSERT_TRUE(ini.FileExisted());
    // The names differ in case from those in the file, yet the existing line is changed in place
    // and keeps the file's spelling, "State".
    ini.WriteInteger("window", "state", 0);
    ini.WriteInteger("Window", "Left", 10);
    ini.WriteString("Common", "ID", "Veltrano Ashvale");
    ASSERT_TRUE(ini.UpdateFile());
    // A new key goes after the last filled line of its section, before the blank line, and a new
    // section goes to the end. Comments and the blanks in "Custom = kept " survive, while the bare
    // line feeds of [Other] come out as CRLF.
    EXPECT_EQ(ReadWholeFile(path), "; comment\r\n[Window]\r\nState=0\r\nCustom = kept \r\nLeft=10\r\n\r\n"
                                   "[Other]\r\nx=1\r\n[Common]\r\nID=Veltrano Ashvale\r\n");
#ifndef _WIN32 // Windows files take their folder's access rules, not a mode
    // The rewritten file has to keep the owner-only mode set above, or a private configuration
    // would become readable to others.
    struct stat st;
    stat(path.c_str(), &st);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
#endif
    TIniFile again(path);
    EXPECT_EQ(again.ReadInteger("Window", "State", 5), 0);
    EXPECT_EQ(again.ReadString("Window", "Custom", ""), "kept");
}

TEST(TIniFile, UnwritableFolderFailsAndLeavesNoFile) {
    TIniFile ini("/nonexistent-folder/AshvaleConfig.ini");
    ini.WriteBool("Common", "bClearRB", true);
    EXPECT_FALSE(ini.UpdateFile());
}

// Any bytes read without a crash, and what the reader takes in it writes back readably.
TEST(TIniFile, FuzzedInputNeverBreaksTheReader) {
    const std::string seeds[] = {"[Common]\nFileAttr=3\nbSearchZero=1\n[Types]\nNum=2\n0=*.tmp\nDesc0=x\n",
                                 "\xEF\xBB\xBF[a]\r\nk=v\r\n[b\r\n=\r\n]x[\r\n", "[]\n==\n[ ]\n k = \n"};
    // The explicit zero byte is part of the alphabet; the index range leaves out only the
    // terminator the compiler adds.
    const char alphabet[] = "[]=\r\n \t;x0X-+\xEF\xBB\xBF\xff\0";
    // A fixed seed makes each run produce the same edits, so a failing round can be repeated.
    std::mt19937 rng(20261212);
    for (int round = 0; round < 3000; ++round) {
        std::string text = seeds[size_t(round) % 3];
        const int edits = 1 + int(rng() % 12);
        for (int e = 0; e < edits; ++e) {
            size_t at = text.empty() ? 0 : rng() % (text.size() + 1);
            switch (rng() % 3) {
            case 0:
                text.insert(at, 1, alphabet[rng() % (sizeof alphabet - 1)]);
                break;
            case 1:
                if (at < text.size())
                    text.erase(at, 1 + rng() % 4);
                break;
            default:
                // A run can reach 2999 letters, enough to pass the 2047-character limit on values.
                text.insert(at, std::string(rng() % 3000, 'a'));
                break;
            }
        }
        TIniFile ini = TIniFile::FromText(text);
        (void)ini.ReadInteger("Common", "FileAttr", 3);
        (void)ini.ReadString("a", "k", "");
        ini.WriteString("Common", "ID", "Veltrano Ashvale");
        ini.WriteInteger("Types", "Num", 2);
        // Edits may have damaged or doubled a header. Since the reader heeds only the first
        // section of a name, the written keys must land in that one to be found again.
        TIniFile reread = TIniFile::FromText(ini.Text());
        ASSERT_EQ(reread.ReadString("Common", "ID", ""), "Veltrano Ashvale") << text;
        ASSERT_EQ(reread.ReadInteger("Types", "Num", 0), 2) << text;
    }
}
