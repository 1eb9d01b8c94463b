/*
 * Tests for reading and writing project files, which hold graph URLs, reopen URLs and an optional
 * current graph index, and for resolving an entry's path against the project's folder. The fixture
 * gives each test a temporary directory, a fixed file path "p.vpr" inside it, and one TXmlDocument
 * shared by reads and writes.
 */
#include "graph/ProjectFile.h"
#include "kernel/XmlDocument.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class ProjectFileTest : public ::testing::Test {
protected:
    // Overwrites the file at `path` and returns it; QFile closes when it goes out of scope, so a
    // read that follows sees the whole text.
    QString Write(const QByteArray& text) {
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
        return path;
    }

    QTemporaryDir dir;
    // Declared after `dir`, so `dir` is already built when this initialiser runs.
    QString path = dir.filePath("p.vpr");
    TXmlDocument document;
};

TEST_F(ProjectFileTest, WhatIsWrittenReadsBack) {
    // Round-trips once with a current graph and once without, so an absent index must read back as
    // absent.
    for (const std::optional<int> current : {std::optional<int>(1), std::optional<int>()}) {
        TProjectFile project;
        project.GraphURLs = {"a.vgr", "/sub/b.vgr", "/abs/c.vgr"};
        project.ReopenURLs = {"x.vpr", "y.vgr"};
        project.CurrentGraph = current;
        WriteProjectFile(document, path, project);
        const TProjectFile read = ReadProjectFile(document, path);
        EXPECT_EQ(read.GraphURLs, project.GraphURLs);
        EXPECT_EQ(read.ReopenURLs, project.ReopenURLs);
        EXPECT_EQ(read.CurrentGraph, current);
    }
}

TEST_F(ProjectFileTest, ChildrenAreReadByPositionAndProjectsAmongTheGraphsAreSkipped) {
    // Children are taken in order, whatever their tag. <c/> without a GraphURL gives "", and
    // "two.VPR" is dropped as a project despite its upper-case extension. The count attribute is
    // ignored. Reopen URLs keep projects, and a negative index is read as it stands.
    Write(
        "<QTRX><graphs count=\"9\"><a GraphURL=\"one.vgr\"/><b GraphURL=\"two.VPR\"/><c/></graphs>"
        "<ReopenURLs><URL URL=\"r.vgr\"/><other URL=\"s.vpr\"/></ReopenURLs><graph index=\"-2\"/></QTRX>");
    const TProjectFile read = ReadProjectFile(document, path);
    EXPECT_EQ(read.GraphURLs, QStringList({"one.vgr", ""}));
    EXPECT_EQ(read.ReopenURLs, QStringList({"r.vgr", "s.vpr"}));
    EXPECT_EQ(read.CurrentGraph, -2);
}

TEST_F(ProjectFileTest, FilesThatAreNoProjectsRaise) {
    for (const QByteArray& text :
         {QByteArray("<QTRX><graphs>"), QByteArray("<Other/>"), QByteArray("<QTRX><graph index=\"1.5\"/></QTRX>")}) {
        SCOPED_TRACE(text.constData());
        Write(text);
        EXPECT_THROW(ReadProjectFile(document, path), EProjectFileError);
    }
    EXPECT_THROW(ReadProjectFile(document, dir.filePath("missing.vpr")), Exception);
}

TEST_F(ProjectFileTest, EntriesStartInTheProjectsFolderUnlessTheyNameAnExistingFile) {
    struct Case {
        QString project;
        QString entry;
        QString path;
    };
    const QString existing = Write("<QTRX/>");
    // A plain name, a backslash path or a leading-slash path is joined to the project's folder
    // using forward slashes. An entry naming an existing file or carrying a drive letter is kept
    // as given. With no folder in the project path, the entry is returned unchanged.
    for (const Case& c : {Case{"/p/demo.vpr", "a.vgr", "/p/a.vgr"}, Case{"/p/demo.vpr", "sub\\b.vgr", "/p/sub/b.vgr"},
                          Case{"/p/demo.vpr", "/sub/c.vgr", "/p/sub/c.vgr"}, Case{"/p/demo.vpr", existing, existing},
                          Case{"C:\\p\\demo.vpr", "d.vgr", "C:/p/d.vgr"}, Case{"/p/demo.vpr", "E:\\e.vgr", "E:/e.vgr"},
                          Case{"demo.vpr", "f.vgr", "f.vgr"}}) {
        SCOPED_TRACE(c.entry.toStdString());
        EXPECT_EQ(ProjectEntryPath(c.project, c.entry), c.path);
    }
}

}  // namespace
