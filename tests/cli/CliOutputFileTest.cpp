/*
 * Checks how every command that writes a file treats an output it must not use. In the first test,
 * save, export, text2bin and bin2text each get their own input as output under five names that
 * lead to the same file: the path itself, two paths with redundant parts, a symbolic link and a
 * hard link. Each attempt must fail with one message and leave the input's bytes unchanged, while
 * a byte copy of the input is written as usual. The second test names a FIFO or /dev/null as
 * output, expects every command to refuse it as not a regular file, and then checks that the
 * folder holds exactly the files made before the loop.
 */
#include "CliRunner.h"
#include "TestPaths.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// Every command that writes a file refuses to write it over its input, whichever name reaches
// the input, and leaves the input as it was.
TEST(CliOutputFile, AnOutputThatIsTheInputIsRefused) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The sub folder must exist so that the path through sub/.. resolves and leads back to the
    // input.
    ASSERT_TRUE(QDir(dir.path()).mkdir("sub"));
    const QString graph = dir.filePath("g.vgr"), text = dir.filePath("form.txt"), binary = dir.filePath("form.bin");
    ASSERT_TRUE(QFile::copy(FixturesDir() + QStringLiteral("/graph/objects.vgr"), graph));
    {
        QFile file(text);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The form text uses CRLF line ends; text2bin then makes the binary form that bin2text
        // takes as its input.
        file.write("object Form1: TForm\r\n  Caption = 'form'\r\nend\r\n");
    }
    ASSERT_EQ(RunCli({"text2bin", text, binary}).exitCode, 0);

    const struct {
        const char* command;
        QString input;
    } commands[] = {{"save", graph}, {"export", graph}, {"text2bin", text}, {"bin2text", binary}};
    for (const auto& command : commands) {
        // The command name prefixes the link names, so the links of different commands never
        // collide.
        const QString name = QFileInfo(command.input).fileName(), prefix = QString::fromLatin1(command.command);
        const QString symlink = dir.filePath(prefix + "-symlink"), hardLink = dir.filePath(prefix + "-hard");
        ASSERT_TRUE(QFile::link(command.input, symlink));
        // Qt offers no hard link, so POSIX link is called; the hard link is a second name for the
        // same file and shares no path text with the input.
        ASSERT_EQ(::link(QFile::encodeName(command.input).constData(), QFile::encodeName(hardLink).constData()), 0);
        const QByteArray before = ReadFileBytes(command.input);
        // The five outputs are the path itself, a path through sub/.., a path with a doubled slash
        // and ./, the symbolic link and the hard link.
        for (const QString& output : {command.input, dir.path() + "/sub/../" + name, dir.path() + "//./" + name,
                                      symlink, hardLink}) {
            const TCliResult r = RunCli({command.command, command.input, output});
            SCOPED_TRACE(QStringLiteral("%1 %2 %3").arg(command.command, command.input, output).toStdString());
            EXPECT_EQ(r.exitCode, 1);
            EXPECT_TRUE(r.out.isEmpty());
            // The message quotes both the output and the input exactly as they were given, not in
            // resolved form.
            EXPECT_EQ(r.err,
                      QStringLiteral("Cannot write file %1: it is the input file %2\n").arg(output, command.input));
            // The bytes read before the loop are compared after each attempt, so any partial write
            // would show.
            EXPECT_EQ(ReadFileBytes(command.input), before);
        }
        // A copy of the input is another file, written as usual.
        const QString copy = dir.filePath(prefix + "-copy");
        ASSERT_TRUE(QFile::copy(command.input, copy));
        // The copy holds the same bytes as the input, so its success shows the refusal above does
        // not depend on the content.
        EXPECT_EQ(RunCli({command.command, command.input, copy}).exitCode, 0) << command.command;
    }
}

// A pipe or a device named as OUT stays what it is: every command that writes a file refuses it
// before doing its work.
TEST(CliOutputFile, AnOutputThatIsASpecialFileIsRefused) {
    QTemporaryDir dir;
    const QString graph = dir.filePath("g.vgr"), text = dir.filePath("form.txt"), binary = dir.filePath("form.bin");
    // The FIFO's name ends in .png, an extension render writes, so render's refusal here comes
    // from the kind of file rather than from the format.
    const QString fifo = dir.filePath("fifo.png");
    ASSERT_TRUE(QFile::copy(FixturesDir() + QStringLiteral("/graph/objects.vgr"), graph));
    {
        QFile file(text);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("object Form1: TForm\r\nend\r\n");
    }
    ASSERT_EQ(RunCli({"text2bin", text, binary}).exitCode, 0);
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString null = QStringLiteral("/dev/null");
    // query and run take their output through --save; /dev/null is tried with save and text2bin as
    // the device case.
    const QStringList commands[] = {
        {"save", graph, fifo},  {"export", graph, fifo},  {"text2bin", text, fifo},
        {"bin2text", binary, fifo}, {"render", graph, fifo}, {"query", graph, "--save", fifo, "true"},
        {"run", graph, "--save", fifo}, {"save", graph, null},  {"text2bin", text, null},
    };
    for (const QStringList& args : commands) {
        const TCliResult r = RunCli(args);
        SCOPED_TRACE(args.join(' ').toStdString());
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_TRUE(r.out.isEmpty()) << r.out.toStdString();
        // The expected path is /dev/null for the rows that name it and the FIFO for all others.
        EXPECT_EQ(r.err, QStringLiteral("Cannot write file %1: not a regular file\n").arg(args.contains(null) ? null : fifo));
    }
    // The FIFO still exists and is still not a regular file, so no command replaced it by a file.
    EXPECT_TRUE(QFileInfo(fifo).exists() && !QFileInfo(fifo).isFile());
    // Hidden and System widen the listing to dot files and the FIFO itself; equal to the four
    // names made before the loop, it shows no command left a temporary or partial file.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot | QDir::System),
              (QStringList{"fifo.png", "form.bin", "form.txt", "g.vgr"}));
}

}  // namespace
