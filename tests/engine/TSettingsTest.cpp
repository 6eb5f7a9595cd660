/*
 * Checks how the choices of a TEngine travel to INI text and back, in memory and through files.
 * WriteSettingsSections fills a TIniFile and ReadSettingsSections applies one to an engine;
 * ExportSettings and ImportSettings do the same with a file the user names, which must carry the
 * right ID to be imported. Most tests call Initialize first, which sets the defaults, 31 types
 * among them, and then look at what reading changed. A missing option key keeps the current value,
 * but a missing list section empties its list. The rest covers how types and exclusions are
 * compared and, on POSIX, which files may be written and with what mode.
 */
#include <gtest/gtest.h>

#include <deque>

#include "PathText.h"
#include "TEngine.h"
#include "TIniFile.h"
#include "TSettings.h"
#include "TempTree.h"
#include "TextFormat.h"
#include <filesystem>
#include <fstream>
#ifndef _WIN32
#include <sys/stat.h>
#endif

TEST(TSettings, RoundTripGivesTheSameSettings) {
    TEngine a;
    a.Initialize();
    // The second engine starts from the same defaults, so only a changed value proves that it was
    // written and read: IncludedAttributes, for one, goes from 3 to 6.
    a.Choices.IncludedAttributes = 6;
    a.Choices.UnusedDays = 45;
    a.Choices.ClearTypedAddresses = true;
    a.Choices.ExcludedNames.append("NTUSER.DAT");
    a.Choices.Types.update(2, 2, [](TJunkType& t) { t.checked = !t.checked; });
    TIniFile ini;
    WriteSettingsSections(ini, a);

    TEngine b;
    b.Initialize();
    // Goes through the text and not the TIniFile object, so that formatting and parsing are
    // covered as well.
    ReadSettingsSections(TIniFile::FromText(ini.Text()), b);
    EXPECT_EQ(b.Choices.IncludedAttributes, 6u);
    EXPECT_EQ(b.Choices.UnusedDays, 45);
    EXPECT_TRUE(b.Choices.ClearTypedAddresses);
    EXPECT_TRUE(b.Choices.SearchTempFolder);
    EXPECT_EQ(b.Choices.ExcludedNames.rows(), a.Choices.ExcludedNames.rows());
    EXPECT_EQ(b.Choices.ExcludedFolders.rows(), a.Choices.ExcludedFolders.rows());
    ASSERT_EQ(b.Choices.Types.count(), a.Choices.Types.count());
    for (int i = 0; i < a.Choices.Types.count(); ++i) {
        EXPECT_EQ(b.Choices.Types[i].pattern, a.Choices.Types[i].pattern);
        EXPECT_EQ(b.Choices.Types[i].description, a.Choices.Types[i].description);
        EXPECT_EQ(b.Choices.Types[i].checked, a.Choices.Types[i].checked);
    }
}

TEST(TSettings, ReadAppliesTheCorrectionsAndSkipsEmptyEntries) {
    TEngine k;
    k.Initialize();
    // Values out of range are corrected on reading: FileAttr=-1 ends as 3 and bUnusedDate=-5 as 0.
    // An empty entry takes no row, so the type under key 2 lands at index 1, still with its own
    // Desc2 and Checked2.
    ReadSettingsSections(TIniFile::FromText("[Common]\nFileAttr=-1\nbUnusedDate=-5\nbClearRB=1\n"
                                            "[ExcludeFiles]\nNum=3\n0=ntuser.dat\n1=\n2=Thumbs.db\n"
                                            "[Types]\nNum=3\n0=*.tmp\n1=\n2=*.Bak\nDesc2=B\nChecked2=0\n"),
                         k);
    EXPECT_EQ(k.Choices.IncludedAttributes, 3u);
    EXPECT_EQ(k.Choices.UnusedDays, 0);
    EXPECT_TRUE(k.Choices.EmptyTrash);
    EXPECT_TRUE(k.Choices.SearchTempFolder); // missing key keeps the current value
    EXPECT_EQ(k.Choices.ExcludedNames.rows(), (std::deque<std::string>{"ntuser.dat", "Thumbs.db"}));
    EXPECT_TRUE(k.Choices.ExcludedFolders.empty()); // a missing list section empties the list
    ASSERT_EQ(k.Choices.Types.count(), 2);
    EXPECT_EQ(k.Choices.Types[0].pattern, "*.tmp");
    EXPECT_TRUE(k.Choices.Types[0].checked); // no Checked key: ticked
    EXPECT_EQ(k.Choices.Types[1].pattern, "*.Bak");
    EXPECT_EQ(k.Choices.Types[1].description, "B");
    EXPECT_FALSE(k.Choices.Types[1].checked);
}

