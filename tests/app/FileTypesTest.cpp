/*
 * Tests how file types are registered for a program under a given data folder: RegisterFileTypes
 * writes a MIME package and a desktop entry, and DesktopExecProgram quotes a program path for the
 * entry's Exec line. Each test uses its own QTemporaryDir as the data folder, so runs never see
 * each other's files. The tests check five things: a repeated registration rewrites nothing; a new
 * program path reaches the Exec line; an empty path writes nothing; files already present in a
 * listed system folder keep the user's folder empty; and a folder that can't be written raises
 * EFileTypeError naming the file.
 */
#include "app/FileTypes.h"
#include "support/TestFiles.h"
#include "TestPaths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(FileTypesTest, TwoRegistrationsLeaveTheSameFilesUntouched) {
    QTemporaryDir home;
    const QString package = home.filePath("mime/packages/velmora.xml");
    const QString entry = home.filePath("applications/velmora.desktop");
    RegisterFileTypes(home.path(), "/opt/velmora/velmora", {});
    const QByteArray firstPackage = ReadFileBytes(package);
    const QByteArray firstEntry = ReadFileBytes(entry);
    // Modification times are kept as well as bytes. Equal bytes alone would still pass if the
    // second call rewrote the same content, but an unchanged time shows it wrote nothing.
    const QDateTime packageTime = QFileInfo(package).lastModified();
    const QDateTime entryTime = QFileInfo(entry).lastModified();

    RegisterFileTypes(home.path(), "/opt/velmora/velmora", {});
    EXPECT_EQ(ReadFileBytes(package), firstPackage);
    EXPECT_EQ(ReadFileBytes(entry), firstEntry);
    EXPECT_EQ(QFileInfo(package).lastModified(), packageTime);
    EXPECT_EQ(QFileInfo(entry).lastModified(), entryTime);

    // The whole package is compared byte for byte. This pins the layout as well as the content:
    // two types, each a subclass of application/xml matched by its extension, the two-space
    // indentation and the final newline.
    EXPECT_EQ(firstPackage,
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
              "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
              "  <mime-type type=\"application/x-velmora-project\">\n"
              "    <comment>Velmora project</comment>\n"
              "    <sub-class-of type=\"application/xml\"/>\n"
              "    <glob pattern=\"*.vpr\"/>\n"
              "  </mime-type>\n"
              "  <mime-type type=\"application/x-velmora-graph\">\n"
              "    <comment>Velmora graph</comment>\n"
              "    <sub-class-of type=\"application/xml\"/>\n"
              "    <glob pattern=\"*.vgr\"/>\n"
              "  </mime-type>\n"
              "</mime-info>\n");
    // %f is the desktop-entry field code for one file argument. The newlines on both sides make
    // the match a whole line, not part of some other key.
    EXPECT_TRUE(firstEntry.contains("\nExec=/opt/velmora/velmora %f\n")) << firstEntry.constData();
    // Both types are listed in one line, each followed by a semicolon.
    EXPECT_TRUE(firstEntry.contains("\nMimeType=application/x-velmora-project;application/x-velmora-graph;\n"));
    // The cache is checked only where update-mime-database can be found, so a machine without the
    // tool still passes.
    if (!QStandardPaths::findExecutable("update-mime-database").isEmpty()) {
        EXPECT_TRUE(QFileInfo::exists(home.filePath("mime/mime.cache")));
    }
}

TEST(FileTypesTest, AnotherProgramPathRewritesTheEntryAndNoPathWritesNothing) {
    QTemporaryDir home;
    // An empty program path leaves nothing to launch, and not even the applications folder is
    // created.
    RegisterFileTypes(home.path(), "", {});
    EXPECT_FALSE(QFileInfo::exists(home.filePath("applications")));
    // The second call differs from the first only in the program path. It must write the entry
    // again, whereas an identical call left the entry alone.
    RegisterFileTypes(home.path(), "/opt/velmora/velmora", {});
    RegisterFileTypes(home.path(), "/usr/bin/velmora", {});
    EXPECT_TRUE(ReadFileBytes(home.filePath("applications/velmora.desktop")).contains("\nExec=/usr/bin/velmora %f\n"));
}

