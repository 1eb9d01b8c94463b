#pragma once

#include <QString>
#include <QStringList>

// The file the command line names for opening: only a single argument that names an existing
// file; empty otherwise, so that a switch and a file cannot be given together. `arguments`
// excludes the program.
QString CommandLineFile(const QStringList& arguments);
