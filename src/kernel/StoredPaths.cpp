/*
 * Converts between the paths the program's files store and paths it can open. Every function first
 * turns "\" into "/" with SlashedPath. Relative names are then joined to the application folder,
 * the project folder or the home folder, and the Make*Relative functions strip those folders off
 * again with a prefix test that ignores letter case. WithTrailingSeparator keeps folders ending
 * with "/", and JoinPath drops one leading "/" from the name so the two never double up. Nothing
 * here keeps state; only IsFile and QFileInfo look at the file system.
 */
#include "kernel/StoredPaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace {

const QChar kSeparator = QLatin1Char('/');

// An empty path is never reported as a file, so resolvers answer exists=false for empty names.
bool IsFile(const QString& path) { return !path.isEmpty() && QFileInfo(path).isFile(); }

bool StartsWithIgnoringCase(const QString& path, const QString& prefix) {
    // An empty prefix never matches, so an empty folder leaves paths unchanged.
    return !prefix.isEmpty() && LowerPath(path).startsWith(LowerPath(prefix));
}

}  // namespace

QString WithTrailingSeparator(const QString& folder) {
    return folder.endsWith(kSeparator) ? folder : folder + kSeparator;
}

QString LowerPath(const QString& path) { return path.toLower(); }

QString SlashedPath(const QString& path) {
    QString slashed = path;
    return slashed.replace(QLatin1Char('\\'), kSeparator);
}

bool IsAbsolutePath(const QString& path) {
    return path.startsWith(kSeparator) || (path.size() >= 2 && path.at(1) == QLatin1Char(':'));
}

bool HasDriveMark(const QString& path) { return path.contains(QLatin1Char(':')); }

bool IsBareName(const QString& path) { return FolderOf(path).isEmpty(); }

QString FolderOf(const QString& fileName) {
    const QString slashed = SlashedPath(fileName);
    // For a bare name lastIndexOf gives -1, so left(0) answers empty; "a/b/c.txt" gives "a/b/".
    return slashed.left(slashed.lastIndexOf(kSeparator) + 1);
}

QString JoinPath(const QString& folder, const QString& name) {
    // Example: JoinPath("/proj", "/sub/a.vgr") drops the name's leading "/" and answers
    // "/proj/sub/a.vgr".
    const QString under = name.startsWith(kSeparator) ? name.mid(1) : name;
    return folder.isEmpty() ? under : WithTrailingSeparator(folder) + under;
}

QString AppDirectory() { return WithTrailingSeparator(QCoreApplication::applicationDirPath()); }

QString ResolveAppPath(const QString& path, bool* exists) {
    QString resolved = SlashedPath(path);
    // The absolute test looks at the unconverted path, so "\dir\x" counts as relative and is
    // joined under the application folder.
    if (!path.isEmpty() && !IsAbsolutePath(path)) resolved = JoinPath(AppDirectory(), resolved);
    if (exists) *exists = IsFile(resolved);
    return resolved;
}

QString MakeAppRelative(const QString& path) {
    const QString slashed = SlashedPath(path);
    const QString folder = AppDirectory();
    // AppDirectory ends with "/", so cutting its length leaves the name below it with no leading
    // separator.
    return StartsWithIgnoringCase(slashed, folder) ? slashed.mid(folder.size()) : slashed;
}

QString ResolveProjectPath(const QString& projectFolder, const QString& name, bool keepIfMissing, bool* exists) {
    const QString slashed = SlashedPath(name);
    bool found = IsFile(slashed);
    QString resolved = slashed;
    if (!found) {
        // Without a project, names are taken from the user's home folder.
        const QString folder = projectFolder.isEmpty() ? QDir::homePath() : SlashedPath(projectFolder);
        const QString joined = JoinPath(folder, slashed);
        // A missing absolute name whose own folder exists, where the joined one's does not,
        // names a file to be made there (a graph's Prolog file), not one of a project sub-folder.
        const bool absoluteInPlace = slashed.startsWith(kSeparator) && QFileInfo(FolderOf(slashed)).isDir() &&
                                     !QFileInfo(FolderOf(joined)).isDir();
        if (!HasDriveMark(slashed) && !absoluteInPlace) resolved = joined;
        found = IsFile(resolved);
        // The caller's name comes back unconverted, with any backslashes kept.
        if (keepIfMissing && !found) resolved = name;
    }
    if (exists) *exists = found;
    return resolved;
}

QString MakeProjectRelative(const QString& projectFolder, const QString& path) {
    const QString slashed = SlashedPath(path);
    const QString folder = SlashedPath(projectFolder);
    if (!StartsWithIgnoringCase(slashed, folder)) return slashed;
    const QString rest = slashed.mid(folder.size());
    // Example with folder "/proj/": "/proj/sub/a.vgr" leaves "sub/a.vgr", which holds a "/" and
    // becomes "/sub/a.vgr"; "/proj/a.vgr" becomes "a.vgr".
    return rest.contains(kSeparator) ? kSeparator + rest : rest;
}

QString ResolveProjectSubdir(const QString& projectFolder, const QString& name, bool* exists) {
    QString folder = SlashedPath(projectFolder);
    // The name brings its own leading "/", so the folder's trailing one is chopped: "/proj/" with
    // "/img" joins to "/proj/img".
    if (folder.endsWith(kSeparator)) folder.chop(1);
    const QString joined = folder + SlashedPath(name);
    const bool found = !joined.isEmpty() && QFileInfo(joined).isDir();
    if (exists) *exists = found;
    return found ? joined : name;
}
