#pragma once

#include <QStringList>
#include <QTextStream>

// velmora-cli info FILE.vgr: the graph's name and counts, then one line per object.
int CliGraphInfo(const QStringList& args, QTextStream& out, QTextStream& err);
// velmora-cli save IN.vgr OUT.vgr: loads a graph file and saves it again.
int CliGraphSave(const QStringList& args, QTextStream& out, QTextStream& err);
