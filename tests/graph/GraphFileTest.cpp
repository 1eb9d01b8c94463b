/*
 * Tests reading and writing graph files. LoadGraphFile fills a graph from an XML file and passes
 * each warning to a callback; SaveGraphFile writes a graph back. Fixture files cover objects,
 * images and components, while other tests write their own files into a temporary directory. The
 * checks cover loaded names, ids and references, warnings, exceptions on malformed content,
 * byte-equal round trips, picture size and memory limits, and clamping of far positions.
 */
#include "FixtureFiles.h"
#include "graph/GraphCoords.h"
#include "graph/GraphFile.h"
#include "graph/GraphRenderer.h"
#include "graph/HitTest.h"
#include "graph/ImageList.h"
#include "graph/Picture.h"
#include "GraphFixture.h"
#include "kernel/XmlDocument.h"
#include "kernel/XmlFrame.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

namespace {

class GraphFileTest : public GraphTest {
protected:
    // Collects the warnings in order into warnings and answers a gfr code such as gfrLoaded or
    // gfrNotGraphFile.
    int Load(const QString& file, TkvCustomGE& target, const TGraphFileTexts& texts = {}) {
        return LoadGraphFile(file, target, [this](const QString& text) { warnings << text; }, texts);
    }
    int Load(const char* fixture) { return Load(GraphFixture(QString::fromLatin1(fixture)), graph); }

    // Returns the names in object-list order.
    QStringList Names() const {
        QStringList names;
        for (const TkvGECustomObj* o : graph.Objects()) names << o->Name();
        return names;
    }

    template <class T>
    T* Object(const char* name) const {
        // Returns null when no object has that name or the object is of another class.
        return dynamic_cast<T*>(graph.FindObjectByName(QString::fromLatin1(name)));
    }

    QStringList warnings;
    // The temporary directory and everything in it are removed with the fixture.
    QTemporaryDir dir;
};

}  // namespace

TEST_F(GraphFileTest, AGraphElementWithoutChildrenGivesAnEmptyGraphWithItsProperties) {
    // The graph element has no children, so its name, caption and WinX come from its props alone;
    // csLoading is cleared again after the read.
    ASSERT_EQ(Load("empty.vgr"), gfrLoaded);
    EXPECT_EQ(graph.Name(), QStringLiteral("graph7"));
    EXPECT_EQ(graph.Caption(), QStringLiteral("Plain"));
    EXPECT_EQ(graph.WinX(), 5);
    EXPECT_FALSE(graph.Running());  // ignored while the graph's own text is read
    EXPECT_FALSE(graph.HasState(csLoading));
    EXPECT_EQ(graph.ObjsCount(), 0);
    EXPECT_TRUE(warnings.isEmpty());
}

TEST_F(GraphFileTest, NodesThenLinksAreAddedByTheirFileIdsWithWarningsForLostEnds) {
    // Objects with ids 7 and 8 refer to ids 99 and 55, which the file does not hold. Each is
    // dropped with a warning. Captions keep their spaces and line breaks.
    ASSERT_EQ(Load("objects.vgr"), gfrLoaded);
    // Any element name under nodes; a duplicate id goes after the first; the list is by id.
    EXPECT_EQ(Names(), (QStringList{"Tank", "Pump", "Valve", "Feed"}));
    EXPECT_EQ(Ids(), (std::vector<qint32>{1, 2, 2, 3}));
    EXPECT_EQ(graph.NodesCount(), 3);
    EXPECT_EQ(graph.LinksCount(), 1);
    EXPECT_EQ(warnings, (QStringList{"Error of Object (Id=7) addition: Object (Id=99) not found",
                                     "Error of Object (Id=8) addition: Object (Id=55) not found"}));

    EXPECT_EQ(Object<TkvGENode>("Pump")->Caption(), QStringLiteral("  pump  "));
    EXPECT_EQ(Object<TkvGENode>("Tank")->Caption(), QStringLiteral("tank\r\nlevel"));
    EXPECT_EQ(Object<TkvGENode>("Tank")->AbsX(), -5);
    EXPECT_EQ(Object<TkvGENode>("Valve")->ALinkedObj(), Object<TkvGENode>("Pump"));
    auto* feed = Object<TkvGELink>("Feed");
    ASSERT_NE(feed, nullptr);
    EXPECT_EQ(feed->Caption(), QStringLiteral("feed"));
    EXPECT_EQ(feed->OutObj(), Object<TkvGENode>("Tank"));
    EXPECT_EQ(feed->InpObj(), Object<TkvGENode>("Pump"));
    EXPECT_EQ(feed->Coords()->Lines(), (QStringList{"0:5", "15:5"}));
}

