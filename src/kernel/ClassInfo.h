#pragma once

#include "kernel/Persistent.h"
#include "kernel/PropInfo.h"

#include <QMultiHash>
#include <QString>
#include <QStringList>

#include <functional>
#include <type_traits>
#include <vector>

class TComponent;

// A class descriptor: name, ancestor, factory and the published property table (inherited rows
// first, in declaration order).
class TClassInfo {
public:
    using Factory = std::function<TPersistent*(TComponent* owner)>;

    TClassInfo(const QString& name, const TClassInfo* parent, Factory factory);

    const QString& Name() const { return name_; }
    const TClassInfo* Parent() const { return parent_; }
    bool InheritsFrom(const TClassInfo* other) const;
    // The class type descriptor (kind Class) of this class.
    const TTypeInfo* TypeInfo() const { return typeInfo_; }

    bool CanCreate() const { return static_cast<bool>(factory_); }
    // Creates an instance; raises EClassNotFound for classes without a factory (abstract ones).
    TPersistent* Create(TComponent* owner = nullptr) const;

    const std::vector<TPropInfo>& Props() const { return props_; }
    // Finds a property ignoring ASCII letter case; nullptr when absent.
    const TPropInfo* FindProp(QStringView name) const;
    const TPropInfo* FindProp(const QString& name) const { return FindProp(QStringView(name)); }
    // Whether the class declares the property itself, as a new row or over an inherited one.
    bool Declares(const TPropInfo& prop) const;

    // Adds a property row, or replaces an inherited row of the same name in place. A name
    // declared twice by the class itself, or longer than 255 characters, raises EPropertyError.
    TPropInfo& AddProp(TPropInfo prop);

private:
    QString name_;
    const TClassInfo* parent_;
    Factory factory_;
    const TTypeInfo* typeInfo_;
    std::vector<TPropInfo> props_;
    // The rows' indexes by AsciiFoldedHash of their names, so reading a stored form finds each
    // property without a walk over the table.
    QMultiHash<size_t, int> propsByName_;
    QStringList declared_;  // names this class declares itself, lower-cased
};

// Process-wide registry of classes by name (letter case ignored).
namespace ClassRegistry {
void Add(TClassInfo* cls);
const TClassInfo* Find(const QString& name);
// Like Find, but an unknown name raises EClassNotFound naming it.
const TClassInfo* Get(const QString& name);
// Registered class names sorted ignoring letter case.
QStringList Names();
}  // namespace ClassRegistry

