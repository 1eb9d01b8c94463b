/*
 * Runs the velmora-cli tool through RunCli and checks exit code, standard output and standard
 * error for the version, the class listing and malformed command lines.
 */
#include "CliRunner.h"

#include <gtest/gtest.h>

TEST(CliBasics, VersionAndClasses) {
    const TCliResult version = RunCli({"--version"});
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_TRUE(version.out.startsWith("velmora-cli ")) << version.out.toStdString();
    EXPECT_EQ(version.out.count('\n'), 1);

    // classes prints one name per line, sorted without regard to case.
    const TCliResult classes = RunCli({"classes"});
    EXPECT_EQ(classes.exitCode, 0);
    QStringList names = classes.out.split('\n', Qt::SkipEmptyParts);
    // Every layer's stored classes, and not the desktop program's own window and module.
    for (const char* name : {"TComponent", "TPanel", "TForm", "TkvGE", "TkvGENode", "TkvEventLog"})
        EXPECT_TRUE(names.contains(name)) << name;
    for (const char* name : {"T_Frm_Main", "TdmNotThemed_"}) EXPECT_FALSE(names.contains(name)) << name;
    QStringList sorted = names;
    sorted.sort(Qt::CaseInsensitive);
    EXPECT_EQ(names, sorted);
}

TEST(CliBasics, BadInvocationsFailWithOneLineOnStderr) {
    // No command, an unknown command and an extra argument each exit with 1, print nothing on
    // stdout and explain on stderr.
    for (const QStringList& args : {QStringList{}, QStringList{"nosuch"}, QStringList{"classes", "extra"}}) {
        const TCliResult r = RunCli(args);
        EXPECT_EQ(r.exitCode, 1) << args.join(' ').toStdString();
        EXPECT_TRUE(r.out.isEmpty());
        EXPECT_FALSE(r.err.trimmed().isEmpty());
    }
    EXPECT_EQ(RunCli({"nosuch"}).err, "unknown command \"nosuch\"\n");
}
