#pragma once

// Small graphs for the logic layer tests: objects added with their semantic texts.

#include "graph/Graph.h"
#include "graph/GraphLink.h"
#include "graph/GraphNode.h"

#include <gtest/gtest.h>

struct TObjectTexts {
    QString caption;
    QString type;
    QString value;
    QString props;
};

inline void SetTexts(TkvGECustomObj* object, const TObjectTexts& texts) {
    object->SetCaption(texts.caption);
    object->SetAType(texts.type);
    object->SetAValue(texts.value);
    object->SetAProps(texts.props);
}

inline TkvGENode* AddNode(TkvCustomGE& graph, qint32 id, const TObjectTexts& texts = {}) {
    auto* node = new TkvGENode(&graph);
    SetTexts(node, texts);
    EXPECT_GE(graph.AddNode(0, 0, node, id), 0);
    return node;
}

inline TkvGELink* AddLink(TkvCustomGE& graph, qint32 id, qint32 outId, qint32 inId, const TObjectTexts& texts = {}) {
    auto* link = new TkvGELink(&graph);
    SetTexts(link, texts);
    EXPECT_GE(graph.AddLink(outId, inId, link, id), 0);
    return link;
}

// Lets the graph take every file name, as the application's handler does.
inline void AcceptFileNames(TkvCustomGE& graph) {
    graph.OnMyURLChanging = [](TkvCustomGE*, const QString&, const QString&, bool& accept) { accept = true; };
}

// John likes Mary: two person nodes and one relation link.
inline void BuildLikesGraph(TkvCustomGE& graph) {
    AddNode(graph, 1, {QStringLiteral("John"), QStringLiteral("person"), QStringLiteral("john"), QString()});
    AddNode(graph, 2, {QStringLiteral("Mary"), QStringLiteral("person"), QStringLiteral("mary"), QString()});
    AddLink(graph, 3, 1, 2, {QString(), QStringLiteral("r"), QStringLiteral("likes"), QString()});
}
