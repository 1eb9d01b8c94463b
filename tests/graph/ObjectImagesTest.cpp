/*
 * Checks how nodes find the pictures they show. An image name becomes an index in the graph's
 * shared pack, or in its local pack for local images, and is looked up again when the shared pack
 * changes. The shown picture comes from a platform icon, else the pack image, else the node's own
 * picture file, else the graph's default. Picture files are located through the graph's resolver
 * callbacks, approved through OnApproveImageLoad and kept as bitmaps. Platform icons come from the
 * desktop icon theme once per file type.
 */
#include "FixtureFiles.h"
#include "graph/ImageList.h"
#include "graph/Picture.h"
#include "graph/PlatformIcons.h"
#include "GraphFixture.h"

#include <QFile>
#include <QIcon>
#include <QTemporaryDir>

namespace {

// Makes one named image holding a fixture picture, ready to be handed over to a pack.
std::unique_ptr<TkvGEImage> Image(const QString& name, const char* pictureFile = "dot.png") {
    auto image = std::make_unique<TkvGEImage>();
    image->SetName(name);
    image->Picture()->LoadFromFile(GraphFixture(QStringLiteral("pictures/") + pictureFile));
    return image;
}

void Fill(TkvImageList& pack, const QStringList& names) {
    for (const QString& name : names) pack.Add(Image(name));
}

// A graph wired as the host wires it: shared pack, icon lists, a resolver of picture names
// against the fixture folder and a default node picture.
class ObjectImagesTest : public GraphTest {
protected:
    // The shared pack holds "a" and "b", and the graph's local pack holds "c". The resolver
    // reports a name as found only when that file exists in the fixture pictures folder.
    ObjectImagesTest() {
        Fill(shared, {"a", "b"});
        Fill(*graph.ImagesPackL(), {"c"});
        graph.SetImagesPack(&shared);
        graph.OnGetFullFileName = [](const QString& name, int, QString& full, bool& found) {
            full = GraphFixture(QStringLiteral("pictures/") + name);
            found = QFile::exists(full);
        };
    }

    TkvImageList shared;
};

}  // namespace

// An unknown name falls back to index 0, the first image. With local images the name is looked up
// in ImagesPackL, where "c" is first.
TEST_F(ObjectImagesTest, ImageNameTakesItsIndexInTheObjectsPack) {
    TkvGENode* node = Node(1);
    node->SetImageName(QStringLiteral("b"));
    EXPECT_EQ(node->ImageIndex(), 1);
    node->SetImageName(QStringLiteral("x"));
    EXPECT_EQ(node->ImageIndex(), 0);
    node->SetImagesLocal(true);
    node->SetImageName(QStringLiteral("c"));
    EXPECT_EQ(node->ImagePack(), graph.ImagesPackL());
    EXPECT_EQ(node->ImageIndex(), 0);

    TkvGENode loose;  // no graph, so no pack to look in
    loose.SetImageName(QStringLiteral("b"));
    EXPECT_EQ(loose.ImageIndex(), -1);
}

TEST_F(ObjectImagesTest, NamesAreResolvedAgainWhenTheSharedPackChanges) {
    TkvGENode* named = Node(1);
    TkvGENode* unnamed = Node(2);
    TkvGENode* local = Node(3);
    named->SetImageName(QStringLiteral("b"));
    local->SetImagesLocal(true);
    local->SetImageName(QStringLiteral("c"));
    unnamed->SetImageIndex(1);

    // Swapping the pack looks each named node up again, and "b" is first in the new pack. The
    // unnamed node keeps its index 1 as it stands.
    TkvImageList other;
    Fill(other, {"b", "z"});
    graph.SetImagesPack(&other);
    EXPECT_EQ(named->ImageIndex(), 0);
    EXPECT_EQ(unnamed->ImageIndex(), 1);
    other.Delete(0);
    // Resolving finds "b" gone and falls back to the first image. The local node still finds "c"
    // in its own pack.
    graph.ResolveImageNames();
    EXPECT_EQ(named->ImageIndex(), 0);  // no longer there: the first image
    EXPECT_EQ(local->ImageIndex(), 0);
    graph.SetImagesPack(nullptr);
    named->SetImageIndex(5);
    graph.ResolveImageNames();
    EXPECT_EQ(named->ImageIndex(), 5);  // its pack is gone: left alone
}

