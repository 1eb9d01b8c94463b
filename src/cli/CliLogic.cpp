#include "cli/CliLogic.h"

#include "cli/CliCommands.h"
#include "cli/CliEscape.h"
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

namespace {

const QString kQuerySynopsis = QStringLiteral("query GRAPH.vgr [--elm FILE.pro]... [--color] GOAL...");

QString Msg(TAppMsg msg) { return AppMsg(TStringList(DefaultAppMessages()), msg); }

TGEPrologFileHeader PrologFileHeader() {
    return {Msg(TAppMsg::Title_GEEntitiesPrologFile), Msg(TAppMsg::Msg_DontModifyThis)};
}

struct TQueryArgs {
    QString graphFile;
    QStringList elms;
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
        } else {
            positional << args.at(i);
        }
    }
    if (positional.size() < 2) throw Exception(QStringLiteral("usage: velmora-cli %1").arg(kQuerySynopsis));
    parsed.graphFile = positional.takeFirst();
    parsed.goals = positional;
    return parsed;
}

// Loads the graph under its full file name, so that its Prolog file goes beside it.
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

}  // namespace

int CliExport(const QStringList& args, QTextStream&, QTextStream& err) {
    RequireArgs(args, 2, QStringLiteral("export GRAPH.vgr OUT.vge"));
    RequireOutputIsNotInput(args.at(0), args.at(1));
    TkvGE graph;
    LoadGraph(args.at(0), graph, err);
    TkvAmziLSI lsi;
    lsi.SetPrologFileHeader(PrologFileHeader());
    lsi.ExportGraph(&graph, args.at(1));
    return 0;
}

int CliQuery(const QStringList& args, QTextStream& out, QTextStream& err) {
    const TQueryArgs parsed = ParseQueryArgs(args);
    TkvGE graph;
    LoadNamedGraph(parsed.graphFile, graph, err);

    TLSIConsoleBuffer console;
    TConsolePrinter printer(console, out, parsed.color);
    TkvAmziLSI lsi;
    lsi.SetConsole(&console);
    lsi.SetPrologFileHeader(PrologFileHeader());
    lsi.OnFileNotFound = [&err](const QString& name) {
        err << "warning: " << Format(Msg(TAppMsg::Msg_FileNotFound), {name}) << "\n";
        err.flush();
    };
    lsi.LSEngine().Init(QString());
    lsi.Init(QCoreApplication::applicationDirPath() + QStringLiteral("/vllib.blm"));

    TStringList appELMs;
    appELMs.SetStrings(parsed.elms);
    try {
        lsi.GraphBecameCurrent(&graph, appELMs);
        printer.PrintNew();
        for (const QString& goal : parsed.goals) {
            lsi.Query(goal, false);
            printer.PrintNew();
        }
    } catch (...) {
        printer.PrintNew();
        lsi.GraphClosed(&graph);
        throw;
    }
    lsi.GraphClosed(&graph);
    lsi.LSEngine().Close();
    return 0;
}
