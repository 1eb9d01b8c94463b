/*
 * Fixture that owns one graph and records each OnChange notification as a code and object pair, so
 * tests can check what the host was told. Node and Link construct objects on that graph and expect
 * the add call to return an index of at least zero. Ids reads back the ids in the graph's list
 * order.
 */
#pragma once

#include "graph/Graph.h"
#include "graph/GraphLink.h"
#include "graph/GraphNode.h"

#include <gtest/gtest.h>

#include <vector>

// One OnChange notification as the host saw it.
struct TSeenChange {
    int code;
    TComponent* object;
    bool operator==(const TSeenChange& o) const { return code == o.code && object == o.object; }
};

// Lets gtest print a notification that fails a comparison as {code, pointer}.
inline void PrintTo(const TSeenChange& c, std::ostream* os) { *os << "{" << c.code << ", " << c.object << "}"; }

// A graph that records its change notifications, with helpers that add objects by id.
class GraphTest : public ::testing::Test {
protected:
    GraphTest() {
        // The handler returns false for every notification, and the recorded list keeps growing
        // until a test clears it.
        graph.OnChange = [this](TkvCustomGE*, const TGEItemList*, int code, TComponent* object) {
            changes.push_back({code, object});
            return false;
        };
    }

    TkvGENode* Node(qint32 id, int x = 0, int y = 0) {
        auto* node = new TkvGENode(&graph, x, y);
        EXPECT_GE(graph.AddNode(0, 0, node, id), 0);
        return node;
    }

    TkvGELink* Link(qint32 outId, qint32 inId, qint32 id = -1) {
        auto* link = new TkvGELink(&graph);
        EXPECT_GE(graph.AddLink(outId, inId, link, id), 0);
        return link;
    }

    std::vector<qint32> Ids() const {
        std::vector<qint32> ids;
        for (const TkvGECustomObj* o : graph.Objects()) ids.push_back(o->Id());
        return ids;
    }

    TkvGE graph;
    std::vector<TSeenChange> changes;
};
