/*
 * Keeps a bounded list of app-relative paths without duplicates. Push puts a path in front and
 * drops the last entry when the list is full, while Merge appends while room remains and skips
 * open graphs. Menu items list project files first, then a separator, then the rest, each enabled
 * only when its file exists.
 */
#include "app/ReopenList.h"

#include "graph/ProjectFile.h"
#include "kernel/StoredPaths.h"

void TReopenList::Push(const QString& path) {
    const QString entry = MakeAppRelative(path);
    if (entries_.contains(entry)) return;
    if (entries_.size() >= kCapacity) entries_.removeLast();
    entries_.prepend(entry);
}

void TReopenList::Append(const QString& path) { Merge({path}, IsOpenGraph); }

void TReopenList::Merge(const QStringList& paths, const std::function<bool(const QString&)>& isOpenGraph) {
    for (const QString& path : paths) {
        // A full list takes no more, so each path costs at most kCapacity comparisons.
        if (entries_.size() >= kCapacity) return;
        const QString entry = MakeAppRelative(path);
        if (entries_.contains(entry) || (isOpenGraph && isOpenGraph(path))) continue;
        entries_.append(entry);
    }
}

bool TReopenList::Remove(const QString& path, const QString& projectRelative) {
    // A path is matched in its app-relative form, or failing that by its project-relative form.
    return entries_.removeOne(MakeAppRelative(path)) || entries_.removeOne(projectRelative);
}

std::vector<TReopenMenuItem> ReopenMenuItems(const QStringList& entries) {
    static const QString kDigits = QStringLiteral("0123456789ABCDEFGHIJKLMNOPQR");
    QStringList projects;
    QStringList others;
    for (const QString& entry : entries) (IsProjectFileName(entry) ? projects : others) << entry;
    std::vector<TReopenMenuItem> items;
    int k = 0;
    const auto add = [&](const QString& entry) {
        TReopenMenuItem item;
        item.Entry = entry;
        // Accelerators run 0–9 then A–R, 28 in all; from the 29th item on, the caption is just the
        // entry.
        item.Caption = k < kDigits.size() ? QStringLiteral("&%1 %2").arg(kDigits.at(k)).arg(entry) : entry;
        bool exists = false;
        ResolveAppPath(entry, &exists);
        item.Enabled = exists;
        items.push_back(item);
        ++k;
    };
    for (const QString& entry : projects) add(entry);
    // This item between the two groups is added even when either group is empty, and k does not
    // count it.
    items.push_back({true, {}, {}, true});
    for (const QString& entry : others) add(entry);
    return items;
}
