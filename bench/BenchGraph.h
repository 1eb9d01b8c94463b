#pragma once

// The graph the benchmarks measure on: 10,000 named nodes with captions and semantic texts, and
// 20,000 links between them, half of them relations.

#include "graph/Graph.h"
#include "graph/GraphLink.h"
#include "graph/GraphNode.h"

#include <memory>

constexpr int kBenchNodes = 10000;
constexpr int kBenchLinks = 20000;

inline std::unique_ptr<TkvGE> MakeBenchGraph() {
    auto graph = std::make_unique<TkvGE>();
    for (int i = 1; i <= kBenchNodes; ++i) {
        auto* node = new TkvGENode(graph.get(), (i % 100) * 60, (i / 100) * 60);
        node->SetName(QStringLiteral("Node%1").arg(i));  // unnamed objects would be named one by one
        node->SetCaption(QStringLiteral("Node %1").arg(i));
        node->SetAType(QStringLiteral("pump"));
        node->SetAValue(QStringLiteral("n%1").arg(i));
        node->SetAProps(QStringLiteral("power:%1, state:on").arg(i % 50));
        graph->AddNode(0, 0, node, i);
    }
    for (int i = 0; i < kBenchLinks; ++i) {
        auto* link = new TkvGELink(graph.get());
        link->SetName(QStringLiteral("Link%1").arg(i));
        link->SetCaption(QStringLiteral("pipe %1").arg(i));
        static const QString relations[] = {QStringLiteral("feeds"), QStringLiteral("drives"), QStringLiteral("cools")};
        link->SetAType(i % 2 == 0 ? QStringLiteral("r") : QStringLiteral("pipe"));
        link->SetAValue(relations[i % 3]);
        graph->AddLink(1 + i % kBenchNodes, 1 + (i * 7 + 3) % kBenchNodes, link, kBenchNodes + 1 + i);
    }
    return graph;
}
