#include <gtest/gtest.h>

#include <QFile>
#include <QXmlStreamReader>
#include <fstream>

#include "FakeSink.h"
#include "TEngine.h"
#include "TJunkGuard.h"
#include "TJunkSearch.h"
#include "TWildcard.h"
#include "TempTree.h"

#ifndef _WIN32
#include <QProcess>
#endif

namespace {

// The first bytes of an ELF file of the given type (4: a core dump) and byte order (1 little, 2 big).
std::string elfHead(unsigned type, char byteOrder = 1) {
    std::string head = std::string("\x7f") + "ELF" + '\x02' + byteOrder + '\x01' + std::string(9, '\0');
    head += byteOrder == 1 ? std::string{char(type), '\0'} : std::string{'\0', char(type)};
    return head + std::string(46, '\0');
}

std::vector<std::string> scanWithDefaults(const TempTree& tree) {
    TEngine k;
    k.Initialize();
    k.Choices.ExcludedFolders.clear();
    FakeSink sink;
    SearchJunk(k, {tree.root()}, sink);
    std::vector<std::string> names;
    for (const TResultRow& row : k.Scan.Rows)
        names.push_back(row.path.string().substr(tree.root().size() + 1));
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace

// What the default junk types list in a Linux home, and what they leave.
TEST(DefaultTypes, ListTrashAndLeaveDocuments) {
    TempTree tree;
    struct Case {
        const char* name;
        std::string content;
        bool listed;
    } cases[] = {
        {"paper.ms", ".TL\nA troff paper\n", false},
        {"notes.txt~", "old notes", true},
        {"draft%", "old draft", true},
        {"a~b.txt", "a name with a tilde inside", false},
        {"UPPER.TMP", "", true},
        {"~$report.docx", "an office lock file", true},
        {".main.c.swp", "b0VIM", true}, // no editor has it open
        {"core", "a text file that is no core dump", false},
        {"core.4242", elfHead(4), true},
        {"core.7", elfHead(4, 2), true},
        {"core.8", elfHead(2), false}, // an ELF program, not a core
        {"program.o", elfHead(4), false},
    };
    for (const Case& c : cases)
        std::ofstream(tree.file(c.name), std::ios::binary) << c.content;
    std::vector<std::string> expected;
    for (const Case& c : cases)
        if (c.listed)
            expected.push_back(c.name);
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(scanWithDefaults(tree), expected);
}

TEST(DefaultTypes, CoreDumpsAreTheElfFilesOfTypeCore) {
    EXPECT_TRUE(IsElfCoreDump(elfHead(4)));
    EXPECT_TRUE(IsElfCoreDump(elfHead(4, 2)));
    EXPECT_FALSE(IsElfCoreDump(elfHead(3)));
    EXPECT_FALSE(IsElfCoreDump(elfHead(4, 3)));            // no byte order
    EXPECT_FALSE(IsElfCoreDump(elfHead(4).substr(0, 17))); // cut short
    EXPECT_FALSE(IsElfCoreDump("\x7f"
                               "ELX" +
                               elfHead(4).substr(4)));
}

#ifndef _WIN32
// A swap file stays while its editor has it open.
TEST(DefaultTypes, SwapFileOfARunningEditorIsLeft) {
    TempTree tree;
    std::ofstream(tree.file(".open.txt.swp")) << "b0VIM";
    QProcess editor; // holds the file open on its standard input
    editor.setStandardInputFile(QString::fromStdString(tree.path(".open.txt.swp")));
    editor.start("sleep", {"60"});
    ASSERT_TRUE(editor.waitForStarted());
    EXPECT_EQ(scanWithDefaults(tree), std::vector<std::string>{});
    editor.kill();
    editor.waitForFinished();
    EXPECT_EQ(scanWithDefaults(tree), std::vector<std::string>{".open.txt.swp"});
}

// No junk type that comes ticked may take a file that shared-mime-info knows as anything but trash
// or a core dump: a document, a source, data.
TEST(DefaultTypes, TickedTypesMatchNoGlobOfADocumentType) {
    QFile database("/usr/share/mime/packages/freedesktop.org.xml");
    ASSERT_TRUE(database.open(QIODevice::ReadOnly)) << "shared-mime-info is not installed";
    QXmlStreamReader xml(&database);
    QString type;
    int globs = 0;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == u"mime-type")
            type = xml.attributes().value("type").toString();
        if (xml.name() != u"glob" || type == "application/x-trash" || type == "application/x-core")
            continue; // what shared-mime-info itself calls trash, and core dumps
        ++globs;
        // A name the glob takes: each "*" as "x", each "?" as "a", each class as its first member.
        std::string name;
        const QString glob = xml.attributes().value("pattern").toString();
        for (qsizetype i = 0; i < glob.size(); ++i) {
            if (glob[i] == '[' && glob.indexOf(']', i) > i + 1) {
                name += glob.mid(i + 1, 1).toStdString();
                i = glob.indexOf(']', i);
            } else
                name += glob[i] == '*'   ? std::string("x")
                        : glob[i] == '?' ? std::string("a")
                                         : QString(glob[i]).toStdString();
        }
        for (const TJunkType& junk : TEngine::DefaultTypes())
            EXPECT_FALSE(junk.checked && TWildcard(junk.pattern).matches(name))
                << junk.pattern << " takes " << name << ", a " << type.toStdString();
    }
    EXPECT_GT(globs, 500) << "the database was not read";
}
#endif

// An editor's lock or owner file beside its document is no junk; one whose document is gone is.
TEST(DocumentLocks, EachEditorsLockIsKnownByItsDocument) {
    const struct {
        const char* lock;
        const char* document;
        bool locks;
    } cases[] = {
        {".~lock.report-5.txt#", "report-5.txt", true},
        {"~lock.todo.txt#", "todo.txt", true},
        {"~$thesis.docx", "thesis.docx", true}, // a short name keeps all its characters
        {"~$esis.docx", "thesis.docx", true},   // a long one gives up its first two
        {"~$sis.docx", "thesis.docx", false},
        {".~lock.report.txt#", "report.txt.bak", false},
        {".~lock.report.txt", "report.txt", false}, // no closing '#'
        {"~$", "x", false},
        {"a.tmp", "a", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsLockOf(c.lock, c.document), c.locks) << c.lock << " / " << c.document;
}
