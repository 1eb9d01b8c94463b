/*
 * Keeps the runtime class table: each class record holds its name, parent, factory and property
 * list, and records are reached by a case-insensitive name map. A derived class starts with a copy
 * of its parent's property list and hash index, so AddProp for an inherited name replaces that
 * entry in place and keeps its index. Records live in a deque, so pointers given out stay valid as
 * classes are added. ApplyDeclaredDefaults writes declared ordinal defaults into a new instance,
 * and the detail checks match accessor kinds against property types.
 */
#include "kernel/ClassInfo.h"

#include "kernel/Exceptions.h"
#include "kernel/TextCompare.h"

#include <QHash>

#include <algorithm>
#include <deque>

TClassInfo::TClassInfo(const QString& name, const TClassInfo* parent, Factory factory)
    : name_(name), parent_(parent), factory_(std::move(factory)), typeInfo_(MakeClassType(this)) {
    // Gives the type info made for this class the class's name.
    const_cast<TTypeInfo*>(typeInfo_)->Name = name;
    if (parent_) {
        // The parent's properties are copied once, here, so a property added to the parent after
        // this class is created does not reach it.
        props_ = parent_->props_;
        propsByName_ = parent_->propsByName_;
    }
}

bool TClassInfo::InheritsFrom(const TClassInfo* other) const {
    // Walks the parent chain, so a class counts as inheriting from itself.
    for (const TClassInfo* c = this; c; c = c->parent_)
        if (c == other) return true;
    return false;
}

TPersistent* TClassInfo::Create(TComponent* owner) const {
    // A class without a factory is abstract and cannot be instantiated.
    if (!factory_) throw EClassNotFound(QStringLiteral("Cannot create an instance of abstract class %1").arg(name_));
    return factory_(owner);
}

const TPropInfo* TClassInfo::FindProp(QStringView name) const {
    const size_t hash = AsciiFoldedHash(name);
    // Equal hashes follow one another in the index; each candidate is then checked by name, so two
    // names with the same hash are still told apart.
    for (auto it = propsByName_.constFind(hash); it != propsByName_.cend() && it.key() == hash; ++it)
        if (const TPropInfo& p = props_[static_cast<size_t>(it.value())]; AsciiSameText(p.Name, name)) return &p;
    return nullptr;
}

// declared_ holds only names this class added itself, lowercased, and none inherited from the
// parent.
bool TClassInfo::Declares(const TPropInfo& prop) const { return declared_.contains(AsciiLower(prop.Name)); }

TPropInfo& TClassInfo::AddProp(TPropInfo prop) {
    const QString key = AsciiLower(prop.Name);
    // Declaring a name twice in one class fails, but redeclaring an inherited one is allowed and
    // overrides it.
    if (declared_.contains(key))
        throw EPropertyError(QStringLiteral("Property %1 is declared twice in class %2").arg(prop.Name, name_));
    if (prop.Name.size() > kMaxPropNameLength)
        throw EPropertyError(
            QStringLiteral("Property name %1 is longer than %2 characters").arg(prop.Name).arg(kMaxPropNameLength));
    declared_.append(key);
    for (TPropInfo& existing : props_) {
        if (AsciiSameText(existing.Name, prop.Name)) {
            // An override keeps the inherited position, and the hash index already maps that name
            // from the parent's copy, so nothing is inserted.
            prop.NameIndex = existing.NameIndex;
            existing = std::move(prop);
            return existing;
        }
    }
    // A new property's index is its position at the end of the list.
    prop.NameIndex = static_cast<int>(props_.size());
    propsByName_.insert(AsciiFoldedHash(prop.Name), prop.NameIndex);
    props_.push_back(std::move(prop));
    return props_.back();
}

namespace {

std::deque<TClassInfo>& ClassStore() {
    // emplace_back on a deque never moves existing elements, so TClassInfo pointers in the name
    // map stay valid.
    static std::deque<TClassInfo> store;
    return store;
}

QHash<QString, const TClassInfo*>& ByName() {
    static QHash<QString, const TClassInfo*> map;
    return map;
}

}  // namespace

TClassInfo* NewClassInfo(const QString& name, const TClassInfo* parent, TClassInfo::Factory factory) {
    // Find lowercases the name, so "TFoo" and "tfoo" count as the same class.
    if (ClassRegistry::Find(name)) throw EComponentError(QStringLiteral("Class %1 is already registered").arg(name));
    TClassInfo* info = &ClassStore().emplace_back(name, parent, std::move(factory));
    ClassRegistry::Add(info);
    return info;
}

namespace ClassRegistry {

void Add(TClassInfo* cls) { ByName().insert(AsciiLower(cls->Name()), cls); }

const TClassInfo* Find(const QString& name) { return ByName().value(AsciiLower(name), nullptr); }

const TClassInfo* Get(const QString& name) {
    if (const TClassInfo* cls = Find(name)) return cls;
    throw EClassNotFound(QStringLiteral("Class %1 not found").arg(name));
}

QStringList Names() {
    QStringList names;
    // Names come back in their registered spelling, sorted without regard to case.
    for (const TClassInfo* cls : ByName()) names.append(cls->Name());
    std::sort(names.begin(), names.end(),
              [](const QString& a, const QString& b) { return QString::compare(a, b, Qt::CaseInsensitive) < 0; });
    return names;
}

}  // namespace ClassRegistry

void ApplyDeclaredDefaults(TPersistent* instance, const TClassInfo* cls) {
    for (const TPropInfo& prop : cls->Props())
        if (prop.HasDefault() && prop.Writable() && prop.PropType->IsOrdinal()) SetOrdProp(instance, &prop, prop.Default);
}

namespace detail {

void ThrowAccessorMismatch(const QString& cls, const QString& prop) {
    throw EPropertyError(QStringLiteral("Accessors of %1.%2 do not match its type").arg(cls, prop));
}

void ThrowInvalidObjectValue(const QString&) { throw EPropertyError(QStringLiteral("Invalid property value")); }

void CheckAccessorKind(const QString& cls, const TPropInfo& prop, TTypeKind accessorKind) {
    const TTypeKind kind = prop.Kind();
    bool ok = false;
    switch (accessorKind) {
    case TTypeKind::tkInteger:
        // An integer accessor serves every ordinal type and Int64.
        ok = prop.PropType->IsOrdinal() || kind == TTypeKind::tkInt64;
        break;
    case TTypeKind::tkFloat: ok = kind == TTypeKind::tkFloat; break;
    case TTypeKind::tkLString:
        ok = kind == TTypeKind::tkString || kind == TTypeKind::tkLString || kind == TTypeKind::tkWString;
        break;
    case TTypeKind::tkClass: ok = kind == TTypeKind::tkClass || kind == TTypeKind::tkInterface; break;
    case TTypeKind::tkMethod: ok = kind == TTypeKind::tkMethod; break;
    // Any other accessor kind fits only a Variant property.
    default: ok = kind == TTypeKind::tkVariant; break;
    }
    if (!ok) ThrowAccessorMismatch(cls, prop.Name);
}

}  // namespace detail
