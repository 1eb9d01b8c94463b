/*
 * Tests TkvImageList, a list of named TkvGEImage objects. The tests cover how the selected index
 * is clamped, exact-name lookup, and reading and writing the list as component text that embeds
 * one text per image. They also check that a failed embedded image leaves the list unchanged, how
 * change notifications behave across nested updates, and Assign plus saving to a file. Two helpers
 * build named images, optionally with a fixture picture, and collect the names in list order, so a
 * whole list can be compared in one expectation.
 */
#include "FixtureFiles.h"
#include "graph/ImageList.h"
#include "kernel/Encoding.h"
#include "kernel/RTTIPrcssrStreaming.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Builds a named image. The picture is loaded from the fixtures' pictures folder only when a file
// name is given; with the default null the picture stays empty.
std::unique_ptr<TkvGEImage> Image(const QString& name, const char* pictureFile = nullptr) {
    auto image = std::make_unique<TkvGEImage>();
    image->SetName(name);
    if (pictureFile) image->Picture()->LoadFromFile(GraphFixture(QStringLiteral("pictures/") + pictureFile));
    return image;
}

// Reads the names by index from 0 to Count() - 1, so the result keeps list order and any duplicate
// names.
QStringList Names(const TkvImageList& pack) {
    QStringList names;
    for (int i = 0; i < pack.Count(); ++i) names << pack.ImageAt(i)->Name();
    return names;
}

}  // namespace

TEST(ImageList, ImageIndexIsClampedToTheImages) {
    TkvImageList empty;
    // With no images, even index 0 clamps to -1.
    empty.SetImageIndex(0);
    EXPECT_EQ(empty.ImageIndex(), -1);

    TkvImageList pack;
    for (const char* name : {"a", "b", "c"}) pack.Add(Image(QString::fromLatin1(name)));
    const struct {
        int set, expected;
    } rows[] = {{10, 2}, {3, 2}, {-5, -1}, {-1, -1}, {1, 1}, {0, 0}};
    for (const auto& row : rows) {
        pack.SetImageIndex(row.set);
        EXPECT_EQ(pack.ImageIndex(), row.expected) << row.set;
    }
    pack.SetImageIndex(1);
    EXPECT_EQ(pack.CurrentImage()->Name(), QStringLiteral("b"));
    EXPECT_NE(pack.CurrentImage(), pack.ImageAt(1));  // a copy the editor may change
}

TEST(ImageList, IndexOfNameFindsTheFirstExactName) {
    TkvImageList pack;
    // A duplicate name and a name that differs only in case show that lookup is case sensitive and
    // returns the first match.
    for (const char* name : {"pump", "Pump", "pump"}) pack.Add(Image(QString::fromLatin1(name)));
    EXPECT_EQ(pack.IndexOfName(QStringLiteral("pump")), 0);
    EXPECT_EQ(pack.IndexOfName(QStringLiteral("Pump")), 1);
    EXPECT_EQ(pack.IndexOfName(QStringLiteral("PUMP")), -1);
    // An empty name matches no image.
    EXPECT_EQ(pack.IndexOfName({}), -1);
    // Index 3 is one past the end of three images, and reading it raises EListError instead of
    // returning null.
    EXPECT_THROW(pack.ImageAt(3), EListError);
}

