/*
 * Checks how the logic server interface turns user-interface and graph events into goals. The
 * fixture consults a module whose clauses record each event as a fact. A test can therefore
 * compare the exact goal texts sent, taken from the console history, and then query what the
 * module recorded. Component events carry the component's handle and name, and object events carry
 * the object's re term. Graph notifications are filtered by kind and silenced while OnQuiet
 * returns true. A graph reaches the interface through the record attached to it.
 */
#include "graph/GraphLMs.h"
#include "GraphBuilder.h"
#include "logic/GEAppData.h"
#include "LSITestSupport.h"

#include "kernel/Strings.h"

#include <QTemporaryDir>

namespace {

// The logic module that answers the events by recording them.
const QByteArray kEventModule =
    "onClick(H, Name) :- assertz(clicked(H, Name)).\n"
    "onChange(H, Name) :- assertz(changed(H, Name)).\n"
    "eRun(Id) :- assertz(ran(Id)).\n"
    "eModify(re(Id, _, _, V, _)) :- assertz(modified(Id, V)).\n"
    "eDeleting(re(Id, _, _, _, _)) :- assertz(deleting(Id)).\n";

class LSIEvents : public LSITest {
protected:
    void SetUp() override {
        LSITest::SetUp();
        ASSERT_TRUE(dir.isValid());
        WriteFileBytes(dir.filePath(QStringLiteral("events.pro")), kEventModule);
        BuildLikesGraph(graph);
        AcceptFileNames(graph);
        graph.SetMyURL(dir.filePath(QStringLiteral("people.vgr")));
        graph.AELMs()->Add(dir.filePath(QStringLiteral("events.pro")));
        lsi.GraphBecameCurrent(&graph, TStringList());
        // Only goals sent after this count belong to a test, so SetUp's own goals are left out.
        historyBefore = console.History().size();
    }

    bool Holds(const QString& goal) { return lsi.Query(goal, true) > 0; }
    // The goals sent since SetUp, oldest first.
    QStringList Sent() const {
        // The history keeps the newest goal first: taking the entries added since SetUp and
        // reversing them gives the order of sending.
        QStringList sent = console.History().mid(0, console.History().size() - historyBefore);
        std::reverse(sent.begin(), sent.end());
        return sent;
    }

