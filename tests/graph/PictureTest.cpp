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
    for (const auto& row : rows) {
        SCOPED_TRACE(row.file);
        const QString path = GraphFixture(QStringLiteral("pictures/") + row.file);
        TkvGEImage image;
        image.SetName(QStringLiteral("dot"));
        image.Picture()->LoadFromFile(path);
        EXPECT_EQ(image.Picture()->Kind(), row.kind);
        EXPECT_EQ(image.Picture()->Width(), 2);
        EXPECT_EQ(image.Picture()->Height(), 2);

        const QString text = ComponentToText(&image);
        TkvGEImage back;
        ComponentFromText(text, &back);
        EXPECT_EQ(back.Name(), QStringLiteral("dot"));
        EXPECT_EQ(back.Picture()->Kind(), row.kind);
        EXPECT_EQ(back.Picture()->Data(), ReadBytes(path));
        EXPECT_EQ(back.Picture()->StoredData(), row.kind.toLatin1().prepend(char(row.kind.size())) + ReadBytes(path));
        EXPECT_EQ(ComponentToText(&back), text);
    }
}

TEST(Picture, UnreadableDataRaisesAndKeepsThePicture) {
    TPicture picture;
    picture.LoadFromFile(GraphFixture(QStringLiteral("pictures/dot.png")));
    const QByteArray good = picture.StoredData();
    const QByteArray rows[] = {
        QByteArray(1, '\0') + "data",              // no kind
        QByteArray(1, char(9)) + "TPNG",           // kind cut short
        QByteArray(1, char(9)) + "TPNGImage" + "not a picture",
        QByteArray(1, char(9)) + "TPNGImage" + good.mid(10, 20),  // truncated file
    };
    for (const QByteArray& stored : rows) {
        EXPECT_THROW(picture.LoadStoredData(stored), EInvalidGraphic) << stored.toHex().toStdString();
        EXPECT_EQ(picture.StoredData(), good);
    }

    QTemporaryDir dir;
    const QString text = dir.filePath(QStringLiteral("notes.png"));
    ASSERT_TRUE(WriteBytes(text, "just words"));
    EXPECT_THROW(picture.LoadFromFile(text), EInvalidGraphic);
    EXPECT_THROW(picture.LoadFromFile(dir.filePath(QStringLiteral("none.png"))), EFileError);
    EXPECT_EQ(picture.StoredData(), good);

    picture.LoadStoredData({});
    EXPECT_FALSE(picture.HasGraphic());
}

TEST(Picture, ConvertToBitmapGivesAPlainBitmapOfItsOwnSize) {
    TPicture picture;
    picture.LoadFromFile(GraphFixture(QStringLiteral("pictures/dot.png")));
    ASSERT_EQ(qAlpha(picture.Image().pixel(1, 1)), 0);
    picture.ConvertToBitmap();
    EXPECT_EQ(picture.Kind(), TPicture::kBitmap);
    EXPECT_TRUE(picture.Data().startsWith("BM"));
    EXPECT_EQ(picture.Image().size(), QSize(2, 2));
    EXPECT_FALSE(picture.Image().hasAlphaChannel());
    EXPECT_EQ(picture.Image().pixel(0, 0), qRgb(255, 0, 0));
    EXPECT_EQ(picture.Image().pixel(1, 1), qRgb(255, 255, 255));  // transparent became the bitmap's white

    TPicture stored;
    stored.LoadStoredData(picture.StoredData());
    EXPECT_EQ(stored.Image().convertToFormat(QImage::Format_RGB32), picture.Image());
}
