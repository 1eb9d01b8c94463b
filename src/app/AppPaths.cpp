#include "app/AppPaths.h"

#include "kernel/StoredPaths.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

QString SettingsDirectoryFor(const QString& appDirectory, const QString& configHome) {
    // An administrator may write anywhere, yet an installed copy's folder is not theirs to keep
    // settings in.
    const bool installed = QFileInfo::exists(JoinPath(appDirectory, QLatin1String(kInstalledCopyMark)));
    if (!installed && QFileInfo(appDirectory).isWritable()) return WithTrailingSeparator(appDirectory);
    const QString folder = WithTrailingSeparator(configHome) + QStringLiteral("velmora/");
    QDir().mkpath(folder);
    return folder;
}

QString SettingsDirectory() {
    const QString configHome = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return SettingsDirectoryFor(AppDirectory(), configHome);
}
