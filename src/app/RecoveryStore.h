#pragma once

#include <QDateTime>
#include <QString>

#include <map>
#include <memory>
#include <vector>

class QLockFile;
class TkvGE;

// Recovery copies of modified graphs: each copy is a graph file with a note beside it that
// records the graph's own file and whether it was ever saved, so that a run ended by a signal or
// a crash loses at most the last minute of edits. A copy belongs to the run that wrote it: from
// its first copy on, the run holds a lock file in the folder, and only the copies of runs that
// hold theirs no more are left behind for another run to offer.
class TRecoveryStore {
public:
    // One copy found in the folder, as its note and the file system tell it; the copy itself is
    // read only when it is restored.
    struct TEntry {
        QString CopyFile;
        QString OriginalPath;
        bool Unnamed = false;
        QDateTime Time;
        qint64 Size = 0;
    };
    // A note is read up to this many bytes, far more than its two lines take.
    static constexpr qint64 kNoteLimit = 64 * 1024;

    // `folder` ends with "/"; it is made when the first copy is written.
    explicit TRecoveryStore(QString folder);
    ~TRecoveryStore();
    TRecoveryStore(const TRecoveryStore&) = delete;
    TRecoveryStore& operator=(const TRecoveryStore&) = delete;
    // "velmora/recovery/" under $XDG_STATE_HOME (default ~/.local/state).
    static QString DefaultFolder();
    const QString& Folder() const { return folder_; }

    // Writes (or rewrites) the graph's copy through the atomic writer; raises when it cannot.
    void Write(TkvGE& graph, const QString& originalPath, bool unnamed);
    // Removes the graph's copy, if it has one.
    void Remove(const TkvGE& graph);
    // A copy left behind that was restored into the graph becomes the graph's own copy, which
    // stays until the graph is saved or closed; raises when the copy cannot be taken over (another
    // run took it first).
    void Adopt(const TEntry& entry, const TkvGE& graph);
    // Every copy in the folder, whichever run wrote it, oldest first; copies without a note that
    // names their graph are left out.
    std::vector<TEntry> Entries() const;
    // The copies of runs that no longer run, oldest first.
    std::vector<TEntry> LeftBehind() const;
    // Deletes a copy and its note.
    static void Discard(const TEntry& entry);

private:
    // Takes this run's lock, once; raises when it cannot.
    void Lock();
    // The name of the graph's copy without its suffix, made on first use.
    QString KeyOf(const TkvGE& graph);
    QString LockFileOf(const QString& run) const;
    // Whether the run that wrote copies under this name still holds its lock.
    bool IsRunning(const QString& run) const;

    QString folder_;
    // This run's part of its copies' names: the process id and a random number.
    QString run_;
    std::unique_ptr<QLockFile> lock_;
    std::map<const TkvGE*, QString> keys_;
    int serial_ = 0;
};
