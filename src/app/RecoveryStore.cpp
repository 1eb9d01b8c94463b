/*
 * Keeps each modified graph's recovery copy in one folder as a graph file plus a two-line note:
 * the original path, then named or unnamed. Both are named after the run and a per-graph serial.
 * Each run takes its lock file the first time it writes or adopts. Another run's copies count as
 * left behind only when that run's lock can be taken. Adopting renames a left-behind copy into
 * this run's name, which moves it to its new owner.
 */
#include "app/RecoveryStore.h"

#include "graph/Graph.h"
#include "graph/GraphFile.h"
#include "kernel/WholeFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QRandomGenerator>

#include <limits>

namespace {

const QString kCopySuffix = QStringLiteral(".vgr");
const QString kNoteSuffix = QStringLiteral(".note");
const QString kLockSuffix = QStringLiteral(".lock");
const QByteArray kUnnamed = "unnamed";
const QByteArray kNamed = "named";

QString NoteOf(const QString& copyFile) { return copyFile.chopped(kCopySuffix.size()) + kNoteSuffix; }

// A copy is named by its run and a serial number: "RUN-N.vgr".
QString RunOf(const QString& copyFile) {
    const QString key = QFileInfo(copyFile).fileName().chopped(kCopySuffix.size());
    const qsizetype dash = key.lastIndexOf(QLatin1Char('-'));
    // Cuts at the last dash: "123_0a1b2c3d-2.vgr" gives "123_0a1b2c3d", and a name without a dash
    // is its own run.
    return dash < 0 ? key : key.left(dash);
}

// The head of the note, however long the file is.
QByteArray NoteHead(const QString& note) {
    if (!QFileInfo(note).isFile()) return {};
    try {
        // The reader's limit is raised to the maximum so that an oversized note is still read, but
        // only its first kNoteLimit bytes are kept.
        TFileReader reader(note, std::numeric_limits<qint64>::max());
        QByteArray head(TRecoveryStore::kNoteLimit, Qt::Uninitialized);
        qsizetype got = 0;
        while (got < head.size()) {
            const qsizetype n = reader.Read(head.data() + got, head.size() - got);
            if (n == 0) break;
            got += n;
        }
        head.truncate(got);
        return head;
    } catch (const EFileError&) {
        return {};
    }
}

std::unique_ptr<QLockFile> LockOf(const QString& file) {
    auto lock = std::make_unique<QLockFile>(file);
    // Only a run that is gone leaves its lock stale, however long it has run.
    lock->setStaleLockTime(0);
    return lock;
}

}  // namespace

// The run part is the process id, an underscore and a random 32-bit number as eight hex digits, so
// a reused process id still gives a new name.
TRecoveryStore::TRecoveryStore(QString folder)
    : folder_(std::move(folder)), run_(QStringLiteral("%1_%2")
                                           .arg(QCoreApplication::applicationPid())
                                           .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'))) {}

TRecoveryStore::~TRecoveryStore() = default;

QString TRecoveryStore::DefaultFolder() {
    QString stateHome = qEnvironmentVariable("XDG_STATE_HOME");
    if (stateHome.isEmpty()) stateHome = QDir::homePath() + QStringLiteral("/.local/state");
    return stateHome + QStringLiteral("/velmora/recovery/");
}

QString TRecoveryStore::LockFileOf(const QString& run) const { return folder_ + run + kLockSuffix; }

void TRecoveryStore::Lock() {
    if (lock_) return;
    if (!QDir().mkpath(folder_))
        throw EFileError(FileWriteErrorText(folder_, QStringLiteral("the folder cannot be made")));
    auto lock = LockOf(LockFileOf(run_));
    // tryLock(0) fails at once rather than waiting when the lock is held.
    if (!lock->tryLock(0))
        throw EFileError(FileWriteErrorText(LockFileOf(run_), QStringLiteral("the lock of this run cannot be taken")));
    lock_ = std::move(lock);
}

bool TRecoveryStore::IsRunning(const QString& run) const {
    // This run always counts as running, so its own copies are never offered.
    if (run == run_) return true;
    auto lock = LockOf(LockFileOf(run));
    // Taken means nobody held it: the run is gone, and letting go removes the file again.
    if (!lock->tryLock(0)) return true;
    lock->unlock();
    return false;
}

QString TRecoveryStore::KeyOf(const TkvGE& graph) {
    auto key = keys_.find(&graph);
    // A key is made on first use and stays with the graph until Remove; the serial counts from 1
    // within the run, so the second graph gets "RUN-2".
    if (key == keys_.end()) key = keys_.emplace(&graph, QStringLiteral("%1-%2").arg(run_).arg(++serial_)).first;
    return key->second;
}

void TRecoveryStore::Write(TkvGE& graph, const QString& originalPath, bool unnamed) {
    Lock();
    const QString copy = folder_ + KeyOf(graph) + kCopySuffix;
    SaveGraphFile(copy, graph);
    // The note is written after the copy, so a copy found without a readable note is skipped by
    // Entries.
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

void TRecoveryStore::Adopt(const TEntry& entry, const TkvGE& graph) {
    Lock();
    // Any copy this graph already had is removed first, so the adopted copy gets a fresh key.
    Remove(graph);
    const QString copy = folder_ + KeyOf(graph) + kCopySuffix;
    // The rename is the claim: of two runs restoring the same copy, one gets it.
    if (!QFile::rename(entry.CopyFile, copy)) {
        keys_.erase(&graph);
        throw EFileError(FileWriteErrorText(entry.CopyFile, QStringLiteral("the recovery copy cannot be taken over")));
    }
    if (!QFile::rename(NoteOf(entry.CopyFile), NoteOf(copy)))
        WriteWholeFile(NoteOf(copy), entry.OriginalPath.toUtf8() + '\n' + (entry.Unnamed ? kUnnamed : kNamed) + '\n');
}

std::vector<TRecoveryStore::TEntry> TRecoveryStore::Entries() const {
    std::vector<TEntry> entries;
    const QFileInfoList copies =
        QDir(folder_).entryInfoList({QStringLiteral("*") + kCopySuffix}, QDir::Files, QDir::Time | QDir::Reversed);
    for (const QFileInfo& copy : copies) {
        const QList<QByteArray> lines = NoteHead(NoteOf(copy.filePath())).split('\n');
        // Lines after the second are ignored; a missing second line or an empty path skips the
        // copy.
        if (lines.size() < 2 || lines.at(0).isEmpty()) continue;
        entries.push_back({copy.filePath(), QString::fromUtf8(lines.at(0)), lines.at(1) == kUnnamed,
                           copy.lastModified(), copy.size()});
    }
    return entries;
}

std::vector<TRecoveryStore::TEntry> TRecoveryStore::LeftBehind() const {
    std::vector<TEntry> left;
    std::map<QString, bool> running;
    for (TEntry& entry : Entries()) {
        const QString run = RunOf(entry.CopyFile);
        auto known = running.find(run);
        // Each run's lock is probed once per call, however many copies that run left.
        if (known == running.end()) known = running.emplace(run, IsRunning(run)).first;
        if (!known->second) left.push_back(std::move(entry));
    }
    return left;
}

void TRecoveryStore::Discard(const TEntry& entry) {
    QFile::remove(entry.CopyFile);
    QFile::remove(NoteOf(entry.CopyFile));
}
