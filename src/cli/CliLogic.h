#pragma once

#include <QStringList>
#include <QTextStream>

// velmora-cli export GRAPH.vgr OUT.vge: writes the graph's Prolog file; a semantic text that is
// not one Prolog term goes as a string, with a warning on stderr.
int CliExport(const QStringList& args, QTextStream& out, QTextStream& err);
// velmora-cli query GRAPH.vgr [--elm FILE.pro]... [--timeout SECONDS] [--color] GOAL...: makes the
// engine's database reflect the graph as when it becomes the current graph (its Prolog file in a
// temporary folder of its own), the --elm files serving as the application's logic modules, runs
// each goal through the query runner in call mode and prints the console's lines. A step that runs
// longer than the timeout, or Ctrl+C, resets the goal and ends the command with an error.
int CliQuery(const QStringList& args, QTextStream& out, QTextStream& err);