TEST_F(GraphFileTest, WarningsAreBuiltFromTheTextsTheHostGives) {
    // The first text receives the dropped object's "(Id=7)" and the second the missing "(Id=99)".
    // The two parts are joined with ": ".
    const TGraphFileTexts texts{QStringLiteral("Objekt %s nicht eingefuegt"), QStringLiteral("%s fehlt")};
    ASSERT_EQ(Load(GraphFixture(QStringLiteral("objects.vgr")), graph, texts), gfrLoaded);
    EXPECT_EQ(warnings.value(0), QStringLiteral("Objekt (Id=7) nicht eingefuegt: (Id=99) fehlt"));
}

TEST_F(GraphFileTest, TheOwnImagePackIsReplacedByTheImagesElementAndNamesResolve) {
    // The image added here is gone after the load, because the file's two images replace the pack.
    graph.ImagesPackL()->Add(std::make_unique<TkvGEImage>());
    ASSERT_EQ(Load("images.vgr"), gfrLoaded);
    const TkvImageList* pack = graph.ImagesPackL();
    ASSERT_EQ(pack->Count(), 2);
    EXPECT_EQ(pack->ImageAt(0)->Name(), QStringLiteral("pump"));
    EXPECT_EQ(pack->ImageAt(0)->Picture()->Data(), ReadFileBytes(GraphFixture(QStringLiteral("pictures/dot.png"))));
    EXPECT_EQ(pack->ImageAt(1)->Picture()->Kind(), TPicture::kBitmap);
    EXPECT_EQ(Object<TkvGENode>("Known")->ImageIndex(), 1);
    EXPECT_EQ(Object<TkvGENode>("Unknown")->ImageIndex(), 0);  // no image "gate": the first one
}

TEST_F(GraphFileTest, AnImagesElementWithCountZeroLeavesThePackAsItWas) {
    auto image = std::make_unique<TkvGEImage>();
    image->SetName(QStringLiteral("kept"));
    graph.ImagesPackL()->Add(std::move(image));
    // The pack keeps the image named kept, since count zero reads no images.
    ASSERT_EQ(Load("images-zero.vgr"), gfrLoaded);
    ASSERT_EQ(graph.ImagesPackL()->Count(), 1);
    EXPECT_EQ(graph.ImagesPackL()->ImageAt(0)->Name(), QStringLiteral("kept"));
}

TEST_F(GraphFileTest, ComponentsAreReadBeforeTheObjectsThatReferToThem) {
    // The component Gauges is read before the nodes, so node Meter's reference resolves to it.
    ASSERT_EQ(Load("components.vgr"), gfrLoaded);
    TComponent* gauges = graph.Components().Container()->FindComponent(QStringLiteral("Gauges"));
    ASSERT_NE(gauges, nullptr);
    EXPECT_EQ(gauges->Tag(), 3);
    EXPECT_TRUE(gauges->HasState(csDesigning));  // the graph is in design mode
    EXPECT_EQ(Object<TkvGENode>("Meter")->ALinkedObj(), gauges);
}

TEST_F(GraphFileTest, AMissingFileOrAnotherRootIsNotAGraphFile) {
    // A missing file and a root other than QTRX both answer gfrNotGraphFile and leave the graph's
    // name untouched.
    EXPECT_EQ(Load(dir.filePath(QStringLiteral("none.vgr")), graph), gfrNotGraphFile);
    const QString other = dir.filePath(QStringLiteral("other.vgr"));
    ASSERT_TRUE(WriteFileBytes(other, "<?xml version=\"1.0\"?><project><graph props=\"object g: TkvGE end\"/></project>"));
    EXPECT_EQ(Load(other, graph), gfrNotGraphFile);
    EXPECT_TRUE(graph.Name().isEmpty());
}

