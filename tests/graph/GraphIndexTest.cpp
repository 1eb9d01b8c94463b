// The graph's id index, name index and links-at-object index against walks over its list.
#include "GraphFixture.h"
#include "graph/GraphFile.h"
#include "kernel/RTTIPrcssrStreaming.h"

#include <QSet>
#include <QTemporaryDir>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace {

// The first object of the list with the name, else the embedded component of that name.
TComponent* NameByWalk(const TkvGE& graph, const QString& name) {
    // An empty name never matches, the same answer FindObjectByName gives for an empty string.
    if (name.isEmpty()) return nullptr;
    for (TkvGECustomObj* object : graph.Objects())
        if (object->Name() == name) return object;
    // Components are searched only when no object in the list carries the name.
    return graph.Components().Container()->FindComponent(name);
}

// "Node" and the smallest counter no object carries exactly and no component ignoring case.
QString UniqueNodeNameByWalk(const TkvGE& graph) {
    // Counting up from 1 yields the lowest free counter; the list is finite, so the loop ends.
    for (int counter = 1;; ++counter) {
        const QString name = QStringLiteral("Node%1").arg(counter);
        const bool taken = std::any_of(graph.Objects().begin(), graph.Objects().end(),
                                       [&](const TkvGECustomObj* o) { return o->Name() == name; });
        if (!taken && !graph.Components().Container()->FindComponent(name)) return name;
    }
}

// Gathers every link in the list that is attached to the object into a set, so order and repeats
// do not matter.
std::set<const TkvGELink*> LinksAtByWalk(const TkvGE& graph, const TkvGECustomObj* object) {
    std::set<const TkvGELink*> links;
    for (TkvGECustomObj* o : graph.Objects())
        if (auto* link = dynamic_cast<const TkvGELink*>(o); link && link->IsAttachedTo(object)) links.insert(link);
    return links;
}

// Ids and names to query. The fixed ones cover -1, 0, the empty name and the component name in two
// letter cases. Take adds each object's id, the id just above it and its name.
struct TProbes {
    std::set<qint32> ids{-1, 0};
    QSet<QString> names{QString(), QStringLiteral("Panel1"), QStringLiteral("panel1")};

    void Take(const TkvGE& graph) {
        for (const TkvGECustomObj* o : graph.Objects()) {
            ids.insert(o->Id());
            // The id just above each object probes values that a change may have freed or newly
            // taken.
            ids.insert(o->Id() + 1);
            names.insert(o->Name());
        }
    }
};

void ExpectIndexesMatchTheList(const TkvGE& graph, const TProbes& probes) {
    const auto& list = graph.Objects();
    for (qint32 id : probes.ids) {
        // Each indexed lookup must give the same answer as the static walk over the same list.
        EXPECT_EQ(graph.FindObjectById(id), TkvCustomGE::FindObjectById(list, id)) << "id " << id;
        EXPECT_EQ(graph.FindNodalById(id), TkvCustomGE::FindNodalById(list, id)) << "nodal id " << id;
    }
    EXPECT_EQ(graph.NextFreeId(), TkvCustomGE::NextFreeId(list));
    for (const QString& name : probes.names)
        EXPECT_EQ(graph.FindObjectByName(name), NameByWalk(graph, name)) << "name " << name.toStdString();
    // A node outside the graph asks for a fresh name, which must equal the first "Node" counter
    // found free by the walk.
    TkvGENode stranger;
    EXPECT_EQ(graph.UniqueName(&stranger), UniqueNodeNameByWalk(graph));
    for (int i = 0; i < list.Count(); ++i) {
        // IndexOfObject must report each object's real position, so every move, insert and delete
        // must keep this index current.
        EXPECT_EQ(graph.IndexOfObject(list[i]), i);
        const auto& at = graph.Model().LinksAt(list[i]);
        EXPECT_EQ(std::set<const TkvGELink*>(at.begin(), at.end()), LinksAtByWalk(graph, list[i]))
            << "links at " << list[i]->Name().toStdString();
    }
    EXPECT_EQ(graph.ObjsCount(), list.Count());
}

