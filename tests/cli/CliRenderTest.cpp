#include "CliRunner.h"
#include "TestPaths.h"
#include "support/TestFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QString Fixture(const char* name) { return FixturesDir() + QStringLiteral("/graph/") + QString::fromLatin1(name); }

// The fill colour of the default node picture.
const QColor kNodeBlue(0x40, 0x80, 0xE0);

int CountColour(const QImage& image, const QColor& colour, const QRect& area) {
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) count += image.pixelColor(x, y) == colour;
    return count;
}

class CliRender : public ::testing::Test {
protected:
    QImage Render(const QStringList& options) {
        const QString out = dir.filePath(QStringLiteral("picture%1.png").arg(++renders));
        const TCliResult r = RunCli(QStringList{"render", Fixture("objects.vgr"), out} + options);
        EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
        return QImage(out);
    }
    QTemporaryDir dir;
    int renders = 0;
};

}  // namespace

TEST_F(CliRender, APictureAtAGivenWindowShowsTheNodesWhereTheViewDoes) {
    const QImage image = Render({"--origin", "0:0", "--size", "100x60"});
    ASSERT_EQ(image.size(), QSize(100, 60));
    EXPECT_EQ(image.pixelColor(10, 20), kNodeBlue);  // the node at (10, 20) shows the default picture
    const QImage moved = Render({"--origin", "-20:10", "--size", "100x60"});
    EXPECT_EQ(moved.pixelColor(30, 10), kNodeBlue);
}

TEST_F(CliRender, WithoutAWindowThePictureCoversEveryObjectWithAMargin) {
    const QImage wide = Render({"--origin", "-200:-200", "--size", "500x500"});
    const QImage covering = Render({});
    ASSERT_FALSE(covering.isNull());
    EXPECT_LT(covering.width(), 200);
    const int nodes = CountColour(wide, kNodeBlue, wide.rect());
    EXPECT_GT(nodes, 0);
    EXPECT_EQ(CountColour(covering, kNodeBlue, covering.rect()), nodes);
    const QRect inner = covering.rect().adjusted(20, 20, -20, -20);
    EXPECT_EQ(CountColour(covering, kNodeBlue, inner), nodes);
    const QImage doubled = Render({"--scale", "2"});
    EXPECT_GT(doubled.width(), covering.width() + 20);
    EXPECT_GT(doubled.height(), covering.height() + 20);
}

TEST_F(CliRender, PdfPagesAndSvgDrawingsAreWrittenByExtension) {
    const QString pdf = dir.filePath("graph.pdf");
    const TCliResult r = RunCli({"render", Fixture("objects.vgr"), pdf});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(ReadFileBytes(pdf).startsWith("%PDF"));
#ifdef VELMORA_HAVE_QT_SVG
    const QString svg = dir.filePath("graph.svg");
    ASSERT_EQ(RunCli({"render", Fixture("objects.vgr"), svg}).exitCode, 0);
    EXPECT_TRUE(ReadFileBytes(svg).contains("<svg"));
#endif
}

TEST_F(CliRender, BadArgumentsAndGraphsFailWithoutWritingAnything) {
    const struct {
        QStringList args;
        const char* message;
    } cases[] = {
        {{Fixture("objects.vgr"), "out.bmp"}, "unknown picture format \"bmp\""},
        {{Fixture("missing.vgr"), "out.png"}, "not found"},
        {{Fixture("objects.vgr"), "out.png", "--size", "0x10"}, "--size takes"},
        {{Fixture("objects.vgr"), "out.png", "--scale", "-1"}, "--scale takes"},
        {{Fixture("objects.vgr"), "out.png", "--origin", "1"}, "separator"},
        {{Fixture("objects.vgr"), "out.png", "--zoom", "2"}, "unknown option \"--zoom\""},
        {{Fixture("objects.vgr")}, "usage: velmora-cli render"},
    };
    for (const auto& c : cases) {
        QStringList args = c.args;
        for (QString& arg : args)
            if (arg.startsWith("out.")) arg = dir.filePath(arg);
        const TCliResult r = RunCli(QStringList{"render"} + args);
        EXPECT_EQ(r.exitCode, 1) << c.message;
        EXPECT_TRUE(r.err.contains(QString::fromUtf8(c.message))) << r.err.toStdString();
    }
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
}

