#pragma once

#include <QPoint>
#include <QString>

#include <functional>

class TDocuments;
class TStrings;
class TkvGE;
class TkvGECustomObj;
class TkvImageList;

// Hands a target (a file, a folder, a program or an address) to the desktop; true when it was
// taken. Programs run through QProcess with an argument list, everything else through
// QDesktopServices; nothing passes through a shell.
using TShellOpen = std::function<bool(const QString& target)>;
bool ShellOpen(const QString& target);

// The code of the nearest reason in the warning table for a target the desktop refused:
// 2 a missing file, 3 a missing folder, 5 no permission, 14 no program for its type.
int ShellRefusalCode(const QString& target);
// The warning for a code: its text in the table, or "__Msg_SomeError" with the code.
QString ShellRefusalText(int code, const TStrings& messages);

// Follows the URL of a graph object the user activated. "open TARGET" goes to the desktop,
// looked for in the project folder, as a project sub-folder and in the application folder when
// the desktop refuses it as it stands; any other URL names a graph, which is shown, opened or
// reported missing. Warnings go to `warn`.
void FollowObjectURL(TDocuments& documents, const QString& url, const TShellOpen& open,
                     const std::function<void(const QString&)>& warn);

// A file dropped on the graph at the surface point becomes a node that opens it: its URL is
// "open " and the path made project-relative; it shows the desktop's icon and display name when
// the desktop knows the file's type, else the file's name. The graph is marked modified.
void AddDroppedFile(TkvGE& graph, const QString& projectFolder, const QString& path, QPoint at,
                    TkvImageList* largeIcons, TkvImageList* smallIcons);

// The URL of an object edited in the object inspector: the target is made project-relative,
// keeping a leading "open "; an "open" URL whose target the desktop has an icon for shows that
// icon, framed, captioned with the target's name.
void NormalizeObjectURL(TkvGECustomObj& object, const QString& projectFolder, TkvImageList* largeIcons,
                        TkvImageList* smallIcons);
