// libFuzzer target over the old text graph importer. Any input must either import or raise; a
// graph that imports must save, and what is saved must load again with the same objects.
#include "graph/Graph.h"
#include "graph/GraphClasses.h"
#include "graph/GraphFile.h"
#include "graph/OldTextGraph.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QGuiApplication>

#include <cstdint>
#include <cstdlib>

namespace {

QString g_savedFile;

// Picture names lead into a folder that does not exist, so that no input reads the machine's files.
QString NoPicture(const QString& name) { return QStringLiteral("/velmora-fuzz-no-pictures/") + name; }

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(*argc, *argv);
    RegisterGraphClasses();
    const QString folder = QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm") : QDir::tempPath();
    g_savedFile = folder + QStringLiteral("/velmora-fuzz-old-%1.vgr").arg(QCoreApplication::applicationPid());
    std::atexit([] { QFile::remove(g_savedFile); });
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
    SaveGraphFile(g_savedFile, graph);
    TkvGE again;
    if (LoadGraphFile(g_savedFile, again) != gfrLoaded) std::abort();
    if (again.Objects().Count() != graph.Objects().Count()) std::abort();
    return 0;
}
