#include "cli/CliOutputFile.h"

#include "kernel/Exceptions.h"

#include <QFile>

#include <sys/stat.h>

namespace {

// Whether both names reach one existing file: the same device and inode after symbolic links.
bool SameFile(const QString& a, const QString& b) {
    struct stat first {};
    struct stat second {};
    if (::stat(QFile::encodeName(a).constData(), &first) != 0) return false;
    if (::stat(QFile::encodeName(b).constData(), &second) != 0) return false;
    return first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

}  // namespace

void RequireOutputIsNotInput(const QString& input, const QString& output) {
    if (SameFile(input, output))
        throw Exception(QStringLiteral("Cannot write file %1: it is the input file %2").arg(output, input));
}
