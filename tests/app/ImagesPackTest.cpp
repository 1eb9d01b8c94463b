/*
 * Tests the images pack: the named images read from a pack file, the default pack taken from the
 * IP box, and the IP box rebuilt from a pack. SetUp starts the main unit and fills the box with
 * its default images before each test. A test writes a file, either through TXmlDocument or as raw
 * bytes, then reads it with ReadImagesPackFile and checks names and pixels.
 */
#include "app/ImagesPack.h"
#include "app/ProgramEntry.h"
#include "graph/ImageList.h"
#include "kernel/RTTIPrcssrStreaming.h"
#include "kernel/XmlDocument.h"
#include "kernel/XmlFrame.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class ImagesPackTest : public ::testing::Test {
protected:
    void SetUp() override {
        StartMainUnit();
        FillDefaultIPBox(ipBox);
        pack.SetStoreDataToStream(false);
    }
    QStringList Names(const TkvImageList& list) const {
        QStringList names;
        for (int i = 0; i < list.Count(); ++i) names << list.ImageAt(i)->Name();
        return names;
    }
    void WritePackFile(const QByteArray& content) {
        QFile file(fileName);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }

    QTemporaryDir dir;
    QString fileName = dir.filePath("Velmora.vip");
    TXmlDocument document;
    TkvImageList ipBox;
    TkvImageList pack;
};

TEST_F(ImagesPackTest, DefaultsAreTheBoxImagesAfterTheFirstNamedByPosition) {
    ASSERT_EQ(ipBox.Count(), 11);
    // No file exists yet at fileName, so reading returns false and the pack is left for the
    // defaults.
    EXPECT_FALSE(ReadImagesPackFile(document, fileName, pack));
    FillDefaultImagesPack(ipBox, pack);
    // The box holds 11 images and the pack takes the 10 after the first, so pack item i is box
    // item i + 1.
    EXPECT_EQ(Names(pack), QStringList({"qstn", "blu", "dblu", "red", "dred", "ttl", "prmd", "bgl", "url", "tick"}));
    for (int i = 0; i < pack.Count(); ++i) {
        EXPECT_EQ(pack.ImageAt(i)->Picture()->Image(), ipBox.ImageAt(i + 1)->Picture()->Image());
        EXPECT_EQ(pack.ImageAt(i)->Picture()->Width(), kIPBoxImageSize);
    }
    // A probe of each ball: its centre in its colour, its corner transparent.
    const struct {
        int index;
        QColor centre;
    } balls[] = {{1, Qt::blue}, {2, QColor(0, 0, 128)}, {3, Qt::red}, {4, QColor(128, 0, 0)}};
    // Indexes 1 to 4 are the blue, dark blue, red and dark red balls of the names list.
    for (const auto& ball : balls) {
        const QImage image = pack.ImageAt(ball.index)->Picture()->Image();
        EXPECT_EQ(image.pixelColor(5, 5), ball.centre) << ball.index;
        // A transparent corner shows the ball is drawn with alpha, not on a filled square.
        EXPECT_EQ(image.pixelColor(0, 0).alpha(), 0) << ball.index;
    }
}

TEST_F(ImagesPackTest, AFileWithAnImagesElementReplacesThePack) {
    TkvGEImage pump;
    pump.SetName("pump");
    QImage picture(32, 16, QImage::Format_ARGB32);
    picture.fill(Qt::green);
    pump.Picture()->SetImage(picture, TPicture::kBitmap);
    TXmlDocument written;
    NewXMLDocument(written);
    TXmlNode images = written.DocumentElement().AddChild("images");
    images.SetAttribute("count", "1");
    // Each image is stored as an attribute image<N> holding its component text, and count says how
    // many there are.
    images.SetAttribute("image0", ComponentToText(&pump));
    written.SaveToFile(fileName);

    // The defaults are filled first, so the read below must replace the pack, not add to it.
    FillDefaultImagesPack(ipBox, pack);
    ASSERT_TRUE(ReadImagesPackFile(document, fileName, pack));
    EXPECT_EQ(Names(pack), QStringList({"pump"}));

    RebuildIPBox(ipBox, pack);
    // The rebuilt box holds one more image than the pack, the same relation as 11 box images to 10
    // default pack images. The pack's images start at index 1.
    ASSERT_EQ(ipBox.Count(), 2);
    const QImage small = ipBox.ImageAt(1)->Picture()->Image();
    // The 32 x 16 picture is scaled to the box's square size.
    EXPECT_EQ(small.size(), QSize(kIPBoxImageSize, kIPBoxImageSize));
    EXPECT_EQ(small.pixelColor(4, 4), QColor(Qt::green));
    EXPECT_EQ(ipBox.ImageAt(1)->Name(), "pump");
}

TEST_F(ImagesPackTest, AFileWithoutImagesReadsNothingAndABrokenOneRaises) {
    // A document without an images element reads as nothing, the same as a missing file.
    WritePackFile("<?xml version=\"1.0\" encoding=\"WINDOWS-1251\"?>\n<QTRX/>");
    EXPECT_FALSE(ReadImagesPackFile(document, fileName, pack));
    WritePackFile("<?xml version=\"1.0\" encoding=\"WINDOWS-1251\"?>\n<QTRX><images count=\"1\"/></QTRX>");
    // count promises one image, but there is no image0 attribute, so the read raises.
    EXPECT_THROW(ReadImagesPackFile(document, fileName, pack), Exception);
    // The pack stays empty after the failed read.
    EXPECT_EQ(pack.Count(), 0);
}

}  // namespace
