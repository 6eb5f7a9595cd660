#include <gtest/gtest.h>

#include "TWildcard.h"

// The rules chosen for the Windows-style patterns, shown case by case.
TEST(TWildcard, MatchesLikeTheTable) {
    struct Case {
        const char* pattern;
        const char* name;
        bool match;
    } cases[] = {
        // every name, with or without an extension
        {"*", "README", true},
        {"*.*", "README", true},
        {"*.*", ".bashrc", true},
        {"????????.???", "a-very-long-name.text", true},
        {"????????.???", "x", true},
        // "*" takes any run, dots included, and no characters at all
        {"*.tmp", "a.tmp", true},
        {"*.tmp", ".tmp", true},
        {"*.tmp", "a.b.tmp", true},
        {"*.tmp", "A.TMP", true},
        {"*.tmp", "a.tmp.txt", false},
        {"*.tmp", "a.tmpl", false},
        {"*.bak", "x.bak2", false},
        {"~*.*", "~abc.doc", true},
        {"~*.*", "~abc", false}, // "." is literal except in the three match-everything patterns
        {"*.~*", "doc.~1", true},
        {"*.~*", "doc.~", true},
        // "?" is exactly one character, also at the end of a name part
        {"*.??$", "a.ab$", true},
        {"*.??$", "a.a$", false},
        {"*.??~", "a.do~", true},
        {"0???????.nch", "01234567.nch", true},
        {"0???????.nch", "0123456.nch", false},
        {"0???????.nch", "012345678.nch", false},
        {"0???????.nch", "0abcdéfg.nch", true}, // one UTF-8 character is one "?"
        {"file?", "file", false},
        {"file?", "file1", true},
        // literal names and special characters
        {"mscreate.dir", "MSCreate.Dir", true},
        {"mscreate.dir", "xmscreate.dir", false},
        {"*.$$$", "a.$$$", true},
        {"*.---", "setup.---", true},
        {"*.cdr_", "x.CDR_", true},
        // a trailing "." stands for "no extension"
        {"*.", "README", true},
        {"*.", "notes.txt", false},
        {"make*.", "Makefile", true},
        // case folding beyond ASCII
        {"été.*", "ÉTÉ.txt", true},
        {"*.tmp", "\xff\xfe.tmp", true}, // bytes that are not UTF-8 still match
        {"?.tmp", "\xff.tmp", true},
        {"*.tmp", "", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TWildcard(c.pattern).matches(c.name), c.match) << c.pattern << " ~ " << c.name;
}
