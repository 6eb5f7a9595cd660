// The path lists between scan and erase: every name survives one line, and a line that is not a
// path in its form is refused instead of guessed at.
#include <gtest/gtest.h>

#include <random>

#include "Mutate.h"
#include "TPathList.h"
#include "platform/PathSyntax.h"

namespace {

// A refusal shows as a last entry "<refused>", pushed behind whatever ParsePathList left in the
// list, so the tests look at back(). With an error pointer given, the reader's text is copied out
// on success as well, where it is expected to be empty.
std::vector<TListedPath> parsed(std::string_view text, TPathListForm form, std::string* error = nullptr) {
    std::vector<TListedPath> paths;
    const platform::Result read = ParsePathList(text, form, paths);
    if (!read)
        paths.push_back({"<refused>"});
    if (error)
        *error = read.text();
    return paths;
}

} // namespace

#ifdef _WIN32
// Windows names hold no backslash and no control character: a line is the path as it stands.
TEST(TPathList, WindowsLinesAreThePathsAsTheyStand) {
    EXPECT_EQ(EscapedPathLine("C:\\a\\b.tmp"), "C:\\a\\b.tmp");
    // The summary line at the end gives no path and no error, although it is not absolute either;
    // the CR before the first LF belongs to the line end and not to the name.
    const std::vector<TListedPath> paths =
        parsed("C:\\a\\b.tmp\r\n\\\\server\\share\\x.tmp\n3 files, 2 KB\n", TPathListForm::Lines);
    ASSERT_EQ(paths.size(), 2u);
    EXPECT_EQ(paths[0].path, "C:\\a\\b.tmp");
    EXPECT_EQ(paths[1].path, "\\\\server\\share\\x.tmp");
    for (const char* refused : {"C:\\a\t1 KB\n", "relative.tmp\n", "\\no-drive.tmp\n", "C:\\a\rb\n"}) {
        std::string error;
        EXPECT_EQ(parsed(refused, TPathListForm::Lines, &error).back().path, "<refused>") << refused;
        EXPECT_FALSE(error.empty());
    }
}
#else
TEST(TPathList, EveryNameComesBackFromItsLine) {
    // Two of these hold a real backslash followed by what looks like an escape: "\n" and "\x41" as
    // plain characters. They must come back as they are and not as a newline or an "A", which
    // works only if the writer doubles the backslash.
    const std::string names[] = {
        "/plain/name.tmp",      "/w/old\n.tmp",           "/cr\rin.tmp", "/tab\there", "/back\\slash\\n",
        "/ctl\x01\x1f\x7f.tmp", "/\xC3\xA9t\xC3\xA9.tmp", "/x\\x41"};
    std::string list;
    for (const std::string& name : names) {
        const std::string line = EscapedPathLine(name);
        // A raw newline or CR would split the name over lines, and a raw TAB would read as the
        // fields scan prints, so none may be left in the escaped line.
        EXPECT_EQ(line.find_first_of("\n\r\t"), std::string::npos) << line;
        list += line + "\n";
    }
    const std::vector<TListedPath> paths = parsed(list, TPathListForm::Lines);
    ASSERT_EQ(paths.size(), std::size(names));
    for (size_t i = 0; i < paths.size(); ++i)
        EXPECT_EQ(paths[i].path, names[i]);
    EXPECT_EQ(EscapedPathLine("/a\nb\\c\x01"), "/a\\nb\\\\c\\x01");
}

