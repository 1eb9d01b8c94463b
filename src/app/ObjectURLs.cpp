/*
 * Connects graph objects to files, programs, addresses and other graphs. FollowObjectURL handles a
 * URL the user activated: "open TARGET" is handed to the desktop, retried at resolved locations,
 * and a refusal is turned into a warning through ShellRefusalCode and ShellRefusalText. Any other
 * URL names a graph file. AddDroppedFile and NormalizeObjectURL write "open" URLs with
 * project-relative targets and give the object the desktop's file icon when one exists.
 */
#include "app/ObjectURLs.h"

#include "app/Documents.h"
#include "graph/Graph.h"
#include "graph/GraphObject.h"
#include "graph/PlatformIcons.h"
#include "kernel/Format.h"
#include "kernel/StoredPaths.h"
#include "services/AppMessages.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>

#include <map>

namespace {

// Matched with startsWith, case-sensitive and with no space required; the target is what follows,
// trimmed.
const QString kOpenPrefix = QStringLiteral("open");

// An address has a scheme of more than one letter; one letter is a drive.
bool IsAddress(const QString& target) { return QUrl(target).scheme().size() > 1; }

// The caption of a file without a desktop name: its name without extension, else the last
// folder's name, else the drive.
QString FileCaption(const QString& path) {
    // Trailing slashes are stripped but one character is kept: "/home/u/docs/" gives "docs", and a
    // file "a/report.tar.gz" gives "report.tar".
    QString slashed = SlashedPath(path);
    while (slashed.endsWith(QLatin1Char('/')) && slashed.size() > 1) slashed.chop(1);
    const QFileInfo info(slashed);
    if (!info.completeBaseName().isEmpty()) return info.completeBaseName();
    if (!info.fileName().isEmpty()) return info.fileName();
    return slashed.left(2);
}

// Shows the desktop's icon of the file on the object, framed, with its caption beside the icon;
// answers false when the desktop has no icon for the file.
bool ShowFileIcon(TkvGECustomObj& object, const TPlatformFileInfo& info, TkvImageList* largeIcons,
                  TkvImageList* smallIcons) {
    // Without a large image list there is no icon, so the object is left unchanged.
    const int icon = largeIcons ? PlatformIconIndex(info, *largeIcons, smallIcons) : -1;
    if (icon < 0) return false;
    object.SetImageIndex_OS(icon);
    object.SetCaptionDX(21);
    object.SetCaptionDY(7);
    object.SetFrameKind(geofkRect);
    return true;
}

}  // namespace

bool ShellOpen(const QString& target) {
    // Addresses go through QUrl::fromUserInput; everything else is treated as a local path.
    if (IsAddress(target)) return QDesktopServices::openUrl(QUrl::fromUserInput(target));
    const QFileInfo info(SlashedPath(target));
    // A missing path is refused without asking the desktop, so FollowObjectURL goes on to try
    // other locations.
    if (!info.exists()) return false;
    // An executable file starts detached, with no arguments and its own folder as the working
    // directory.
    if (info.isFile() && info.isExecutable())
        return QProcess::startDetached(info.absoluteFilePath(), {}, info.absolutePath());
    return QDesktopServices::openUrl(QUrl::fromLocalFile(info.absoluteFilePath()));
}

int ShellRefusalCode(const QString& target) {
    const QFileInfo info(SlashedPath(target));
    // A missing target gives 2 when its parent folder exists, else 3.
    if (!info.exists()) return QFileInfo(info.absolutePath()).isDir() ? 2 : 3;
    if (!info.isReadable()) return 5;
    return 14;
}

QString ShellRefusalText(int code, const TStrings& messages) {
    static const std::map<int, QString> texts = {
        {0, QStringLiteral("System was out of memory, executable file was corrupt, or relocations were invalid")},
        {2, QStringLiteral("File was not found")},
        {3, QStringLiteral("Path was not found")},
        {5, QStringLiteral("Attempt was made to dynamically link to a task, or there was a sharing or "
                           "network-protection error")},
        {6, QStringLiteral("Library required separate data segments for each task")},
        {8, QStringLiteral("There was insufficient memory to start the application")},
        {10, QStringLiteral("Windows version was incorrect")},
        {11, QStringLiteral("Executable file was invalid. Either it was not a Windows application or there was an "
                            "error in the .EXE image")},
        {12, QStringLiteral("Application was designed for a different operating system")},
        {13, QStringLiteral("Application was designed for MS-DOS 4.0")},
        {14, QStringLiteral("Type of executable file was unknown")},
        {15, QStringLiteral("Attempt was made to load a real-mode application (developed for an earlier version of "
                            "Windows)")},
        {16, QStringLiteral("Attempt was made to load a second instance of an executablefile containing multiple data "
                            "segments that were not marked read-only")},
        {19, QStringLiteral("Attempt was made to load a compressed executable file. The file must be decompressed "
                            "before it can be loaded")},
        {20, QStringLiteral("Dynamic-link library (DLL) file was invalid. One of the DLLs required to run this "
                            "application was corrupt")},
        {21, QStringLiteral("Application requires Windows 32-bit extensions")},
    };
    const auto text = texts.find(code);
    // A code missing from the table, such as 4, gives the general error message filled in with
    // that code.
    return text != texts.end() ? text->second : Format(AppMsg(messages, TAppMsg::Msg_SomeError), {code});
}