// A PNG picture's image is bounded before it is made: the largest size is refused at once in one
// line, while a PDF page of that size, which takes no image, is still written.
TEST_F(CliRender, APngPictureLargerThanItsBoundFailsInOneLine) {
    const QString png = dir.filePath("huge.png");
    const TCliResult r = RunCli({"render", Fixture("objects.vgr"), png, "--size", "32767x32767"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err.endsWith("\na PNG picture of 32767 x 32767 pixels is larger than 256 megapixels\n")) << r.err.toStdString();
    EXPECT_FALSE(QFile::exists(png));
    const TCliResult pdf = RunCli({"render", Fixture("objects.vgr"), dir.filePath("huge.pdf"), "--size", "32767x32767"});
    EXPECT_EQ(pdf.exitCode, 0) << pdf.err.toStdString();
}

// An image that cannot be allocated is told once, in the tool's one line, and nothing is painted.
TEST_F(CliRender, APngPictureWithoutMemoryForItsImageFailsInOneLine) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer needs more address space than the limit leaves";
#endif
    const QString png = dir.filePath("big.png");
    QProcess process;
    process.start(QStringLiteral("/bin/sh"), {"-c", "ulimit -v 700000; exec \"$0\" render \"$1\" \"$2\" --size 16384x16384",
                                              QCoreApplication::applicationDirPath() + QStringLiteral("/velmora-cli"),
                                              Fixture("nested-components.vgr"), png});
    ASSERT_TRUE(process.waitForFinished(60000));
    EXPECT_EQ(process.exitCode(), 1);
    EXPECT_EQ(QString::fromUtf8(process.readAllStandardError()),
              "there is not enough memory for a PNG picture of 16384 x 16384 pixels\n");
    EXPECT_FALSE(QFile::exists(png));
}

// The widgets of the graph's components are drawn where they stand, over the graph; zoomed, their
// outlines stand in for them.
TEST_F(CliRender, ComponentsAreDrawnWhereTheyStand) {
    const QString out = dir.filePath(QStringLiteral("components.png"));
    const TCliResult r = RunCli({"render", Fixture("nested-components.vgr"), out, "--origin", "0:0", "--size", "400x200"});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QImage image(out);
    EXPECT_EQ(image.pixelColor(100, 80), QColor(Qt::red));   // the board
    EXPECT_EQ(image.pixelColor(55, 45), QColor(Qt::blue));   // its title, 10 pixels into it
    EXPECT_EQ(image.pixelColor(300, 150), kNodeBlue);

    const QString zoomed = dir.filePath(QStringLiteral("zoomed.png"));
    ASSERT_EQ(RunCli({"render", Fixture("nested-components.vgr"), zoomed, "--origin", "0:0", "--size", "400x200",
                      "--scale", "1.5"}).exitCode, 0);
    const QImage outlined(zoomed);
    EXPECT_EQ(CountColour(outlined, QColor(Qt::red), outlined.rect()), 0);
    EXPECT_GT(CountColour(outlined, QColor(Qt::black), QRect(60, 45, 180, 1)), 20);  // the board's top edge
}

// A node at the far corner of the int range used to end the command with a crash: it is moved
// into the coordinates' range with a warning, and the graph draws around the near node; without
// a window the picture it would need is refused in one line.
TEST_F(CliRender, AFarNodeIsMovedIntoRangeAndTheGraphDraws) {
    const QString graph = dir.filePath("far.vgr");
    WriteFileBytes(graph,
                   "<?xml version=\"1.0\" encoding=\"WINDOWS-1251\"?>\n<QTRX><graph><nodes>"
                   "<node Id=\"1\" props=\"object A: TkvGENode&#13;&#10;  AbsX = -2147483648&#13;&#10;"
                   "  AbsY = -2147483648&#13;&#10;end&#13;&#10;\"/>"
                   "<node Id=\"2\" props=\"object B: TkvGENode&#13;&#10;  AbsX = 10&#13;&#10;  AbsY = 10&#13;&#10;end&#13;&#10;\"/>"
                   "</nodes><links><link Id=\"3\" OutNodeId=\"1\" InNodeId=\"2\" props=\"object AB: TkvGELink&#13;&#10;end&#13;&#10;\"/>"
                   "</links></graph></QTRX>\n");
    const QString out = dir.filePath("far.png");
    const TCliResult r = RunCli({"render", graph, out, "--origin", "-20:-20", "--size", "60x60"});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains("warning: Object (Id=1): position -2147483648:-2147483648 lies outside "
                               "-100000000..100000000 and is moved to -100000000:-100000000"))
        << r.err.toStdString();
    EXPECT_EQ(QImage(out).pixelColor(33, 27), kNodeBlue);  // beside the link arriving from the far corner

    const TCliResult whole = RunCli({"render", graph, dir.filePath("whole.png")});
    EXPECT_EQ(whole.exitCode, 1);
    EXPECT_TRUE(whole.err.contains("the picture would be")) << whole.err.toStdString();
}
