#pragma once

#include <QString>

// The file that marks an application folder as an installed copy's; its package puts it there.
inline constexpr char kInstalledCopyMark[] = "Velmora.installed";

// Where the program keeps the files it writes beside itself (configuration, desktop, event
// log): the application folder when it is writable and no installed copy's, else the "velmora"
// folder of the user's configuration home, which is created when missing. Ends with "/".
QString SettingsDirectoryFor(const QString& appDirectory, const QString& configHome);
// SettingsDirectoryFor with the application folder and $XDG_CONFIG_HOME (default ~/.config).
QString SettingsDirectory();
