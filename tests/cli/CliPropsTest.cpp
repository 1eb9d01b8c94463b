/*
 * Checks the props command, which prints a class's published properties one per line, tab
 * separated: name, kind number, type, default (or "-" when there is none) and whether the property
 * is stored. The first test compares the font table and the TComponent table in full. The second
 * checks that an unknown class and a missing argument fail. The last finds given rows in the
 * tables of several classes, requiring only that they are present and in the listed order.
 */
#include "CliRunner.h"

#include <gtest/gtest.h>

TEST(CliProps, ListsTheTableInOrderWithKindTypeDefaultAndStored) {
    const TCliResult r = RunCli({"props", "tkvfont"});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(r.err.isEmpty());
    // The rows follow the table's own order rather than the alphabet: BackColor comes after
    // Transparent.
    EXPECT_EQ(r.out,
              "Charset\t1\tTFontCharset\t1\ttrue\n"
              "Color\t1\tTColor\t0\ttrue\n"
              "Height\t1\tInteger\t-\tfalse\n"
              "Name\t10\tTFontName\t-\ttrue\n"
              "Size\t1\tInteger\t-\ttrue\n"
              "Style\t6\tTFontStyles\t0\ttrue\n"
              "Transparent\t3\tBoolean\t1\ttrue\n"
              "BackColor\t1\tTColor\t16777215\ttrue\n");

    // TComponent's table holds exactly these two rows; Name's stored column is false.
    const QStringList component = RunCli({"props", "TComponent"}).out.split('\n', Qt::SkipEmptyParts);
    EXPECT_EQ(component, (QStringList{"Name\t10\tTComponentName\t-\tfalse", "Tag\t1\tInteger\t0\ttrue"}));
}

TEST(CliProps, UnknownClassOrMissingArgumentFails) {
    const TCliResult unknown = RunCli({"props", "TNoSuchClass"});
    EXPECT_EQ(unknown.exitCode, 1);
    EXPECT_TRUE(unknown.out.isEmpty());
    // An unknown class gives exit code 1, nothing on stdout and this single line.
    EXPECT_EQ(unknown.err, "Class TNoSuchClass not found\n");

    const TCliResult missing = RunCli({"props"});
    EXPECT_EQ(missing.exitCode, 1);
    // Only the line count is fixed, so the usage text may change without breaking the test.
    EXPECT_EQ(missing.err.count('\n'), 1);
}

// The published properties that the graph-ready classes, the trend buffer and the program's own
// widget classes add: their names, kinds, types and defaults are part of the stored forms.
TEST(CliProps, GraphReadyAndOwnWidgetClassesPublishTheirTables) {
    // For each class, only the listed rows are required, and other rows may lie between them; the
    // stored column may hold something other than true or false, as TkvGauge's Color row shows.
    const struct {
        const char* cls;
        QStringList rows;  // in table order, each "name kind type default stored"
    } cases[] = {
        {"TkvTrendBuf",
         {"Value\t4\tDouble\t-\ttrue", "Active\t3\tBoolean\t0\ttrue", "Depth\t1\tCardinal\t120000\ttrue",
          "Series\t7\tTChartSeries\t-\ttrue", "Options\t6\tTTrendBufOptions\t0\ttrue",
          "OnBeforeAddXY\t8\tTBeforeAddXYEvent\t-\ttrue"}},
        {"TChart_", {"BevelOuter\t3\tTBevelCut\t0\ttrue", "AaRandomVals\t3\tBoolean\t0\ttrue"}},
        {"TSplitter_", {"Align\t3\tTAlign\t0\ttrue"}},
        {"TXStrGrid_",
         {"ColCount\t1\tInteger\t3\ttrue", "DefaultRowHeight\t1\tInteger\t20\ttrue", "FixedCols\t1\tInteger\t0\ttrue",
          "Options\t6\tTGridOptions\t575\ttrue"}},
        {"TkvBtn",
         {"ParentColor\t3\tBoolean\t1\ttrue", "ForeColor\t1\tTColor\t-16777198\ttrue",
          "HoverColor\t1\tTColor\t-16777201\ttrue"}},
        {"TkvSpeedBtn",
         {"Color\t1\tTColor\t12632256\ttrue", "ParentColor\t3\tBoolean\t1\ttrue", "BevelWidth\t1\tByte\t1\ttrue",
          "Style\t3\tTButtonStyle\t0\ttrue"}},
        {"TkvComboBox",
         {"Enabled\t3\tBoolean\t1\ttrue", "Visible\t3\tBoolean\t1\ttrue", "Ctl3D\t3\tBoolean\t1\ttrue",
          "DropDownAutoWidth\t3\tBoolean\t1\ttrue", "ReadOnly\t3\tBoolean\t0\ttrue",
          "ReadOnlyColor\t1\tTColor\t-\ttrue", "Text\t10\tString\t-\ttrue"}},
        {"TkvGauge",
         {"Color\t1\tTColor\t-\tfn", "Enabled\t3\tBoolean\t1\ttrue", "ParentColor\t3\tBoolean\t1\ttrue",
          "Visible\t3\tBoolean\t1\ttrue", "BackColor\t1\tTColor\t16777215\ttrue",
          "BorderStyle\t3\tTBorderStyle\t1\ttrue", "ForeColor\t1\tTColor\t0\ttrue", "Kind\t3\tTGaugeKind\t1\ttrue",
          "MaxValue\t1\tInteger\t100\ttrue", "MinValue\t1\tInteger\t0\ttrue", "Progress\t1\tInteger\t0\ttrue",
          "ShowText\t3\tBoolean\t1\ttrue"}},
        {"TkvTabSet", {"Hint\t10\tString\t-\ttrue", "MultiHint\t10\tString\t-\ttrue"}},
        {"TLineSeries", {"Active\t3\tBoolean\t1\ttrue", "SeriesColor\t1\tTColor\t-\ttrue",
                         "Title\t10\tString\t-\ttrue", "XValuesDateTime\t3\tBoolean\t0\ttrue"}},
    };
    for (const auto& c : cases) {
        const TCliResult r = RunCli({"props", c.cls});
        ASSERT_EQ(r.exitCode, 0) << c.cls << ": " << r.err.toStdString();
        const QStringList lines = r.out.split('\n', Qt::SkipEmptyParts);
        // at starts at -1 so that a first row found at index 0 passes the order check.
        qsizetype at = -1;
        for (const QString& row : c.rows) {
            // The whole row must match a line exactly; when no line matches, found is -1, and both
            // checks below fail.
            const qsizetype found = lines.indexOf(row);
            EXPECT_GE(found, 0) << c.cls << ": " << row.toStdString() << "\n" << r.out.toStdString();
            // The strict comparison makes the listed rows appear in the given order, with other
            // lines allowed between them.
            EXPECT_GT(found, at) << c.cls << ": " << row.toStdString() << " out of order";
            // Keeping the maximum means that a missing row, found at -1, does not move at back and
            // let a later row pass out of order.
            at = std::max(at, found);
        }
    }
}