namespace detail {

template <class G, class T>
decltype(auto) CallGetter(const G& getter, const T* obj) {
    if constexpr (std::is_member_function_pointer_v<G>)
        return (obj->*getter)();
    else if constexpr (std::is_member_object_pointer_v<G>)
        return (obj->*getter);
    else
        return getter(obj);
}

template <class G, class T>
decltype(auto) CallIndexedGetter(const G& getter, const T* obj, int index) {
    if constexpr (std::is_member_function_pointer_v<G>)
        return (obj->*getter)(index);
    else
        return getter(obj, index);
}

template <class S>
struct SetterArg;
template <class C, class A>
struct SetterArg<void (C::*)(A)> { using type = std::decay_t<A>; };
template <class C, class A>
struct SetterArg<void (C::*)(int, A)> { using type = std::decay_t<A>; };
template <class C, class A>
struct SetterArg<A C::*> { using type = A; };

template <class V, class S, class T>
void CallSetter(const S& setter, T* obj, V&& value) {
    if constexpr (std::is_member_function_pointer_v<S>)
        (obj->*setter)(std::forward<V>(value));
    else if constexpr (std::is_member_object_pointer_v<S>)
        obj->*setter = std::forward<V>(value);
    else
        setter(obj, std::forward<V>(value));
}

template <class R>
constexpr bool IsOrdinal = std::is_integral_v<R> || std::is_enum_v<R>;
template <class R>
constexpr bool IsObject = std::is_pointer_v<R> && std::is_base_of_v<TPersistent, std::remove_cv_t<std::remove_pointer_t<R>>>;

[[noreturn]] void ThrowAccessorMismatch(const QString& cls, const QString& prop);
[[noreturn]] void ThrowInvalidObjectValue(const QString& prop);
void CheckAccessorKind(const QString& cls, const TPropInfo& prop, TTypeKind accessorKind);

// Wires getter and setter of one category into a property row. `get` maps an instance to the
// getter's value; `set` stores a value of the setter's own type.
template <class T, class R, class Get, class Set>
void Wire(TPropInfo& p, Get get, Set set) {
    if constexpr (IsOrdinal<R>) {
        p.GetOrd = [get](const TPersistent* o) { return static_cast<qint64>(get(static_cast<const T*>(o))); };
        if constexpr (!std::is_same_v<Set, std::nullptr_t>)
            p.SetOrd = [set](TPersistent* o, qint64 v) { set(static_cast<T*>(o), v); };
    } else if constexpr (std::is_floating_point_v<R>) {
        p.GetFloat = [get](const TPersistent* o) { return static_cast<double>(get(static_cast<const T*>(o))); };
        if constexpr (!std::is_same_v<Set, std::nullptr_t>)
            p.SetFloat = [set](TPersistent* o, double v) { set(static_cast<T*>(o), v); };
    } else if constexpr (std::is_same_v<R, QString>) {
        p.GetStr = [get](const TPersistent* o) { return QString(get(static_cast<const T*>(o))); };
        if constexpr (!std::is_same_v<Set, std::nullptr_t>)
            p.SetStr = [set](TPersistent* o, const QString& v) { set(static_cast<T*>(o), v); };
    } else if constexpr (IsObject<R>) {
        p.GetObj = [get](const TPersistent* o) {
            return static_cast<TPersistent*>(const_cast<std::remove_cv_t<std::remove_pointer_t<R>>*>(
                get(static_cast<const T*>(o))));
        };
        if constexpr (!std::is_same_v<Set, std::nullptr_t>)
            p.SetObj = [set](TPersistent* o, TPersistent* v) { set(static_cast<T*>(o), v); };
    } else if constexpr (std::is_same_v<R, TMethod>) {
        p.GetMethod = [get](const TPersistent* o) { return TMethod(get(static_cast<const T*>(o))); };
        if constexpr (!std::is_same_v<Set, std::nullptr_t>)
            p.SetMethod = [set](TPersistent* o, const TMethod& v) { set(static_cast<T*>(o), v); };
    } else if constexpr (std::is_same_v<R, QVariant>) {
        p.GetVariant = [get](const TPersistent* o) { return QVariant(get(static_cast<const T*>(o))); };
        if constexpr (!std::is_same_v<Set, std::nullptr_t>)
            p.SetVariant = [set](TPersistent* o, const QVariant& v) { set(static_cast<T*>(o), v); };
    } else {
        static_assert(sizeof(R) == 0, "unsupported property value type");
    }
}

// Converts a stored value to the setter's argument type.
template <class A, class V>
A ConvertTo(const V& value, const QString& prop) {
    if constexpr (IsObject<A>) {
        if (!value) return nullptr;
        A cast = dynamic_cast<A>(value);
        if (!cast) ThrowInvalidObjectValue(prop);
        return cast;
    } else if constexpr (IsOrdinal<A> || std::is_floating_point_v<A>) {
        return static_cast<A>(value);
    } else {
        return A(value);
    }
}

template <class R>
constexpr TTypeKind AccessorKind() {
    if constexpr (IsOrdinal<R>) return TTypeKind::tkInteger;
    else if constexpr (std::is_floating_point_v<R>) return TTypeKind::tkFloat;
    else if constexpr (std::is_same_v<R, QString>) return TTypeKind::tkLString;
    else if constexpr (IsObject<R>) return TTypeKind::tkClass;
    else if constexpr (std::is_same_v<R, TMethod>) return TTypeKind::tkMethod;
    else return TTypeKind::tkVariant;
}

}  // namespace detail

// Fluent description of one class's published properties, used in the class's own .cpp:
//   RegisterClass<TPanel, TControl>("TPanel")
//       .Property("Caption", Types::Caption(), &TPanel::Caption, &TPanel::SetCaption)
//       .Property("BevelWidth", Types::Integer(), &TPanel::BevelWidth, &TPanel::SetBevelWidth).Default(1);
// Modifiers (Default, NoDefault, Stored) apply to the property declared last.
template <class T>
class TClassBuilder {
public:
    explicit TClassBuilder(TClassInfo* info) : info_(info) {}