TEST_F(GraphFileTest, MalformedContentRaises) {
    const auto node = [](const QString& attributes) {
        return "<QTRX><graph><nodes><node " + attributes + "/></nodes></graph></QTRX>";
    };
    const auto link = [](const QString& attributes) {
        return "<QTRX><graph><nodes><n Id=\"1\"/></nodes><links><l " + attributes + "/></links></graph></QTRX>";
    };
    const struct {
        const char* name;
        QString content;
        const char* message;
    } rows[] = {
        {"malformed XML", "<QTRX><graph>", "Invalid XML"},
        {"no graph element", "<QTRX><nodes/></QTRX>", "no graph element"},
        {"malformed graph text", "<QTRX><graph props=\"object g: TkvGE&#10;  Caption = &#10;end\"/></QTRX>", "graph:"},
        {"unknown graph property", "<QTRX><graph props=\"object g: TkvGE&#10;  Colour = 1&#10;end\"/></QTRX>",
         "Colour"},
        {"missing node Id", node("props=\"object N: TkvGENode&#10;end\""), "nodes, element 1: attribute Id is missing"},
        {"non-integer node Id", node("Id=\"1x\""), "attribute Id is not an integer: \"1x\""},
        {"malformed node text", node("Id=\"1\" props=\"object N: TkvGENode&#10;  AbsX = 'a'&#10;end\""), "nodes, element 1"},
        {"missing link Id", link("OutNodeId=\"1\" InNodeId=\"1\""), "links, element 1: attribute Id is missing"},
        {"non-integer OutNodeId", link("Id=\"2\" OutNodeId=\"one\" InNodeId=\"1\""), "attribute OutNodeId"},
        {"missing InNodeId", link("Id=\"2\" OutNodeId=\"1\""), "attribute InNodeId is missing"},
        {"non-integer count", "<QTRX><graph><images count=\"two\"/></graph></QTRX>", "attribute count"},
        {"missing image", "<QTRX><graph><images count=\"1\"/></graph></QTRX>", "attribute image0 is missing"},
        {"reference to nothing", node("Id=\"1\" props=\"object N: TkvGENode&#10;  ALinkedObj = Nowhere&#10;end\""),
         "Error reading N.ALinkedObj: Component Nowhere not found"},
        {"broken picture", "<QTRX><graph><images count=\"1\" image0=\"object p: TkvGEImage&#10;"
                           "  Picture.Data = {0154FF}&#10;end\"/></graph></QTRX>", "images:"},
    };
    // Each row is written to the same file and read into a fresh graph. The read must throw an
    // Exception whose message contains the row's text, which names the section and element at
    // fault.
    for (const auto& row : rows) {
        const QString file = dir.filePath(QStringLiteral("bad.vgr"));
        ASSERT_TRUE(WriteFileBytes(file, row.content.toUtf8()));
        TkvGE target;
        try {
            Load(file, target);
            ADD_FAILURE() << row.name << ": no error";
        } catch (const Exception& e) {
            EXPECT_TRUE(e.Message().contains(QString::fromLatin1(row.message))) << row.name << ": " << e.what();
        }
    }
}

