#pragma once

#include <QStringList>
#include <QTextStream>

// velmora-cli convert IN OUT: a graph between ".vgr", DOT (".gv", ".dot") and GraphML
// (".graphml"), each told by its extension; IN is never written.
int CliConvert(const QStringList& args, QTextStream& out, QTextStream& err);
// velmora-cli layout IN.vgr OUT.vgr [--engine dot|neato|sfdp|circo|twopi]: the whole graph
// arranged as the Arrange commands do (dot when no engine is given).
int CliLayout(const QStringList& args, QTextStream& out, QTextStream& err);
