#pragma once

#include <QStringList>
#include <QTextStream>

// `props CLASS`: one line per published property of a registered class, in table order:
// name, kind code, type name, default (decimal or "-"), stored ("true", "false" or "fn"),
// separated by TAB.
int CliProps(const QStringList& args, QTextStream& out, QTextStream& err);
