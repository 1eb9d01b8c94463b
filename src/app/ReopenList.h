#pragma once

#include <QStringList>

#include <functional>

// The files offered for reopening, most recent first, each stored relative to the application
// folder when it lies there. Two entries are the same when their texts are equal, letter case
// included.
class TReopenList {
public:
    static constexpr int kCapacity = 23;

    const QStringList& Entries() const { return entries_; }
    bool IsEmpty() const { return entries_.isEmpty(); }

    // Puts the path on top unless it is there already; a full list drops its last entry first.
    void Push(const QString& path);
    // Adds the path at the end unless it is there already or names an open graph; entries past
    // the capacity are kept. Used when a file's reopen list is read.
    void Append(const QString& path);

    // Whether a path names a graph that is open; none means no graph is.
    std::function<bool(const QString&)> IsOpenGraph;

private:
    QStringList entries_;
};
