// libFuzzer target over the graph file reader: the XML layer and the property text inside it
// together. Any input must either load or raise; a graph that loads must save, and what is
// saved must load again with the same objects.
#include "GraphFuzzSupport.h"

#include "graph/Graph.h"
#include "graph/GraphFile.h"
#include "kernel/XmlDocument.h"
#include "kernel/XmlFrame.h"

#include <QByteArray>

#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    StartGraphFuzzer(argc, argv, "graph");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    TkvGE graph;
    try {
        TXmlDocument document;
        document.LoadFromBytes(bytes);
        const TXmlNode root = FrameRoot(document);
        const TXmlNode element = root.FirstChild(QStringLiteral("graph"));
        if (!element) return 0;
        ReadGraphElement(element, graph);
        graph.ResolveImageNames();
    } catch (const Exception&) {
        return 0;
    }
    CheckGraphSavesAndLoads(graph);
    return 0;
}
