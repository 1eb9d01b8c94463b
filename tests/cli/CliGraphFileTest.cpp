/*
 * Runs velmora-cli's info and save commands on graph files, both fixtures from the graph fixture
 * folder and files built in temporary folders. info prints a header with node and link counts,
 * then one TAB-separated row per object (id, class, name, escaped caption) and one per component
 * (name, class, parent or "-"). Load warnings go to stderr without failing. Failures exit with 1
 * and print exactly one line, quoting file text and file names in escaped form, and save must
 * reproduce its own output byte for byte.
 */
#include "CliRunner.h"
#include "TestPaths.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdio>
#include <unistd.h>
#include <sys/stat.h>

namespace {

QString Fixture(const char* name) { return FixturesDir() + QStringLiteral("/graph/") + QString::fromLatin1(name); }

}  // namespace

TEST(CliGraphFile, InfoListsTheObjectsInListOrderAndWarnsOnStderr) {
    const TCliResult r = RunCli({"info", Fixture("objects.vgr")});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    // Object rows follow list order, so two nodes can share an Id; captions keep their spaces and
    // show CR LF as \r\n.
    EXPECT_EQ(r.out,
              "graph graph1: 3 nodes, 1 links\n"
              "1\tTkvGENode\tTank\ttank\\r\\nlevel\n"
              "2\tTkvGENode\tPump\t  pump  \n"
              "2\tTkvGENode\tValve\t\n"
              "3\tTkvGELink\tFeed\tfeed\n");
    // Objects that cannot be added are reported as warnings on stderr, while the exit code stays
    // 0.
    EXPECT_EQ(r.err,
              "warning: Error of Object (Id=7) addition: Object (Id=99) not found\n"
              "warning: Error of Object (Id=8) addition: Object (Id=55) not found\n");
}

TEST(CliGraphFile, SaveWritesAFileThatReadsBackTheSame) {
    QTemporaryDir dir;
    const QString first = dir.filePath("first.vgr"), second = dir.filePath("second.vgr");
    const TCliResult saved = RunCli({"save", Fixture("images.vgr"), first});
    ASSERT_EQ(saved.exitCode, 0) << saved.err.toStdString();
    EXPECT_TRUE(saved.out.isEmpty() && saved.err.isEmpty());
    // Saving must keep what info sees, and saving the saved file again must give the same bytes,
    // so the written form is stable.
    EXPECT_EQ(RunCli({"info", first}).out, RunCli({"info", Fixture("images.vgr")}).out);
    ASSERT_EQ(RunCli({"save", first, second}).exitCode, 0);
    EXPECT_EQ(ReadFileBytes(second), ReadFileBytes(first));
}

TEST(CliGraphFile, FilesThatAreNotGraphFilesFailWithOneLine) {
    QTemporaryDir dir;
    const QString other = dir.filePath("other.vgr"), text = dir.filePath("notes.vgr");
    {
        QFile file(other);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("<?xml version=\"1.0\"?><project/>");
    }
    {
        QFile file(text);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("just some words");
    }
    const struct {
        QStringList args;
        QString err;
    } rows[] = {
        {{"info", dir.filePath("none.vgr")}, "File " + dir.filePath("none.vgr") + " not found\n"},
        {{"info", other}, "File " + other + " is not Velmora's file or file structure is invalid\n"},
        {{"info", text}, text + ": Invalid XML on line 1: Start tag expected, '<' not found\n"},
        {{"save", other, dir.filePath("out.vgr")}, "File " + other + " is not Velmora's file or file structure is invalid\n"},
        {{"save", Fixture("objects.vgr")}, "usage: velmora-cli save IN.vgr OUT.vgr\n"},
        {{"info"}, "usage: velmora-cli info FILE.vgr\n"},
    };
    // A missing file, XML without a graph, text that is not XML and a missing argument each fail;
    // the failing save never creates out.vgr.
    for (const auto& row : rows) {
        const TCliResult r = RunCli(row.args);
        EXPECT_EQ(r.exitCode, 1) << row.args.join(' ').toStdString();
        EXPECT_TRUE(r.out.isEmpty());
        EXPECT_EQ(r.err, row.err);
    }
    EXPECT_FALSE(QFile::exists(dir.filePath("out.vgr")));
}

