/*
 * Keeps two hashes in step: object to handle and handle to object. HandleOf fills both, and Forget
 * empties both when the free watcher reports that a watched object is gone.
 */
#include "logic/LSHandles.h"

#include "logic/CustomLS.h"

#include <limits>

TLSHandles::TLSHandles() : watcher_([this](TComponent* object) { Forget(object); }) {}

quint32 TLSHandles::HandleOf(TComponent* object) {
    if (!object) return 0;
    if (const auto it = handles_.constFind(object); it != handles_.constEnd()) return it.value();
    // Handles stay positive as signed 32-bit numbers, the way graph handles are written.
    if (next_ > static_cast<quint32>(std::numeric_limits<qint32>::max()))
        throw ELogicServer(QStringLiteral("No handle is left for another object"));
    // next_ only grows, so a forgotten handle is never handed out again; the last one given is
    // 2,147,483,647.
    const quint32 handle = next_++;
    watcher_.Watch(object);
    handles_.insert(object, handle);
    objects_.insert(handle, object);
    return handle;
}

TComponent* TLSHandles::ObjectOf(quint32 handle) const { return objects_.value(handle, nullptr); }

void TLSHandles::Forget(TComponent* object) {
    const auto it = handles_.find(object);
    if (it == handles_.end()) return;
    objects_.remove(it.value());
    handles_.erase(it);
}
