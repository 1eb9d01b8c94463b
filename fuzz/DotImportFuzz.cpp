// libFuzzer target over the DOT importer: Graphviz's parser, then our reading of its graph.
#include "InterchangeFuzz.h"

#include "graph/DotFile.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    StartGraphFuzzer(argc, argv, "dot");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return FuzzInterchangeImport(data, size, [](const QByteArray& bytes) { return ParseDot(bytes); });
}
