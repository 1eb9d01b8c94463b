#pragma once

#include "kernel/Exceptions.h"

#include <QString>
#include <QStringList>

#include <optional>

class TXmlDocument;

// A project file that cannot be read: malformed XML, no QTRX root, or a current-graph index
// that is not a whole number.
VELMORA_DECLARE_EXCEPTION(EProjectFileError, Exception)

// What a project file (".vpr") holds, with paths as stored.
struct TProjectFile {
    // The graph files in graph-list order, relative to the project folder or absolute.
    QStringList GraphURLs;
    // The reopen list, most recent first.
    QStringList ReopenURLs;
    // The position of the current graph; none when the file names no current graph.
    std::optional<int> CurrentGraph;
};

// Reads the file through `document`. Children of the graph and reopen containers are read by
// position, whatever their names; graph entries that name projects are skipped. Raises
// EProjectFileError, or EFileError for a file that cannot be read.
TProjectFile ReadProjectFile(TXmlDocument& document, const QString& fileName);

// Builds the file afresh in `document` with the common frame and the product attributes and
// saves it through the atomic writer. The current graph's element is written when there is one.
void WriteProjectFile(TXmlDocument& document, const QString& fileName, const TProjectFile& project);

// Whether a stored path names a project file (its extension is ".vpr" in any letter case).
bool IsProjectFileName(const QString& path);

// A graph entry of a project as a path: an absolute path of an existing file and a path with a
// drive prefix stay; any other entry, one with a leading separator too (a file in a sub-folder),
// is put under the folder of the project file. Both "\" and "/" separate.
QString ProjectEntryPath(const QString& projectFileName, const QString& entry);