TEST_F(GraphFileTest, ObjectsMayNameObjectsTheFileHoldsAfterThem) {
    const auto object = [](const char* element, const char* attributes, const char* name, const char* cls,
                           const char* linked) {
        return QStringLiteral("<%1 %2 props=\"object %3: %4&#10;  ALinkedObj = %5&#10;end\"/>")
            .arg(QLatin1String(element), QLatin1String(attributes), QLatin1String(name), QLatin1String(cls),
                 QLatin1String(linked));
    };
    // A and B name each other; C names a link.
    const QString content = "<QTRX><graph><nodes>" + object("n", "Id=\"1\"", "A", "TkvGENode", "B") +
                            object("n", "Id=\"2\"", "B", "TkvGENode", "A") +
                            object("n", "Id=\"3\"", "C", "TkvGENode", "Wire") +
                            "</nodes><links><l Id=\"4\" OutNodeId=\"1\" InNodeId=\"2\" "
                            "props=\"object Wire: TkvGELink&#10;end\"/></links></graph></QTRX>";
    const QString file = dir.filePath(QStringLiteral("later.vgr"));
    ASSERT_TRUE(WriteFileBytes(file, content.toUtf8()));
    ASSERT_EQ(Load(file, graph), gfrLoaded);
    EXPECT_EQ(Object<TkvGENode>("A")->ALinkedObj(), Object<TkvGENode>("B"));
    EXPECT_EQ(Object<TkvGENode>("B")->ALinkedObj(), Object<TkvGENode>("A"));
    EXPECT_EQ(Object<TkvGENode>("C")->ALinkedObj(), Object<TkvGELink>("Wire"));

    // Saved in id order, A comes before the B it names, and reads back the same.
    const QString saved = dir.filePath(QStringLiteral("saved.vgr"));
    SaveGraphFile(saved, graph);
    TkvGE again;
    ASSERT_EQ(Load(saved, again), gfrLoaded);
    EXPECT_EQ(dynamic_cast<TkvGENode*>(again.FindObjectByName(QStringLiteral("A")))->ALinkedObj(),
              again.FindObjectByName(QStringLiteral("B")));
}

TEST_F(GraphFileTest, SavedFilesReadBackAndSaveToTheSameBytes) {
    // Each fixture is read, saved, read again and saved again, and the two saves must match byte
    // for byte. KeepArtifacts runs only when the expectation fails, because gtest evaluates
    // streamed messages only then.
    for (const char* fixture : {"empty.vgr", "objects.vgr", "images.vgr", "components.vgr"}) {
        SCOPED_TRACE(fixture);
        TkvGE first;
        ASSERT_EQ(Load(GraphFixture(QString::fromLatin1(fixture)), first), gfrLoaded);
        const QString a = dir.filePath(QStringLiteral("a.vgr")), b = dir.filePath(QStringLiteral("b.vgr"));
        SaveGraphFile(a, first);
        TkvGE second;
        ASSERT_EQ(Load(a, second), gfrLoaded);
        SaveGraphFile(b, second);
        const QByteArray saved = ReadFileBytes(a), again = ReadFileBytes(b);
        EXPECT_TRUE(saved.startsWith("<?xml version=\"1.0\" encoding=\"WINDOWS-1251\"?>"));
        EXPECT_EQ(saved, again) << KeepArtifacts(QString::fromLatin1(fixture), saved, again).toStdString();
    }
}

TEST_F(GraphFileTest, TheWriterLaysOutWhatTheReaderExpects) {
    ASSERT_EQ(Load("objects.vgr"), gfrLoaded);
    // BringToFront moves Tank to the end of the object list. Nodes are written in that order: Pump
    // and Valve with id 2, then Tank with id 1.
    graph.BringToFront(Object<TkvGENode>("Tank"));
    const QString file = dir.filePath(QStringLiteral("out.vgr"));
    SaveGraphFile(file, graph);

    TXmlDocument document;
    document.LoadFromFile(file);
    const TXmlNode element = document.DocumentElement().FirstChild(QStringLiteral("graph"));
    EXPECT_TRUE(element.Attribute(QStringLiteral("props")).startsWith(QStringLiteral("object graph1: TkvGE\r\n")));
    EXPECT_FALSE(element.FirstChild(QStringLiteral("images")));  // an empty own pack writes no element
    EXPECT_FALSE(element.FirstChild(QStringLiteral("cmpnnts")));
    QStringList nodes;
    for (const TXmlNode& n : element.FirstChild(QStringLiteral("nodes")).Children())
        nodes << n.Attribute(QStringLiteral("Id")) + QLatin1Char(' ') + n.Attribute(QStringLiteral("props")).section(QLatin1Char(':'), 0, 0);
    EXPECT_EQ(nodes, (QStringList{"2 object Pump", "2 object Valve", "1 object Tank"}));  // object-list order
    const std::vector<TXmlNode> links = element.FirstChild(QStringLiteral("links")).Children();
    ASSERT_EQ(links.size(), 1u);
    EXPECT_EQ(links[0].Attribute(QStringLiteral("Id")), QStringLiteral("3"));
    EXPECT_EQ(links[0].Attribute(QStringLiteral("OutNodeId")), QStringLiteral("1"));
    EXPECT_EQ(links[0].Attribute(QStringLiteral("InNodeId")), QStringLiteral("2"));
    // The knees are written as the Coords.Items list inside the link's props.
    EXPECT_TRUE(links[0].Attribute(QStringLiteral("props")).contains(QStringLiteral("Coords.Items = (")));
}

