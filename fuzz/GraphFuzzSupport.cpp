/*
 * Starts one offscreen QApplication per fuzz process with the graph classes registered. Every
 * graph a target accepts is saved to that target's file and loaded again, and the file is removed
 * at exit. The file name holds the target name and the process id.
 */
#include "GraphFuzzSupport.h"

#include "graph/Graph.h"
#include "graph/GraphClasses.h"
#include "graph/GraphFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QApplication>

#include <cstdlib>

namespace {

QString g_savedFile;

}  // namespace

void StartGraphFuzzer(int* argc, char*** argv, const char* name) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication app(*argc, *argv);
    RegisterGraphClasses();
    // Where /dev/shm exists, the save and load for each input stay in memory; otherwise the system
    // temp folder is used.
    const QString folder = QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm") : QDir::tempPath();
    g_savedFile = folder + QStringLiteral("/velmora-fuzz-%1-%2.vgr").arg(QLatin1String(name)).arg(QCoreApplication::applicationPid());
    std::atexit([] { QFile::remove(g_savedFile); });
}

void CheckGraphSavesAndLoads(TkvGE& graph) {
    SaveGraphFile(g_savedFile, graph);
    TkvGE again;
    // Aborting turns a failed reload or a changed object count into a crash that libFuzzer
    // records.
    if (LoadGraphFile(g_savedFile, again) != gfrLoaded) std::abort();
    if (again.Objects().Count() != graph.Objects().Count()) std::abort();
}
