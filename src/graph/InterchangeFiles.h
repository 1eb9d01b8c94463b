#pragma once

#include <QString>

#include <optional>

class TkvCustomGE;

// The interchange formats, told by a file's extension: ".gv" and ".dot" for DOT, ".graphml"
// for GraphML (letter case ignored); none for any other name.
enum class TInterchangeFormat { Dot, GraphML };
std::optional<TInterchangeFormat> InterchangeFormatOf(const QString& fileName);

// Fills an empty graph from a DOT or GraphML file as FillFromInterchange does. A file that
// cannot be read, does not parse or does not make a graph raises.
void ImportInterchangeFile(const QString& fileName, TkvCustomGE& graph);

// Writes the graph to a DOT or GraphML file (by its extension), replacing it atomically.
void ExportInterchangeFile(const QString& fileName, const TkvCustomGE& graph);
