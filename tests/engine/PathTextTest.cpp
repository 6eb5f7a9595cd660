/*
 * Runs a table of paths, chosen at compile time for the platform, through the path functions and
 * compares folder part, name part, tidied form and absoluteness with the expected columns. Joining
 * and depth are checked after the table.
 */
#include <gtest/gtest.h>

#include "PathText.h"

namespace {

// For "/dir//" the parent keeps one separator, "/dir/", and the name is empty, while the
// normalized form drops both and gives "/dir".
struct PathCase {
    const char* path;
    const char* parent;
    const char* name;
    const char* normalized;
    bool absolute;
};

// The system's own path forms: Linux paths, or Windows drive, UNC and mixed-separator paths.
#ifdef _WIN32
const PathCase kCases[] = {
    {"C:\\a\\b.tmp", "C:\\a", "b.tmp", "C:\\a\\b.tmp", true},
    {"C:\\a.tmp", "C:\\", "a.tmp", "C:\\a.tmp", true},
    {"C:\\", "C:\\", "", "C:\\", true},
    {"C:\\dir\\\\", "C:\\dir\\", "", "C:\\dir", true},
    {"c:/dir/x", "c:/dir", "x", "c:/dir/x", true},
    {"\\\\server\\share\\x", "\\\\server\\share\\", "x", "\\\\server\\share\\x", true},
    {"\\\\server\\share\\", "\\\\server\\share\\", "", "\\\\server\\share\\", true},
    {"dir\\x", "dir", "x", "dir\\x", false},
    {"C:relative", "", "C:relative", "C:relative", false},
};
#else
const PathCase kCases[] = {
    {"/a/b.tmp", "/a", "b.tmp", "/a/b.tmp", true},
    {"/a.tmp", "/", "a.tmp", "/a.tmp", true},
    {"/", "/", "", "/", true},
    {"/dir//", "/dir/", "", "/dir", true},
    {"dir/x", "dir", "x", "dir/x", false},
    {"C:\\a", "", "C:\\a", "C:\\a", false}, // a backslash is part of a Linux name
};
#endif

} // namespace

TEST(PathText, PartsOfThePathsOfThisSystem) {
    for (const PathCase& c : kCases) {
        EXPECT_EQ(ParentFolder(c.path), c.parent) << c.path;
        EXPECT_EQ(FileNameOf(c.path), c.name) << c.path;
        EXPECT_EQ(NormalizedFolder(c.path), c.normalized) << c.path;
        EXPECT_EQ(platform::isAbsolutePath(c.path), c.absolute) << c.path;
        // An absolute path has to come back unchanged, doubled separators included; a relative one
        // has to come back different.
        EXPECT_EQ(AbsolutePath(c.path) == c.path, c.absolute) << c.path;
    }
    const std::string separator(1, platform::kPathSeparator);
    EXPECT_EQ(JoinPath("base", "x"), "base" + separator + "x");
    // A base that already ends in a separator must not get a second one.
    EXPECT_EQ(JoinPath("base" + separator, "x"), "base" + separator + "x");
    // Two names joined one after the other count as two levels.
    EXPECT_EQ(PathDepth(JoinPath(JoinPath("", "a"), "b")), 2u);
}
