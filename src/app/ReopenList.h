#pragma once

#include <QStringList>

#include <functional>
#include <vector>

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
    // Adds the path at the end unless it is there already, names an open graph or the list is
    // full: a file's list may be longer than the list keeps. Used when a file's list is read.
    void Append(const QString& path);
    // Appends the paths in order as Append does, with `isOpenGraph` in place of IsOpenGraph, in
    // time linear in their number.
    void Merge(const QStringList& paths, const std::function<bool(const QString&)>& isOpenGraph);
    // Removes the path's entry, looked up in its application-relative form and then as
    // `projectRelative`; answers whether an entry went.
    bool Remove(const QString& path, const QString& projectRelative);

    // Whether a path names a graph that is open; none means no graph is.
    std::function<bool(const QString&)> IsOpenGraph;

private:
    QStringList entries_;
};

// One item of the Reopen submenu: a separator, or an entry with its caption.
struct TReopenMenuItem {
    bool Separator = false;
    QString Caption;
    // The entry as stored.
    QString Entry;
    // False when the entry names no existing file.
    bool Enabled = true;
};

// The Reopen submenu's items: the projects in list order, a separator, then the other files in
// list order. The k-th entry's caption is "&", the base-28 digit of k - 1 ("0"-"9", "A"-"R"), a
// blank and the entry; entries past the 28th have no access key and are captioned by their text.
std::vector<TReopenMenuItem> ReopenMenuItems(const QStringList& entries);
