#pragma once

#include <QStringList>
#include <QTextStream>

// velmora-cli project FILE.vpr: each graph entry as stored, a TAB and "ok" or "missing" (resolved
// against the project's folder), then "current N" or "current -".
int CliProject(const QStringList& args, QTextStream& out, QTextStream& err);