    QTemporaryDir dir;
    TkvGE graph;
    qsizetype historyBefore = 0;
};

TEST_F(LSIEvents, AComponentEventReachesTheModulesClause) {
    TComponent button(graph.Components().Container());
    button.SetName(QStringLiteral("Btn_Start"));
    // The event name becomes the functor, applied to the component's handle and its backquoted
    // name.
    lsi.SendEvent(&button, QStringLiteral("onClick"));
    lsi.SendEvent(&button, QStringLiteral("onChange"));
    const quint32 handle = lsi.Handles().HandleOf(&button);
    EXPECT_EQ(Sent(), (QStringList{QStringLiteral("onClick(%1,`Btn_Start`)").arg(handle),
                                   QStringLiteral("onChange(%1,`Btn_Start`)").arg(handle)}));
    EXPECT_TRUE(Holds(QStringLiteral("clicked(%1, `Btn_Start`), changed(%1, `Btn_Start`)").arg(handle)));
    // Sending registers the component under a handle that maps back to it.
    EXPECT_EQ(lsi.Handles().ObjectOf(handle), &button);
}

TEST_F(LSIEvents, AddedObjectsAreAllAssertedBeforeAnyIsAnnounced) {
    TkvGELink* back = AddLink(graph, 4, 2, 1, {"", "r", "likes", ""});
    TkvGELink* self = AddLink(graph, 5, 1, 1);
    // Both asserta goals are expected before either eModify. A link without fields is sent with
    // caption ` `, type x and an empty value.
    lsi.SendAdded({back, self});
    EXPECT_EQ(Sent(), (QStringList{"asserta(e(re(4, ` `, r, likes, [e1:2, e2:1])))",
                                   "asserta(e(re(5, ` `, x, ``, [e1:1, e2:1])))",
                                   "eModify(re(4, ` `, r, likes, [e1:2, e2:1]))",
                                   "eModify(re(5, ` `, x, ``, [e1:1, e2:1]))"}));
    EXPECT_TRUE(Holds(QStringLiteral("e(re(4, _, _, likes, _)), modified(4, likes), modified(5, ``)")));
}

TEST_F(LSIEvents, ADeletedObjectIsAnnouncedAndRetracted) {
    lsi.SendDeleting(graph.ObjectByIndex(0));
    // eDeleting runs while the fact still exists, then retract removes only that object.
    EXPECT_EQ(Sent(), (QStringList{"eDeleting(re(1, `John`, person, john, []))", "retract(e(re(1, _, _, _, _)))"}));
    EXPECT_TRUE(Holds(QStringLiteral("deleting(1), \\+ e(re(1, _, _, _, _)), e(re(2, _, _, _, _))")));
}

TEST_F(LSIEvents, OnlyGraphObjectsHaveObjectEvents) {
    TComponent panel(graph.Components().Container());
    lsi.SendAssert(&panel);
    lsi.SendModify(&panel);
    lsi.SendDeleting(&panel);
    // A plain component is no graph object, so none of the three calls sends a goal.
    EXPECT_TRUE(Sent().isEmpty());
}

TEST_F(LSIEvents, GraphNotificationsBecomeEventsUnlessTheApplicationIsQuiet) {
    bool quiet = false;
    lsi.OnQuiet = [&quiet] { return quiet; };
    TkvGELink* link = AddLink(graph, 4, 2, 1);
    TkvGECustomObj* mary = graph.ObjectByIndex(1);

    lsi.GraphChanged(&graph, nullptr, gecObjectAdded, nullptr);  // a new node: nothing to tell
    // A selection change is not forwarded.
    lsi.GraphChanged(&graph, nullptr, gecSelectionChanged, link);
    EXPECT_TRUE(Sent().isEmpty());
    quiet = true;
    // While quiet, adds, deletions and modifications all send nothing.
    lsi.GraphChanged(&graph, nullptr, gecObjectAdded, link);
    lsi.GraphChanged(&graph, nullptr, gecObjectDeleting, mary);
    lsi.ObjectsModified({mary});
    EXPECT_TRUE(Sent().isEmpty());
    quiet = false;
    lsi.GraphChanged(&graph, nullptr, gecObjectAdded, link);
    lsi.GraphChanged(&graph, nullptr, gecObjectDeleting, mary);
    // Once not quiet, the added link is asserted and then announced, and the deleted node is
    // announced and then retracted.
    EXPECT_EQ(Sent(), (QStringList{"asserta(e(re(4, ` `, x, ``, [e1:2, e2:1])))", "eModify(re(4, ` `, x, ``, [e1:2, e2:1]))",
                                   "eDeleting(re(2, `Mary`, person, mary, []))", "retract(e(re(2, _, _, _, _)))"}));
}

TEST_F(LSIEvents, InspectorEditsAnnounceEveryObjectAndRunASingleOne) {
    TkvGECustomObj* john = graph.ObjectByIndex(0);
    TkvGECustomObj* mary = graph.ObjectByIndex(1);
    lsi.ObjectsModified({john, mary});
    // Two objects each get eModify, while a single object gets only eRun with its id.
    lsi.ObjectsModified({mary});
    EXPECT_EQ(Sent(), (QStringList{"eModify(re(1, `John`, person, john, []))", "eModify(re(2, `Mary`, person, mary, []))",
                                   "eRun(2)"}));
    EXPECT_TRUE(Holds(QStringLiteral("ran(2), \\+ ran(1)")));
}

TEST_F(LSIEvents, TheRecordHearsTheGraphsComponentsBesideItsHost) {
    TComponent button(graph.Components().Container());
    button.SetName(QStringLiteral("Btn_Start"));
    int hostClicks = 0;
    graph.OnComponentClick = [&](TkvCustomGE*, TComponent*) { ++hostClicks; };
    // With the interface attached through the graph's record, a component event reaches both the
    // host handler and the interface.
    AttachAppData(graph, &lsi);
    graph.OnComponentClick(&graph, &button);
    graph.OnComponentChange(&graph, &button);
    const quint32 handle = lsi.Handles().HandleOf(&button);
    EXPECT_EQ(hostClicks, 1);
    EXPECT_EQ(Sent(), (QStringList{QStringLiteral("onClick(%1,`Btn_Start`)").arg(handle),
                                   QStringLiteral("onChange(%1,`Btn_Start`)").arg(handle)}));
    // Without its record the graph is heard by its host alone.
    graph.SetAppData(nullptr);
    graph.OnComponentClick(&graph, &button);
    EXPECT_EQ(hostClicks, 2);
    // No goal was sent after the record was removed.
    EXPECT_EQ(Sent().size(), 2);
}

TEST_F(LSIEvents, EveryGraphReachesTheOneInterfaceThroughItsRecord) {
    TkvGE other;
    // A graph without a record has no interface.
    EXPECT_EQ(LSIOf(other), nullptr);
    AttachAppData(graph, &lsi);
    AttachAppData(other, &lsi);
    EXPECT_EQ(LSIOf(graph), &lsi);
    EXPECT_EQ(LSIOf(other), &lsi);
}

}  // namespace
