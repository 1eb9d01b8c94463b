/*
 * Builds fresh component names from a class name by trying numbered candidates against the owner,
 * an extra list and a callback. Also finds the class a set number of steps up an object's class
 * chain.
 */
#include "kernel/ComponentNames.h"

#include "kernel/ClassInfo.h"
#include "kernel/Component.h"
#include "kernel/TextCompare.h"

#include <algorithm>

QString UniqueComponentName(const QString& className, const QStringList& extraNames,
                            const std::function<bool(const QString&)>& isTaken, const TComponent* owner) {
    const bool dropT = className.size() >= 2 && (className.at(0) == u'T' || className.at(0) == u't');
    const QString base = dropT ? className.mid(1) : className;
    const auto inExtra = [&](const QString& name) {
        return std::any_of(extraNames.begin(), extraNames.end(),
                           [&](const QString& extra) { return AsciiSameText(extra, name); });
    };
    // The loop ends only at a free name: for "TButton" with Button1 held by the owner, Button2 is
    // returned.
    for (qint64 n = 1;; ++n) {
        const QString candidate = base + QString::number(n);
        if (owner && owner->FindComponent(candidate)) continue;
        if (inExtra(candidate)) continue;
        if (isTaken && isTaken(candidate)) continue;
        return candidate;
    }
}

const TClassInfo* ClassAncestor(const TPersistent* object, int levels) {
    if (!object) return nullptr;
    const TClassInfo* cls = object->ClassType();
    // A level count of zero or less answers the object's own class.
    for (int i = 0; i < levels && cls->Parent(); ++i) cls = cls->Parent();
    return cls;
}
