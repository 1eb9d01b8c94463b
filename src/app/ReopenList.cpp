#include "app/ReopenList.h"

#include "app/AppPaths.h"

void TReopenList::Push(const QString& path) {
    const QString entry = MakeAppRelative(path);
    if (entries_.contains(entry)) return;
    if (entries_.size() >= kCapacity) entries_.removeLast();
    entries_.prepend(entry);
}

void TReopenList::Append(const QString& path) {
    const QString entry = MakeAppRelative(path);
    if (entries_.contains(entry) || (IsOpenGraph && IsOpenGraph(path))) return;
    entries_.append(entry);
}
