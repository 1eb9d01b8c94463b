/*
 * Checks the descriptors command, which prints a property descriptor file as TAB-separated rows of
 * class, property, alternate name, shown or hidden, and escaped hint. One test runs it on the
 * shipped Velmora.vpd and compares the result with the props listing of each class in
 * kExplainedClasses, so every listed property has a hint. The other checks escaping, row order and
 * the failures on files that are not descriptor files.
 */
#include "CliRunner.h"
#include "support/TempFolder.h"

#include <QCoreApplication>
#include <QSet>

#include <gtest/gtest.h>

namespace {

// What a new user inspects: the graph, its objects and the components placed on graphs.
const char* const kExplainedClasses[] = {"TkvGE",   "TkvGENode",  "TkvGELink",  "TPanel_",    "TChart_",
                                         "TRichEdit_", "TSplitter_", "TXStrGrid_", "TkvTrendBuf"};

TEST(CliDescriptors, TheShippedFileExplainsEveryPropertyOfTheGraphAndItsObjects) {
    const TCliResult shipped = RunCli({"descriptors", QCoreApplication::applicationDirPath() + "/Velmora.vpd"});
    ASSERT_EQ(shipped.exitCode, 0) << shipped.err.toStdString();
    QSet<QString> explained;
    for (const QString& line : shipped.out.split('\n', Qt::SkipEmptyParts)) {
        const QStringList fields = line.split('\t');
        ASSERT_EQ(fields.size(), 5) << line.toStdString();
        EXPECT_EQ(fields[3], "shown") << line.toStdString();
        // Only rows with a non-empty hint count as explained, keyed Class.Property.
        if (!fields[4].isEmpty()) explained << fields[0] + "." + fields[1];
    }
    QStringList unexplained;
    for (const char* cls : kExplainedClasses) {
        const TCliResult props = RunCli({"props", cls});
        ASSERT_EQ(props.exitCode, 0) << cls;
        for (const QString& line : props.out.split('\n', Qt::SkipEmptyParts)) {
            const QStringList fields = line.split('\t');
            // props rows whose second field is 8 are skipped; every other row needs a hint.
            const bool method = fields.value(1) == "8";
            if (!method && !explained.contains(QString::fromLatin1(cls) + "." + fields[0]))
                unexplained << QString::fromLatin1(cls) + "." + fields[0];
        }
    }
    EXPECT_TRUE(unexplained.isEmpty()) << "without a hint: " << unexplained.join(", ").toStdString();
}

TEST(CliDescriptors, PrintsEachDescriptorEscapedAndFailsOnFilesThatAreNone) {
    TTempFolder dir;
    const QString good = dir.Write("good.vpd",
                                   "<QTRX><classes><c name=\"TkvGENode\"><p name=\"Caption\" altername=\"Text\" "
                                   "hint=\"two&#10;lines&#9;and a tab\"/><p name=\"AbsX\" checked=\"0\"/></c></classes></QTRX>");
    const TCliResult r = RunCli({"descriptors", good});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    // Rows come sorted by property name, AbsX before Caption though the file lists Caption first;
    // no altername prints "-", checked="0" prints hidden, and the hint's newline and tab print as
    // \n and \t.
    EXPECT_EQ(r.out, "TkvGENode\tAbsX\t-\thidden\t\nTkvGENode\tCaption\tText\tshown\ttwo\\nlines\\tand a tab\n");

    const struct {
        const char* name;
        QString file;
        const char* message;
    } rows[] = {
        {"missing", dir.Path("none.vpd"), "none.vpd"},
        {"not XML", dir.Write("bad.vpd", "<QTRX><classes>"), "Invalid XML"},
        {"no QTRX", dir.Write("other.vpd", "<other/>"), "QTRX"},
    };
    // Each failure exits with 1, prints nothing on stdout and mentions the file or the fault on
    // stderr.
    for (const auto& row : rows) {
        const TCliResult failed = RunCli({"descriptors", row.file});
        EXPECT_EQ(failed.exitCode, 1) << row.name;
        EXPECT_TRUE(failed.out.isEmpty()) << row.name;
        EXPECT_TRUE(failed.err.contains(QLatin1String(row.message))) << row.name << ": " << failed.err.toStdString();
    }
}

}  // namespace
