#include "DocumentsTestSupport.h"
#include "TestPaths.h"

#include "app/ProgramEntry.h"
#include "graph/GraphFile.h"
#include "graph/GraphLMs.h"
#include "graph/GraphObject.h"
#include "graph/ProjectFile.h"
#include "kernel/XmlDocument.h"

#include <map>

namespace {

struct TPerson {
    const char* name;
    const char* props;
    int x, y;
};

// Adds a node with its semantic texts; answers its Id.
qint32 AddNode(TkvGE& graph, const QString& caption, const QString& type, const QString& value, const QString& props,
               int x, int y) {
    TkvGECustomObj* node = graph.ObjectByIndex(graph.AddNode(x, y, nullptr, -1));
    node->SetCaption(caption);
    node->SetAType(type);
    node->SetAValue(value);
    node->SetAProps(props);
    return node->Id();
}

void AddRelation(TkvGE& graph, qint32 from, qint32 to, const QString& relation) {
    TkvGECustomObj* link = graph.ObjectByIndex(graph.AddLink(from, to, nullptr, -1));
    link->SetAType(QStringLiteral("r"));
    link->SetAValue(relation);
}

// The demo project as the program saves it: a family graph whose logic module answers questions
// about it, and a garden graph that a node of the family graph opens through its URL.
void WriteDemo(TDocuments& docs, const QString& folder) {
    TkvGE& family = *docs.NewGraph();
    family.SetName(QStringLiteral("family"));
    family.SetHint(QStringLiteral("Ask on the console: grandparent(G, C). mother(M, eva). born(X, Year)."));
    family.AELMs()->Add(QStringLiteral("family.pro"));
    std::map<QString, qint32> ids;
    for (const TPerson& p :
         {TPerson{"Anna", "sex:female, born:1948", 40, 40}, TPerson{"Boris", "sex:male, born:1946", 240, 40},
          TPerson{"Clara", "sex:female, born:1972", 140, 160}, TPerson{"Dmitri", "sex:male, born:1970", 340, 160},
          TPerson{"Eva", "sex:female, born:1999", 240, 280}}) {
        const QString name = QString::fromLatin1(p.name);
        ids[name] =
            AddNode(family, name, QStringLiteral("person"), name.toLower(), QString::fromLatin1(p.props), p.x, p.y);
    }
    AddRelation(family, ids["Anna"], ids["Boris"], QStringLiteral("married"));
    AddRelation(family, ids["Clara"], ids["Dmitri"], QStringLiteral("married"));
    for (const auto& [parent, child] : {std::pair{"Anna", "Clara"}, std::pair{"Boris", "Clara"},
                                        std::pair{"Clara", "Eva"}, std::pair{"Dmitri", "Eva"}})
        AddRelation(family, ids[parent], ids[child], QStringLiteral("parent"));
    const qint32 garden = AddNode(family, QStringLiteral("Garden"), QStringLiteral("place"), QStringLiteral("garden"),
                                  QStringLiteral("kept_by:anna"), 440, 40);
    family.ObjectByIndex(family.FindObjectById(garden))->SetURL(QStringLiteral("garden"));
    AddRelation(family, ids["Anna"], garden, QStringLiteral("keeps"));
    EXPECT_TRUE(docs.SaveGraphAs(&family, folder + QStringLiteral("family.vgr")));

    TkvGE& plants = *docs.NewGraph();
    plants.SetName(QStringLiteral("garden"));
    const qint32 tomato = AddNode(plants, QStringLiteral("Tomato"), QStringLiteral("plant"), QStringLiteral("tomato"),
                                  QStringLiteral("family:solanaceae, sun:full"), 60, 60);
    const qint32 basil = AddNode(plants, QStringLiteral("Basil"), QStringLiteral("plant"), QStringLiteral("basil"),
                                 QStringLiteral("family:lamiaceae, sun:full"), 260, 60);
    const qint32 fennel = AddNode(plants, QStringLiteral("Fennel"), QStringLiteral("plant"), QStringLiteral("fennel"),
                                  QStringLiteral("family:apiaceae, sun:full"), 160, 180);
    AddRelation(plants, tomato, basil, QStringLiteral("companion"));
    AddRelation(plants, fennel, tomato, QStringLiteral("inhibits"));
    EXPECT_TRUE(docs.SaveGraphAs(&plants, folder + QStringLiteral("garden.vgr")));
    docs.SetCurrentGraph(&family);
    EXPECT_TRUE(docs.SaveProjectAs(folder + QStringLiteral("demo.vpr")));
}

using DemoProjectTest = DocumentsFixture;

// The demo in examples/demo is what this program's save writes; a fresh copy is left in the test
// artifacts folder, from where a changed demo is copied.
TEST_F(DemoProjectTest, TheDemoIsWhatTheProgramsOwnSaveWrites) {
    StartMainUnit();
    const QString fresh = TestArtifactsDir() + QStringLiteral("/demo/");
    QDir(fresh).removeRecursively();
    ASSERT_TRUE(QDir().mkpath(fresh));
    WriteDemo(docs, fresh);

    const QString demo = FixturesDir() + QStringLiteral("/../../examples/demo/");
    TRecordingHost readHost;
    TReopenList readReopen;
    TDocuments read(readHost, readReopen);
    ASSERT_EQ(read.ReadProject(demo + QStringLiteral("demo.vpr")), TOpenResult::Done)
        << readHost.lines.join('\n').toStdString();
    ASSERT_EQ(read.Count(), 2);
    EXPECT_EQ(TDocuments::GraphName(*read.CurrentGraph()), "family");
    for (TkvGE* graph : read.Graphs()) {
        const QString name = QFileInfo(graph->MyURL()).fileName();
        SaveGraphFile(Path(name), *graph);
        EXPECT_EQ(ReadBytes(Path(name)), ReadBytes(fresh + name)) << name.toStdString();
    }
    TXmlDocument document;
    const TProjectFile stored = ReadProjectFile(document, demo + QStringLiteral("demo.vpr"));
    const TProjectFile written = ReadProjectFile(document, fresh + QStringLiteral("demo.vpr"));
    EXPECT_EQ(stored.GraphURLs, written.GraphURLs);
    EXPECT_EQ(stored.CurrentGraph, written.CurrentGraph);
    EXPECT_TRUE(QFileInfo(demo + QStringLiteral("family.pro")).isFile());
}

}  // namespace
