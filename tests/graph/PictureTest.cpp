/*
 * Tests for TPicture as held by TkvGEImage. They cover: loading each picture kind from file,
 * round-tripping through component text streaming, failing loads that leave the earlier picture
 * untouched, conversion to a bitmap, reader errors carried in the exception text without being
 * logged, and scoped memory bounds on decoded size. Stored data is checked as one length byte,
 * then the kind name, then the unchanged file bytes.
 */
#include "FixtureFiles.h"
#include "graph/ImageList.h"
#include "graph/Picture.h"
#include "kernel/RTTIPrcssrStreaming.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

TEST(Picture, EveryKindIsStoredAsItsKindAndTheFileBytes) {
    const struct {
        const char* file;
        QString kind;
    } rows[] = {{"dot.bmp", TPicture::kBitmap},
                {"dot.ico", TPicture::kIcon},
                {"dot.jpg", TPicture::kJPEGImage},
                {"dot.png", TPicture::kPNGImage}};
    // Every fixture picture is 2 x 2 pixels, whatever its kind.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.file);
        const QString path = GraphFixture(QStringLiteral("pictures/") + row.file);
        TkvGEImage image;
        image.SetName(QStringLiteral("dot"));
        image.Picture()->LoadFromFile(path);
        EXPECT_EQ(image.Picture()->Kind(), row.kind);
        EXPECT_EQ(image.Picture()->Width(), 2);
        EXPECT_EQ(image.Picture()->Height(), 2);

        // The image is streamed to text and back; streaming the copy again must give the same
        // text.
        const QString text = ComponentToText(&image);
        TkvGEImage back;
        ComponentFromText(text, &back);
        EXPECT_EQ(back.Name(), QStringLiteral("dot"));
        EXPECT_EQ(back.Picture()->Kind(), row.kind);
        EXPECT_EQ(back.Picture()->Data(), ReadFileBytes(path));
        // For example, kind "TPNGImage" is stored as byte 9, then the nine name characters, then
        // the PNG file bytes.
        EXPECT_EQ(back.Picture()->StoredData(), row.kind.toLatin1().prepend(char(row.kind.size())) + ReadFileBytes(path));
        EXPECT_EQ(ComponentToText(&back), text);
    }
}

TEST(Picture, UnreadableDataRaisesAndKeepsThePicture) {
    TPicture picture;
    picture.LoadFromFile(GraphFixture(QStringLiteral("pictures/dot.png")));
    const QByteArray good = picture.StoredData();
    // Stored forms that must fail: a zero-length kind, a length byte of 9 followed by only four
    // characters, a valid kind followed by non-picture bytes, and 20 bytes of a real PNG taken
    // from offset 10.
    const QByteArray rows[] = {
        QByteArray(1, '\0') + "data",              // no kind
        QByteArray(1, char(9)) + "TPNG",           // kind cut short
        QByteArray(1, char(9)) + "TPNGImage" + "not a picture",
        QByteArray(1, char(9)) + "TPNGImage" + good.mid(10, 20),  // truncated file
    };
    for (const QByteArray& stored : rows) {
        // Every failure must throw and keep the earlier good data exactly.
        EXPECT_THROW(picture.LoadStoredData(stored), EInvalidGraphic) << stored.toHex().toStdString();
        EXPECT_EQ(picture.StoredData(), good);
    }

    QTemporaryDir dir;
    const QString text = dir.filePath(QStringLiteral("notes.png"));
    // A file with a .png name but text content fails as an invalid graphic, while a missing file
    // fails as EFileError; neither changes the stored picture.
    ASSERT_TRUE(WriteFileBytes(text, "just words"));
    EXPECT_THROW(picture.LoadFromFile(text), EInvalidGraphic);
    EXPECT_THROW(picture.LoadFromFile(dir.filePath(QStringLiteral("none.png"))), EFileError);
    EXPECT_EQ(picture.StoredData(), good);

    // Empty stored data throws nothing and leaves the picture with no graphic.
    picture.LoadStoredData({});
    EXPECT_FALSE(picture.HasGraphic());
}