// Nodes 1, 2, 3 and a second 3 named Twin; links 10 (1 to 2), 11 (2 to 3), 12 (3 to 1); a
// component Panel1.
class GraphSampleTest : public GraphTest {
public:
    // Twin is named before it is added and gets the duplicate id 3, so it follows node 3 in the
    // list.
    GraphSampleTest() {
        n1 = Node(1);
        n2 = Node(2);
        n3 = Node(3);
        twin = new TkvGENode(&graph);
        twin->SetName("Twin");
        graph.AddNode(0, 0, twin, 3);
        l10 = Link(1, 2, 10);
        l11 = Link(2, 3, 11);
        l12 = Link(3, 1, 12);
        (new TComponent(graph.Components().Container()))->SetName("Panel1");
    }

    using GraphTest::graph;
    TkvGENode* n1;
    TkvGENode* n2;
    TkvGENode* n3;
    TkvGENode* twin;
    TkvGELink* l10;
    TkvGELink* l11;
    TkvGELink* l12;
};

struct TChange {
    const char* name;
    std::function<void(GraphSampleTest&)> apply;
};

class GraphIndexTest : public GraphSampleTest, public ::testing::WithParamInterface<TChange> {};

TEST_P(GraphIndexTest, LookupsThroughTheIndexesAnswerWhatWalksOverTheListAnswer) {
    TProbes probes;
    // Probes are taken before and after the change, so ids and names that the change removed are
    // queried too and must no longer be found.
    probes.Take(graph);
    GetParam().apply(*this);
    probes.Take(graph);
    ExpectIndexesMatchTheList(graph, probes);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, GraphIndexTest,
    ::testing::Values(
        TChange{"AddingObjectsWithTheNextFreeId",
                [](GraphSampleTest& t) {
                    // With ids 1, 2, 3, 3, 10, 11, 12 taken, the graph creates node 4, then a link
                    // from node 1 to it with id 5.
                    t.graph.AddNode(0, 0, nullptr, -1);
                    t.graph.AddLink(1, 4, nullptr, -1);
                }},
        TChange{"DeletingANodeWithItsLinks", [](GraphSampleTest& t) { t.graph.DeleteObject(t.n2); }},
        TChange{"FreeingObjectsDirectly",
                [](GraphSampleTest& t) {
                    // Objects freed directly, without DeleteObject, must also leave the indexes.
                    delete t.l11;
                    delete t.n1;
                }},
        TChange{"DeletingAList", [](GraphSampleTest& t) { t.graph.DeleteList({t.n1, t.l11, t.twin, t.l12}); }},
        TChange{"AddingCopiesWithFreshIdsAsPastingDoes",
                [](GraphSampleTest& t) {
                    auto* a = new TkvGENode(&t.graph);
                    a->Assign(t.n1);
                    auto* b = new TkvGENode(&t.graph);
                    b->Assign(t.n2);
                    // AddNode with -1 gives each copy a fresh id, whatever Assign copied from the
                    // originals.
                    t.graph.AddNode(0, 0, a, -1);
                    t.graph.AddNode(0, 0, b, -1);
                    auto* link = new TkvGELink(&t.graph);
                    link->Assign(t.l10);
                    // The copied link is attached to the copies by their new ids.
                    t.graph.AddLink(a->Id(), b->Id(), link, -1);
                }},
        TChange{"Renumbering", [](GraphSampleTest& t) { t.graph.RecalcObjectsIds(); }},
        TChange{"ReadingAnObjectsText",
                [](GraphSampleTest& t) {
                    TkvGENode source;
                    source.SetName("Pump");
                    source.SetId(42);
                    // Reading text into an object already in the graph changes its id and name,
                    // and the indexes must follow both.
                    ComponentFromText(ComponentToText(&source), t.n1);
                    ASSERT_EQ(t.n1->Id(), 42);
                }},
        TChange{"AssigningAnotherObjectsId",
                [](GraphSampleTest& t) {
                    TkvGENode source;
                    source.SetId(7);
                    t.n3->Assign(&source);
                    t.l10->Assign(t.l12);
                }},
        TChange{"RenamingAndUnnaming",
                [](GraphSampleTest& t) {
                    // "node1" differs from Node1 only in case, Twin becomes the name of two nodes,
                    // and n3 loses its name.
                    t.n1->SetName("node1");
                    t.n2->SetName("Twin");
                    t.n3->SetName(QString());
                }},
        TChange{"ChangingIds",
                [](GraphSampleTest& t) {
                    // n1 now shares id 3 with n3, and twin is given -5.
                    t.n1->SetId(3);
                    t.twin->SetId(-5);
                }},
        TChange{"MovingInTheList",
                [](GraphSampleTest& t) {
                    t.n3->BringToFront();
                    t.l12->SendToBack();
                }},
        TChange{"ReattachingALink", [](GraphSampleTest& t) { t.l10->SetEnds(t.n3, t.l11); }},
        TChange{"DeletingAnEndThatALinkHangsOn",
                [](GraphSampleTest& t) {
                    // Link 11 is deleted while link 10 hangs on it, so the deletion reaches an
                    // object that another link is attached to.
                    t.l10->SetEnds(t.n3, t.l11);
                    t.graph.DeleteObject(t.l11);
                }}),
    [](const ::testing::TestParamInfo<TChange>& info) { return std::string(info.param.name); });