TEST(TSettings, ShorterListLeavesOldKeysThatAreNotRead) {
    TEngine k;
    k.Initialize();
    TIniFile ini;
    WriteSettingsSections(ini, k);
    // 31 types less 4 leave 27. The second write goes into the same TIniFile and does not remove
    // keys 27 to 30, so it is Num=27 alone that keeps the reader from them.
    for (int i = 0; i < 4; ++i)
        k.Choices.Types.removeAt(k.Choices.Types.count() - 1);
    WriteSettingsSections(ini, k);
    EXPECT_EQ(ini.ReadInteger("Types", "Num", 0), 27);
    EXPECT_EQ(ini.ReadString("Types", "30", ""), "core.*");
    TEngine again;
    ReadSettingsSections(TIniFile::FromText(ini.Text()), again);
    EXPECT_EQ(again.Choices.Types.count(), 27);
}

TEST(TSettings, FileWithOnlyAWindowSectionEmptiesTheListsAndKeepsTheOptions) {
    TEngine k;
    k.Initialize();
    // An absent list section counts as an empty list, not as "no change", so the default lists are
    // lost here while the options stay.
    ReadSettingsSections(TIniFile::FromText("[Window]\nState=0\n"), k);
    EXPECT_TRUE(k.Choices.Types.empty());
    EXPECT_TRUE(k.Choices.ExcludedNames.empty());
    EXPECT_TRUE(k.Choices.ExcludedFolders.empty());
    EXPECT_EQ(k.Choices.IncludedAttributes, 3u);
    EXPECT_TRUE(k.Choices.SearchTempFolder);
}

TEST(TSettings, ExportKeepsForeignLinesAndImportChecksTheId) {
    TempTree tree;
    const std::string path = tree.path("notes.txt");
    std::ofstream(path) << "my own notes\n[Mine]\nkey=value\n";
    TEngine k;
    k.Initialize();
    ASSERT_TRUE(ExportSettings(path, k));
    const std::string text = ReadWholeFile(path);
    // The foreign lines stay in front and in order, but their LF line ends become CR LF; the
    // sections of the program follow, with the ID first.
    EXPECT_TRUE(
        text.starts_with("my own notes\r\n[Mine]\r\nkey=value\r\n[Common]\r\nID=Veltrano Ashvale\r\n"))
        << text;
    TEngine other;
    EXPECT_TRUE(ImportSettings(path, other));
    EXPECT_EQ(other.Choices.Types.count(), 31);

    // The ID is compared with its case. An accepted text holding only the ID still empties the
    // lists, hence 0 types, while a refused one leaves the 31 in place.
    struct Case {
        const char* text;
        bool accepted;
    } cases[] = {{"[Common]\nID=Veltrano Ashvale\n", true},
                 {"[Common]\nID=veltrano ashvale\n", false},
                 {"[Common]\nFileAttr=1\n", false}, // the configuration file has no ID
                 {"", false}};
    for (const Case& c : cases) {
        // The temporary stream closes at the end of this statement, so the text is in the file
        // before the import reads it.
        std::ofstream(tree.path("in.txt"), std::ios::trunc) << c.text;
        TEngine target;
        target.Initialize();
        target.Choices.IncludedAttributes = 7;
        EXPECT_EQ(ImportSettings(tree.path("in.txt"), target), c.accepted) << c.text;
        EXPECT_EQ(target.Choices.Types.count(), c.accepted ? 0 : 31) << c.text;
    }
    EXPECT_FALSE(ImportSettings(tree.path("missing.txt"), k));
    EXPECT_FALSE(ExportSettings("/nonexistent-folder/x.txt", k));
}

