/*
 * Runs the logic subcommands. export loads a graph and writes its Prolog file through a fresh
 * engine whose console is an in-memory buffer, then reports the buffered lines as warnings. query
 * and run build a TCliLogicSession, make the graph current, run their goals through the session's
 * watch, and save the graph when --save was given.
 */
#include "cli/CliLogic.h"

#include "cli/CliCommands.h"
#include "cli/CliGraphFile.h"
#include "cli/CliLogicSession.h"
#include "cli/CliOutputFile.h"
#include "graph/Graph.h"
#include "logic/AmziLSI.h"
#include "logic/LSEngine.h"
#include "logic/LSIConsoleBuffer.h"

#include <QTimer>

namespace {

// Prints the console's lines as warnings on stderr.
void PrintWarnings(const TLSIConsoleBuffer& console, QTextStream& err) {
    for (const QString& line : console.Texts()) err << "warning: " << line << "\n";
    err.flush();
}

}  // namespace

int CliExport(const QStringList& args, QTextStream&, QTextStream& err) {
    RequireArgs(args, 2, QStringLiteral("export GRAPH.vgr OUT.vge"));
    RequireOutputIsNotInput(args.at(0), args.at(1));
    TkvGE graph;
    LoadGraph(args.at(0), graph, err);
    // The engine's own reader tells which semantic texts are one Prolog term each.
    TLSIConsoleBuffer console;
    TkvAmziLSI lsi;
    lsi.SetConsole(&console);
    lsi.SetPrologFileHeader(CliPrologFileHeader());
    lsi.LSEngine().Init(QString());
    lsi.ExportGraph(&graph, args.at(1));
    // Warnings are printed only after the export has finished, all at once.
    PrintWarnings(console, err);
    return 0;
}

int CliQuery(const QStringList& args, QTextStream& out, QTextStream& err) {
    const TCliLogicArgs parsed =
        ParseCliLogicArgs(args, CliSynopsis("query"), {"--elm", "--timeout", "--memory", "--color", "--save"}, true);
    TCliLogicSession session(parsed, out, err);
    session.MakeGraphCurrent();
    // Each goal runs as its own step, in order and in call mode (false); a reset goal raises, so
    // the later goals and the save do not run.
    for (const QString& goal : parsed.goals) session.Run([&] { session.LSI().Query(goal, false); });
    session.SaveGraph();
    return 0;
}

int CliRun(const QStringList& args, QTextStream& out, QTextStream& err) {
    const TCliLogicArgs parsed = ParseCliLogicArgs(args, CliSynopsis("run"), {"--elm", "--for", "--memory", "--save"}, false);
    TCliLogicSession session(parsed, out, err);
    TkvGE& graph = session.Graph();
    const QString clause = graph.ARunClause().trimmed();
    // A run clause that is blank or only whitespace fails before the graph is made current.
    if (clause.isEmpty()) throw Exception(QStringLiteral("%1: the graph's run clause is empty").arg(parsed.graphFile));
    session.MakeGraphCurrent();
    // The stop flag starts cleared; only the timer below sets it.
    graph.SetTryFinish(false);
    // Stop ELP after the given time: the program sees it in finish/1 once it waits in delay/1.
    QTimer stop;
    stop.setSingleShot(true);
    QObject::connect(&stop, &QTimer::timeout, [&graph] { graph.SetTryFinish(true); });
    // The default of -1 leaves the timer unstarted; 0 starts it with no delay.
    if (parsed.forMs >= 0) stop.start(parsed.forMs);
    session.Run([&] { session.LSI().Query(clause, true); });
    session.SaveGraph();
    return 0;
}
