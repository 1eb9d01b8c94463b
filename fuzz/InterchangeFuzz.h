#pragma once

// What the fuzz targets over the DOT and GraphML importers share: any input imports or raises,
// and a graph that imports saves and loads again with the same objects.
#include "GraphFuzzSupport.h"

#include "graph/Graph.h"
#include "graph/GraphInterchange.h"

#include <QByteArray>

#include <cstdint>

template <class TParse>
int FuzzInterchangeImport(const uint8_t* data, size_t size, TParse parse) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    TkvGE graph;
    try {
        FillFromInterchange(parse(bytes), graph);
    } catch (const Exception&) {
        return 0;
    }
    CheckGraphSavesAndLoads(graph);
    return 0;
}
