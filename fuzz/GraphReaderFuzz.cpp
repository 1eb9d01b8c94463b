// libFuzzer target over the graph file reader: the XML layer and the property text inside it
// together. Any input must either load or raise; a graph that loads must save, and what is
// saved must load again.
#include "graph/Graph.h"
#include "graph/GraphClasses.h"
#include "graph/GraphFile.h"
#include "kernel/XmlDocument.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QGuiApplication>

#include <cstdint>
#include <cstdlib>

namespace {

QString g_savedFile;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(*argc, *argv);
    RegisterGraphClasses();
    const QString folder = QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm") : QDir::tempPath();
    g_savedFile = folder + QStringLiteral("/velmora-fuzz-%1.vgr").arg(QCoreApplication::applicationPid());
    std::atexit([] { QFile::remove(g_savedFile); });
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
    SaveGraphFile(g_savedFile, graph);
    TkvGE again;
    if (LoadGraphFile(g_savedFile, again) != gfrLoaded) std::abort();
    return 0;
}