    const TClassInfo* Info() const { return info_; }

    template <class G, class S = std::nullptr_t>
    TClassBuilder& Property(const QString& name, const TTypeInfo* type, G getter, S setter = nullptr) {
        using R = std::decay_t<decltype(detail::CallGetter(getter, static_cast<const T*>(nullptr)))>;
        TPropInfo p = NewRow(name, type);
        auto get = [getter](const T* o) -> R { return detail::CallGetter(getter, o); };
        if constexpr (std::is_same_v<S, std::nullptr_t>) {
            detail::Wire<T, R>(p, get, nullptr);
        } else {
            using A = typename detail::SetterArg<S>::type;
            auto set = [setter, name](T* o, const auto& v) {
                detail::CallSetter(setter, o, detail::ConvertTo<A>(v, name));
            };
            detail::Wire<T, R>(p, get, set);
        }
        detail::CheckAccessorKind(info_->Name(), p, detail::AccessorKind<R>());
        last_ = &info_->AddProp(std::move(p));
        return *this;
    }

    // A property whose accessors take an index first (one accessor pair serving several properties).
    template <class G, class S>
    TClassBuilder& IndexedProperty(const QString& name, const TTypeInfo* type, int index, G getter, S setter) {
        using R = std::decay_t<decltype(detail::CallIndexedGetter(getter, static_cast<const T*>(nullptr), 0))>;
        using A = typename detail::SetterArg<S>::type;
        TPropInfo p = NewRow(name, type);
        p.Index = index;
        auto get = [getter, index](const T* o) -> R { return detail::CallIndexedGetter(getter, o, index); };
        auto set = [setter, index, name](T* o, const auto& v) {
            (o->*setter)(index, detail::ConvertTo<A>(v, name));
        };
        detail::Wire<T, R>(p, get, set);
        detail::CheckAccessorKind(info_->Name(), p, detail::AccessorKind<R>());
        last_ = &info_->AddProp(std::move(p));
        return *this;
    }

    TClassBuilder& Default(qint64 value) {
        last_->Default = static_cast<qint32>(value);
        return *this;
    }
    TClassBuilder& NoDefault() {
        last_->Default = kNoDefault;
        return *this;
    }
    TClassBuilder& Stored(bool stored) {
        last_->StoredKind = TStoredKind::Constant;
        last_->StoredConstant = stored;
        return *this;
    }
    TClassBuilder& Stored(bool (T::*predicate)() const) {
        last_->StoredKind = TStoredKind::Predicate;
        last_->StoredPredicate = [predicate](const TPersistent* o) { return (static_cast<const T*>(o)->*predicate)(); };
        return *this;
    }

private:
    TPropInfo NewRow(const QString& name, const TTypeInfo* type) {
        TPropInfo p;
        p.Name = name;
        p.PropType = type;
        return p;
    }

    TClassInfo* info_;
    TPropInfo* last_ = nullptr;
};

TClassInfo* NewClassInfo(const QString& name, const TClassInfo* parent, TClassInfo::Factory factory);

// Sets each writable ordinal property of `cls` that declares a default to that default, so that
// an instance starts from its class's table instead of repeating the table's values.
void ApplyDeclaredDefaults(TPersistent* instance, const TClassInfo* cls);

// Registers class T (derived from Parent) under `name` with a factory when T is concrete.
template <class T, class Parent>
TClassBuilder<T> RegisterClass(const QString& name) {
    static_assert(std::is_base_of_v<Parent, T> || std::is_same_v<T, Parent>);
    const TClassInfo* parent = std::is_same_v<T, Parent> ? nullptr : ClassInfoOf<Parent>();
    TClassInfo::Factory factory;
    if constexpr (!std::is_abstract_v<T>) {
        if constexpr (std::is_constructible_v<T, TComponent*>)
            factory = [](TComponent* owner) -> TPersistent* { return new T(owner); };
        else if constexpr (std::is_default_constructible_v<T>)
            factory = [](TComponent*) -> TPersistent* { return new T(); };
    }
    TClassInfo* info = NewClassInfo(name, parent, std::move(factory));
    TClassSlot<T>::Info = info;
    return TClassBuilder<T>(info);
}
