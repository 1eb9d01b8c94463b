#pragma once

#include <QStringList>
#include <QTextStream>

class TkvGE;

// Loads the graph; warnings go to `err` one per line. A missing file or one that is not a
// graph file raises, and so does malformed content, named with its file.
void LoadGraph(const QString& fileName, TkvGE& graph, QTextStream& err);

// velmora-cli info FILE.vgr: the graph's name and counts, then one line per object.
int CliGraphInfo(const QStringList& args, QTextStream& out, QTextStream& err);
// velmora-cli save IN.vgr OUT.vgr: loads a graph file and saves it again.
int CliGraphSave(const QStringList& args, QTextStream& out, QTextStream& err);
// velmora-cli import OLD.txt OUT.vgr: imports an old text graph file as reading a graph does
// and saves the graph; a file that is not one fails and nothing is written.
int CliGraphImport(const QStringList& args, QTextStream& out, QTextStream& err);
