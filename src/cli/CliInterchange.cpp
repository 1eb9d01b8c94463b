/*
 * Moves graphs between the native .vgr form and the interchange formats, and lays out .vgr graphs
 * again. The file extension picks the route: .vgr files go through LoadGraph and SaveGraphFile,
 * and others go through the interchange import and export. convert checks both extensions and that
 * input and output differ before anything is read. layout parses its --engine option, then loads,
 * arranges and saves.
 */
#include "cli/CliInterchange.h"

#include "cli/CliCommands.h"
#include "cli/CliEscape.h"
#include "cli/CliGraphFile.h"
#include "cli/CliOutputFile.h"
#include "graph/DefaultNodePicture.h"
#include "graph/Graph.h"
#include "graph/GraphArrange.h"
#include "graph/GraphFile.h"
#include "graph/InterchangeFiles.h"
#include "kernel/Exceptions.h"
#include "kernel/FileNames.h"

#include <QFileInfo>

namespace {

const QString kConvertSynopsis = QStringLiteral("convert IN OUT");
const QString kLayoutSynopsis = QStringLiteral("layout IN.vgr OUT.vgr [--engine dot|neato|sfdp|circo|twopi]");

// The extension match ignores case, so "G.VGR" counts as a graph file; a name without an extension
// does not.
bool IsGraphFile(const QString& fileName) { return QFileInfo(fileName).suffix().compare("vgr", Qt::CaseInsensitive) == 0; }

void RequireKnownFormat(const QString& fileName) {
    // A name passes when it is .vgr or when InterchangeFormatOf recognises it; both names are
    // checked before reading, so a bad OUT fails before any work.
    if (!IsGraphFile(fileName) && !InterchangeFormatOf(fileName))
        throw Exception(QStringLiteral("%1: the extension is none of .vgr, .gv, .dot and .graphml")
                            .arg(EscapeControls(fileName)));
}

void Read(const QString& fileName, TkvGE& graph, QTextStream& err) {
    if (IsGraphFile(fileName)) {
        LoadGraph(fileName, graph, err);
        return;
    }
    // An interchange import gets the same default node picture that LoadGraph sets.
    graph.SetDefaultNodePicture(&ProgramDefaultNodePicture());
    try {
        ImportInterchangeFile(fileName, graph);
    } catch (const Exception& e) {
        throw Exception(EscapeControls(fileName) + QStringLiteral(": ") + EscapeControls(e.Message()));
    }
}

void Write(const QString& fileName, TkvGE& graph) {
    if (IsGraphFile(fileName))
        SaveGraphFile(fileName, graph);
    else
        ExportInterchangeFile(fileName, graph);
}

}  // namespace

int CliConvert(const QStringList& args, QTextStream&, QTextStream& err) {
    RequireArgs(args, 2, kConvertSynopsis);
    RequireKnownFormat(args.at(0));
    RequireKnownFormat(args.at(1));
    RequireOutputIsNotInput(args.at(0), args.at(1));
    TkvGE graph;
    Read(args.at(0), graph, err);
    Write(args.at(1), graph);
    return 0;
}

int CliLayout(const QStringList& args, QTextStream&, QTextStream& err) {
    QStringList positional;
    TLayoutEngine engine = TLayoutEngine::Dot;
    // --engine may stand anywhere and may repeat, and the last one wins; every other argument, an
    // unknown option too, counts as positional.
    for (int i = 0; i < args.size(); ++i) {
        if (args[i] != QLatin1String("--engine")) {
            positional << args[i];
            continue;
        }
        // value(i + 1) gives an empty string rather than failing when --engine is the last
        // argument.
        const std::optional<TLayoutEngine> named = LayoutEngineNamed(args.value(i + 1));
        if (!named)
            throw Exception(QStringLiteral("--engine takes dot, neato, sfdp, circo or twopi; usage: velmora-cli %1")
                                .arg(kLayoutSynopsis));
        engine = *named;
        ++i;
    }
    // E.g. "a.vgr b.vgr --engine neato" leaves two positionals and the neato engine.
    if (positional.size() != 2) throw Exception(QStringLiteral("usage: velmora-cli %1").arg(kLayoutSynopsis));
    RequireOutputIsNotInput(positional.at(0), positional.at(1));
    TkvGE graph;
    LoadGraph(positional.at(0), graph, err);
    ArrangeGraph(graph, engine);
    SaveGraphFile(positional.at(1), graph);
    return 0;
}
