/*
 * Loads graph files for the graph subcommands and builds info, save and import on that. LoadGraph
 * sets the program's default node picture and passes a callback that writes each loader warning as
 * a line on the error stream. It turns any failure into one exception that names the file. info
 * prints a summary, save loads a graph and writes it again, and import reads an old text graph
 * instead and saves it in the graph format.
 */
#include "cli/CliGraphFile.h"

#include "cli/CliCommands.h"
#include "cli/CliEscape.h"
#include "cli/CliOutputFile.h"
#include "graph/DefaultNodePicture.h"
#include "graph/Graph.h"
#include "graph/GraphFile.h"
#include "graph/GraphObject.h"
#include "graph/OldTextGraph.h"
#include "kernel/FileNames.h"
#include "kernel/Format.h"
#include "kernel/Strings.h"
#include "services/AppMessages.h"

void LoadGraph(const QString& fileName, TkvGE& graph, QTextStream& err) {
    const TGraphFileTexts texts{CliMsg(TAppMsg::Msg_ObjectAdditionError), CliMsg(TAppMsg::Msg_ObjectNotFound)};
    int result = gfrNotGraphFile;
    // Set before the load, as import and convert also do, so the graph has its default node
    // picture while objects are read.
    graph.SetDefaultNodePicture(&ProgramDefaultNodePicture());
    try {
        result = LoadGraphFile(fileName, graph, [&err](const QString& text) { err << "warning: " << text << "\n"; },
                               texts);
    } catch (const Exception& e) {
        // An exception from the loader gets the escaped file name and ": " in front; its message
        // is kept as it is.
        throw Exception(EscapeControls(fileName) + QStringLiteral(": ") + e.Message());
    }
    // Any other result is told apart by the path: a regular file that failed has an invalid
    // structure, and anything else is reported as not found.
    if (result == gfrLoaded) return;
    const TAppMsg msg =
        FileKindOf(fileName) == TFileKind::Regular ? TAppMsg::Msg_FileStructureIsInvalid : TAppMsg::Msg_FileNotFound;
    throw Exception(Format(CliMsg(msg), {EscapeControls(fileName)}));
}

int CliGraphInfo(const QStringList& args, QTextStream& out, QTextStream& err) {
    RequireArgs(args, 1, QStringLiteral("info FILE.vgr"));
    TkvGE graph;
    LoadGraph(args.at(0), graph, err);
    // The first line gives the name and counts, e.g. "graph G: 3 nodes, 2 links".
    out << "graph " << EscapeControls(graph.Name()) << ": " << graph.NodesCount() << " nodes, " << graph.LinksCount()
        << " links\n";
    // Then one TAB-separated line per graph object: id, class, name and caption.
    for (const TkvGECustomObj* object : graph.Objects())
        out << object->Id() << '\t' << object->ClassName() << '\t' << EscapeControls(object->Name()) << '\t'
            << EscapeControls(object->Caption()) << '\n';
    const TComponent* container = graph.Components().Container();
    // Components are listed in the container's index order, one "component" line each.
    for (int i = 0; i < container->ComponentCount(); ++i) {
        const TComponent* component = container->Components(i);
        // A control placed on another of the graph's controls names it; the others stand on the surface.
        const TComponent* parent = component->StoredParent();
        out << "component\t" << EscapeControls(component->Name()) << '\t' << component->ClassName() << '\t'
            << (parent ? EscapeControls(parent->Name()) : QStringLiteral("-")) << '\n';
    }
    return 0;
}

int CliGraphSave(const QStringList& args, QTextStream&, QTextStream& err) {
    RequireArgs(args, 2, QStringLiteral("save IN.vgr OUT.vgr"));
    // Checked before loading, so the input is never overwritten by its own save.
    RequireOutputIsNotInput(args.at(0), args.at(1));
    TkvGE graph;
    LoadGraph(args.at(0), graph, err);
    SaveGraphFile(args.at(1), graph);
    return 0;
}

int CliGraphImport(const QStringList& args, QTextStream&, QTextStream& err) {
    RequireArgs(args, 2, QStringLiteral("import OLD.txt OUT.vgr"));
    const QString& input = args.at(0);
    RequireOutputIsNotInput(input, args.at(1));
    // Anything but a regular file is reported as not found before the importer runs.
    if (FileKindOf(input) != TFileKind::Regular)
        throw Exception(Format(CliMsg(TAppMsg::Msg_FileNotFound), {EscapeControls(input)}));
    TkvGE graph;
    graph.SetDefaultNodePicture(&ProgramDefaultNodePicture());
    try {
        ImportOldTextGraph(input, graph, {}, [&err](const QString& text) { err << "warning: " << text << "\n"; });
    } catch (const Exception& e) {
        // Any importer error is reported as the input not being an old-format file, followed by
        // the importer's escaped message; the save below is skipped.
        throw Exception(Format(CliMsg(TAppMsg::Msg_FileIsNotQuendix1_5File), {EscapeControls(input)}) +
                        QStringLiteral(": ") + EscapeControls(e.Message()));
    }
    SaveGraphFile(args.at(1), graph);
    return 0;
}
