#pragma once

#include <QPointF>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>
#include <vector>

// A graph as the interchange formats (DOT, GraphML) carry it, between their syntax and our
// objects: nodes by key, edges between keys, each with its attributes in file order. Positions
// are in graph units, y growing downwards, whatever the file's own convention.
using TInterchangeAttributes = std::vector<std::pair<QString, QString>>;

struct TInterchangeNode {
    QString key;
    TInterchangeAttributes attributes;
    // The subgraphs, clusters or parent nodes that hold the node, outermost first.
    QStringList groups;
    std::optional<QPointF> position;
};

struct TInterchangeEdge {
    QString source;
    QString target;
    TInterchangeAttributes attributes;
    // The points the edge passes through between its ends; none when the file has no route.
    std::optional<std::vector<QPointF>> route;
};

struct TInterchangeGraph {
    QString name;
    bool directed = true;
    std::vector<TInterchangeNode> nodes;
    std::vector<TInterchangeEdge> edges;
};

// The most an interchange file may hold: its parsers keep it in memory a few times over.
constexpr qint64 kMaxInterchangeFileBytes = 512LL * 1024 * 1024;
