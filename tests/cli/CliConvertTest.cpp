/*
 * Drives the text2bin and bin2text commands of velmora-cli on files in a temporary folder. A round
 * trip must give back the exact bytes, CR LF line ends and non-ASCII bytes included. Every failure
 * exits with 1, prints one exact line on stderr and leaves no output file. Inputs that are not
 * regular files, or that are larger than a reader's bound, are refused by name before reading.
 */
#include "CliRunner.h"
#include "support/TestFiles.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(CliConvert, TextToBinaryAndBackIsIdentical) {
    QTemporaryDir dir;
    const QString text = dir.filePath("a.txt"), binary = dir.filePath("a.bin"), back = dir.filePath("b.txt");
    // Windows-1251 text with a Cyrillic caption, a list and a collection.
    const QByteArray source = "object Form1: TForm\r\n  Caption = '\xCF\xF0\xE8\xE2\xE5\xF2'\r\n  Lines.Strings = (\r\n"
                              "    'a')\r\n  Items = <>\r\nend\r\n";
    WriteFileBytes(text, source);

    const TCliResult toBinary = RunCli({"text2bin", text, binary});
    ASSERT_EQ(toBinary.exitCode, 0) << toBinary.err.toStdString();
    // The binary form is recognised by its TPF0 signature; the bin2text case on a text file below
    // fails on its absence.
    EXPECT_TRUE(ReadFileBytes(binary).startsWith("TPF0"));
    const TCliResult toText = RunCli({"bin2text", binary, back});
    ASSERT_EQ(toText.exitCode, 0) << toText.err.toStdString();
    EXPECT_TRUE(toText.out.isEmpty() && toText.err.isEmpty());
    EXPECT_EQ(ReadFileBytes(back), source);
}

TEST(CliConvert, InvalidInputFailsWithoutAnOutputFile) {
    QTemporaryDir dir;
    const QString badText = dir.filePath("bad.txt"), badBinary = dir.filePath("bad.bin"), out = dir.filePath("out");
    WriteFileBytes(badText, "object Form1: TForm\r\n  Caption = \r\n  )\r\nend\r\n");
    // A signature and a class name followed by too few bytes for a whole object, so reading runs
    // out.
    WriteFileBytes(badBinary, QByteArray("TPF0\x05TForm\x05", 12));
    // What one form cannot carry, the other refuses too.
    const QString trailing = dir.filePath("trailing.bin"), wideIndex = dir.filePath("index.txt");
    // Split into two literals so that \x01 is not read together with the following A as one hex
    // escape. The object fills bytes 0 to 13 and "more" starts at byte 14, the offset the error
    // reports.
    WriteFileBytes(trailing, QByteArray("TPF0\x05TForm\x01" "A\0\0more", 18));
    // 2147483648 is one past the largest 32-bit signed integer.
    WriteFileBytes(wideIndex, "object A: TForm [2147483648]\r\nend\r\n");

    const struct {
        QStringList args;
        QString err;
    } cases[] = {
        {{"text2bin", badText, out}, badText + ": Invalid property value on line 3\n"},
        {{"bin2text", badBinary, out}, badBinary + ": Stream read error\n"},
        {{"bin2text", badText, out}, badText + ": Invalid stream format\n"},
        {{"bin2text", trailing, out}, trailing + ": Unexpected data after the object at byte 14\n"},
        {{"text2bin", wideIndex, out}, wideIndex + ": Index 2147483648 is out of range on line 1\n"},
        {{"text2bin", dir.filePath("missing.txt"), out},
         "Cannot read file " + dir.filePath("missing.txt") + ": No such file or directory\n"},
        {{"text2bin", badText}, "usage: velmora-cli text2bin IN OUT\n"},
    };
    // No case may create out, including the usage error where only the input path is given.
    for (const auto& c : cases) {
        const TCliResult r = RunCli(c.args);
        EXPECT_EQ(r.exitCode, 1) << c.args.join(' ').toStdString();
        EXPECT_EQ(r.err, c.err);
        EXPECT_FALSE(QFile::exists(out)) << c.args.join(' ').toStdString();
    }
}

// A device never ends and a sparse file may claim gigabytes: each reader refuses them before
// reading, naming the file and the bound.
TEST(CliConvert, EndlessAndHugeInputsAreRefusedBeforeReading) {
    QTemporaryDir dir;
    // Creates the file by resizing an empty one, so its size is claimed without writing its bytes.
    const auto sparse = [&](const char* name, qint64 size) {
        QFile file(dir.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly) && file.resize(size));
        return dir.filePath(name);
    };
    // 3LL << 30 is 3221225472 bytes, over both the 64 MB bound of the converters and the
    // 2147483647-byte bound of the graph and project readers.
    const QString hugeText = sparse("huge.txt", 3LL << 30), hugeGraph = sparse("huge.vgr", 3LL << 30);
    const QString hugeProject = sparse("huge.vpr", 3LL << 30), out = dir.filePath("out");
    // info, save and render put the file name before the reader's message; the converters and
    // project print the message alone.
    const struct {
        QStringList args;
        QString err;
    } cases[] = {
        {{"text2bin", "/dev/zero", out}, "Cannot read file /dev/zero: not a regular file\n"},
        {{"bin2text", "/dev/urandom", out}, "Cannot read file /dev/urandom: not a regular file\n"},
        {{"text2bin", hugeText, out}, "Cannot read file " + hugeText + ": larger than 64 MB\n"},
        {{"bin2text", hugeText, out}, "Cannot read file " + hugeText + ": larger than 64 MB\n"},
        {{"info", "/dev/zero"}, "/dev/zero: Cannot read file /dev/zero: not a regular file\n"},
        {{"save", "/dev/urandom", out}, "/dev/urandom: Cannot read file /dev/urandom: not a regular file\n"},
        {{"info", hugeGraph}, hugeGraph + ": Cannot read file " + hugeGraph + ": larger than 2147483647 bytes\n"},
        {{"render", hugeGraph, out + ".png"}, hugeGraph + ": Cannot read file " + hugeGraph + ": larger than 2147483647 bytes\n"},
        {{"project", "/dev/zero"}, "Cannot read file /dev/zero: not a regular file\n"},
        {{"project", hugeProject}, "Cannot read file " + hugeProject + ": larger than 2147483647 bytes\n"},
    };
    for (const auto& c : cases) {
        const TCliResult r = RunCli(c.args);
        EXPECT_EQ(r.exitCode, 1) << c.args.join(' ').toStdString();
        EXPECT_EQ(r.err, c.err);
        EXPECT_FALSE(QFile::exists(out)) << c.args.join(' ').toStdString();
    }
}

}  // namespace
