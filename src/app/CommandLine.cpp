/*
 * Returns the only argument when it names an existing file, else empty.
 */
#include "app/CommandLine.h"

#include <QFileInfo>

QString CommandLineFile(const QStringList& arguments) {
    if (arguments.size() != 1 || !QFileInfo(arguments.first()).isFile()) return {};
    return arguments.first();
}
