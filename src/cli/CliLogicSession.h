#pragma once

// What the logic commands of velmora-cli share: their options, and a graph made the current
// graph of an engine of its own, whose console lines go to stdout as they come.

#include "cli/CliConsole.h"
#include "cli/CliGoalWatch.h"
#include "graph/Graph.h"
#include "logic/AmziLSI.h"

#include <QStringList>
#include <QTemporaryDir>
#include <QTextStream>

#include <functional>

// The first two lines of every graph's Prolog file, from the message table.
TGEPrologFileHeader CliPrologFileHeader();

struct TCliLogicArgs {
    QString graphFile;
    QStringList elms;       // --elm FILE, in order: the application's logic modules
    int timeoutSeconds = 0; // --timeout SECONDS; 0 for none
    bool color = false;     // --color
    QString saveFile;       // --save OUT.vgr; empty for none
    int forMs = -1;         // --for MS; -1 for none
    qint64 memoryBytes = 0; // --memory MB in bytes; 0 for the engine's default bound
    QStringList goals;      // what follows the graph file
};

// Reads the options that `options` names ("--elm", "--timeout", "--memory", "--color", "--save",
// "--for"), wherever they stand, and the graph file, followed by at least one goal when `goals` is
// true and by nothing otherwise. Anything else raises the usage error of `synopsis`.
TCliLogicArgs ParseCliLogicArgs(const QStringList& args, const QString& synopsis, const QStringList& options,
                                bool goals);

class TCliLogicSession {
public:
    // Loads the graph and starts the engine. The --save file must not be the graph file.
    TCliLogicSession(const TCliLogicArgs& args, QTextStream& out, QTextStream& err);
    // Prints the console's last line, however the command ends.
    ~TCliLogicSession();
    TCliLogicSession(const TCliLogicSession&) = delete;
    TCliLogicSession& operator=(const TCliLogicSession&) = delete;

    TkvGE& Graph() { return graph_; }
    TkvAmziLSI& LSI() { return lsi_; }

    // Makes the graph current as the program does: its Prolog file, written in a temporary
    // folder of the session's own, is loaded into the emptied database, and the --elm files are
    // reconsulted.
    void MakeGraphCurrent();
    // Runs one step under the timeout, after printing the console's last line. Raises when the
    // step was reset by the timeout or by Ctrl+C.
    void Run(const std::function<void()>& step);
    // Writes the graph, with whatever the goals changed, to the --save file when one was given.
    void SaveGraph();

private:
    const TCliLogicArgs& args_;
    QTextStream& err_;
    TCliGoalWatch watch_;
    TkvGE graph_;
    QTemporaryDir prologFolder_;
    TCliConsole console_;
    TkvAmziLSI lsi_;
};
