#pragma once

#include "kernel/Method.h"
#include "kernel/TypeInfo.h"

#include <QString>
#include <QVariant>

#include <functional>

class TPersistent;

constexpr qint32 kNoIndex = static_cast<qint32>(0x80000000u);
constexpr qint32 kNoDefault = static_cast<qint32>(0x80000000u);
constexpr int kMaxPropNameLength = 255;

enum class TStoredKind { Constant, Predicate };

// One row of a published property table. The accessor pair that matches the type's kind is set:
// ordinals (Integer, Char, WChar, Enumeration, Set, Int64), floats, strings, objects, methods,
// variants.
class TPropInfo {
public:
    const TTypeInfo* PropType = nullptr;
    QString Name;
    qint32 Index = kNoIndex;
    qint32 Default = kNoDefault;
    int NameIndex = 0;

    TStoredKind StoredKind = TStoredKind::Constant;
    bool StoredConstant = true;
    std::function<bool(const TPersistent*)> StoredPredicate;

    std::function<qint64(const TPersistent*)> GetOrd;
    std::function<void(TPersistent*, qint64)> SetOrd;
    std::function<double(const TPersistent*)> GetFloat;
    std::function<void(TPersistent*, double)> SetFloat;
    std::function<QString(const TPersistent*)> GetStr;
    std::function<void(TPersistent*, const QString&)> SetStr;
    std::function<TPersistent*(const TPersistent*)> GetObj;
    std::function<void(TPersistent*, TPersistent*)> SetObj;
    std::function<TMethod(const TPersistent*)> GetMethod;
    std::function<void(TPersistent*, const TMethod&)> SetMethod;
    std::function<QVariant(const TPersistent*)> GetVariant;
    std::function<void(TPersistent*, const QVariant&)> SetVariant;

    TTypeKind Kind() const { return PropType ? PropType->Kind : TTypeKind::tkUnknown; }
    bool Readable() const;
    bool Writable() const;
    bool HasDefault() const { return Default != kNoDefault; }
    bool IsStored(const TPersistent* instance) const;
};

// Typed access through a descriptor. A read of a property without a getter raises
// EPropertyError; so does a write of a read-only one. An ordinal read of a Class property
// answers the object reference.
qint64 GetOrdProp(const TPersistent* instance, const TPropInfo* prop);
void SetOrdProp(TPersistent* instance, const TPropInfo* prop, qint64 value);
double GetFloatProp(const TPersistent* instance, const TPropInfo* prop);
void SetFloatProp(TPersistent* instance, const TPropInfo* prop, double value);
QString GetStrProp(const TPersistent* instance, const TPropInfo* prop);
void SetStrProp(TPersistent* instance, const TPropInfo* prop, const QString& value);
qint64 GetInt64Prop(const TPersistent* instance, const TPropInfo* prop);
void SetInt64Prop(TPersistent* instance, const TPropInfo* prop, qint64 value);
TPersistent* GetObjectProp(const TPersistent* instance, const TPropInfo* prop);
void SetObjectProp(TPersistent* instance, const TPropInfo* prop, TPersistent* value);
TMethod GetMethodProp(const TPersistent* instance, const TPropInfo* prop);
void SetMethodProp(TPersistent* instance, const TPropInfo* prop, const TMethod& value);
QVariant GetVariantProp(const TPersistent* instance, const TPropInfo* prop);
void SetVariantProp(TPersistent* instance, const TPropInfo* prop, const QVariant& value);