TEST_F(GraphSampleTest, NamesAndIdsGivenUpAreGivenAgainLowestFirst) {
    graph.DeleteObject(n2);
    n1->SetName("Pump");
    EXPECT_EQ(graph.NextFreeId(), 2);
    // Pump frees Node1, deleting node 2 frees Node2, and n3 still holds Node3, so the new nodes
    // get Node1, Node2 and Node4 with ids 2, 4 and 5, leaving 6.
    const char* expected[] = {"Node1", "Node2", "Node4"};
    for (const char* name : expected) {
        TkvGECustomObj* node = graph.ObjectByIndex(graph.AddNode(0, 0, nullptr, -1));
        EXPECT_EQ(node->Name(), name);
        EXPECT_EQ(node->Caption(), name);
    }
    EXPECT_EQ(graph.NextFreeId(), 6);
}

// A host looking at the list from its handlers sees it as it is, holes closed, while a list of
// objects is being deleted one after the other.
TEST_F(GraphSampleTest, TheHostSeesTheListAsItIsDuringABulkDeletion) {
    std::vector<std::vector<qint32>> seen;
    graph.OnChange = [&](TkvCustomGE*, const TGEItemList*, int code, TComponent*) {
        if (code == gecObjectsDeleted) seen.push_back(Ids());
        return false;
    };
    graph.DeleteList({n1, twin});
    // Deleting node 1 also removes links 10 and 12, so the first snapshot already lacks all three;
    // the later ones lack Twin too, with no gaps in the list.
    EXPECT_EQ(seen, (std::vector<std::vector<qint32>>{{2, 3, 3, 11}, {2, 3, 11}, {2, 3, 11}}));
}

// A file lists every node before every link whatever their ids. Read back, the list stands in
// the order that adding the objects one by one gave, equal ids in the order they came, and the
// indexes agree with it.
TEST_F(GraphSampleTest, AFileWhoseIdsInterleaveReadsBackInTheOrderOfAddingOneByOne) {
    Node(5);
    Link(5, 1, 4);
    Node(20);
    Link(20, 2, 3);
    // The list is now 1, 2, 3, 3, 3, 4, 5, 10, 10, 11, 12, 20, where node 3, Twin and link 3 share
    // id 3 and the older link 10 comes first.
    Link(1, 20, 10);
    const auto idsAndNames = [](const TkvGE& g) {
        std::vector<std::pair<qint32, QString>> list;
        for (const TkvGECustomObj* o : g.Objects()) list.emplace_back(o->Id(), o->Name());
        return list;
    };
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("interleaved.vgr"));
    SaveGraphFile(file, graph);
    TkvGE read;
    ASSERT_EQ(LoadGraphFile(file, read), gfrLoaded);
    // Pairing ids with names tells equal ids apart, so the reloaded list must keep those ties in
    // their original order.
    EXPECT_EQ(idsAndNames(read), idsAndNames(graph));
    TProbes probes;
    probes.Take(read);
    ExpectIndexesMatchTheList(read, probes);
}

}  // namespace
