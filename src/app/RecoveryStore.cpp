#include "app/RecoveryStore.h"

#include "graph/Graph.h"
#include "graph/GraphFile.h"
#include "kernel/WholeFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

const QString kCopySuffix = QStringLiteral(".vgr");
const QString kNoteSuffix = QStringLiteral(".note");
const QByteArray kUnnamed = "unnamed";
const QByteArray kNamed = "named";

QString NoteOf(const QString& copyFile) { return copyFile.chopped(kCopySuffix.size()) + kNoteSuffix; }

}  // namespace

TRecoveryStore::TRecoveryStore(QString folder) : folder_(std::move(folder)) {}

QString TRecoveryStore::DefaultFolder() {
    QString stateHome = qEnvironmentVariable("XDG_STATE_HOME");
    if (stateHome.isEmpty()) stateHome = QDir::homePath() + QStringLiteral("/.local/state");
    return stateHome + QStringLiteral("/velmora/recovery/");
}

void TRecoveryStore::Write(TkvGE& graph, const QString& originalPath, bool unnamed) {
    auto key = keys_.find(&graph);
    if (key == keys_.end())
        key =
            keys_.emplace(&graph, QStringLiteral("%1-%2").arg(QCoreApplication::applicationPid()).arg(++serial_)).first;
    if (!QDir().mkpath(folder_))
        throw EFileError(FileWriteErrorText(folder_, QStringLiteral("the folder cannot be made")));
    const QString copy = folder_ + key->second + kCopySuffix;
    SaveGraphFile(copy, graph);
    WriteWholeFile(NoteOf(copy), originalPath.toUtf8() + '\n' + (unnamed ? kUnnamed : kNamed) + '\n');
}

void TRecoveryStore::Remove(const TkvGE& graph) {
    const auto key = keys_.find(&graph);
    if (key == keys_.end()) return;
    const QString copy = folder_ + key->second + kCopySuffix;
    QFile::remove(copy);
    QFile::remove(NoteOf(copy));
    keys_.erase(key);
}

std::vector<TRecoveryStore::TEntry> TRecoveryStore::Entries() const {
    std::vector<TEntry> entries;
    const QFileInfoList copies =
        QDir(folder_).entryInfoList({QStringLiteral("*") + kCopySuffix}, QDir::Files, QDir::Time | QDir::Reversed);
    for (const QFileInfo& copy : copies) {
        QFile note(NoteOf(copy.filePath()));
        if (!note.open(QIODevice::ReadOnly)) continue;
        const QList<QByteArray> lines = note.readAll().split('\n');
        if (lines.size() < 2 || lines.at(0).isEmpty()) continue;
        entries.push_back(
            {copy.filePath(), QString::fromUtf8(lines.at(0)), lines.at(1) == kUnnamed, copy.lastModified()});
    }
    return entries;
}

void TRecoveryStore::Discard(const TEntry& entry) {
    QFile::remove(entry.CopyFile);
    QFile::remove(NoteOf(entry.CopyFile));
}
