#pragma once

// Handles: the integers by which Prolog names live graphs, components and chart series.

#include "kernel/FreeWatcher.h"

#include <QHash>
#include <QtGlobal>

class TComponent;

// Gives every object it is asked about a handle of its own, counting up from kFirst, never used
// twice in the registry's life, and finds the object again by it. An object that goes is forgotten
// at once (the registry watches it with a free watcher), so a handle of a gone object
// names nothing, even when a new object later lives at the same address.
class TLSHandles {
public:
    // Handles start far above the Ids that graph objects carry (from 1 up), so that where a
    // program may give either (hostDo's object), a graph's handle is never taken for an Id.
    static constexpr quint32 kFirst = 1000000001;

    TLSHandles();
    TLSHandles(const TLSHandles&) = delete;
    TLSHandles& operator=(const TLSHandles&) = delete;

    // The object's handle, given on the first request; 0 for no object.
    quint32 HandleOf(TComponent* object);
    // The live object the handle names, or nullptr.
    TComponent* ObjectOf(quint32 handle) const;
    // The same when the object is of class T, else nullptr.
    template <class T>
    T* ObjectAs(quint32 handle) const {
        return dynamic_cast<T*>(ObjectOf(handle));
    }
    int Count() const { return static_cast<int>(objects_.size()); }

private:
    void Forget(TComponent* object);

    TFreeWatcher watcher_;
    QHash<TComponent*, quint32> handles_;
    QHash<quint32, TComponent*> objects_;
    quint32 next_ = kFirst;
};
