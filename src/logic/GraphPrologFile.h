#pragma once

// The graph's Prolog file: the facts that tell the logic modules what the graph holds.
//
//   %<title>
//   %<notice>
//
//   %graph Id
//   graphID(<handle>).
//
//   %nodes
//   e(re(...)).          one line per node, in the graph's object order
//
//   %links
//   e(re(...)).          one line per link
//
//   %relations
//   name(args).          one line per relation link (type exactly "r"), each fact once
//                        (letter case ignored), an empty line between different names

#include <QString>

class TGraphTerms;
class TkvCustomGE;

// The first two lines, without their "%": the application takes them from its message table.
struct TGEPrologFileHeader {
    QString title;
    QString notice;
};

// The file's text, every line ended by CR LF. `terms` builds the facts and keeps the warnings
// about semantic texts that had to be written as strings.
QString GraphPrologText(const TkvCustomGE& graph, qint32 handle, const TGEPrologFileHeader& header,
                        TGraphTerms& terms);

// Writes the file in Windows-1251, replacing it. A text outside the quoted captions that
// Windows-1251 cannot hold raises EEncodingError; a file that cannot be written raises
// EFileError, and an existing file then stays as it was.
void WriteGraphPrologFile(const TkvCustomGE& graph, qint32 handle, const TGEPrologFileHeader& header,
                          TGraphTerms& terms, const QString& fileName);

// The Prolog file of a graph file: its extension replaced by ".vge", or ".vge" added when it
// has none. A graph file without a name gives the extension alone in its folder; a graph file
// that itself ends in ".vge" gets a second ".vge", so that its Prolog file never replaces it.
QString PrologFileNameOf(const QString& graphFile);
