// libFuzzer target over the old text graph importer. Any input must either import or raise; a
// graph that imports must save, and what is saved must load again with the same objects.
#include "GraphFuzzSupport.h"

#include "graph/Graph.h"
#include "graph/OldTextGraph.h"

#include <QByteArray>

#include <cstdint>

namespace {

// Picture names lead into a folder that does not exist, so that no input reads the machine's files.
QString NoPicture(const QString& name) { return QStringLiteral("/velmora-fuzz-no-pictures/") + name; }

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    StartGraphFuzzer(argc, argv, "old");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    TkvGE graph;
    try {
        ImportOldTextGraphBytes(bytes, graph, NoPicture);
    } catch (const Exception&) {
        return 0;
    }
    CheckGraphSavesAndLoads(graph);
    return 0;
}
