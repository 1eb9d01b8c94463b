#pragma once

#include "kernel/Exceptions.h"

#include <QString>
#include <QStringList>

// The desktop's file-type registration could not be written or refreshed.
VELMORA_DECLARE_EXCEPTION(EFileTypeError, Exception)

// Makes the program the handler of project (".vpr") and graph (".vgr") files in the user's
// desktop: a shared-mime-info package "mime/packages/velmora.xml" declaring
// application/x-velmora-project and application/x-velmora-graph, and a desktop entry
// "applications/velmora.desktop" that opens either with the program, both under `dataHome`.
// A file whose content is already right is not rewritten; when one was written, the desktop's
// MIME and application caches are refreshed with update-mime-database and
// update-desktop-database where they are installed. Nothing is written when `programPath` is
// empty, nor when one of `systemDataDirs` holds both files already, as an installed package
// puts them there. Raises EFileTypeError.
void RegisterFileTypes(const QString& dataHome, const QString& programPath, const QStringList& systemDataDirs);

// $XDG_DATA_HOME, default ~/.local/share.
QString DesktopDataHome();
// The desktop's system-wide data folders: $XDG_DATA_DIRS, default /usr/local/share and /usr/share.
QStringList SystemDataDirs();

// The desktop entry's Exec value for a program path: quoted when the path holds a blank or
// another character the desktop's command-line rules reserve.
QString DesktopExecProgram(const QString& programPath);