TEST_F(ObjectImagesTest, TheShownPictureIsIconThenPackImageThenOwnPictureThenDefault) {
    TkvImageList large, small;
    Fill(large, {"L"});
    Fill(small, {"S"});
    graph.SetImages_OS_Large(&large);
    graph.SetImages_OS_Small(&small);
    TPicture fallback;
    fallback.LoadFromFile(GraphFixture(QStringLiteral("pictures/dot.bmp")));
    graph.SetDefaultNodePicture(&fallback);

    TkvGENode* node = Node(1);
    node->SetImageURL(QStringLiteral("dot.jpg"));
    const TPicture* own = node->Picture();
    ASSERT_NE(own, nullptr);
    const struct {
        const char* name;
        int iconIndex, imageIndex;
        bool smallIcons;
        const TPicture* expected;
    } rows[] = {
        {"large icon first", 0, 0, false, large.ImageAt(0)->Picture()},
        {"small icon with its job mode", 0, 0, true, small.ImageAt(0)->Picture()},
        {"icon index beyond the list", 3, 1, false, shared.ImageAt(1)->Picture()},
        {"pack image", -1, 1, false, shared.ImageAt(1)->Picture()},
        {"image index beyond the pack", -1, 2, false, own},
        {"own picture", -1, -1, false, own},
    };
    // Each row sets both indexes and the job mode. An icon index that fits the list wins, taken
    // from the small list when gejmSmallOSIcons is set. Otherwise a pack index that fits the pack
    // wins, and otherwise the picture loaded from ImageURL.
    for (const auto& row : rows) {
        node->SetImageIndex_OS(row.iconIndex);
        node->SetImageIndex(row.imageIndex);
        graph.SetJobMode(row.smallIcons ? kInitialJobMode | JobModeBit(gejmSmallOSIcons) : kInitialJobMode);
        EXPECT_EQ(node->GetObjectImage(), row.expected) << row.name;
    }
    // Clearing the URL drops the own picture, so the graph's default picture is shown, and with no
    // default nothing is.
    node->SetImageURL({});
    EXPECT_EQ(node->Picture(), nullptr);
    EXPECT_EQ(node->GetObjectImage(), graph.DefaultNodePicture());
    graph.SetDefaultNodePicture(nullptr);
    EXPECT_EQ(node->GetObjectImage(), nullptr);
}

TEST_F(ObjectImagesTest, PictureFilesAreTrimmedResolvedApprovedAndMadePlainBitmaps) {
    QStringList asked;
    int answer = 1;
    // The callback records the object's name with the file part of the first argument and returns
    // the current answer; 0 refuses the load.
    graph.OnApproveImageLoad = [&](TkvGECustomObj* object, const QVariantList& args) {
        asked << object->Name() + QLatin1Char(' ') + args.value(0).toString().section(QLatin1Char('/'), -1);
        return answer;
    };
    TkvGENode* node = Node(1);
    // The URL is stored as typed, spaces included, while the trimmed name is what loads. Both the
    // PNG picture and the ICO caption picture end up as bitmaps, each after one approval.
    node->SetImageURL(QStringLiteral("  dot.png "));
    EXPECT_EQ(node->ImageURL(), QStringLiteral("  dot.png "));
    ASSERT_NE(node->Picture(), nullptr);
    EXPECT_EQ(node->Picture()->Kind(), TPicture::kBitmap);
    EXPECT_EQ(node->Picture()->Image().size(), QSize(2, 2));
    node->SetCaptionImageURL(QStringLiteral("dot.ico"));
    ASSERT_NE(node->CaptionPicture(), nullptr);
    EXPECT_EQ(node->CaptionPicture()->Kind(), TPicture::kBitmap);
    EXPECT_EQ(asked, (QStringList{"Node1 dot.png", "Node1 dot.ico"}));

    answer = 0;  // refused: the picture goes
    node->SetImageURL(QStringLiteral("dot.bmp"));
    EXPECT_EQ(node->Picture(), nullptr);
    answer = 1;
    node->SetImageURL(QStringLiteral("dot.bmp"));
    ASSERT_NE(node->Picture(), nullptr);
    node->SetImageURL(QStringLiteral("missing.png"));  // no such file: the picture goes too
    EXPECT_EQ(node->Picture(), nullptr);

    QTemporaryDir dir;
    const QString broken = dir.filePath(QStringLiteral("broken.png"));
    ASSERT_TRUE(WriteFileBytes(broken, "no picture here"));
    // Bytes that are no picture raise EInvalidGraphic and leave the node with no picture.
    EXPECT_THROW(node->SetImageURL(broken), EInvalidGraphic);
    EXPECT_EQ(node->Picture(), nullptr);
}

TEST_F(ObjectImagesTest, AnObjectMadeForAGraphLoadsThroughItBeforeItIsAdded) {
    // The link is made for the graph but not added to it, yet its relative name is still resolved
    // through the graph's callback.
    TkvGELink link(&graph);
    link.SetImageURL(QStringLiteral("dot.png"));
    EXPECT_NE(link.Picture(), nullptr);

    TkvGENode loose;  // a template: names are taken as they are
    loose.SetImageURL(QStringLiteral("dot.png"));
    // Without a graph the name is opened as given, so only the full fixture path loads.
    EXPECT_EQ(loose.Picture(), nullptr);
    loose.SetImageURL(GraphFixture(QStringLiteral("pictures/dot.png")));
    EXPECT_NE(loose.Picture(), nullptr);

    auto* pending = new TkvGENode(new TkvGE);
    delete pending->HostGraph();
    EXPECT_EQ(pending->HostGraph(), nullptr);
    delete pending;
}

