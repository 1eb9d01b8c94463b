#pragma once

#include <QStringList>
#include <QTextStream>

// velmora-cli export GRAPH.vgr OUT.vge: writes the graph's Prolog file; a semantic text that is
// not one Prolog term goes as a string, with a warning on stderr.
int CliExport(const QStringList& args, QTextStream& out, QTextStream& err);
// velmora-cli query GRAPH.vgr [--elm FILE.pro]... [--timeout SECONDS] [--memory MB] [--color]
// [--save OUT.vgr] GOAL...: makes the engine's database reflect the graph as when it becomes the current graph (its
// Prolog file in a temporary folder of its own), the --elm files serving as the application's logic
// modules, runs each goal through the query runner in call mode and prints the console's lines. A
// step that runs longer than the timeout, or Ctrl+C, resets the goal and ends the command with an
// error; a step that grows the program by more than --memory megabytes is reset and the command
// goes on. With --save, the graph as the goals left it is written to OUT once every goal ran.
int CliQuery(const QStringList& args, QTextStream& out, QTextStream& err);
// velmora-cli run GRAPH.vgr [--elm FILE.pro]... [--for MS] [--memory MB] [--save OUT.vgr]: makes the graph current
// as query does and runs its run clause as Run ELP does, in exec mode; with --for, the graph is
// asked to stop (its _TryFinish set) MS milliseconds into the run. An empty run clause fails.
int CliRun(const QStringList& args, QTextStream& out, QTextStream& err);