// Panels in the graph's own text, in a node's and among the graph's components are widgets; the
// tool makes them without a display and keeps them through a save.
TEST(CliGraphFile, GraphsWithWidgetComponentsLoadAndSave) {
    QTemporaryDir dir;
    const QString saved = dir.filePath("saved.vgr");
    const TCliResult info = RunCli({"info", Fixture("panels.vgr")});
    ASSERT_EQ(info.exitCode, 0) << info.err.toStdString();
    // Component rows end with the parent's name, or "-" when the component sits directly on the
    // graph; the panels inside the graph's text and the node's text add no component rows.
    EXPECT_EQ(info.out, "graph graph6: 1 nodes, 0 links\n1\tTkvGENode\tMeter\tmeter\ncomponent\tBoard\tTPanel\t-\n");
    EXPECT_TRUE(info.err.isEmpty()) << info.err.toStdString();

    const TCliResult save = RunCli({"save", Fixture("panels.vgr"), saved});
    ASSERT_EQ(save.exitCode, 0) << save.err.toStdString();
    EXPECT_TRUE(save.out.isEmpty() && save.err.isEmpty()) << save.err.toStdString();
    const QByteArray bytes = ReadFileBytes(saved);
    // All three panels must appear in the saved text form.
    for (const char* panel : {"object InGraph: TPanel", "object Board: TPanel", "object InNode: TPanel"})
        EXPECT_TRUE(bytes.contains(panel)) << panel;
    EXPECT_EQ(RunCli({"info", saved}).out, info.out);
}

// The components follow the objects, each with its class and the component it is placed on.
TEST(CliGraphFile, InfoListsTheComponentsInContainerOrderWithTheirParents) {
    const TCliResult info = RunCli({"info", Fixture("nested-components.vgr")});
    ASSERT_EQ(info.exitCode, 0) << info.err.toStdString();
    // Title sits on Board, so it names Board as its parent and is listed between Board and Notes.
    EXPECT_EQ(info.out, "graph graph9: 1 nodes, 0 links\n1\tTkvGENode\tPump\t\n"
                        "component\tBoard\tTPanel\t-\ncomponent\tTitle\tTLabel\tBoard\ncomponent\tNotes\tTPanel\t-\n");
}

// A caption cannot fool a terminal or split the TAB columns: control characters come out escaped.
TEST(CliGraphFile, InfoEscapesControlCharactersInCaptions) {
    // Backslashes double; CR, LF and TAB print as \r, \n and \t; other codes below 32, 127 and 128
    // to 159 print as \xHH; from 160 on, characters pass through unchanged.
    const struct {
        const char* caption;  // in the component text form
        QString printed;
    } rows[] = {
        {"'back\\slash'", "back\\\\slash"},
        {"'a'#13#10'b'", "a\\r\\nb"},
        {"'a\\r\\nb'", "a\\\\r\\\\nb"},
        {"'col'#9'umn'", "col\\tumn"},
        {"#27'[31mred'#27'[0m'", "\\x1b[31mred\\x1b[0m"},
        {"#1'x'#31", "\\x01x\\x1f"},
        {"'del'#127", "del\\x7f"},
        {"#128'c1'#133#155'csi'#159", "\\x80c1\\x85\\x9bcsi\\x9f"},
        {"'kept '#160#1046", QStringLiteral(u"kept \u00a0\u0416")},
    };
    QByteArray nodes;
    QString expected = QStringLiteral("graph g: %1 nodes, 0 links\n").arg(std::size(rows));
    int id = 0;
    for (const auto& row : rows) {
        ++id;
        // Each node's props attribute holds its text form, with &#13;&#10; standing for the CR LF
        // line ends inside the XML attribute.
        nodes += QString("<node Id=\"%1\" props=\"object N%1: TkvGENode&#13;&#10;"
                         "  Caption = %2&#13;&#10;end\"/>")
                     .arg(id)
                     .arg(QString::fromLatin1(row.caption))
                     .toLatin1();
        expected += QStringLiteral("%1\tTkvGENode\tN%1\t%2\n").arg(id).arg(row.printed);
    }
    QTemporaryDir dir;
    const QString graph = dir.filePath("captions.vgr");
    {
        QFile file(graph);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("<?xml version=\"1.0\" encoding=\"WINDOWS-1251\"?><QTRX>"
                   "<graph props=\"object g: TkvGE&#13;&#10;end\"><nodes>" + nodes + "</nodes></graph></QTRX>");
    }
    const TCliResult r = RunCli({"info", graph});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, expected);
}

namespace {

// A graph file holding one string grid whose stored form has these property lines.
QString GridGraph(const QTemporaryDir& dir, const char* name, const QByteArray& gridLines) {
    // gridLines go in unchanged between the grid's header and its end, so each line must carry its
    // own indent and &#13;&#10;.
    const QString graph = dir.filePath(QString::fromLatin1(name));
    QFile file(graph);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("<?xml version=\"1.0\" encoding=\"WINDOWS-1251\"?><QTRX><graph props=\"object g: TkvGE&#13;&#10;end\">"
               "<cmpnnts props=\"object TkvGEDataModule&#13;&#10;  object SG: TXStrGrid_&#13;&#10;" +
               gridLines + "  end&#13;&#10;end\"/></graph></QTRX>");
    return graph;
}

}  // namespace

