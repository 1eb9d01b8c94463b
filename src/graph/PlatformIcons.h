#pragma once

#include <QImage>
#include <QString>

class TkvImageList;

// What the desktop shows for an existing file or folder.
struct TPlatformFileInfo {
    // Names the icon's file type ("text_plain", "inode_directory"); a valid component name.
    QString TypeKey;
    // The name the desktop shows for the file, used as the caption of a dropped file.
    QString DisplayName;
    // Null when the desktop has no icon for the type.
    QImage LargeIcon;
    QImage SmallIcon;
};

TPlatformFileInfo PlatformFileInfo(const QString& path);

// A program on the program search path: the name as it is, then, when it has no extension,
// with ".exe" appended. Empty when neither is found.
QString FindProgramOnPath(const QString& name);

// The index of the icon of the file's type in the icon lists; the icon is appended to both
// when the large list lacks it. -1 when the desktop has no icon for the type.
int PlatformIconIndex(const TPlatformFileInfo& info, TkvImageList& large, TkvImageList* small);
