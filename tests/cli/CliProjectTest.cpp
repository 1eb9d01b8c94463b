/*
 * Runs the project command on project files written for each test and checks what it prints. Each
 * graph entry comes out on its own line with ok or missing, and a final line gives the current
 * index or "-" when there is none. The fixture creates sub/here.vgr and abs.vgr so that entries
 * can be found through a relative path and through an absolute one. Run wraps the XML it is given
 * in a QTRX root with a WINDOWS-1251 declaration and lists the result. The last test lists the
 * demo project and asks its logic module questions about one of its graphs.
 */
#include "CliRunner.h"
#include "TestPaths.h"
#include "support/TempFolder.h"
#include "support/TestFiles.h"

#include <QDir>

#include <gtest/gtest.h>

namespace {

// A project folder with one of the graphs it names.
class CliProject : public ::testing::Test {
protected:
    void SetUp() override {
        // The entries below resolve to these files; their content is only a bare root element.
        QDir(dir.Path()).mkdir("sub");
        WriteFileBytes(Path("sub/here.vgr"), "<QTRX/>");
        WriteFileBytes(Path("abs.vgr"), "<QTRX/>");
    }
    QString Path(const QString& name) const { return dir.Path(name); }
    TCliResult Run(const QByteArray& tail) {
        // p.vpr is rewritten on every call, so each test lists only its own entries.
        WriteFileBytes(Path("p.vpr"), "<?xml version=\"1.0\" encoding=\"WINDOWS-1251\"?>\n<QTRX>" + tail + "</QTRX>\n");
        return RunCli({"project", Path("p.vpr")});
    }

    TTempFolder dir;
};

TEST_F(CliProject, ListsTheGraphEntriesWithTheirFilesAndTheCurrentIndex) {
    // The entries are a relative path with a backslash, a missing file, another project and an
    // absolute path; the x, y and z elements show that the element name does not matter.
    const TCliResult r =
        Run("<graphs><graph GraphURL=\"sub\\here.vgr\"/><x GraphURL=\"gone.vgr\"/>"
            "<y GraphURL=\"other.VPR\"/><z GraphURL=\"" +
            Path("abs.vgr").toUtf8() + "\"/></graphs><graph index=\"7\"/>");
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    // sub\here.vgr is found, and its backslash is printed doubled as an escape; the other.VPR
    // entry gets no line at all; the index comes from the graph element outside graphs.
    EXPECT_EQ(r.out, "sub\\\\here.vgr\tok\ngone.vgr\tmissing\n" + Path("abs.vgr") + "\tok\ncurrent 7\n");
    EXPECT_TRUE(r.err.isEmpty());
}

// An entry cannot forge a line or reach the terminal: it is printed escaped as captions are.
TEST_F(CliProject, EntriesArePrintedEscaped) {
    // The entities put a tab, a line feed, a carriage return and the code points 155 and 133 into
    // the entries.
    const TCliResult r = Run("<graphs><graph GraphURL=\"a.vgr&#9;ok&#10;b.vgr\"/><graph GraphURL=\"c&#13;&#155;2J&#133;.vgr\"/>"
                             "</graphs>");
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    // These characters come out as \t, \n, \r, \x9b and \x85, so only the real tab before
    // "missing" separates the fields on each line.
    EXPECT_EQ(r.out, "a.vgr\\tok\\nb.vgr\tmissing\nc\\r\\x9b2J\\x85.vgr\tmissing\ncurrent -\n");
}

TEST_F(CliProject, AProjectWithoutCurrentGraphSaysSo) {
    const TCliResult r = Run("<graphs/>");
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    // With no graph element carrying an index, the current line shows "-".
    EXPECT_EQ(r.out, "current -\n");
}

TEST_F(CliProject, MissingOrMalformedProjectsFail) {
    struct Case {
        const char* name;
        QByteArray text;
    };
    // The cases cover text that is not well-formed XML, a root other than QTRX and an index that
    // is not a number.
    for (const Case& c : {Case{"not XML", "<QTRX><graphs>"}, Case{"another root", "<?xml version=\"1.0\"?><Other/>"},
                          Case{"an index that is no number", "<QTRX><graph index=\"two\"/></QTRX>"}}) {
        SCOPED_TRACE(c.name);
        WriteFileBytes(Path("bad.vpr"), c.text);
        const TCliResult r = RunCli({"project", Path("bad.vpr")});
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_TRUE(r.out.isEmpty());
        // Each failure is a single line that names the project file.
        EXPECT_EQ(r.err.count('\n'), 1) << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(Path("bad.vpr"))) << r.err.toStdString();
    }
    const TCliResult missing = RunCli({"project", Path("none.vpr")});
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_TRUE(missing.err.contains(Path("none.vpr"))) << missing.err.toStdString();
    // Without a project argument the command fails.
    EXPECT_EQ(RunCli({"project"}).exitCode, 1);
}

TEST(CliDemoProject, TheDemoProjectsLogicModuleAnswersQuestionsAboutItsGraph) {
    // The demo folder lies two levels above the fixtures folder.
    const QString demo = FixturesDir() + "/../../examples/demo/";
    const TCliResult listed = RunCli({"project", demo + "demo.vpr"});
    EXPECT_EQ(listed.out, "family.vgr\tok\ngarden.vgr\tok\ncontrol.vgr\tok\ncurrent 0\n");
    const TCliResult r = RunCli({"query", demo + "family.vgr", "--elm", demo + "family.pro", "grandparent(G, eva)",
                                 "mother(M, eva)", "gardener(X)"});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    // Both grandparents are printed before "yes", so every solution is listed, not only the first
    // one.
    EXPECT_TRUE(r.out.contains("grandparent(anna,eva)\ngrandparent(boris,eva)\nyes\n")) << r.out.toStdString();
    EXPECT_TRUE(r.out.contains("mother(clara,eva)\nyes\n")) << r.out.toStdString();
    EXPECT_TRUE(r.out.contains("gardener(anna)\nyes\n")) << r.out.toStdString();
}

}  // namespace
