#include "CliRunner.h"

#include <gtest/gtest.h>

TEST(CliProps, ListsTheTableInOrderWithKindTypeDefaultAndStored) {
    const TCliResult r = RunCli({"props", "tkvfont"});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(r.err.isEmpty());
    EXPECT_EQ(r.out,
              "Charset\t1\tTFontCharset\t1\ttrue\n"
              "Color\t1\tTColor\t0\ttrue\n"
              "Height\t1\tInteger\t-\tfalse\n"
              "Name\t10\tTFontName\t-\ttrue\n"
              "Size\t1\tInteger\t-\ttrue\n"
              "Style\t6\tTFontStyles\t0\ttrue\n"
              "Transparent\t3\tBoolean\t1\ttrue\n"
              "BackColor\t1\tTColor\t16777215\ttrue\n");

    const QStringList component = RunCli({"props", "TComponent"}).out.split('\n', Qt::SkipEmptyParts);
    EXPECT_EQ(component, (QStringList{"Name\t10\tTComponentName\t-\tfalse", "Tag\t1\tInteger\t0\ttrue"}));
}

TEST(CliProps, UnknownClassOrMissingArgumentFails) {
    const TCliResult unknown = RunCli({"props", "TNoSuchClass"});
    EXPECT_EQ(unknown.exitCode, 1);
    EXPECT_TRUE(unknown.out.isEmpty());
    EXPECT_EQ(unknown.err, "Class TNoSuchClass not found\n");

    const TCliResult missing = RunCli({"props"});
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_EQ(missing.err.count('\n'), 1);
}
