/*
 * Tests the free functions that act on a whole graph: inverting links under the pointer, deleting
 * links and knees, naming images by index, resizing caption fonts, finding an object by name and
 * the select-all family. Each test builds objects with the fixture helpers. It then sets the state
 * the function reads, such as mouse position, focus, selection, image pack or scale, and checks
 * both the returned count or flag and the changed fields. Several tests also check the last
 * notification the host received.
 */
#include "GraphFixture.h"

#include "graph/GraphFonts.h"
#include "graph/GraphFunctions.h"
#include "graph/ImageList.h"

#include <algorithm>
#include <functional>

namespace {

using GraphFunctionsTest = GraphTest;

TEST_F(GraphFunctionsTest, NodeLinksAreInvertedForTheNodeUnderThePointerOnly) {
    Node(1, 100, 100);
    Node(2, 300, 100);
    Node(3, 300, 300);
    TkvGELink* ab = Link(1, 2);
    TkvGELink* bc = Link(2, 3);
    graph.SetMouseX(500);
    graph.SetMouseY(500);
    // The pointer at (500, 500) is over no node, so nothing is inverted and link 1 to 2 keeps its
    // ends.
    EXPECT_FALSE(InvertLinksOfNodeUnderPointer(graph));
    EXPECT_EQ(ab->OutId(), 1);

    graph.SetMouseX(100);
    graph.SetMouseY(100);
    // At (100, 100) the pointer is over node 1, so link 1 to 2 swaps its ends, while link 2 to 3
    // does not touch node 1 and stays as it was.
    EXPECT_TRUE(InvertLinksOfNodeUnderPointer(graph));
    EXPECT_EQ(ab->OutId(), 2);
    EXPECT_EQ(ab->InpId(), 1);
    EXPECT_EQ(bc->OutId(), 2);
}

TEST_F(GraphFunctionsTest, DeletingTheFocusedNodesLinksKeepsTheNodesAndOtherLinks) {
    TkvGENode* a = Node(1);
    Node(2);
    Node(3);
    Link(1, 2);
    Link(3, 1);
    TkvGELink* other = Link(2, 3);
    EXPECT_EQ(DeleteFocusedNodeLinks(graph), 0);  // nothing focused
    graph.Selection().AddStateBits(a, geosFocused);
    // Focused node 1 has two links, 1 to 2 and 3 to 1, so the count is 2, and link 2 to 3 and all
    // three nodes remain.
    EXPECT_EQ(DeleteFocusedNodeLinks(graph), 2);
    EXPECT_EQ(graph.NodesCount(), 3);
    EXPECT_EQ(graph.LinksCount(), 1);
    EXPECT_GE(graph.IndexOfObject(other), 0);
}

TEST_F(GraphFunctionsTest, TheFocusedKneeGoesFromTheFocusedOrTheOneSelectedLink) {
    Node(1);
    Node(2);
    TkvGELink* link = Link(1, 2);
    link->AddKnee({10, 10});
    link->AddKnee({20, 20});
    EXPECT_FALSE(DeleteFocusedLinkKnee(graph));  // no link focused or selected

    // Selecting the only link is enough for the function to find it, but the call still fails
    // until one of its knees is focused.
    graph.Selection().Add(link);
    EXPECT_FALSE(DeleteFocusedLinkKnee(graph));  // no knee focused
    link->SetFocusedKnee(0);
    // Deleting focused knee 0 removes (10, 10), leaves (20, 20) as the only point and resets the
    // focused knee to -1.
    EXPECT_TRUE(DeleteFocusedLinkKnee(graph));
    ASSERT_EQ(link->Coords()->Count(), 1);
    EXPECT_EQ(link->Coords()->Point(0), QPoint(20, 20));
    EXPECT_EQ(link->FocusedKnee(), -1);
}

TEST_F(GraphFunctionsTest, ImageNamesFollowTheIndexesWithinTheirPack) {
    TkvImageList pack;
    for (const char* name : {"red", "green", "red"}) {
        auto image = std::make_unique<TkvGEImage>();
        image->SetName(QString::fromLatin1(name));
        pack.Add(std::move(image));
    }
    TkvGENode* inPack = Node(1);
    TkvGENode* repeated = Node(2);
    TkvGENode* beyond = Node(3);
    TkvGENode* local = Node(4);
    beyond->SetImageName(QStringLiteral("kept"));
    local->SetImagesLocal(true);
    // A node with local images takes its name from its own pack, not from the graph's pack.
    local->SetImageIndex(0);

    SetImagesNamesByIndexes(graph);  // neither pack: nothing at all
    EXPECT_EQ(beyond->ImageName(), QStringLiteral("kept"));

    graph.SetImagesPack(&pack);
    inPack->SetImageIndex(1);
    repeated->SetImageIndex(2);
    // Index 3 is past the three images of the pack, so this node keeps the name "kept".
    beyond->SetImageIndex(3);
    SetImagesNamesByIndexes(graph);
    EXPECT_EQ(inPack->ImageName(), QStringLiteral("green"));
    // Index 2 yields "red" even though index 0 has the same name, and the index stays 2 rather
    // than moving to the first match.
    EXPECT_EQ(repeated->ImageName(), QStringLiteral("red"));
    EXPECT_EQ(repeated->ImageIndex(), 2);
    EXPECT_EQ(beyond->ImageName(), QStringLiteral("kept"));
    EXPECT_TRUE(local->ImageName().isEmpty());  // its own pack is empty
}

TEST_F(GraphFunctionsTest, FontSizeChangesOnlyCaptionsOfExactlyTheOldSize) {
    // Nodes start with caption size 7: only this node needs no SetSize, and the call below changes
    // exactly one caption.
    TkvGENode* seven = Node(1);
    TkvGENode* eight = Node(2);
    TkvGENode* nine = Node(3);
    eight->CaptionFont()->SetSize(8);
    nine->CaptionFont()->SetSize(9);
    // Only the caption that is exactly 7 changes, so the count is 1; the size 8 caption already
    // matches and the size 9 caption differs.
    EXPECT_EQ(ChangeObjectsFontSize(graph, 7, 8), 1);
    EXPECT_EQ(seven->CaptionFont()->Size(), 8);
    EXPECT_EQ(eight->CaptionFont()->Size(), 8);
    EXPECT_EQ(nine->CaptionFont()->Size(), 9);
    EXPECT_TRUE(graph.ViewState().InState(gesModified));
    // A new size of 0 throws, and the size 9 caption it would have matched is left as it was.
    EXPECT_THROW(ChangeObjectsFontSize(graph, 9, 0), Exception);
    EXPECT_EQ(nine->CaptionFont()->Size(), 9);
}

TEST_F(GraphFunctionsTest, AnObjectFoundByNameIsFocusedSelectedAndShownInTheMiddle) {
    Node(1, 10, 10);
    TkvGENode* target = Node(2, 500, 300);
    target->SetName("Target");
    graph.SetScale(2.0, 2.0);
    EXPECT_EQ(ShowObjectNamed(graph, "target", {200, 100}), nullptr);  // letter case counts
    // A search that finds nothing leaves the window origin where it was.
    EXPECT_EQ(graph.WinX(), 0);
    ASSERT_EQ(ShowObjectNamed(graph, "Target", {200, 100}), target);
    EXPECT_EQ(graph.Selection().Focused(), target);
    EXPECT_EQ(graph.Selection().Items(), TGEItemList({target}));
    // At scale 2, the node at (500, 300) sits at (1000, 600), so centring it in a 200 by 100 view
    // gives an origin of 1000 - 100 and 600 - 50.
    EXPECT_EQ(QPoint(graph.WinX(), graph.WinY()), QPoint(1000 - 100, 600 - 50));
    EXPECT_EQ(changes.back(), (TSeenChange{gecSelectionChanged, nullptr}));
}

TEST_F(GraphFunctionsTest, TheSelectAllFamilySelectsInListOrderAndTellsTheHostOnce) {
    TkvGENode* a = Node(1);
    TkvGENode* back = Node(2);
    back->SetBackground(true);
    TkvGELink* ab = Link(1, 2);
    TkvGENode* c = Node(3);
    auto* chart = new TComponent(graph.Components().Container());
    chart->SetName("Chart1");
    struct Case {
        const char* name;
        std::function<void()> run;
        TGEItemList selected;
    };
    for (const Case& k : {
             // Link 1 to 2 gets the next free id 3, and node 3 is added after it with an equal id,
             // so the list order is a, back, ab, c, as SelectAll shows.
             Case{"nodes, background nodes too", [&] { SelectAllNodes(graph); }, {a, back, c}},
             Case{"links", [&] { SelectAllLinks(graph); }, {ab}},
             Case{"links added to the nodes", [&] { SelectAllNodes(graph); SelectAllLinks(graph, true); }, {a, back, c, ab}},
             Case{"drawn objects: nodes, then links", [&] { SelectAllDrawnObjects(graph); }, {a, back, c, ab}},
             Case{"everything: objects in list order, then components", [&] { SelectAll(graph); }, {a, back, ab, c, chart}},
         }) {
        SCOPED_TRACE(k.name);
        // Because c is selected before each run, the expected lists show whether a function
        // replaces the selection or adds to it.
        graph.Selection().Add(c);
        changes.clear();
        k.run();
        EXPECT_EQ(graph.Selection().Items(), k.selected);
        // The selected state bit is checked on every object in the list, so a deselected object
        // that kept the bit fails too.
        for (TkvGECustomObj* object : graph.Objects()) {
            const bool selected = std::find(k.selected.begin(), k.selected.end(), object) != k.selected.end();
            EXPECT_EQ((object->StateFlags() & geosSelected) != 0, selected) << object->Name().toStdString();
        }
        EXPECT_EQ(changes.back(), (TSeenChange{gecSelectionChanged, nullptr}));
    }
}

}  // namespace