// A grid's dimensions are bounded by what a widget holds, and a stored cell is checked against
// them: each fails the load in one line that names the property and quotes the file's text
// escaped, never a crash or a terminal's escape sequence.
TEST(CliGraphFile, GridsTooLargeOrWithMalformedCellsFailInOneEscapedLine) {
    QTemporaryDir dir;
    // Limits are 1000000 rows, 10000 columns and 10000000 cells. In cells.vgr each count is within
    // bounds, but 1000 × 100000 = 100000000 cells is ten times over. In square.vgr ColCount is
    // reported first. outside.vgr meets the grid's own 3 columns and 5 rows; a stored cell reads
    // "column,row,text", and escape.vgr's cell lacks that prefix.
    const struct {
        const char* name;
        QByteArray lines;
        QString message;
    } rows[] = {
        {"rows.vgr", "    RowCount = 2147483647&#13;&#10;", "RowCount 2147483647 is more than a grid holds (1000000)"},
        {"cols.vgr", "    ColCount = 2147483647&#13;&#10;", "ColCount 2147483647 is more than a grid holds (10000)"},
        {"square.vgr", "    ColCount = 65536&#13;&#10;    RowCount = 65536&#13;&#10;",
         "ColCount 65536 is more than a grid holds (10000)"},
        {"many.vgr", "    RowCount = 20000000&#13;&#10;", "RowCount 20000000 is more than a grid holds (1000000)"},
        {"cells.vgr", "    ColCount = 1000&#13;&#10;    RowCount = 100000&#13;&#10;",
         "RowCount 100000 with 1000 columns is more than 10000000 cells"},
        {"outside.vgr", "    Cells = (&#13;&#10;      '2147483647,0,x')&#13;&#10;",
         "Cell (2147483647, 0) lies outside the grid of 3 columns and 5 rows"},
        {"escape.vgr", "    Cells = (&#13;&#10;      #27'[31mred'#7)&#13;&#10;",
         "Cell '\\x1b[31mred\\x07' lacks its column and row"},
    };
    for (const auto& row : rows) {
        const QString graph = GridGraph(dir, row.name, row.lines);
        const TCliResult r = RunCli({"info", graph});
        SCOPED_TRACE(row.name);
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_TRUE(r.out.isEmpty()) << r.out.toStdString();
        // Exactly one line and no raw ESC character, so text from the file cannot drive the
        // terminal.
        EXPECT_EQ(r.err.count('\n'), 1) << r.err.toStdString();
        EXPECT_TRUE(r.err.endsWith(row.message + "\n")) << r.err.toStdString();
        EXPECT_FALSE(r.err.contains(QChar(27)));
    }
}

// A file name that is not UTF-8 names its file: read, written and quoted in errors by its bytes.
TEST(CliGraphFile, FileNamesThatAreNotUtf8KeepTheirBytes) {
    QTemporaryDir dir;
    const QByteArray folder = QFile::encodeName(dir.path());
    // Names are built from raw bytes appended to the temporary folder's encoded path.
    const QByteArray in = folder + "/\xe9t\xe9", out = folder + "/\xe9t\xe9-saved", missing = folder + "/\xe9\xe9";
    ASSERT_TRUE(QFile::copy(Fixture("objects.vgr"), dir.filePath("plain.vgr")));
    // The fixture is copied under a plain name first, then renamed by its bytes with ::rename.
    ASSERT_EQ(::rename(QFile::encodeName(dir.filePath("plain.vgr")).constData(), in.constData()), 0);
    // Deletes both raw-named files when the test ends, before the temporary folder goes, whether
    // or not the checks passed.
    const auto remove = qScopeGuard([&] {  // names Qt cannot spell
        ::unlink(in.constData());
        ::unlink(out.constData());
    });

    // RunCliWithByteArgs passes each argument's bytes unchanged.
    const TCliResult info = RunCliWithByteArgs({"info", in});
    EXPECT_EQ(info.exitCode, 0) << info.err.toStdString();
    EXPECT_EQ(info.out, RunCli({"info", Fixture("objects.vgr")}).out);
    const TCliResult save = RunCliWithByteArgs({"save", in, out});
    EXPECT_EQ(save.exitCode, 0) << save.err.toStdString();
    struct stat status {};
    // The saved file must exist under its raw name.
    EXPECT_EQ(::stat(out.constData(), &status), 0);

    const TCliResult absent = RunCliWithByteArgs({"info", missing});
    EXPECT_EQ(absent.exitCode, 1);
    // A byte that is not valid UTF-8 shows as a \xHH escape in the message.
    EXPECT_EQ(absent.err, "File " + dir.path() + "/\\xe9\\xe9 not found\n");
}
