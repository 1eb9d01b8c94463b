/*
 * Implements the descriptor queries and the typed property accessors. Each accessor passes the
 * matching callable of the descriptor through Getter or Setter, then calls it with the instance.
 * Getter and Setter raise EPropertyError naming the class and the property when that callable is
 * empty.
 */
#include "kernel/PropInfo.h"

#include "kernel/Exceptions.h"
#include "kernel/Persistent.h"

namespace {

[[noreturn]] void NotReadable(const TPersistent* instance, const TPropInfo* prop) {
    throw EPropertyError(QStringLiteral("Property %1.%2 cannot be read").arg(instance->ClassName(), prop->Name));
}

[[noreturn]] void NotWritable(const TPersistent* instance, const TPropInfo* prop) {
    throw EPropertyError(QStringLiteral("Property %1.%2 is read-only").arg(instance->ClassName(), prop->Name));
}

// Returns the callable by reference, so the caller invokes it directly; the check keeps an empty
// std::function from being called.
template <class Fn>
const Fn& Getter(const Fn& fn, const TPersistent* instance, const TPropInfo* prop) {
    if (!fn) NotReadable(instance, prop);
    return fn;
}

template <class Fn>
const Fn& Setter(const Fn& fn, const TPersistent* instance, const TPropInfo* prop) {
    if (!fn) NotWritable(instance, prop);
    return fn;
}

}  // namespace

// A property counts as readable when any one of the six getters is set, whatever its declared
// kind.
bool TPropInfo::Readable() const {
    return GetOrd || GetFloat || GetStr || GetObj || GetMethod || GetVariant;
}

bool TPropInfo::Writable() const {
    return SetOrd || SetFloat || SetStr || SetObj || SetMethod || SetVariant;
}

// A Predicate descriptor asks StoredPredicate with the instance; a Constant one answers
// StoredConstant without looking at the instance.
bool TPropInfo::IsStored(const TPersistent* instance) const {
    if (StoredKind == TStoredKind::Constant) return StoredConstant;
    return StoredPredicate(instance);
}

qint64 GetOrdProp(const TPersistent* i, const TPropInfo* p) {
    // With no ordinal getter but an object getter, the object's address is answered as the
    // ordinal, so a Class property reads as its reference.
    if (!p->GetOrd && p->GetObj) return static_cast<qint64>(reinterpret_cast<quintptr>(p->GetObj(i)));
    return Getter(p->GetOrd, i, p)(i);
}
void SetOrdProp(TPersistent* i, const TPropInfo* p, qint64 v) { Setter(p->SetOrd, i, p)(i, v); }
double GetFloatProp(const TPersistent* i, const TPropInfo* p) { return Getter(p->GetFloat, i, p)(i); }
void SetFloatProp(TPersistent* i, const TPropInfo* p, double v) { Setter(p->SetFloat, i, p)(i, v); }
QString GetStrProp(const TPersistent* i, const TPropInfo* p) { return Getter(p->GetStr, i, p)(i); }
void SetStrProp(TPersistent* i, const TPropInfo* p, const QString& v) { Setter(p->SetStr, i, p)(i, v); }
// Int64 properties share the ordinal accessor pair, without the object fallback of GetOrdProp.
qint64 GetInt64Prop(const TPersistent* i, const TPropInfo* p) { return Getter(p->GetOrd, i, p)(i); }
void SetInt64Prop(TPersistent* i, const TPropInfo* p, qint64 v) { Setter(p->SetOrd, i, p)(i, v); }
TPersistent* GetObjectProp(const TPersistent* i, const TPropInfo* p) { return Getter(p->GetObj, i, p)(i); }
void SetObjectProp(TPersistent* i, const TPropInfo* p, TPersistent* v) { Setter(p->SetObj, i, p)(i, v); }
TMethod GetMethodProp(const TPersistent* i, const TPropInfo* p) { return Getter(p->GetMethod, i, p)(i); }
void SetMethodProp(TPersistent* i, const TPropInfo* p, const TMethod& v) { Setter(p->SetMethod, i, p)(i, v); }
QVariant GetVariantProp(const TPersistent* i, const TPropInfo* p) { return Getter(p->GetVariant, i, p)(i); }
void SetVariantProp(TPersistent* i, const TPropInfo* p, const QVariant& v) { Setter(p->SetVariant, i, p)(i, v); }