// libxml2 refuses text over 10,000,000 bytes unless told otherwise; the writer makes such text
// from long captions and large pictures.
TEST_F(GraphFileTest, LargeCaptionsAndPicturesReadBackAsSaved) {
    QString caption;
    // Builds about 20 million characters of numbered lines, twice the libxml2 limit.
    caption.reserve(20'000'000);
    while (caption.size() < 20'000'000) caption += QStringLiteral("Строка %1 of a long caption\r\n").arg(caption.size());
    TkvGENode* node = Node(1);
    node->SetCaption(caption);
    QImage noise(1900, 1900, QImage::Format_RGB32);  // about 10 MB as a bitmap
    for (int y = 0; y < noise.height(); ++y)
        for (int x = 0; x < noise.width(); ++x) noise.setPixel(x, y, qRgba(x * 7 + y, y * 13, x ^ y, 255));
    auto image = std::make_unique<TkvGEImage>();
    image->SetName(QStringLiteral("noise"));
    image->Picture()->SetImage(noise, TPicture::kBitmap);
    // The stored picture must itself exceed the limit before the round trip means anything.
    ASSERT_GT(image->Picture()->Data().size(), 10'000'000);
    graph.ImagesPackL()->Add(std::move(image));

    const QString file = dir.filePath(QStringLiteral("large.vgr"));
    SaveGraphFile(file, graph);
    TkvGE read;
    ASSERT_EQ(Load(file, read), gfrLoaded);
    ASSERT_EQ(read.ObjsCount(), 1);
    EXPECT_TRUE(read.Objects().At(0)->Caption() == caption);
    ASSERT_EQ(read.ImagesPackL()->Count(), 1);
    EXPECT_TRUE(read.ImagesPackL()->ImageAt(0)->Picture()->Data() == graph.ImagesPackL()->ImageAt(0)->Picture()->Data());
}

TEST_F(GraphFileTest, PicturesThatNeedTooMuchMemoryOnceDecodedFailTheRead) {
    // One small file that decodes to 134 MB, three times: more than a graph's pictures may take.
    constexpr int kSide = 5790;
    QByteArray png;
    {
        QImage plain(kSide, kSide, QImage::Format_RGB32);
        plain.fill(Qt::blue);
        TPicture picture;
        picture.SetImage(plain, TPicture::kPNGImage);
        png = picture.StoredData();
    }
    ASSERT_GT(3 * qint64(kSide) * kSide * 4, kGraphPictureMemory);
    // The PNG bytes go into the picture text as upper-case hex in braces.
    const QString text = QStringLiteral("object blue: TkvGEImage\r\n  Picture.Data = {%1}\r\nend\r\n")
                             .arg(QString::fromLatin1(png.toHex().toUpper()));
    TXmlDocument document;
    NewXMLDocument(document);
    TXmlNode images = document.DocumentElement().AddChild(QStringLiteral("graph")).AddChild(QStringLiteral("images"));
    images.SetAttribute(QStringLiteral("count"), QStringLiteral("3"));
    for (const char* name : {"image0", "image1", "image2"}) images.SetAttribute(QLatin1String(name), text);
    const QString file = dir.filePath(QStringLiteral("pictures.vgr"));
    document.SaveToFile(file);
    try {
        Load(file, graph);
        ADD_FAILURE() << "no error";
    } catch (const EGraphFileError& e) {
        EXPECT_EQ(e.Message().toStdString(), "images: Error reading blue.Picture.Data: The TPNGImage picture data cannot "
                                             "be read: The graph's pictures take more than 256 MB of memory once decoded");
    }
}