// An installed package registers the file types for every user; a copy of its own in the user's
// folder would hide the package's menu entry.
TEST(FileTypesTest, ASystemFolderHoldingBothFilesLeavesTheUsersFolderAlone) {
    // Each case lists the files placed in the system folder and whether the user's folder should
    // then get both files. Only the case with both files in the system folder keeps the user's
    // folder empty, so one file alone is never enough.
    const struct {
        const char* name;
        QStringList systemFiles;
        bool userRegistered;
    } cases[] = {
        {"both", {"mime/packages/velmora.xml", "applications/velmora.desktop"}, false},
        {"MIME package only", {"mime/packages/velmora.xml"}, true},
        {"desktop entry only", {"applications/velmora.desktop"}, true},
        {"neither", {}, true},
    };
    for (const auto& c : cases) {
        QTemporaryDir home;
        QTemporaryDir system;
        for (const QString& file : c.systemFiles) {
            // mkpath makes the parent of the relative file path inside the system folder, for
            // example mime/packages for the package file.
            ASSERT_TRUE(QDir(system.path()).mkpath(QFileInfo(file).path()));
            WriteFileBytes(system.filePath(file), "installed");
        }
        // A folder that doesn't exist comes first in the list, so the search has to go on past it
        // to the folder that holds the files.
        RegisterFileTypes(home.path(), "/usr/bin/velmora", {"/nonexistent/share", system.path()});
        EXPECT_EQ(QFileInfo::exists(home.filePath("mime/packages/velmora.xml")), c.userRegistered) << c.name;
        EXPECT_EQ(QFileInfo::exists(home.filePath("applications/velmora.desktop")), c.userRegistered) << c.name;
    }
}

TEST(FileTypesTest, ThePackagesMimeTypesAreTheOnesTheProgramRegisters) {
    QTemporaryDir home;
    RegisterFileTypes(home.path(), "/usr/bin/velmora", {});
    // The path goes two folders up from the fixtures folder to the packaging folder. The package
    // installed for every user and the one written for a single user must be byte for byte the
    // same.
    EXPECT_EQ(ReadFileBytes(QDir(FixturesDir()).filePath("../../packaging/velmora.xml")),
              ReadFileBytes(home.filePath("mime/packages/velmora.xml")));
}

TEST(FileTypesTest, ProgramPathsWithReservedCharactersAreQuoted) {
    const struct {
        QString path;
        QString exec;
    } cases[] = {
        {"/usr/bin/velmora", "/usr/bin/velmora"},
        {"/home/user/My Programs/velmora", "\"/home/user/My Programs/velmora\""},
        {"/opt/a$b/velmora", "\"/opt/a\\\\$b/velmora\""},
        {"/opt/say \"hi\"/velmora", "\"/opt/say \\\\\"hi\\\\\"/velmora\""},
        {"/opt/back\\slash/velmora", "\"/opt/back\\\\\\\\slash/velmora\""},
    };
    for (const auto& c : cases) EXPECT_EQ(DesktopExecProgram(c.path), c.exec) << qPrintable(c.path);
}

TEST(FileTypesTest, AFolderThatCannotBeWrittenRaisesNamingTheFile) {
    QTemporaryDir dir;
    // A plain file stands where the data folder should be, so creating any folder below it fails
    // whatever the file permissions are.
    const QString notAFolder = dir.filePath("file");
    QFile file(notAFolder);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    try {
        RegisterFileTypes(notAFolder, "/usr/bin/velmora", {});
        // This is reached only if no exception was thrown. The message must hold the package's
        // full path below the broken folder.
        ADD_FAILURE() << "no error";
    } catch (const EFileTypeError& e) {
        EXPECT_TRUE(e.Message().contains(notAFolder + "/mime/packages/velmora.xml")) << qPrintable(e.Message());
    }
}

}  // namespace
