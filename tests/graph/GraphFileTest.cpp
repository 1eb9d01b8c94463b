#include "FixtureFiles.h"
#include "graph/GraphFile.h"
#include "graph/ImageList.h"
#include "graph/Picture.h"
#include "GraphFixture.h"
#include "kernel/XmlDocument.h"

#include <QTemporaryDir>

namespace {

class GraphFileTest : public GraphTest {
protected:
    int Load(const QString& file, TkvCustomGE& target, const TGraphFileTexts& texts = {}) {
        return LoadGraphFile(file, target, [this](const QString& text) { warnings << text; }, texts);
    }
    int Load(const char* fixture) { return Load(GraphFixture(QString::fromLatin1(fixture)), graph); }

    QStringList Names() const {
        QStringList names;
        for (const TkvGECustomObj* o : graph.Objects()) names << o->Name();
        return names;
    }

    template <class T>
    T* Object(const char* name) const {
        return dynamic_cast<T*>(graph.FindObjectByName(QString::fromLatin1(name)));
    }

    QStringList warnings;
    QTemporaryDir dir;
};

}  // namespace

TEST_F(GraphFileTest, AGraphElementWithoutChildrenGivesAnEmptyGraphWithItsProperties) {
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
    const TGraphFileTexts texts{QStringLiteral("Objekt %s nicht eingefuegt"), QStringLiteral("%s fehlt")};
    ASSERT_EQ(Load(GraphFixture(QStringLiteral("objects.vgr")), graph, texts), gfrLoaded);
    EXPECT_EQ(warnings.value(0), QStringLiteral("Objekt (Id=7) nicht eingefuegt: (Id=99) fehlt"));
}

TEST_F(GraphFileTest, TheOwnImagePackIsReplacedByTheImagesElementAndNamesResolve) {
    graph.ImagesPackL()->Add(std::make_unique<TkvGEImage>());
    ASSERT_EQ(Load("images.vgr"), gfrLoaded);
    const TkvImageList* pack = graph.ImagesPackL();
    ASSERT_EQ(pack->Count(), 2);
    EXPECT_EQ(pack->ImageAt(0)->Name(), QStringLiteral("pump"));
    EXPECT_EQ(pack->ImageAt(0)->Picture()->Data(), ReadBytes(GraphFixture(QStringLiteral("pictures/dot.png"))));
    EXPECT_EQ(pack->ImageAt(1)->Picture()->Kind(), TPicture::kBitmap);
    EXPECT_EQ(Object<TkvGENode>("Known")->ImageIndex(), 1);
    EXPECT_EQ(Object<TkvGENode>("Unknown")->ImageIndex(), 0);  // no image "gate": the first one
}

TEST_F(GraphFileTest, AnImagesElementWithCountZeroLeavesThePackAsItWas) {
    auto image = std::make_unique<TkvGEImage>();
    image->SetName(QStringLiteral("kept"));
    graph.ImagesPackL()->Add(std::move(image));
    ASSERT_EQ(Load("images-zero.vgr"), gfrLoaded);
    ASSERT_EQ(graph.ImagesPackL()->Count(), 1);
    EXPECT_EQ(graph.ImagesPackL()->ImageAt(0)->Name(), QStringLiteral("kept"));
}

TEST_F(GraphFileTest, ComponentsAreReadBeforeTheObjectsThatReferToThem) {
    ASSERT_EQ(Load("components.vgr"), gfrLoaded);
    TComponent* gauges = graph.ComponentContainer()->FindComponent(QStringLiteral("Gauges"));
    ASSERT_NE(gauges, nullptr);
    EXPECT_EQ(gauges->Tag(), 3);
    EXPECT_TRUE(gauges->HasState(csDesigning));  // the graph is in design mode
    EXPECT_EQ(Object<TkvGENode>("Meter")->ALinkedObj(), gauges);
}

TEST_F(GraphFileTest, AMissingFileOrAnotherRootIsNotAGraphFile) {
    EXPECT_EQ(Load(dir.filePath(QStringLiteral("none.vgr")), graph), gfrNotGraphFile);
    const QString other = dir.filePath(QStringLiteral("other.vgr"));
    ASSERT_TRUE(WriteBytes(other, "<?xml version=\"1.0\"?><project><graph props=\"object g: TkvGE end\"/></project>"));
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
        {"broken picture", "<QTRX><graph><images count=\"1\" image0=\"object p: TkvGEImage&#10;"
                           "  Picture.Data = {0154FF}&#10;end\"/></graph></QTRX>", "images:"},
    };
    for (const auto& row : rows) {
        const QString file = dir.filePath(QStringLiteral("bad.vgr"));
        ASSERT_TRUE(WriteBytes(file, row.content.toUtf8()));
        TkvGE target;
        try {
            Load(file, target);
            ADD_FAILURE() << row.name << ": no error";
        } catch (const Exception& e) {
            EXPECT_TRUE(e.Message().contains(QString::fromLatin1(row.message))) << row.name << ": " << e.what();
        }
    }
}

TEST_F(GraphFileTest, SavedFilesReadBackAndSaveToTheSameBytes) {
    for (const char* fixture : {"empty.vgr", "objects.vgr", "images.vgr", "components.vgr"}) {
        SCOPED_TRACE(fixture);
        TkvGE first;
        ASSERT_EQ(Load(GraphFixture(QString::fromLatin1(fixture)), first), gfrLoaded);
        const QString a = dir.filePath(QStringLiteral("a.vgr")), b = dir.filePath(QStringLiteral("b.vgr"));
        SaveGraphFile(a, first);
        TkvGE second;
        ASSERT_EQ(Load(a, second), gfrLoaded);
        SaveGraphFile(b, second);
        const QByteArray saved = ReadBytes(a), again = ReadBytes(b);
        EXPECT_TRUE(saved.startsWith("<?xml version=\"1.0\" encoding=\"WINDOWS-1251\"?>"));
        EXPECT_EQ(saved, again) << KeepArtifacts(QString::fromLatin1(fixture), saved, again).toStdString();
    }
}

TEST_F(GraphFileTest, TheWriterLaysOutWhatTheReaderExpects) {
    ASSERT_EQ(Load("objects.vgr"), gfrLoaded);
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
    EXPECT_TRUE(links[0].Attribute(QStringLiteral("props")).contains(QStringLiteral("Coords.Items = (")));
}
