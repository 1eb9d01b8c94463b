// libFuzzer target over the loader of a graph's Prolog file. Whatever the file holds, loading it
// may report errors but never crashes, hangs or runs anything: afterwards the user database holds
// facts only, and every fact belongs to the graph (graphID/1, e/1, relations of one or two).
#include "logic/LSEngine.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>

namespace {

struct TFuzzEngine {
    QTemporaryDir dir;
    QString file = dir.filePath(QStringLiteral("graph.vge"));
    TLSEngine engine;

    bool Holds(const QString& goal) {
        TTerm term = 0;
        try {
            return engine.ExecStr(term, goal);
        } catch (const ELogicServer&) {
            return false;
        }
    }
    void Open() {
        engine.Init(QString());
        engine.SetOutput(nullptr, [](const QString&) {});
        for (const int stream : {lsCurOut, lsCurErr, lsUserOut, lsUserErr}) engine.SetStream(stream, lsFunctionStream);
    }
};

TFuzzEngine* fuzz = nullptr;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    static QCoreApplication app(*argc, *argv);
    static TFuzzEngine engine;
    fuzz = &engine;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    QFile file(fuzz->file);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) std::abort();
    file.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
    file.close();
    fuzz->Open();  // each input starts from an empty user database
    fuzz->Holds(QStringLiteral("consult_facts(`%1`)").arg(fuzz->file));
    const bool onlyFacts = !fuzz->Holds(QStringLiteral("clause(H, B), B \\== true"));
    const bool onlyGraphFacts = !fuzz->Holds(QStringLiteral(
        "clause(H, true), functor(H, N, A), \\+ memberchk(N/A, [graphID/1, e/1]), \\+ memberchk(A, [1, 2])"));
    fuzz->engine.Close();
    if (!onlyFacts || !onlyGraphFacts) std::abort();
    return 0;
}