TEST(Picture, ConvertToBitmapGivesAPlainBitmapOfItsOwnSize) {
    TPicture picture;
    picture.LoadFromFile(GraphFixture(QStringLiteral("pictures/dot.png")));
    // The fixture's pixel (1, 1) is fully transparent, which the white result below depends on.
    ASSERT_EQ(qAlpha(picture.Image().pixel(1, 1)), 0);
    picture.ConvertToBitmap();
    EXPECT_EQ(picture.Kind(), TPicture::kBitmap);
    EXPECT_TRUE(picture.Data().startsWith("BM"));
    EXPECT_EQ(picture.Image().size(), QSize(2, 2));
    EXPECT_FALSE(picture.Image().hasAlphaChannel());
    EXPECT_EQ(picture.Image().pixel(0, 0), qRgb(255, 0, 0));
    EXPECT_EQ(picture.Image().pixel(1, 1), qRgb(255, 255, 255));  // transparent became the bitmap's white

    TPicture stored;
    // Reloading the stored bitmap and converting it to RGB32 must give the same pixels, so the
    // conversion survives storage.
    stored.LoadStoredData(picture.StoredData());
    EXPECT_EQ(stored.Image().convertToFormat(QImage::Format_RGB32), picture.Image());
}

TEST(Picture, WhatTheImageReaderSaysIsInTheErrorAndPrintsNothing) {
    QByteArray png = ReadFileBytes(GraphFixture(QStringLiteral("pictures/dot.png")));
    png[17] = '\x7F';  // the header's width, so that its checksum no longer matches
    static QStringList printed;
    printed.clear();
    // QtMessageHandler is a plain function pointer, so the lambda cannot capture anything; it
    // appends to the static list instead.
    const QtMessageHandler old = qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& m) {
        printed << m;
    });
    TPicture picture;
    QString message;
    try {
        picture.LoadFromData(TPicture::kPNGImage, png);
    } catch (const EInvalidGraphic& e) {
        message = e.Message();
    }
    // The old handler is restored before the assertions, so a failed expectation cannot leave Qt
    // logging into this list.
    qInstallMessageHandler(old);
    // The image reader's own message follows the colon, in parentheses.
    EXPECT_EQ(message.toStdString(), "The TPNGImage picture data cannot be read: Unable to read image data "
                                     "(libpng error: IHDR: CRC error)");
    EXPECT_TRUE(printed.isEmpty()) << printed.join(QLatin1Char('|')).toStdString();
}

TEST(Picture, MemoryBoundsRefuseAPictureBeforeItIsDecoded) {
    QImage image(300, 300, QImage::Format_RGB32);  // 360,000 bytes decoded
    image.fill(Qt::green);
    TPicture source;
    source.SetImage(image, TPicture::kPNGImage);
    const auto load = [&] {
        TPicture picture;
        picture.LoadFromData(TPicture::kPNGImage, source.Data());
    };
    {
        // Bounds add up the decoded size of every load within their scope, even after each picture
        // is destroyed. Each load is 360,000 bytes: two loads total 720,000, and the third brings
        // the total to 1,080,000, over the outer bound of 1,048,576. The larger inner bound does
        // not lift the outer one, and the message names the bound that was exceeded.
        TPictureMemoryBound outer(1024 * 1024, QStringLiteral("The test's pictures"));
        load();
        TPictureMemoryBound inner(100 * 1024 * 1024, QStringLiteral("The inner pictures"));
        load();
        try {
            load();
            ADD_FAILURE() << "no error";
        } catch (const EInvalidGraphic& e) {
            EXPECT_EQ(e.Message().toStdString(), "The TPNGImage picture data cannot be read: "
                                                 "The test's pictures take more than 1 MB of memory once decoded");
        }
    }
    // With both bounds gone, four loads (1,440,000 bytes) succeed.
    for (int i = 0; i < 4; ++i) load();  // no bound once the scope is over
}
