/*
 * Shared setup for the query and run subcommands: parsing their options into TCliLogicArgs and
 * holding one session of graph, engine, console and goal watch. The constructor loads the graph,
 * gives it its absolute path, and creates a private temporary folder for its Prolog file. It then
 * wires the console and missing-file warnings, sets the memory bound and starts the engine.
 * Callers call MakeGraphCurrent before running goals and SaveGraph after them; the destructor
 * prints the console's remaining line.
 */
#include "cli/CliLogicSession.h"

#include "cli/CliCommands.h"
#include "cli/CliGraphFile.h"
#include "cli/CliOutputFile.h"
#include "graph/GraphFile.h"
#include "kernel/Format.h"
#include "kernel/Strings.h"
#include "logic/LSEngine.h"
#include "logic/LSLibrary.h"
#include "services/AppMessages.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace {

[[noreturn]] void Usage(const QString& synopsis) {
    throw Exception(QStringLiteral("usage: velmora-cli %1").arg(synopsis));
}

// --for accepts 0 and up; a negative or non-numeric value is a usage error.
int ParseForMs(const QString& text, const QString& synopsis) {
    bool ok = false;
    const int ms = text.toInt(&ok);
    if (!ok || ms < 0) Usage(synopsis);
    return ms;
}

// --memory: whole megabytes from 1 up.
qint64 ParseMemoryBytes(const QString& text, const QString& synopsis) {
    bool ok = false;
    const qint64 megabytes = text.toLongLong(&ok);
    // The cap of 1024^3 MB keeps megabytes * 1024 * 1024 within qint64: at most 2^30 * 2^20 = 2^50
    // bytes.
    if (!ok || megabytes < 1 || megabytes > 1024 * 1024 * 1024) Usage(synopsis);
    return megabytes * 1024 * 1024;
}

}  // namespace

TGEPrologFileHeader CliPrologFileHeader() {
    return {CliMsg(TAppMsg::Title_GEEntitiesPrologFile), CliMsg(TAppMsg::Msg_DontModifyThis)};
}

TCliLogicArgs ParseCliLogicArgs(const QStringList& args, const QString& synopsis, const QStringList& options,
                                bool goals) {
    TCliLogicArgs parsed;
    QStringList positional;
    for (int i = 0; i < args.size(); ++i) {
        const QString& arg = args.at(i);
        // Only the option names passed in are options. Others go to positional, so --for given to
        // query, whose list lacks it, becomes a goal.
        if (!options.contains(arg)) {
            positional << arg;
            continue;
        }
        // --color is the only option that takes no value.
        if (arg == QStringLiteral("--color")) {
            parsed.color = true;
            continue;
        }
        // A valued option at the end of the arguments is a usage error.
        if (++i == args.size()) Usage(synopsis);
        const QString& value = args.at(i);
        if (arg == QStringLiteral("--elm"))
            parsed.elms << value;
        else if (arg == QStringLiteral("--timeout"))
            parsed.timeoutSeconds = ParseTimeoutSeconds(value, synopsis);
        else if (arg == QStringLiteral("--save"))
            parsed.saveFile = value;
        else if (arg == QStringLiteral("--for"))
            parsed.forMs = ParseForMs(value, synopsis);
        else if (arg == QStringLiteral("--memory"))
            parsed.memoryBytes = ParseMemoryBytes(value, synopsis);
    }
    // With goals the command needs the graph and at least one goal, e.g. "g.vgr a b" gives two
    // goals; without goals it needs exactly the graph file.
    if (positional.isEmpty() || (goals ? positional.size() < 2 : positional.size() != 1)) Usage(synopsis);
    parsed.graphFile = positional.takeFirst();
    parsed.goals = positional;
    return parsed;
}

// args_ keeps a reference, so the TCliLogicArgs must outlive the session. Members are built in
// declaration order: the watch, and with it the SIGINT/SIGTERM handlers, exists before the graph
// loads.
TCliLogicSession::TCliLogicSession(const TCliLogicArgs& args, QTextStream& out, QTextStream& err)
    : args_(args), err_(err), watch_(args.timeoutSeconds),
      console_(out, args.color) {
    // Checked before the load, so a bad --save fails before any work.
    if (!args.saveFile.isEmpty()) RequireOutputIsNotInput(args.graphFile, args.saveFile);
    // Loaded under its full file name, against which its logic modules resolve.
    LoadGraph(args.graphFile, graph_, err);
    // Accepting every URL change keeps SetMyURL below from being refused.
    graph_.OnMyURLChanging = [](TkvCustomGE*, const QString&, const QString&, bool& accept) { accept = true; };
    graph_.SetMyURL(QFileInfo(args.graphFile).absoluteFilePath());

    // The graph's Prolog file goes to a folder of our own, never beside the graph.
    if (!prologFolder_.isValid())
        throw EFileError(QStringLiteral("Cannot make a temporary folder: %1").arg(prologFolder_.errorString()));
    lsi_.SetConsole(&console_);
    lsi_.SetPrologFileHeader(CliPrologFileHeader());
    lsi_.SetPrologFolder(prologFolder_.path());
    // Missing files the engine reports become warnings on stderr, flushed at once; they do not end
    // the command.
    lsi_.OnFileNotFound = [this](const QString& name) {
        err_ << "warning: " << Format(CliMsg(TAppMsg::Msg_FileNotFound), {name}) << "\n";
        err_.flush();
    };
    // 0, when --memory is absent, is passed as the engine's default bound; it is set before Init.
    lsSetMemoryBound(args.memoryBytes);
    lsi_.LSEngine().Init(QString());
}

TCliLogicSession::~TCliLogicSession() { console_.PrintAll(); }

void TCliLogicSession::MakeGraphCurrent() {
    // Init loads the library vllib.blm from beside the executable before the graph becomes
    // current.
    lsi_.Init(QCoreApplication::applicationDirPath() + QStringLiteral("/vllib.blm"));
    TStringList appELMs;
    appELMs.SetStrings(args_.elms);
    // Becoming current runs under the timeout and interrupt watch like any goal.
    watch_.Run([&] { lsi_.GraphBecameCurrent(&graph_, appELMs); }, true);
}

void TCliLogicSession::Run(const std::function<void()>& step) {
    // The previous step's partial last line is printed before the new step writes.
    console_.PrintAll();
    watch_.Run(step, true);
}

void TCliLogicSession::SaveGraph() {
    // Without --save nothing is written.
    if (!args_.saveFile.isEmpty()) SaveGraphFile(args_.saveFile, graph_);
}
