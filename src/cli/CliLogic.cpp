#include "cli/CliLogic.h"

#include "cli/CliCommands.h"
#include "cli/CliEscape.h"
#include "cli/CliGoalWatch.h"
#include "cli/CliGraphFile.h"
#include "cli/CliOutputFile.h"
#include "graph/Graph.h"
#include "kernel/Format.h"
#include "kernel/Strings.h"
#include "logic/AmziLSI.h"
#include "logic/LSEngine.h"
#include "logic/LSIConsoleBuffer.h"
#include "services/AppMessages.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QScopeGuard>
#include <QTemporaryDir>

namespace {

const QString kQuerySynopsis =
    QStringLiteral("query GRAPH.vgr [--elm FILE.pro]... [--timeout SECONDS] [--color] GOAL...");

QString Msg(TAppMsg msg) { return AppMsg(TStringList(DefaultAppMessages()), msg); }

TGEPrologFileHeader PrologFileHeader() {
    return {Msg(TAppMsg::Title_GEEntitiesPrologFile), Msg(TAppMsg::Msg_DontModifyThis)};
}

struct TQueryArgs {
    QString graphFile;
    QStringList elms;
    int timeoutSeconds = 0;
    bool color = false;
    QStringList goals;
};

TQueryArgs ParseQueryArgs(const QStringList& args) {
    TQueryArgs parsed;
    QStringList positional;
    for (int i = 0; i < args.size(); ++i) {
        if (args.at(i) == QStringLiteral("--color")) {
            parsed.color = true;
        } else if (args.at(i) == QStringLiteral("--elm")) {
            if (++i == args.size()) throw Exception(QStringLiteral("usage: velmora-cli %1").arg(kQuerySynopsis));
            parsed.elms << args.at(i);
        } else if (args.at(i) == QStringLiteral("--timeout")) {
            if (++i == args.size()) throw Exception(QStringLiteral("usage: velmora-cli %1").arg(kQuerySynopsis));
            parsed.timeoutSeconds = ParseTimeoutSeconds(args.at(i), kQuerySynopsis);
        } else {
            positional << args.at(i);
        }
    }
    if (positional.size() < 2) throw Exception(QStringLiteral("usage: velmora-cli %1").arg(kQuerySynopsis));
    parsed.graphFile = positional.takeFirst();
    parsed.goals = positional;
    return parsed;
}

// Loads the graph under its full file name, against which its logic modules resolve.
void LoadNamedGraph(const QString& fileName, TkvGE& graph, QTextStream& err) {
    LoadGraph(fileName, graph, err);
    graph.OnMyURLChanging = [](TkvCustomGE*, const QString&, const QString&, bool& accept) { accept = true; };
    graph.SetMyURL(QFileInfo(fileName).absoluteFilePath());
}

// Prints the console lines that were not printed yet.
class TConsolePrinter {
public:
    TConsolePrinter(const TLSIConsoleBuffer& console, QTextStream& out, bool color)
        : console_(console), out_(out), color_(color) {}

    void PrintNew() {
        const auto& lines = console_.Lines();
        for (; printed_ < lines.size(); ++printed_) {
            const TLSIConsoleLine& line = lines[printed_];
            if (color_)
                out_ << QStringLiteral("\x1b[38;2;%1;%2;%3m").arg(line.color & 0xFF).arg((line.color >> 8) & 0xFF).arg(
                            (line.color >> 16) & 0xFF)
                     << EscapeControls(line.text) << "\x1b[0m\n";
            else
                out_ << EscapeControls(line.text) << '\n';
        }
        out_.flush();
    }

private:
    const TLSIConsoleBuffer& console_;
    QTextStream& out_;
    bool color_;
    size_t printed_ = 0;
};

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
    lsi.SetPrologFileHeader(PrologFileHeader());
    lsi.LSEngine().Init(QString());
    lsi.ExportGraph(&graph, args.at(1));
    PrintWarnings(console, err);
    return 0;
}

int CliQuery(const QStringList& args, QTextStream& out, QTextStream& err) {
    const TQueryArgs parsed = ParseQueryArgs(args);
    TCliGoalWatch watch(parsed.timeoutSeconds);
    TkvGE graph;
    LoadNamedGraph(parsed.graphFile, graph, err);

    // The graph's Prolog file goes to a folder of our own, never beside the graph.
    const QTemporaryDir prologFolder;
    if (!prologFolder.isValid())
        throw EFileError(QStringLiteral("Cannot make a temporary folder: %1").arg(prologFolder.errorString()));
    TLSIConsoleBuffer console;
    TConsolePrinter printer(console, out, parsed.color);
    TkvAmziLSI lsi;
    lsi.SetConsole(&console);
    lsi.SetPrologFileHeader(PrologFileHeader());
    lsi.SetPrologFolder(prologFolder.path());
    lsi.OnFileNotFound = [&err](const QString& name) {
        err << "warning: " << Format(Msg(TAppMsg::Msg_FileNotFound), {name}) << "\n";
        err.flush();
    };
    lsi.LSEngine().Init(QString());
    // What the console got is printed however the command ends; the engine closes with lsi.
    const auto print = qScopeGuard([&] { printer.PrintNew(); });
    lsi.Init(QCoreApplication::applicationDirPath() + QStringLiteral("/vllib.blm"));

    TStringList appELMs;
    appELMs.SetStrings(parsed.elms);
    watch.Run([&] { lsi.GraphBecameCurrent(&graph, appELMs); }, true);
    for (const QString& goal : parsed.goals) {
        printer.PrintNew();
        watch.Run([&] { lsi.Query(goal, false); }, true);
    }
    return 0;
}