TEST_F(GraphFileTest, PictureFilesOverTheLimitAreNotRead) {
    const QString big = dir.filePath(QStringLiteral("big.png"));
    {
        QFile file(big);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The file is one byte over kMaxFileBytes.
        ASSERT_TRUE(file.resize(TPicture::kMaxFileBytes + 1));  // sparse: no disk is used
    }
    TkvGENode* node = Node(1);
    try {
        // SetImageURL throws EFileError naming the file and the 64 MB limit, and the node is left
        // without a picture.
        node->SetImageURL(big);
        ADD_FAILURE() << "no error";
    } catch (const EFileError& e) {
        EXPECT_EQ(e.Message(), "Cannot read file " + big + ": larger than 64 MB");
    }
    EXPECT_EQ(node->Picture(), nullptr);
}

// Drawing is sized for positions within kMaxAbsCoordinate: a file's node or knee beyond it is
// moved to the nearest point within, with a warning naming the object, and the graph draws.
TEST_F(GraphFileTest, FarPositionsAndKneesAreMovedIntoTheRangeWithAWarning) {
    // Node A at the lowest int is moved to -100000000 on both axes. C lies exactly on the bounds
    // and gives no warning. Only the x of knee 2 of link AB is moved.
    const QString file = dir.filePath("far.vgr");
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write("<?xml version=\"1.0\" encoding=\"WINDOWS-1251\"?>\n<QTRX><graph><nodes>"
              "<node Id=\"1\" props=\"object A: TkvGENode&#13;&#10;  AbsX = -2147483648&#13;&#10;"
              "  AbsY = -2147483648&#13;&#10;end&#13;&#10;\"/>"
              "<node Id=\"2\" props=\"object B: TkvGENode&#13;&#10;  AbsX = 10&#13;&#10;  AbsY = 10&#13;&#10;end&#13;&#10;\"/>"
              "<node Id=\"4\" props=\"object C: TkvGENode&#13;&#10;  AbsX = 100000000&#13;&#10;"
              "  AbsY = -100000000&#13;&#10;end&#13;&#10;\"/>"
              "</nodes><links>"
              "<link Id=\"3\" OutNodeId=\"1\" InNodeId=\"2\" props=\"object AB: TkvGELink&#13;&#10;"
              "  Coords.Items = (&#13;&#10;    '5:5'&#13;&#10;    '2147483647:-7')&#13;&#10;end&#13;&#10;\"/>"
              "</links></graph></QTRX>\n");
    out.close();
    // Clamping only warns, so the load still answers gfrLoaded.
    ASSERT_EQ(Load(file, graph), gfrLoaded);
    EXPECT_EQ(warnings, (QStringList{"Object (Id=1): position -2147483648:-2147483648 lies outside "
                                     "-100000000..100000000 and is moved to -100000000:-100000000",
                                     "Object (Id=3): knee 2 2147483647:-7 lies outside -100000000..100000000 and is "
                                     "moved to 100000000:-7"}));
    EXPECT_EQ(Object<TkvGENode>("A")->AbsX(), -kMaxAbsCoordinate);
    EXPECT_EQ(Object<TkvGENode>("A")->AbsY(), -kMaxAbsCoordinate);
    EXPECT_EQ(Object<TkvGENode>("C")->AbsX(), kMaxAbsCoordinate);  // the ends of the range stay
    EXPECT_EQ(Object<TkvGELink>("AB")->Coords()->Lines(), (QStringList{"5:5", "100000000:-7"}));

    QImage image(200, 100, QImage::Format_RGB32);
    QPainter painter(&image);
    // Rendering into a 200 by 100 image and hit-testing 10,10 must find B.
    TGERenderer(graph, painter, image.size()).Render();
    EXPECT_EQ(ObjectAt(graph, {10, 10}).object, Object<TkvGENode>("B"));
}
