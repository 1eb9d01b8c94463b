/*
 * Writes the application's configuration file into a temporary folder and reads it back through a
 * shared XML document. The tests check the exact bytes written, the values recovered, the defaults
 * for whatever a file leaves out, and the errors raised for unusable files. The fixture's Write
 * and Read helpers work on the same file path. A test can therefore write with the code under test
 * and inspect plain bytes, or write plain bytes and read them with the code under test.
 */
#include "app/ConfigFile.h"
#include "app/ProductInfo.h"
#include "app/ProgramEntry.h"
#include "kernel/XmlDocument.h"
#include "support/TestFiles.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class ConfigFileTest : public ::testing::Test {
protected:
    void SetUp() override { StartMainUnit(); }

    // Returns the path so it can be handed straight to the reader.
    QString Write(const QByteArray& content) {
        WriteFileBytes(file, content);
        return file;
    }
    QByteArray Read() {
        // A missing file fails here, rather than only showing up as an empty comparison.
        EXPECT_TRUE(QFile::exists(file));
        return ReadFileBytes(file);
    }

    QTemporaryDir dir;
    QString file = dir.filePath("Velmora.vif");
    TXmlDocument document;
};

TEST_F(ConfigFileTest, WrittenWithTheFrameAndReadBackInOrder) {
    TAppConfig config;
    config.AppJobMode = 49;
    config.ThemeFileName = "themes/dark.vtt";
    config.UserGuideFileName = "doc/ug/_ug_main.html";
    config.ProjectFileName = "C:/work/plant.vpr";
    config.ReopenURLs = {"plant.vgr", "/home/user/other.vpr"};
    WriteAppConfig(document, file, config);

    // The whole file is compared, which fixes element order, two-space indentation, attribute
    // order, and the header with its declared encoding and four-part version. The reopen list
    // carries its count and one URL element per entry.
    EXPECT_EQ(Read(),
              "<?xml version=\"1.0\" encoding=\"WINDOWS-1251\"?>\n"
              "<QTRX nick=\"Velmora\" class=\"Multi-purpose\" version=\"" +
                  FourPartVersion(VELMORA_VERSION).toLatin1() +
                  "\" author=\"Velmora developers\" email=\"\" PhoneNo=\"\" country=\"\">\n"
                  "  <IniData AppJobMode=\"49\" ThemeFileName=\"themes/dark.vtt\" "
                  "UserGuideFileName=\"doc/ug/_ug_main.html\"/>\n"
                  "  <session ProjectFileName=\"C:/work/plant.vpr\"/>\n"
                  "  <ReopenURLs count=\"2\">\n"
                  "    <URL URL=\"plant.vgr\"/>\n"
                  "    <URL URL=\"/home/user/other.vpr\"/>\n"
                  "  </ReopenURLs>\n"
                  "</QTRX>\n");
    const TAppConfig read = ReadAppConfig(document, file);
    EXPECT_EQ(read.AppJobMode, 49);
    EXPECT_EQ(read.ThemeFileName, config.ThemeFileName);
    EXPECT_EQ(read.UserGuideFileName, config.UserGuideFileName);
    EXPECT_EQ(read.ProjectFileName, config.ProjectFileName);
    EXPECT_EQ(read.ReopenURLs, config.ReopenURLs);
}

TEST_F(ConfigFileTest, AnEmptyReopenListWritesNoElementAndMissingValuesStayEmpty) {
    // A default config has no reopen entries, so no ReopenURLs element is written at all.
    WriteAppConfig(document, file, {});
    EXPECT_FALSE(Read().contains("ReopenURLs"));

    // A file made elsewhere: reopen entries are read by position, whatever their elements are called.
    Write("<?xml version=\"1.0\" encoding=\"WINDOWS-1251\"?>\n"
          "<QTRX><IniData/><ReopenURLs count=\"9\"><Entry URL=\"a.vgr\"/><URL URL=\"sub\\b.vpr\"/>"
          "</ReopenURLs></QTRX>");
    // The count of 9 is ignored: only the two elements present are read, and the backslash in the
    // second is kept as written. An absent AppJobMode reads as 0, and absent file names as empty
    // strings.
    const TAppConfig read = ReadAppConfig(document, file);
    EXPECT_EQ(read.AppJobMode, 0);
    EXPECT_EQ(read.ThemeFileName, "");
    EXPECT_EQ(read.ProjectFileName, "");
    EXPECT_EQ(read.ReopenURLs, QStringList({"a.vgr", "sub\\b.vpr"}));
}

TEST_F(ConfigFileTest, AFileThatCannotBeReadRaisesNamingIt) {
    const struct {
        const char* name;
        QByteArray content;
        const char* message;
    } cases[] = {
        {"not XML", "this is not XML", "cannot be read"},
        {"another root", "<?xml version=\"1.0\"?><config><IniData/></config>", "has no QTRX element"},
        {"no IniData", "<?xml version=\"1.0\"?><QTRX><session/></QTRX>", "has no IniData element"},
        {"a job mode that is no number", "<?xml version=\"1.0\"?><QTRX><IniData AppJobMode=\"x\"/></QTRX>",
         "AppJobMode must be a number from 0 to 255"},
        {"a job mode beyond a byte", "<?xml version=\"1.0\"?><QTRX><IniData AppJobMode=\"256\"/></QTRX>",
         "AppJobMode must be a number from 0 to 255"},
    };
    // Every case must raise, and the message must give both the reason and the file's path.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Write(c.content);
        try {
            ReadAppConfig(document, file);
            // Reached only when reading returned normally.
            ADD_FAILURE() << "no error";
        } catch (const EConfigFileError& e) {
            EXPECT_TRUE(e.Message().contains(c.message)) << qPrintable(e.Message());
            EXPECT_TRUE(e.Message().contains(file)) << qPrintable(e.Message());
        }
    }
}

}  // namespace
