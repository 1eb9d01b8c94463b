/*
 * Tests TLSHandles, which gives each live object a nonzero handle and maps handles back to
 * objects. Asking for the same object again returns the same handle, while null, 0 and handles
 * never given out map to nothing. A deleted object's handle resolves to null, Count drops to zero
 * once every object is gone, and a new object gets a handle larger than any before.
 */
#include "GraphBuilder.h"
#include "logic/LSHandles.h"

#include <memory>

namespace {

TEST(Handles, EachLiveObjectHasOneHandleOfItsOwn) {
    TLSHandles handles;
    TkvGE graph;
    TkvGENode* node = AddNode(graph, 1);
    TComponent component;
    const quint32 g = handles.HandleOf(&graph);
    const quint32 n = handles.HandleOf(node);
    const quint32 c = handles.HandleOf(&component);
    EXPECT_GT(g, 0u);
    EXPECT_NE(g, n);
    EXPECT_NE(n, c);
    EXPECT_NE(g, c);
    // A second request for the same object returns its first handle rather than a new one.
    EXPECT_EQ(handles.HandleOf(&graph), g);
    EXPECT_EQ(handles.ObjectOf(g), &graph);
    EXPECT_EQ(handles.ObjectOf(n), node);
    EXPECT_EQ(handles.ObjectAs<TkvCustomGE>(g), &graph);
    // A typed lookup answers null when the object exists but is not of the asked type.
    EXPECT_EQ(handles.ObjectAs<TkvCustomGE>(n), nullptr);
    EXPECT_EQ(handles.HandleOf(nullptr), 0u);
    EXPECT_EQ(handles.ObjectOf(0), nullptr);
    // c + 100 was never handed out.
    EXPECT_EQ(handles.ObjectOf(c + 100), nullptr);
}

TEST(Handles, HandlesOfGoneObjectsNameNothing) {
    TLSHandles handles;
    auto graph = std::make_unique<TkvGE>();
    TkvGENode* node = AddNode(*graph, 1);
    const quint32 n = handles.HandleOf(node);
    const quint32 g = handles.HandleOf(graph.get());
    // Deleting the node through its graph clears only the node's handle; the graph's handle still
    // resolves.
    graph->DeleteObject(node);
    EXPECT_EQ(handles.ObjectOf(n), nullptr);
    EXPECT_EQ(handles.ObjectOf(g), graph.get());
    graph.reset();
    EXPECT_EQ(handles.ObjectOf(g), nullptr);
    // Count covers live objects only, so it is zero once both objects are gone.
    EXPECT_EQ(handles.Count(), 0);

    // A new object, wherever it lives, gets a new handle.
    TComponent again;
    // g was given out last, so this shows that handles keep rising and are not reused.
    EXPECT_GT(handles.HandleOf(&again), g);
}

}  // namespace