void FollowObjectURL(TDocuments& documents, const QString& url, const TShellOpen& open,
                     const std::function<void(const QString&)>& warn) {
    const QString text = url.trimmed();
    // A blank URL does nothing, with no warning.
    if (text.isEmpty()) return;
    if (text.startsWith(kOpenPrefix)) {
        // "open  docs/a.pdf" gives target "docs/a.pdf".
        const QString target = text.mid(kOpenPrefix.size()).trimmed();
        if (open(target)) return;
        const QString folder = documents.ProjectFolder();
        bool found = false;
        // The first location found wins: the documents' own resolution, then a project sub-folder,
        // then the application folder.
        QString place = documents.ResolvePath(target, &found);
        if (!found) place = ResolveProjectSubdir(folder, target, &found);
        if (!found) place = ResolveAppPath(target, &found);
        // A target that was found but still refused is reported by its resolved place; one never
        // found is reported as written.
        if (found && open(place)) return;
        warn(ShellRefusalText(ShellRefusalCode(found ? place : target), documents.MessageTable()));
        return;
    }
    const QString suffix = QFileInfo(SlashedPath(text)).suffix();
    // The extension is swapped for ".vgr": "maps/city.gv" and "maps/city" both look for
    // "maps/city.vgr".
    const QString graphFile = (suffix.isEmpty() ? text : text.chopped(suffix.size() + 1)) + QStringLiteral(".vgr");
    bool exists = false;
    const QString path = documents.ResolvePath(graphFile, &exists);
    // A graph that is already open is only made current, without opening the file again.
    if (TkvGE* graph = documents.FindGraph(path)) {
        documents.SetCurrentGraph(graph);
    } else if (exists) {
        documents.Open(path);
    } else {
        warn(Format(AppMsg(documents.MessageTable(), TAppMsg::Msg_FileNotFound), {text}));
    }
}

void AddDroppedFile(TkvGE& graph, const QString& projectFolder, const QString& path, QPoint at,
                    TkvImageList* largeIcons, TkvImageList* smallIcons) {
    // A negative index means no node was added, and the drop is then ignored.
    const int index = graph.AddNode(at.x(), at.y(), nullptr, -1);
    if (index < 0) return;
    TkvGECustomObj* node = graph.ObjectByIndex(index);
    node->SetURL(kOpenPrefix + QLatin1Char(' ') + MakeProjectRelative(projectFolder, path));
    const TPlatformFileInfo info = PlatformFileInfo(path);
    const bool icon = ShowFileIcon(*node, info, largeIcons, smallIcons);
    // The desktop's display name is used only when its icon is shown too; otherwise the file's own
    // name is used.
    node->SetCaption(icon && !info.DisplayName.isEmpty() ? info.DisplayName : FileCaption(path));
    graph.ViewState().SetModified();
}

void NormalizeObjectURL(TkvGECustomObj& object, const QString& projectFolder, TkvImageList* largeIcons,
                        TkvImageList* smallIcons) {
    const QString url = object.URL();
    const bool opens = url.startsWith(kOpenPrefix);
    // Non-open URLs are made project-relative whole.
    const QString target = opens ? url.mid(kOpenPrefix.size()).trimmed() : url;
    const QString relative = MakeProjectRelative(projectFolder, target);
    object.SetURL(opens ? kOpenPrefix + QLatin1Char(' ') + relative : relative);
    // Only "open" URLs get an icon or a caption.
    if (!opens) return;
    const QString path = ResolveProjectPath(projectFolder, relative, false);
    // When there is no icon, the caption the user set is kept.
    if (ShowFileIcon(object, PlatformFileInfo(path), largeIcons, smallIcons)) object.SetCaption(FileCaption(path));
}
