#pragma once

#include <QStringList>
#include <QTextStream>

// velmora-cli descriptors FILE.vpd: one line per descriptor, its class, property, alternative
// name or "-", "hidden" or "shown", and its hint escaped, separated by TAB.
int CliDescriptors(const QStringList& args, QTextStream& out, QTextStream& err);