TEST(PlatformIcons, ProgramsAreFoundOnThePathAlsoWithExe) {
    QTemporaryDir dir;
    // Three owner-executable files in a temporary folder make up the whole PATH, and the old PATH
    // is put back at the end.
    for (const char* name : {"tool", "tool2.exe", "script.sh.exe"}) {
        const QString path = dir.filePath(QString::fromLatin1(name));
        ASSERT_TRUE(WriteFileBytes(path, "#!/bin/sh\n"));
        QFile(path).setPermissions(QFile::ReadOwner | QFile::ExeOwner);
    }
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", dir.path().toLocal8Bit());
    EXPECT_EQ(FindProgramOnPath(QStringLiteral("tool")), dir.filePath(QStringLiteral("tool")));
    // A bare name is tried as is and then with .exe added. A name that already has an extension
    // gets no .exe, so "script.sh" is not found.
    EXPECT_EQ(FindProgramOnPath(QStringLiteral("tool2")), dir.filePath(QStringLiteral("tool2.exe")));
    EXPECT_EQ(FindProgramOnPath(QStringLiteral("script.sh")), QString());  // has an extension
    EXPECT_EQ(FindProgramOnPath(QStringLiteral("none")), QString());
    qputenv("PATH", path);
}

TEST_F(ObjectImagesTest, PlatformIconsComeFromTheDesktopPerFileType) {
    const QStringList searchPaths = QIcon::themeSearchPaths();
    const QString theme = QIcon::themeName();
    // The fixture icon theme replaces the current one; the theme name and search paths are
    // restored at the end.
    QIcon::setThemeSearchPaths({GraphFixture(QStringLiteral("icons"))});
    QIcon::setThemeName(QStringLiteral("velmora-test"));
    QTemporaryDir dir;
    ASSERT_TRUE(WriteFileBytes(dir.filePath(QStringLiteral("notes.txt")), "notes"));
    ASSERT_TRUE(WriteFileBytes(dir.filePath(QStringLiteral("more.txt")), "more"));
    graph.OnGetFullFileName2 = [&](const QString& name, int, QString& full, bool& found) {
        full = QDir(dir.path()).filePath(name);
        found = QFile::exists(full);
    };

    // A leading open word and the spaces around the name are dropped before resolving. Rows that
    // resolve to nothing keep the index 7 set below.
    const struct {
        QString url;
        int expected;
    } rows[] = {
        {"open notes.txt", 0},            // through the second resolver
        {" open  " + dir.path() + " ", 1},  // a folder
        {"more.txt", 0},                   // the same type shares its icon
        {"open nothing.txt", 7},           // not found: kept
        {"open", 7},
    };
    std::vector<TkvGENode*> nodes;
    for (const auto& row : rows) {
        nodes.push_back(Node(-1));
        nodes.back()->SetURL(row.url);
        nodes.back()->SetImageIndex_OS(7);
    }
    graph.AssignPlatformIcons();  // no icon lists: nothing happens
    for (TkvGENode* node : nodes) EXPECT_EQ(node->ImageIndex_OS(), 7);

    TkvImageList large, small;
    graph.SetImages_OS_Large(&large);
    graph.SetImages_OS_Small(&small);
    // Both text files share one entry, so each list gets one image for text and one for the
    // folder. The large list keeps the image as an icon and the small list keeps it as a bitmap.
    graph.AssignPlatformIcons();
    for (size_t i = 0; i < nodes.size(); ++i) EXPECT_EQ(nodes[i]->ImageIndex_OS(), rows[i].expected) << i;
    ASSERT_EQ(large.Count(), 2);
    ASSERT_EQ(small.Count(), 2);
    EXPECT_EQ(large.ImageAt(0)->Name(), QStringLiteral("text_plain"));
    EXPECT_EQ(large.ImageAt(1)->Name(), QStringLiteral("inode_directory"));
    EXPECT_EQ(large.ImageAt(0)->Picture()->Kind(), TPicture::kIcon);
    EXPECT_EQ(small.ImageAt(0)->Picture()->Kind(), TPicture::kBitmap);
    EXPECT_EQ(PlatformFileInfo(dir.filePath(QStringLiteral("notes.txt"))).DisplayName, QStringLiteral("notes.txt"));

    QIcon::setThemeSearchPaths(searchPaths);
    QIcon::setThemeName(theme);
}
