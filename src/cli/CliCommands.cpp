/*
 * Holds the command-line tool's table of commands and dispatches a run to one of them by its first
 * argument. Each entry pairs a name and a synopsis with its function and what it needs from Qt;
 * the synopsis is also the usage text in errors. RunCliCommand registers the library classes first
 * and checks that commands with an empty synopsis get no arguments. It throws a usage or
 * unknown-command error when no entry matches.
 */
#include "cli/CliCommands.h"

#include "cli/CliConvert.h"
#include "cli/CliDescriptors.h"
#include "cli/CliGraphFile.h"
#include "cli/CliInterchange.h"
#include "cli/CliLogic.h"
#include "cli/CliProject.h"
#include "cli/CliProps.h"
#include "cli/CliRender.h"
#include "kernel/ClassInfo.h"
#include "kernel/Exceptions.h"
#include "kernel/Strings.h"
#include "registry/LibraryClasses.h"

namespace {

int Version(const QStringList&, QTextStream& out, QTextStream&) {
    out << "velmora-cli " << VELMORA_VERSION << "\n";
    return 0;
}

int Classes(const QStringList&, QTextStream& out, QTextStream&) {
    for (const QString& name : ClassRegistry::Names()) out << name << "\n";
    return 0;
}

}  // namespace

const std::vector<TCliCommand>& CliCommands() {
    // Built once, on first use; the order here is also the order of the names in the usage error,
    // and entries without a last field take its default.
    static const std::vector<TCliCommand> commands = {
        {"--version", "", Version, TCliNeeds::CoreOnly},
        {"classes", "", Classes, TCliNeeds::CoreOnly},
        {"props", "CLASS", CliProps, TCliNeeds::CoreOnly},
        {"text2bin", "IN OUT", CliText2Bin, TCliNeeds::CoreOnly},
        {"bin2text", "IN OUT", CliBin2Text, TCliNeeds::CoreOnly},
        {"info", "FILE.vgr", CliGraphInfo},
        {"save", "IN.vgr OUT.vgr", CliGraphSave},
        {"import", "OLD.txt OUT.vgr", CliGraphImport},
        {"convert", "IN OUT", CliConvert},
        {"layout", "IN.vgr OUT.vgr [--engine dot|neato|sfdp|circo|twopi]", CliLayout},
        {"project", "FILE.vpr", CliProject, TCliNeeds::CoreOnly},
        {"descriptors", "FILE.vpd", CliDescriptors, TCliNeeds::CoreOnly},
        {"export", "GRAPH.vgr OUT.vge", CliExport},
        {"query", "GRAPH.vgr [--elm FILE.pro]... [--timeout SECONDS] [--memory MB] [--color] [--save OUT.vgr] GOAL...", CliQuery},
        {"run", "GRAPH.vgr [--elm FILE.pro]... [--for MS] [--memory MB] [--save OUT.vgr]", CliRun},
        {"render", "GRAPH.vgr OUT [--size WxH] [--origin X:Y] [--scale S]", CliRender},
    };
    return commands;
}

// Messages come from the default message table.
QString CliMsg(TAppMsg msg) { return AppMsg(TStringList(DefaultAppMessages()), msg); }

void RequireArgs(const QStringList& args, int count, const QString& synopsis) {
    if (args.size() != count) throw Exception(QStringLiteral("usage: velmora-cli %1").arg(synopsis));
}

QString CliSynopsis(const QString& name) {
    const TCliCommand* cmd = FindCliCommand(name);
    // "props" gives "props CLASS"; an unknown name comes back alone.
    return cmd ? cmd->name + QLatin1Char(' ') + cmd->synopsis : name;
}

const TCliCommand* FindCliCommand(const QString& name) {
    for (const TCliCommand& cmd : CliCommands())
        if (cmd.name == name) return &cmd;
    return nullptr;
}

int RunCliCommand(const QStringList& args, QTextStream& out, QTextStream& err) {
    // Runs before every command, whichever one it is.
    RegisterLibraryClasses();
    const QString name = args.value(0);
    if (const TCliCommand* cmd = FindCliCommand(name)) {
        const QStringList rest = args.mid(1);
        // A command with an empty synopsis takes no arguments: "classes x" fails with "usage:
        // velmora-cli classes".
        if (cmd->synopsis.isEmpty()) RequireArgs(rest, 0, cmd->name);
        return cmd->run(rest, out, err);
    }
    QStringList names;
    for (const TCliCommand& cmd : CliCommands()) names << cmd.name;
    // An empty first argument gives the general usage with every command name; any other unmatched
    // word is reported as unknown.
    throw Exception(name.isEmpty() ? QStringLiteral("usage: velmora-cli COMMAND [ARGS...]; commands: %1").arg(names.join(", "))
                                   : QStringLiteral("unknown command \"%1\"").arg(name));
}
