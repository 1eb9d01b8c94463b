/*
 * Checks the path helpers that turn stored file names into paths on this machine and back,
 * relative to the application folder or to a project folder. Backslashes and drive-letter paths
 * are mapped to forward slashes. The resolving functions also report, through an out flag, whether
 * the result exists, so each table case first sets that flag to the opposite of the expected
 * value. A temporary project folder with real files gives the existence checks something to find,
 * and the settings checks use temporary folders for both homes.
 */
#include "app/AppPaths.h"
#include "kernel/StoredPaths.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// One table row for ResolveAppPath: the stored path, the path expected back, and whether that file
// should exist.
struct ResolveCase {
    const char* name;
    QString path;
    QString expected;
    bool exists;
};

TEST(AppPathsTest, ResolveAppPathPutsRelativePathsUnderTheApplicationFolder) {
    const QString app = AppDirectory();
    // Expected paths are built by plain concatenation, so the application folder must already end
    // in a separator.
    ASSERT_TRUE(app.endsWith('/'));
    const ResolveCase cases[] = {
        {"empty stays empty", "", "", false},
        {"a file beside the program", "vllib.blm", app + "vllib.blm", true},
        {"stored with backslashes", "doc\\ug\\_ug_main.html", app + "doc/ug/_ug_main.html", false},
        {"stored with a leading backslash", "\\doc\\x.html", app + "doc/x.html", false},
        {"a Windows drive path stays", "C:\\work\\plant.vpr", "C:/work/plant.vpr", false},
        {"a Linux absolute path stays", app + "vllib.blm", app + "vllib.blm", true},
    };
    for (const ResolveCase& c : cases) {
        SCOPED_TRACE(c.name);
        // If the function never writes the flag, the opposite starting value makes the case fail.
        bool exists = !c.exists;
        EXPECT_EQ(ResolveAppPath(c.path, &exists), c.expected);
        EXPECT_EQ(exists, c.exists);
    }
}

TEST(AppPathsTest, MakeAppRelativeTakesTheApplicationFolderOffIgnoringLetterCase) {
    const QString app = AppDirectory();
    const struct {
        QString path;
        QString expected;
    } cases[] = {
        {app + "doc/ug/_ug_main.html", "doc/ug/_ug_main.html"},
        {app.toUpper() + "Plant.vgr", "Plant.vgr"},
        {QString(app).replace('/', '\\') + "sub\\plant.vgr", "sub/plant.vgr"},
        {"/elsewhere/plant.vgr", "/elsewhere/plant.vgr"},
        {"C:\\work\\plant.vgr", "C:/work/plant.vgr"},
        {"", ""},
    };
    // The prefix is matched ignoring case: an upper-cased application folder still comes off, and
    // one given with backslashes still matches. Paths outside it only have their separators
    // converted, and an empty path stays empty.
    for (const auto& c : cases) EXPECT_EQ(MakeAppRelative(c.path), c.expected) << qPrintable(c.path);
}

// A project folder holding plant.vgr and sub/unit.vgr.
class ProjectPathsTest : public ::testing::Test {
protected:
    // Opening each file for writing is enough to create it empty; the file closes when it leaves
    // scope.
    void SetUp() override {
        folder = dir.path() + "/";
        ASSERT_TRUE(QDir(folder).mkpath("sub"));
        for (const char* name : {"plant.vgr", "sub/unit.vgr"}) {
            QFile file(folder + name);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        }
    }
    QTemporaryDir dir;
    QString folder;
};