TEST(TSettings, EditChecksFindTypesIgnoringCaseAndKeepExclusionsUnique) {
    TEngine k;
    k.Choices.Types.assign({{"*.tmp", "", true}, {"*.Bak", "", true}});
    EXPECT_EQ(k.FindType("*.TMP"), 0);
    EXPECT_EQ(k.FindType("*.bak"), 1);
    // The match at index 1 is not reported when that index is passed along, so a type does not
    // clash with itself.
    EXPECT_EQ(k.FindType("*.bak", 1), -1);
    EXPECT_EQ(k.FindType(" *.tmp"), -1);
    // Add and Modify both ask before a pattern that takes every name.
    for (const char* every : {"*", "*.*", "????????.???", "**", "?*", "*?", "*?*"})
        EXPECT_TRUE(TEngine::IsAllFilesPattern(every)) << every;
    // These still ask something of the name: "?" takes one character only, "a*" a certain first
    // letter.
    for (const char* some : {"*.tmp", "?", "*.", "a*", "*.?*", "~*.*", "*.**"})
        EXPECT_FALSE(TEngine::IsAllFilesPattern(some)) << some;
    // Exclusions stay as written; the same name twice is refused as the file system tells names apart.
    TStringRows list;
    EXPECT_TRUE(TEngine::AddExclusion(list, "Thumbs.db"));
    EXPECT_FALSE(TEngine::AddExclusion(list, "Thumbs.db"));
    // Where the file system ignores case this is the same name and refused; elsewhere it becomes a
    // second row. The first row keeps its spelling either way.
    EXPECT_EQ(TEngine::AddExclusion(list, "THUMBS.DB"), !platform::kNamesIgnoreCase);
    EXPECT_EQ(list[0], "Thumbs.db");
}

// Older versions stored every exclusion upper-cased. Such a folder entry is read as the one folder
// spelled that way but for case and stored with that spelling from then on; entries as the user
// wrote them stay exactly so.
TEST(TSettings, UpperCasedFoldersOfOlderVersionsFindTheirFolder) {
    TempTree tree;
    const std::string mixed = tree.folder("Mixed/Case");
    // On a file system that tells case apart these are two folders, and the upper-cased entry fits
    // both. With no single match it has to stay as stored.
    tree.folder("twins/a");
    tree.folder("twins/A");
    // In order: one folder to find, one that does not exist, one already spelled exactly, and the
    // ambiguous twin.
    const std::string stored[] = {UpperCase(mixed), UpperCase(tree.path("gone")), tree.folder("Exact"),
                                  UpperCase(tree.path("twins/a"))};
    std::string text = "[ExcludeFolders]\nNum=4\n";
    for (int i = 0; i < 4; ++i)
        text += std::to_string(i) + "=" + stored[i] + "\n";
    TEngine k;
    k.Initialize();
    ReadSettingsSections(TIniFile::FromText(text), k);
    const std::string found = platform::kNamesIgnoreCase ? stored[0] : mixed;
    EXPECT_EQ(k.Choices.ExcludedFolders.rows(),
              (std::deque<std::string>{found, stored[1], stored[2], stored[3]}));
    EXPECT_TRUE(k.IsExcludedFolder(JoinPath(mixed, "below")));
    // The entry now has the real spelling and is compared as the file system compares names, so
    // "Mixed/case" is another folder where case counts.
    EXPECT_EQ(k.IsExcludedFolder(tree.path("Mixed/case")), platform::kNamesIgnoreCase);
}

