/*
 * Implements the project command: reads the project file through an XML document into its graph
 * entries and current graph, then prints one line per entry with its state and a last line with
 * the current graph number or a dash.
 */
#include "cli/CliProject.h"

#include "cli/CliCommands.h"
#include "graph/ProjectFile.h"
#include "kernel/FileNames.h"
#include "kernel/TextEscape.h"
#include "kernel/XmlDocument.h"

int CliProject(const QStringList& args, QTextStream& out, QTextStream&) {
    RequireArgs(args, 1, QStringLiteral("project FILE.vpr"));
    const QString file = args.at(0);
    TXmlDocument document;
    const TProjectFile project = ReadProjectFile(document, file);
    // An entry counts as ok only when its path, resolved against the project file, names a regular
    // file; a folder or an absent path prints missing.
    for (const QString& entry : project.GraphURLs)
        out << EscapeControls(entry) << '\t'
            << (FileKindOf(ProjectEntryPath(file, entry)) == TFileKind::Regular ? "ok" : "missing") << '\n';
    out << "current " << (project.CurrentGraph ? QString::number(*project.CurrentGraph) : QStringLiteral("-")) << '\n';
    return 0;
}
