/*
 * Builds the demo project through the documents object's own calls and checks that the files kept
 * in examples/demo match what that save writes. WriteDemo makes the family and garden graphs with
 * NewGraph and saves each with SaveGraphAs. It then adds the control graph and saves the project
 * with the family graph current. WriteControlGraph builds its graph on the stack, places controls
 * on a temporary panel, saves to a temporary folder and reads that file back through the documents
 * before saving it beside the others. The test reads the stored demo in a second documents object,
 * writes each of its graphs again and compares bytes, then compares the two project files by graph
 * list and current graph.
 */
#include "DocumentsTestSupport.h"
#include "TestPaths.h"

#include "app/ProgramEntry.h"
#include "controls/ChartSeries.h"
#include "controls/KvButtons.h"
#include "controls/KvGauge.h"
#include "graph/GraphFile.h"
#include "graph/GraphLMs.h"
#include "graph/GraphObject.h"
#include "graph/ProjectFile.h"
#include "kernel/XmlDocument.h"
#include "services/GraphReadyControls.h"
#include "services/TrendBuf.h"

#include <QTemporaryDir>

#include <map>

namespace {

// One person of the family graph: the caption, the text stored as the node's AProps, and the
// node's position on the surface.
struct TPerson {
    const char* name;
    const char* props;
    int x, y;
};

// Adds a node with its semantic texts; answers its Id.
qint32 AddNode(TkvGE& graph, const QString& caption, const QString& type, const QString& value, const QString& props,
               int x, int y) {
    // AddNode answers an index, which ObjectByIndex turns into the object. The Id returned, not
    // the index, is what AddRelation and FindObjectById take later.
    TkvGECustomObj* node = graph.ObjectByIndex(graph.AddNode(x, y, nullptr, -1));
    node->SetCaption(caption);
    node->SetAType(type);
    node->SetAValue(value);
    node->SetAProps(props);
    return node->Id();
}

// Every link of the demo is a relation of this shape: type "r", with the relation's name as its
// value, drawn from the first node Id to the second.
void AddRelation(TkvGE& graph, qint32 from, qint32 to, const QString& relation) {
    TkvGECustomObj* link = graph.ObjectByIndex(graph.AddLink(from, to, nullptr, -1));
    link->SetAType(QStringLiteral("r"));
    link->SetAValue(relation);
}

// Places the control at (x, y) of the surface as the user does, with the size it is given.
template <class T>
T* Place(TkvGE& graph, T* control, const QString& name, const QRect& bounds) {
    control->SetName(name);
    // Only the size is set here, with the origin at 0,0. InsertComponent receives the position, as
    // when the user drops a control at a point.
    control->SetBounds(0, 0, bounds.width(), bounds.height());
    graph.Components().InsertComponent(bounds.x(), bounds.y(), false, control);
    return control;
}

// A tank whose level a running program charts, with the pump that the button switches and the
// set points of the level in a table. The graph is built, then saved and read back as the project
// keeps it: the bounds a graph stores grow with what is inserted, and a graph read back starts
// them from its nodes alone.
void WriteControlGraph(TDocuments& docs, const QString& folder) {
    // This graph is not made through docs, so it is not in the documents list. Only the copy read
    // back at the end of this function joins it.
    TkvGE control;
    control.SetName(QStringLiteral("control"));
    control.SetHint(QStringLiteral("Run ELP (F9) feeds the chart; the button switches the pump; Stop ELP (Ctrl+F2)."));
    control.AELMs()->Add(QStringLiteral("control.pro"));
    // An application window: its button takes clicks at once.
    control.SetJobMode(kInitialJobMode & ~JobModeBit(gejmDesignMode));
    // The panel is declared after the graph, so it is destroyed first. The graph is therefore
    // unhooked from it before this function ends.
    TPanel surface;
    surface.SetBounds(0, 0, 640, 360);
    control.Components().SetSurface(&surface);

    // The three nodes sit in one row at y 28, and their Ids are kept for the relations and the
    // caption loop.
    const qint32 tank = AddNode(control, QStringLiteral("Tank"), QStringLiteral("vessel"), QStringLiteral("tank"),
                                QStringLiteral("capacity:1000"), 28, 28);
    const qint32 pump = AddNode(control, QStringLiteral("Pump: off"), QStringLiteral("pump"), QStringLiteral("off"),
                                QStringLiteral("flow:12"), 224, 28);
    const qint32 sensor = AddNode(control, QStringLiteral("Level sensor"), QStringLiteral("sensor"),
                                  QStringLiteral("level"), QStringLiteral("unit:percent"), 420, 28);
    // Captions stand under their nodes, clear of the links between them.
    for (const auto& [id, name] : {std::pair{tank, "Tank"}, std::pair{pump, "Pump"}, std::pair{sensor, "Sensor"}}) {
        TkvGECustomObj* node = control.ObjectByIndex(control.FindObjectById(id));
        node->SetName(QString::fromLatin1(name));
        // The caption is moved 10 to the left and 30 down from its node.
        node->SetCaptionDX(-10);
        node->SetCaptionDY(30);
    }
    TkvGECustomObj* pumpNode = control.ObjectByIndex(control.FindObjectById(pump));
    // The pump's ring shows whether it runs.
    pumpNode->SetFrameDrawMask(0);
    pumpNode->SetFramePenWidth(0, 2);
    pumpNode->SetFrameColor(0, clRed);
    // The links form a chain: tank feeds pump, and pump is measured_by sensor.
    AddRelation(control, tank, pump, QStringLiteral("feeds"));
    AddRelation(control, pump, sensor, QStringLiteral("measured_by"));

    // The chart takes the left block at (14, 70), 378 by 214. Its left axis is fixed to 0..100, so
    // a level in percent never rescales it.
    auto* chart = Place(control, new TChart_, QStringLiteral("Chrt_Level"), QRect(14, 70, 378, 214));
    chart->LeftAxis()->SetAutomatic(false);
    chart->LeftAxis()->SetMinimum(0);
    chart->LeftAxis()->SetMaximum(100);
    // The series gets the chart in its constructor. The trend buffer is then pointed at the series
    // it fills.
    auto* series = new TLineSeries(chart);
    series->SetName(QStringLiteral("Srs_Level"));
    series->SetTitle(QStringLiteral("Level, %"));
    series->SetSeriesColor(clNavy);
    auto* buffer = new TkvTrendBuf;
    buffer->SetName(QStringLiteral("TrndBf_Level"));
    buffer->SetDepth(60000);
    buffer->SetSeries(series);
    // The buffer goes in at 0,0 without Place, so it gets no bounds and keeps the name set above.
    control.Components().InsertComponent(0, 0, false, buffer);

    // The right column stacks four controls 196 wide at x 406: panel at y 70, gauge at 108, button
    // at 140, grid at 178.
    Place(control, new TPanel_, QStringLiteral("Pnl_Level"), QRect(406, 70, 196, 28))
        ->SetCaption(QStringLiteral("Level: -"));
    Place(control, new TkvGauge, QStringLiteral("Gg_Level"), QRect(406, 108, 196, 22))->SetForeColor(clNavy);
    Place(control, new TkvBtn, QStringLiteral("Btn_Pump"), QRect(406, 140, 196, 28))
        ->SetCaption(QStringLiteral("Start pump"));
    auto* grid = Place(control, new TXStrGrid_, QStringLiteral("StrGrd_SetPoints"), QRect(406, 178, 196, 106));
    // The table is five rows of three columns with the header in row 0. SetCell takes the column
    // first, hence cells[row][col] in the loop.
    const char* const cells[5][3] = {{"Set point", "Value", "Unit"},
                                     {"High level", "80", "%"},
                                     {"Low level", "20", "%"},
                                     {"Pump flow", "12", "l/min"},
                                     {"Sample time", "200", "ms"}};
    for (int row = 0; row < 5; ++row)
        for (int col = 0; col < 3; ++col) grid->SetCell(col, row, QString::fromLatin1(cells[row][col]));
    // The column widths are 88 + 52 + 52 = 192, which fits the grid's 196.
    grid->SetColWidth(0, 88);
    grid->SetColWidth(1, 52);
    grid->SetColWidth(2, 52);

    // The controls are parked and the panel detached before the save, so what is written does not
    // depend on the stack panel.
    control.Components().ParkComponents(true);
    control.Components().SetSurface(nullptr);
    // QTemporaryDir removes its folder when it goes out of scope; only the copy read into docs and
    // saved into folder remains.
    QTemporaryDir built;
    SaveGraphFile(built.filePath(QStringLiteral("control.vgr")), control);
    TkvGE* read = docs.ReadGraph(built.filePath(QStringLiteral("control.vgr")));
    // On failure gtest returns from this helper only, not from the calling test.
    ASSERT_NE(read, nullptr);
    EXPECT_TRUE(docs.SaveGraphAs(read, folder + QStringLiteral("control.vgr")));
}

// The demo project as the program saves it: a family graph whose logic module answers questions
// about it, a garden graph that a node of the family graph opens through its URL, and the control
// graph.
void WriteDemo(TDocuments& docs, const QString& folder) {
    // Both hand-built graphs are made through docs, so they are in its list when SaveProjectAs
    // writes it.
    TkvGE& family = *docs.NewGraph();
    family.SetName(QStringLiteral("family"));
    family.SetHint(QStringLiteral("Ask on the console: grandparent(G, C). mother(M, eva). born(X, Year)."));
    family.AELMs()->Add(QStringLiteral("family.pro"));
    // Maps each caption to its node Id, so relations can be named by person.
    std::map<QString, qint32> ids;
    for (const TPerson& p :
         {TPerson{"Anna", "sex:female, born:1948", 40, 40}, TPerson{"Boris", "sex:male, born:1946", 240, 40},
          TPerson{"Clara", "sex:female, born:1972", 140, 160}, TPerson{"Dmitri", "sex:male, born:1970", 340, 160},
          TPerson{"Eva", "sex:female, born:1999", 240, 280}}) {
        const QString name = QString::fromLatin1(p.name);
        // The value is the lowercased caption: "Eva" gives "eva", the atom used in the hint's
        // mother(M, eva).
        ids[name] =
            AddNode(family, name, QStringLiteral("person"), name.toLower(), QString::fromLatin1(p.props), p.x, p.y);
    }
    AddRelation(family, ids["Anna"], ids["Boris"], QStringLiteral("married"));
    AddRelation(family, ids["Clara"], ids["Dmitri"], QStringLiteral("married"));
    // Each parent gets its own link to the child, so Clara and Eva each have two parent links.
    for (const auto& [parent, child] : {std::pair{"Anna", "Clara"}, std::pair{"Boris", "Clara"},
                                        std::pair{"Clara", "Eva"}, std::pair{"Dmitri", "Eva"}})
        AddRelation(family, ids[parent], ids[child], QStringLiteral("parent"));
    const qint32 garden = AddNode(family, QStringLiteral("Garden"), QStringLiteral("place"), QStringLiteral("garden"),
                                  QStringLiteral("kept_by:anna"), 440, 40);
    // The URL "garden" matches the name the second graph gets below, which is the graph this node
    // opens.
    family.ObjectByIndex(family.FindObjectById(garden))->SetURL(QStringLiteral("garden"));
    AddRelation(family, ids["Anna"], garden, QStringLiteral("keeps"));
    // Each graph is saved before the project, so its URL is set when the project's graph list is
    // written.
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
    // The control graph enters docs through ReadGraph in WriteControlGraph, so the project lists
    // three graphs.
    WriteControlGraph(docs, folder);
    // The project stores which graph is current; the test later expects "family" when reading it
    // back.
    docs.SetCurrentGraph(&family);
    EXPECT_TRUE(docs.SaveProjectAs(folder + QStringLiteral("demo.vpr")));
}

using DemoProjectTest = DocumentsFixture;

// The demo in examples/demo is what this program's save writes; a fresh copy is left in the test
// artifacts folder, from where a changed demo is copied.
TEST_F(DemoProjectTest, TheDemoIsWhatTheProgramsOwnSaveWrites) {
    StartMainUnit();
    // The folder is cleared first, so files left by an earlier run cannot match by chance.
    const QString fresh = TestArtifactsDir() + QStringLiteral("/demo/");
    QDir(fresh).removeRecursively();
    ASSERT_TRUE(QDir().mkpath(fresh));
    WriteDemo(docs, fresh);

    // The stored demo is found from the fixtures folder, two levels up and then in examples/demo.
    const QString demo = FixturesDir() + QStringLiteral("/../../examples/demo/");
    // A separate documents object with its own host and reopen list reads the stored demo. The
    // fixture's docs, which holds the fresh copy, is left untouched.
    TRecordingHost readHost;
    TReopenList readReopen;
    TDocuments read(readHost, readReopen);
    // If the read fails, the lines its host recorded are printed.
    ASSERT_EQ(read.ReadProject(demo + QStringLiteral("demo.vpr")), TOpenResult::Done)
        << readHost.lines.join('\n').toStdString();
    ASSERT_EQ(read.Count(), 3);
    EXPECT_EQ(TDocuments::GraphName(*read.CurrentGraph()), "family");
    // Each stored graph is written again under its own file name into the fixture folder. Equal
    // bytes with the fresh copy mean that reading and writing the stored demo gives what the save
    // writes now.
    for (TkvGE* graph : read.Graphs()) {
        const QString name = QFileInfo(graph->MyURL()).fileName();
        SaveGraphFile(Path(name), *graph);
        EXPECT_EQ(ReadFileBytes(Path(name)), ReadFileBytes(fresh + name)) << name.toStdString();
    }
    // Both project files are parsed through the same XML document.
    TXmlDocument document;
    const TProjectFile stored = ReadProjectFile(document, demo + QStringLiteral("demo.vpr"));
    const TProjectFile written = ReadProjectFile(document, fresh + QStringLiteral("demo.vpr"));
    // The project files are compared by their graph list and current graph, not byte for byte.
    EXPECT_EQ(stored.GraphURLs, written.GraphURLs);
    EXPECT_EQ(stored.CurrentGraph, written.CurrentGraph);
    // The family graph names family.pro among its logic modules, so that file has to be present
    // beside the demo.
    EXPECT_TRUE(QFileInfo(demo + QStringLiteral("family.pro")).isFile());
}

}  // namespace
