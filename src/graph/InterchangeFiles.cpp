/*
 * Picks the DOT or GraphML reader and writer from a file's extension. Import reads the file into
 * an interchange description and then fills the graph from it. Export describes the graph and
 * writes the resulting text in one call.
 */
#include "graph/InterchangeFiles.h"

#include "graph/DotFile.h"
#include "graph/GraphInterchange.h"
#include "graph/GraphMLFile.h"
#include "kernel/WholeFile.h"

#include <QFileInfo>

std::optional<TInterchangeFormat> InterchangeFormatOf(const QString& fileName) {
    // Only the last suffix counts, and it is lower-cased. For example, "Map.GV" gives Dot and
    // "a.tar.dot" gives Dot, while "g.xml" gives none.
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    if (suffix == QLatin1String("gv") || suffix == QLatin1String("dot")) return TInterchangeFormat::Dot;
    if (suffix == QLatin1String("graphml")) return TInterchangeFormat::GraphML;
    return std::nullopt;
}

void ImportInterchangeFile(const QString& fileName, TkvCustomGE& graph) {
    const std::optional<TInterchangeFormat> format = InterchangeFormatOf(fileName);
    // An unknown extension raises before the file is opened.
    if (!format) throw EInterchangeError(QStringLiteral("%1 is neither a DOT nor a GraphML file").arg(fileName));
    FillFromInterchange(*format == TInterchangeFormat::Dot ? ReadDotFile(fileName) : ReadGraphMLFile(fileName), graph);
}

void ExportInterchangeFile(const QString& fileName, const TkvCustomGE& graph) {
    const std::optional<TInterchangeFormat> format = InterchangeFormatOf(fileName);
    // Checked before the graph is described, so nothing is built or written for an unknown name.
    if (!format) throw EInterchangeError(QStringLiteral("%1 is neither a DOT nor a GraphML file").arg(fileName));
    const TInterchangeGraph described = DescribeForInterchange(graph);
    WriteWholeFile(fileName, *format == TInterchangeFormat::Dot ? WriteDot(described) : WriteGraphML(described));
}
