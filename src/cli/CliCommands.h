#pragma once

#include "services/AppMessages.h"

#include <QStringList>
#include <QTextStream>

#include <functional>

// What a command's run needs of Qt: widgets (a graph's components are widgets), or the core
// alone for commands that never create an object of a stored class.
enum class TCliNeeds { Widgets, CoreOnly };

// One subcommand: its name, its argument synopsis and the code that runs it. A command answers
// the exit code; errors are raised as exceptions and printed by main as one line on stderr.
struct TCliCommand {
    QString name;
    QString synopsis;
    std::function<int(const QStringList& args, QTextStream& out, QTextStream& err)> run;
    TCliNeeds needs = TCliNeeds::Widgets;
};

// The registered subcommands, in the order the usage text lists them.
const std::vector<TCliCommand>& CliCommands();
// The subcommand of that name, or nullptr.
const TCliCommand* FindCliCommand(const QString& name);
// The subcommand's name and synopsis, as its usage error shows them.
QString CliSynopsis(const QString& name);

int RunCliCommand(const QStringList& args, QTextStream& out, QTextStream& err);

// Raises a usage error when `args` does not have exactly `count` entries.
void RequireArgs(const QStringList& args, int count, const QString& synopsis);

// A message of the program's table in its built-in language.
QString CliMsg(TAppMsg msg);
