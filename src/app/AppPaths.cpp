#include "app/AppPaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

const QChar kSeparator = QLatin1Char('/');

bool IsFile(const QString& path) { return !path.isEmpty() && QFileInfo(path).isFile(); }

bool StartsWithIgnoringCase(const QString& path, const QString& prefix) {
    return !prefix.isEmpty() && LowerPath(path).startsWith(LowerPath(prefix));
}

QString WithTrailingSeparator(QString folder) {
    if (!folder.endsWith(kSeparator)) folder += kSeparator;
    return folder;
}

}  // namespace

QString LowerPath(const QString& path) { return path.toLower(); }

QString SlashedPath(const QString& path) {
    QString slashed = path;
    return slashed.replace(QLatin1Char('\\'), kSeparator);
}

bool IsAbsolutePath(const QString& path) {
    return path.startsWith(kSeparator) || (path.size() >= 2 && path.at(1) == QLatin1Char(':'));
}

QString AppDirectory() { return WithTrailingSeparator(QCoreApplication::applicationDirPath()); }

QString ResolveAppPath(const QString& path, bool* exists) {
    QString resolved = SlashedPath(path);
    if (!path.isEmpty() && !IsAbsolutePath(path))
        resolved = AppDirectory() + (resolved.startsWith(kSeparator) ? resolved.mid(1) : resolved);
    if (exists) *exists = IsFile(resolved);
    return resolved;
}

QString MakeAppRelative(const QString& path) {
    const QString slashed = SlashedPath(path);
    const QString folder = AppDirectory();
    return StartsWithIgnoringCase(slashed, folder) ? slashed.mid(folder.size()) : slashed;
}

QString FolderOf(const QString& fileName) {
    const QString slashed = SlashedPath(fileName);
    return slashed.left(slashed.lastIndexOf(kSeparator) + 1);
}

QString ResolveProjectPath(const QString& projectFolder, const QString& name, bool keepIfMissing, bool* exists) {
    const QString slashed = SlashedPath(name);
    bool found = IsFile(slashed);
    QString resolved = slashed;
    if (!found) {
        // Without a project, names are taken from the user's home folder.
        const QString folder = projectFolder.isEmpty() ? WithTrailingSeparator(QDir::homePath())
                                                       : WithTrailingSeparator(SlashedPath(projectFolder));
        const QString joined = folder + (slashed.startsWith(kSeparator) ? slashed.mid(1) : slashed);
        // A missing absolute name whose own folder exists, where the joined one's does not,
        // names a file to be made there (a graph's Prolog file), not one of a project sub-folder.
        const bool absoluteInPlace = slashed.startsWith(kSeparator) && QFileInfo(FolderOf(slashed)).isDir() &&
                                     !QFileInfo(FolderOf(joined)).isDir();
        if (!slashed.contains(QLatin1Char(':')) && !absoluteInPlace) resolved = joined;
        found = IsFile(resolved);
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
    return rest.contains(kSeparator) ? kSeparator + rest : rest;
}

QString ResolveProjectSubdir(const QString& projectFolder, const QString& name, bool* exists) {
    QString folder = SlashedPath(projectFolder);
    if (folder.endsWith(kSeparator)) folder.chop(1);
    const QString joined = folder + SlashedPath(name);
    const bool found = !joined.isEmpty() && QFileInfo(joined).isDir();
    if (exists) *exists = found;
    return found ? joined : name;
}

QString SettingsDirectoryFor(const QString& appDirectory, const QString& configHome) {
    if (QFileInfo(appDirectory).isWritable()) return WithTrailingSeparator(appDirectory);
    const QString folder = WithTrailingSeparator(configHome) + QStringLiteral("velmora/");
    QDir().mkpath(folder);
    return folder;
}

QString SettingsDirectory() {
    const QString configHome = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return SettingsDirectoryFor(AppDirectory(), configHome);
}
