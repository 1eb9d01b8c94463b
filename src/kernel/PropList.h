#pragma once

#include "kernel/PropInfo.h"
#include "kernel/TypeInfo.h"

#include <QString>

#include <vector>

class TClassInfo;

// The descriptors of a class whose type kind is in `mask` (bit k for kind k). Sorted lists
// compare names with bit 0x20 cleared on both sides, a prefix before the longer name; unsorted
// ones keep the table's NameIndex order.
std::vector<const TPropInfo*> GetPropList(const TClassInfo* cls, TTypeKinds mask, bool sorted = true);
// How many descriptors of a class have a type kind in `mask`.
int GetPropCount(const TClassInfo* cls, TTypeKinds mask);
// The whole table of a class in NameIndex order.
std::vector<const TPropInfo*> GetAllPropInfos(const TClassInfo* cls);

// Copies each writable published property that `cls` declares itself, not those it inherits,
// from `source` to `dest` in table order, through the table's getter and setter; an object
// property hands the source's object to the setter. Both instances are of `cls` or a descendant.
void AssignDeclaredProps(const TPersistent* source, TPersistent* dest, const TClassInfo* cls);

// A sorted, kind-filtered list of one class's property descriptors.
class TkvPropInfoList {
public:
    // Refills the list with the class's properties in `mask`, sorted; answers the count.
    int Load(const TClassInfo* cls, TTypeKinds mask);
    // The count Load would answer, without building a list.
    static int CountOf(const TClassInfo* cls, TTypeKinds mask) { return GetPropCount(cls, mask); }

    int Count() const { return static_cast<int>(items_.size()); }
    // Raises EListError for an index outside 0..Count()-1.
    const TPropInfo* Items(int index) const;
    // Exact, letter-case-sensitive name lookup; -1 when absent.
    int IndexOf(const QString& name) const;

private:
    std::vector<const TPropInfo*> items_;
};
