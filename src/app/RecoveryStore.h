#pragma once

#include <QDateTime>
#include <QString>

#include <map>
#include <vector>

class TkvGE;

// Recovery copies of modified graphs: each copy is a graph file with a note beside it that
// records the graph's own file and whether it was ever saved, so that a run ended by a signal or
// a crash loses at most the last minute of edits.
class TRecoveryStore {
public:
    // One copy found in the folder.
    struct TEntry {
        QString CopyFile;
        QString OriginalPath;
        bool Unnamed = false;
        QDateTime Time;
    };

    // `folder` ends with "/"; it is made when the first copy is written.
    explicit TRecoveryStore(QString folder);
    // "velmora/recovery/" under $XDG_STATE_HOME (default ~/.local/state).
    static QString DefaultFolder();
    const QString& Folder() const { return folder_; }

    // Writes (or rewrites) the graph's copy through the atomic writer; raises when it cannot.
    void Write(TkvGE& graph, const QString& originalPath, bool unnamed);
    // Removes the graph's copy, if it has one.
    void Remove(const TkvGE& graph);
    // The copies in the folder, oldest first; copies whose note is missing are left out.
    std::vector<TEntry> Entries() const;
    // Deletes a copy and its note.
    static void Discard(const TEntry& entry);

private:
    QString folder_;
    std::map<const TkvGE*, QString> keys_;
    int serial_ = 0;
};