TEST_F(ProjectPathsTest, ResolveProjectPathJoinsStoredNamesToTheProjectFolder) {
    // The "/elsewhere/" rows show that an absolute path is kept whatever the project folder is,
    // whether or not the file exists. With keepIfMissing a missing name comes back exactly as
    // given, backslashes included. With no project folder, a relative name is joined to the home
    // folder.
    const struct {
        const char* name;
        QString projectFolder;
        QString path;
        bool keepIfMissing;
        QString expected;
        bool exists;
    } cases[] = {
        {"a file in the folder", folder, "plant.vgr", false, folder + "plant.vgr", true},
        {"a sub-folder file stored on Windows", folder, "\\sub\\unit.vgr", false, folder + "sub/unit.vgr", true},
        {"a sub-folder file stored here", folder, "/sub/unit.vgr", false, folder + "sub/unit.vgr", true},
        {"a sub-folder file without the leading separator", folder, "sub\\unit.vgr", false, folder + "sub/unit.vgr",
         true},
        {"the folder given with backslashes", QString(folder).replace('/', '\\'), "plant.vgr", false,
         folder + "plant.vgr", true},
        {"an existing absolute path stays", "/elsewhere/", folder + "plant.vgr", false, folder + "plant.vgr", true},
        {"a missing file is joined", folder, "missing.vgr", false, folder + "missing.vgr", false},
        {"a missing file of a sub-folder is joined", folder, "/sub/missing.vgr", false, folder + "sub/missing.vgr",
         false},
        {"a missing file in an existing absolute folder stays", "/elsewhere/", folder + "sub/plant.vge", false,
         folder + "sub/plant.vge", false},
        {"a missing absolute file stays without a project", "", folder + "plant.vge", false, folder + "plant.vge",
         false},
        {"a missing file kept as given", folder, "old\\missing.vgr", true, "old\\missing.vgr", false},
        {"a drive path stays", folder, "C:\\work\\plant.vgr", false, "C:/work/plant.vgr", false},
        {"without a project the home folder stands in", "", "plant.vgr", false, QDir::homePath() + "/plant.vgr",
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        bool exists = !c.exists;
        EXPECT_EQ(ResolveProjectPath(c.projectFolder, c.path, c.keepIfMissing, &exists), c.expected);
        EXPECT_EQ(exists, c.exists);
    }
}

TEST(AppPathsTest, MakeProjectRelativeKeepsOneSeparatorForSubFolders) {
    const struct {
        QString projectFolder;
        QString path;
        QString expected;
    } cases[] = {
        {"C:\\work\\", "C:\\work\\sub\\plant.vgr", "/sub/plant.vgr"},
        {"C:\\work\\", "C:\\work\\plant.vgr", "plant.vgr"},
        {"C:\\Work\\", "c:\\WORK\\Plant.vgr", "Plant.vgr"},
        {"C:\\Работа\\", "c:\\работа\\схема.vgr", "схема.vgr"},
        {"/home/user/work/", "/home/user/work/sub/deeper/plant.vgr", "/sub/deeper/plant.vgr"},
        {"/home/user/work/", "/home/user/work/plant.vgr", "plant.vgr"},
        {"/home/user/work/", "/home/user/other/plant.vgr", "/home/user/other/plant.vgr"},
        {"", "/home/user/plant.vgr", "/home/user/plant.vgr"},
    };
    // A path in a sub-folder of the project keeps one leading separator, a file directly in it
    // keeps none, and any other path comes back whole. The prefix match ignores letter case,
    // Cyrillic included.
    for (const auto& c : cases)
        EXPECT_EQ(MakeProjectRelative(c.projectFolder, c.path), c.expected) << qPrintable(c.path);
}

TEST_F(ProjectPathsTest, ResolveProjectSubdirNamesAnExistingFolderOnly) {
    const QString sub = folder + "sub";
    const struct {
        QString name;
        QString expected;
        bool exists;
    } cases[] = {
        {"\\sub", sub, true},
        {"/sub", sub, true},
        {"\\none", "\\none", false},
    };
    // A sub-folder becomes a full path only when it exists; otherwise the name comes back as
    // given, backslash and all.
    for (const auto& c : cases) {
        bool exists = !c.exists;
        EXPECT_EQ(ResolveProjectSubdir(folder, c.name, &exists), c.expected) << qPrintable(c.name);
        EXPECT_EQ(exists, c.exists);
    }
}

TEST(AppPathsTest, FolderOfAFileEndsWithASeparator) {
    // Backslashes become slashes and the folder keeps its trailing separator; a bare name or an
    // empty path has no folder.
    EXPECT_EQ(FolderOf("C:\\work\\plant.vpr"), "C:/work/");
    EXPECT_EQ(FolderOf("/home/user/plant.vpr"), "/home/user/");
    EXPECT_EQ(FolderOf("plant.vpr"), "");
    EXPECT_EQ(FolderOf(""), "");
}

TEST(AppPathsTest, SettingsGoToTheConfigurationHomeWhenTheApplicationFolderIsNotWritable) {
    QTemporaryDir writable;
    QTemporaryDir configHome;
    // A writable application folder is used itself, with a separator added.
    EXPECT_EQ(SettingsDirectoryFor(writable.path(), configHome.path()), writable.path() + "/");
    // A folder that cannot exist sends the settings to a velmora folder under the configuration
    // home, which the call creates.
    const QString fallback = SettingsDirectoryFor("/nonexistent/velmora-app/", configHome.path());
    EXPECT_EQ(fallback, configHome.path() + "/velmora/");
    EXPECT_TRUE(QDir(fallback).exists());
}

TEST(AppPathsTest, AnInstalledCopysSettingsGoToTheConfigurationHomeThoughItsFolderIsWritable) {
    QTemporaryDir installed;
    QTemporaryDir configHome;
    // The mark file alone decides here: the folder is still writable, yet the settings move to the
    // configuration home.
    WriteFileBytes(installed.filePath(kInstalledCopyMark), "installed");
    EXPECT_EQ(SettingsDirectoryFor(installed.path(), configHome.path()), configHome.path() + "/velmora/");
}

}  // namespace
