/*
 * Builds lists of property descriptors from a class's table, filtered by a mask of type kinds, and
 * copies the properties a class declares between two instances. TkvPropInfoList fills itself from
 * GetPropList on Load and then serves indexed and by-name access on that sorted list.
 */
#include "kernel/PropList.h"

#include "kernel/ClassInfo.h"
#include "kernel/Exceptions.h"
#include "kernel/TextCompare.h"

#include <algorithm>

std::vector<const TPropInfo*> GetPropList(const TClassInfo* cls, TTypeKinds mask, bool sorted) {
    std::vector<const TPropInfo*> list;
    for (const TPropInfo& p : cls->Props())
        if (mask & KindBit(p.Kind())) list.push_back(&p);
    // stable_sort keeps table order among names that compare equal once folded, such as "Top" and
    // "TOP".
    if (sorted)
        std::stable_sort(list.begin(), list.end(), [](const TPropInfo* a, const TPropInfo* b) {
            return AsciiFoldedCompare(a->Name, b->Name) < 0;
        });
    return list;
}

int GetPropCount(const TClassInfo* cls, TTypeKinds mask) {
    return static_cast<int>(std::count_if(cls->Props().begin(), cls->Props().end(),
                                          [mask](const TPropInfo& p) { return (mask & KindBit(p.Kind())) != 0; }));
}

std::vector<const TPropInfo*> GetAllPropInfos(const TClassInfo* cls) { return GetPropList(cls, tkAny, false); }

void AssignDeclaredProps(const TPersistent* source, TPersistent* dest, const TClassInfo* cls) {
    for (const TPropInfo& p : cls->Props()) {
        // Inherited and read-only properties are skipped. The first getter present decides how the
        // value is copied, with object getters checked first, so an object property is never
        // copied as an ordinal.
        if (!cls->Declares(p) || !p.Writable()) continue;
        if (p.GetObj)
            SetObjectProp(dest, &p, GetObjectProp(source, &p));
        else if (p.GetOrd)
            SetOrdProp(dest, &p, GetOrdProp(source, &p));
        else if (p.GetFloat)
            SetFloatProp(dest, &p, GetFloatProp(source, &p));
        else if (p.GetStr)
            SetStrProp(dest, &p, GetStrProp(source, &p));
        else if (p.GetMethod)
            SetMethodProp(dest, &p, GetMethodProp(source, &p));
        else if (p.GetVariant)
            SetVariantProp(dest, &p, GetVariantProp(source, &p));
    }
}

int TkvPropInfoList::Load(const TClassInfo* cls, TTypeKinds mask) {
    items_ = GetPropList(cls, mask, true);
    return Count();
}

const TPropInfo* TkvPropInfoList::Items(int index) const {
    if (index < 0 || index >= Count())
        throw EListError(QStringLiteral("List index out of bounds (%1)").arg(index));
    return items_[static_cast<size_t>(index)];
}

// Unlike the processor's lookup, letter case matters here, so "caption" does not find "Caption".
int TkvPropInfoList::IndexOf(const QString& name) const {
    for (int i = 0; i < Count(); ++i)
        if (items_[static_cast<size_t>(i)]->Name == name) return i;
    return -1;
}