TEST(TPathList, LinesThatAreNoPathAreRefusedWithTheirNumber) {
    struct Case {
        std::string text;
        std::string error; // empty: accepted
    } cases[] = {
        {"/a\n\n/b\r\n", ""}, // empty lines skipped, CR LF ends a line
        {"/a\n3 files, 12 KB\n", ""},
        {"/a\t1 KB\t12/11/2003\n", "line 1 holds TAB fields as scan prints them: use -0 or the path alone"},
        {"/a\nrelative.tmp\n", "line 2 is not an absolute path: use -0 or the path alone"},
        {"./thesis.odt.tmp\n", "line 1 is not an absolute path: use -0 or the path alone"},
        {"/a\rb\n", "line 1 holds a control character: write it escaped (\\r, \\xNN) or use -0"},
        {"/a\n/b\\q\n", "line 2 has a backslash that is no escape (\\n \\t \\r \\\\ \\xNN): write \\\\"},
        {"/b\\x4\n", "line 1 has a backslash that is no escape (\\n \\t \\r \\\\ \\xNN): write \\\\"},
        {"/b\\", "line 1 has a backslash that is no escape (\\n \\t \\r \\\\ \\xNN): write \\\\"},
    };
    for (const Case& c : cases) {
        std::string error;
        const std::vector<TListedPath> paths = parsed(c.text, TPathListForm::Lines, &error);
        EXPECT_EQ(error, c.error) << c.text;
        // back() needs an entry in every case: the accepted texts all begin with "/a", and a
        // refused one has at least the marker.
        EXPECT_EQ(paths.back().path == "<refused>", !c.error.empty()) << c.text;
    }
}
#endif

TEST(TPathList, NulEndedListsCarryAnyByteAndTheIdentityWhenAsked) {
    // The length is given because the text holds NULs, at which a plain C string would end: 4
    // bytes of name, NUL, 5 bytes of name, NUL make 11. In this form newline and backslash stand
    // for themselves, and a relative path is accepted.
    const std::string plain("/a\nb\0rel\\x\0", 11);
    const std::vector<TListedPath> paths = parsed(plain, TPathListForm::NulEnded);
    ASSERT_EQ(paths.size(), 2u);
    EXPECT_EQ(paths[0].path, "/a\nb");
    EXPECT_EQ(paths[1].path, "rel\\x");

    // With identity, two NUL-ended fields make one entry: the path, then device:inode.
    const std::string withIdentity = std::string("/a\0", 3) + IdentityText(2049, 77) + std::string("\0", 1);
    const std::vector<TListedPath> identified = parsed(withIdentity, TPathListForm::NulEndedWithIdentity);
    ASSERT_EQ(identified.size(), 1u);
    EXPECT_EQ(identified[0].device, 2049u);
    EXPECT_EQ(identified[0].inode, 77u);
    // Refused are a path with nothing after it, a device that is no number, and a number without a
    // colon. The last literal is split in two because "\0" directly before "12" would be read as
    // the single octal escape \012.
    for (const std::string& bad : {std::string("/a\0", 3), std::string("/a\0x:1\0", 7),
                                   std::string("/a\0"
                                               "12\0",
                                               6)}) {
        std::string error;
        EXPECT_EQ(parsed(bad, TPathListForm::NulEndedWithIdentity, &error).back().path, "<refused>");
        EXPECT_EQ(error, "entry 1 has no device:inode after its path");
    }
}

TEST(TPathList, FuzzedListsNeverBreakTheReader) {
    const std::string seeds[] = {EscapedPathLine("/w/old\n.tmp") + "\n/plain\r\n3 files, 2 KB\n",
                                 std::string("/a\0", 3) + IdentityText(2049, 77) + std::string("\0/b\0", 4) +
                                     IdentityText(1, 2) + std::string("\0", 1)};
    // The fixed seed gives the same texts on each run, so a failing round can be repeated.
    std::mt19937 rng(2323);
    for (int round = 0; round < 20000; ++round) {
        // The seeds take turns, and each mutated text goes through all three forms, so a reader
        // also meets lists written for another form.
        const std::string text = Mutated(seeds[size_t(round) % 2], rng, "\\x");
        for (TPathListForm form :
             {TPathListForm::Lines, TPathListForm::NulEnded, TPathListForm::NulEndedWithIdentity}) {
            std::vector<TListedPath> paths;
            // Called directly and not through parsed(), whose "<refused>" marker is no absolute
            // path and would fail the check below.
            const platform::Result read = ParsePathList(text, form, paths);
            ASSERT_EQ(read.ok(), read.text().empty());
            // This holds for refused lists too: whatever was stored before the refusal must be a
            // usable path.
            for (const TListedPath& listed : paths) {
                ASSERT_FALSE(listed.path.empty());
                if (form == TPathListForm::Lines) {
                    ASSERT_TRUE(platform::isAbsolutePath(listed.path));
                }
            }
        }
    }
}
