#pragma once

#include "graph/GraphFile.h"
#include "kernel/Exceptions.h"

#include <QByteArrayView>
#include <QString>

#include <functional>

class TkvCustomGE;

// An old text graph file whose content is not what the importer expects: a value that is not
// a number, a number out of range, an id given twice, or a link to an id that no node has.
VELMORA_DECLARE_EXCEPTION(EOldTextGraphError, Exception)

// Answers the name a picture file name of an old text graph stands for (the host resolves it
// against its project folder); none keeps the names as they are written.
using TOldTextPathResolver = std::function<QString(const QString& name)>;

// Fills an empty graph from an old text graph file (Windows-1251, numbers in free form): its
// window, scales and background picture, then its nodes with their ids, types, visibility,
// captions, caption pictures and hints, then its links with their captions. Node positions
// outside -kMaxAbsCoordinate..kMaxAbsCoordinate are moved into that range with a warning. The
// file is read whole, within kMaxTextFileBytes. Anything the file does not hold as expected
// raises EOldTextGraphError (a file that cannot be read raises EFileError); the graph is then
// partly filled and the host frees it.
void ImportOldTextGraph(const QString& fileName, TkvCustomGE& graph, const TOldTextPathResolver& resolvePath = {},
                        const TGraphFileWarningEvent& onWarning = {});

// The same over the file's bytes.
void ImportOldTextGraphBytes(QByteArrayView bytes, TkvCustomGE& graph, const TOldTextPathResolver& resolvePath = {},
                             const TGraphFileWarningEvent& onWarning = {});