// A list's count comes from the file: only the keys that are there are read, so a count near the
// integer limit neither freezes the start nor an import.
TEST(TSettings, ListsAreReadByTheKeysThatExistWhateverTheCountSays) {
    TEngine k;
    k.Initialize();
    ReadSettingsSections(
        TIniFile::FromText("[ExcludeFiles]\nNum=2147483647\n0=a.txt\n7=b.txt\n0x1=c\n01=d\n"
                           "[Types]\nNum=2147483647\n3=*.log\nDesc3=Logs\nChecked3=0\n1=*.tmp\n"
                           "[ExcludeFolders]\nNum=1\n0=/x\n1=/beyond-the-count\n"),
        k);
    // Only plain decimal keys count: "0x1" and "01" are not taken for 1, and the gap between 0 and
    // 7 adds no rows.
    EXPECT_EQ(k.Choices.ExcludedNames.rows(), (std::deque<std::string>{"a.txt", "b.txt"}));
    // Num is still an upper bound: with Num=1 only key 0 is read.
    EXPECT_EQ(k.Choices.ExcludedFolders.rows(), (std::deque<std::string>{"/x"}));
    ASSERT_EQ(k.Choices.Types.count(), 2);
    // Rows follow the key numbers and not the order in the file, where key 3 stands before key 1.
    EXPECT_EQ(k.Choices.Types[0].pattern, "*.tmp");
    EXPECT_EQ(k.Choices.Types[1].pattern, "*.log");
    EXPECT_EQ(k.Choices.Types[1].description, "Logs");
    EXPECT_FALSE(k.Choices.Types[1].checked);
}

#ifndef _WIN32 // links, FIFOs and file modes as POSIX has them
TEST(TSettings, WritingGoesThroughALinkAndNeverOverAReadOnlyOrSpecialFile) {
    TempTree tree;
    TEngine k;
    k.Initialize();
    // A configuration kept elsewhere and linked in: the target changes, the link stays.
    std::ofstream(tree.path("real.ini")) << "[Common]\nFileAttr=5\n";
    // The link's target is relative, so it is resolved in the link's own folder.
    tree.symlink("AshvaleConfig.ini", "real.ini");
    TIniFile linked(tree.path("AshvaleConfig.ini"));
    WriteSettingsSections(linked, k);
    ASSERT_TRUE(linked.UpdateFile());
    EXPECT_TRUE(std::filesystem::is_symlink(tree.path("AshvaleConfig.ini")));
    EXPECT_NE(ReadWholeFile(tree.path("real.ini")).find("FileAttr=3"), std::string::npos);

    const std::string readOnly = tree.file("readonly.ini");
    // Filled before the mode is taken away, as opening it for writing could fail afterwards.
    std::ofstream(readOnly) << "kept\n";
    chmod(readOnly.c_str(), 0444);
    const std::string fifo = tree.path("fifo.ini");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    for (const std::string& path : {readOnly, fifo, tree.folder("folder.ini")}) {
        TIniFile ini(path); // a FIFO is never opened for reading: no hang
        // Only a regular file counts as having existed; the FIFO and the folder do not, although
        // something stands at their path.
        EXPECT_EQ(ini.FileExisted(), path == readOnly) << path;
        WriteSettingsSections(ini, k);
        EXPECT_FALSE(ini.UpdateFile()) << path;
        EXPECT_FALSE(ExportSettings(path, k)) << path;
    }
    EXPECT_EQ(ReadWholeFile(readOnly), "kept\n");
    struct stat st;
    // lstat neither opens the FIFO nor follows a link, and shows that no regular file was put in
    // its place.
    ASSERT_EQ(lstat(fifo.c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
}

TEST(TSettings, ExportFilesGetTheUsualModeAndTheConfigurationStaysPrivate) {
    TempTree tree;
    TEngine k;
    k.Initialize();
    // The mask belongs to the whole process and differs between environments. Fixing it at 022
    // makes the usual mode predictable: 0666 without 022 is 0644.
    const mode_t old = umask(022);
    ASSERT_TRUE(ExportSettings(tree.path("export.txt"), k));
    TIniFile config(tree.path("AshvaleConfig.ini"));
    WriteSettingsSections(config, k);
    ASSERT_TRUE(config.UpdateFile());
    umask(old);
    struct stat st;
    ASSERT_EQ(stat(tree.path("export.txt").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0644u);
    ASSERT_EQ(stat(tree.path("AshvaleConfig.ini").c_str(), &st), 0);
    // The mask alone would have left 0644, so the tighter mode comes from writing the
    // configuration itself.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}
#endif
