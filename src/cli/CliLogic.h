#pragma once

#include <QStringList>
#include <QTextStream>

// velmora-cli export GRAPH.vgr OUT.vge: writes the graph's Prolog file.
int CliExport(const QStringList& args, QTextStream& out, QTextStream& err);
// velmora-cli query GRAPH.vgr [--elm FILE.pro]... [--color] GOAL...: makes the engine's database
// reflect the graph as when it becomes the current graph, the --elm files serving as the
// application's logic modules, runs each goal through the query runner in call mode and prints
// the console's lines.
int CliQuery(const QStringList& args, QTextStream& out, QTextStream& err);
