#include "cli/CliOutputFile.h"

#include "kernel/Exceptions.h"
#include "kernel/FileNames.h"
#include "kernel/TextEscape.h"
#include "kernel/WholeFile.h"

#include <sys/stat.h>

namespace {

// Whether both names reach one existing file: the same device and inode after symbolic links.
bool SameFile(const QString& a, const QString& b) {
    struct stat first {};
    struct stat second {};
    if (::stat(EncodeFileName(a).constData(), &first) != 0) return false;
    if (::stat(EncodeFileName(b).constData(), &second) != 0) return false;
    return first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

}  // namespace

void RequireOutputIsNotInput(const QString& input, const QString& output) {
    // Refused before the command's work, as the writer would refuse it after.
    RequireReplaceableFile(output);
    if (SameFile(input, output))
        throw Exception(QStringLiteral("Cannot write file %1: it is the input file %2")
                            .arg(EscapeControls(output), EscapeControls(input)));
}
