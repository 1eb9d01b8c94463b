// libFuzzer target over the GraphML importer.
#include "InterchangeFuzz.h"

#include "graph/GraphMLFile.h"

// Passing "graphml" names this target's saved file, so it differs from the other targets' files.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    StartGraphFuzzer(argc, argv, "graphml");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return FuzzInterchangeImport(data, size, [](const QByteArray& bytes) { return ParseGraphML(bytes); });
}
