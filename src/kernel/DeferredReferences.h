#pragma once

#include "kernel/FreeWatcher.h"

#include <QString>

#include <vector>

class TComponent;
class TPersistent;
class TPropInfo;

// While one lives on a thread, a component read there hands the references it cannot resolve at
// its end to it instead of failing. Readers that make the objects they name in several reads use
// it: a graph reads each object alone, and an object may name one that the file holds later.
// A reference whose holder is freed before Resolve is dropped.
class TDeferredReferences {
public:
    TDeferredReferences();
    ~TDeferredReferences();
    TDeferredReferences(const TDeferredReferences&) = delete;
    TDeferredReferences& operator=(const TDeferredReferences&) = delete;

    // The innermost one living on this thread, or nullptr.
    static TDeferredReferences* Active();

    // `path` names the property for messages ("Valve.ALinkedObj").
    void Defer(TComponent* holder, TPersistent* instance, const TPropInfo* prop, const QString& name,
               const QString& path);

    // Sets every waiting reference through the registered finders; one that still names nothing
    // is an EReadError naming the property and the name. Holders stay watched until it dies.
    void Resolve();

private:
    struct TEntry {
        TComponent* holder;
        TPersistent* instance;
        const TPropInfo* prop;
        QString name;
        QString path;
    };

    std::vector<TEntry> entries_;
    TFreeWatcher holders_;
    TDeferredReferences* outer_;
};
