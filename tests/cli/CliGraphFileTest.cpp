#include "CliRunner.h"
#include "TestPaths.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QString Fixture(const char* name) { return FixturesDir() + QStringLiteral("/graph/") + QString::fromLatin1(name); }

QByteArray ReadFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

TEST(CliGraphFile, InfoListsTheObjectsInListOrderAndWarnsOnStderr) {
    const TCliResult r = RunCli({"info", Fixture("objects.vgr")});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(r.out,
              "graph graph1: 3 nodes, 1 links\n"
              "1\tTkvGENode\tTank\ttank\\r\\nlevel\n"
              "2\tTkvGENode\tPump\t  pump  \n"
              "2\tTkvGENode\tValve\t\n"
              "3\tTkvGELink\tFeed\tfeed\n");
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
    EXPECT_EQ(RunCli({"info", first}).out, RunCli({"info", Fixture("images.vgr")}).out);
    ASSERT_EQ(RunCli({"save", first, second}).exitCode, 0);
    EXPECT_EQ(ReadFile(second), ReadFile(first));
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
    EXPECT_EQ(info.out, "graph graph6: 1 nodes, 0 links\n1\tTkvGENode\tMeter\tmeter\ncomponent\tBoard\tTPanel\t-\n");
    EXPECT_TRUE(info.err.isEmpty()) << info.err.toStdString();

    const TCliResult save = RunCli({"save", Fixture("panels.vgr"), saved});
    ASSERT_EQ(save.exitCode, 0) << save.err.toStdString();
    EXPECT_TRUE(save.out.isEmpty() && save.err.isEmpty()) << save.err.toStdString();
    const QByteArray bytes = ReadFile(saved);
    for (const char* panel : {"object InGraph: TPanel", "object Board: TPanel", "object InNode: TPanel"})
        EXPECT_TRUE(bytes.contains(panel)) << panel;
    EXPECT_EQ(RunCli({"info", saved}).out, info.out);
}

// The components follow the objects, each with its class and the component it is placed on.
TEST(CliGraphFile, InfoListsTheComponentsInContainerOrderWithTheirParents) {
    const TCliResult info = RunCli({"info", Fixture("nested-components.vgr")});
    ASSERT_EQ(info.exitCode, 0) << info.err.toStdString();
    EXPECT_EQ(info.out, "graph graph9: 1 nodes, 0 links\n1\tTkvGENode\tPump\t\n"
                        "component\tBoard\tTPanel\t-\ncomponent\tTitle\tTLabel\tBoard\ncomponent\tNotes\tTPanel\t-\n");
}

// A caption cannot fool a terminal or split the TAB columns: control characters come out escaped.
TEST(CliGraphFile, InfoEscapesControlCharactersInCaptions) {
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
