#include "app/AppPaths.h"

#include "kernel/StoredPaths.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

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