TEST(ImageList, ImagesAreStoredAsOneTextPerImage) {
    TkvImageList pack;
    pack.SetName(QStringLiteral("Shared"));
    // An empty list writes no properties at all, not even Count.
    EXPECT_EQ(ComponentToText(&pack), QStringLiteral("object Shared: TkvImageList\r\nend\r\n"));

    // Two strings in the Images list give two images in that order, replacing what was there.
    const QString text = QStringLiteral(
        "object Shared: TkvImageList\r\n"
        "  Count = 2\r\n"
        "  Images = (\r\n"
        "    'object valve: TkvGEImage'#13#10'end'#13#10\r\n"
        "    'object pump: TkvGEImage'#13#10'end'#13#10)\r\n"
        "end\r\n");
    // This image is here to prove that reading the text replaces the list instead of appending to
    // it.
    pack.Add(Image(QStringLiteral("old")));
    ComponentFromText(text, &pack);
    EXPECT_EQ(Names(pack), (QStringList{"valve", "pump"}));
    // Writing the list back gives exactly the text that was read, Count included.
    EXPECT_EQ(ComponentToText(&pack), text);

    pack.ImageAt(0)->Picture()->LoadFromFile(GraphFixture(QStringLiteral("pictures/dot.ico")));
    TkvImageList copy;
    // A round trip through text keeps the picture bytes loaded from the icon fixture.
    ComponentFromText(ComponentToText(&pack), &copy);
    EXPECT_EQ(copy.ImageAt(0)->Picture()->Data(), pack.ImageAt(0)->Picture()->Data());

    TkvImageList counted;  // the count follows the images, whatever the text says
    // The Count written in the text is not used to size the list; with no Images property the list
    // stays empty.
    ComponentFromText(QStringLiteral("object TkvImageList\r\n  Count = 2000000000\r\nend\r\n"), &counted);
    EXPECT_EQ(counted.Count(), 0);

    // With StoreDataToStream off, only Count and the flag itself are written, and the images are
    // not.
    pack.SetStoreDataToStream(false);
    EXPECT_EQ(ComponentToText(&pack),
              QStringLiteral("object Shared: TkvImageList\r\n  Count = 2\r\n  StoreDataToStream = False\r\nend\r\n"));
}

TEST(ImageList, ABrokenImageTextLeavesThePackAsItWas) {
    TkvImageList pack;
    pack.Add(Image(QStringLiteral("kept")));
    const QString text = QStringLiteral(
        "object TkvImageList\r\n  Images = (\r\n    'object a: TkvGEImage'#13#10'end'#13#10\r\n"
        "    'object b: TkvGEImage'#13#10'  Picture.Data = {0141FF}'#13#10'end'#13#10)\r\nend\r\n");
    EXPECT_THROW(ComponentFromText(text, &pack), Exception);
    EXPECT_EQ(Names(pack), QStringList{"kept"});
}

TEST(ImageList, ChangesAreNotifiedAtTheOuterBeginAndEndOfAnUpdate) {
    TkvImageList pack;
    int notified = 0;
    pack.OnChange = [&](TkvImageList*) { ++notified; };
    pack.BeginUpdate();
    pack.BeginUpdate();
    pack.Add(Image(QStringLiteral("a")));
    pack.Add(Image(QStringLiteral("b")));
    pack.EndUpdate();
    // The one notification so far comes from the outermost BeginUpdate. The two Adds and the
    // nested Begin/End pair add none.
    EXPECT_EQ(notified, 1);
    pack.EndUpdate();
    // The outermost EndUpdate sends the second notification.
    EXPECT_EQ(notified, 2);
    EXPECT_EQ(pack.UpdateCount(), 0);
    pack.Delete(0);
    // A Delete outside any update notifies by itself.
    EXPECT_EQ(notified, 3);

    ComponentFromText(QStringLiteral("object TkvImageList\r\n  Images = (\r\n    'object c: TkvGEImage'#13#10'end'#13#10\r\n"
                                     "    'object d: TkvGEImage'#13#10'end'#13#10)\r\nend\r\n"),
                      &pack);
    // The count goes from 3 to 5 because the whole read is wrapped in an update, and its begin and
    // its end each notify once.
    EXPECT_EQ(notified, 5);  // one update around the whole read
}

TEST(ImageList, AssignCopiesAndSaveImagesToFileWritesEveryText) {
    TkvImageList pack;
    pack.Add(Image(QStringLiteral("pump"), "dot.png"));
    pack.Add(Image(QStringLiteral("valve"), "dot.bmp"));
    TkvImageList copy;
    // Assign gives the copy its own image objects in the same order, as the next checks on
    // pointers and picture data show.
    copy.Assign(&pack);
    ASSERT_EQ(Names(copy), (QStringList{"pump", "valve"}));
    EXPECT_NE(copy.ImageAt(0), pack.ImageAt(0));
    EXPECT_EQ(copy.ImageAt(1)->Picture()->Data(), pack.ImageAt(1)->Picture()->Data());

    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("pack.txt"));
    copy.SaveImagesToFile(file);
    // The file holds the component text of each image, concatenated in list order and read back as
    // single-byte text.
    EXPECT_EQ(DecodeSingleByte(ReadFileBytes(file)), ComponentToText(pack.ImageAt(0)) + ComponentToText(pack.ImageAt(1)));
}
