#pragma once

#include <QString>

#include <typeinfo>

class TClassInfo;
class TFiler;

// Root of every object that has published properties and can be copied with Assign.
class TPersistent {
public:
    TPersistent() = default;
    TPersistent(const TPersistent&) = delete;
    TPersistent& operator=(const TPersistent&) = delete;
    virtual ~TPersistent() = default;

    // The registered class of the object (see VELMORA_CLASS).
    virtual const TClassInfo* ClassType() const;
    QString ClassName() const;
    bool InheritsFrom(const TClassInfo* cls) const;

    // Copies `source` into this object; classes that cannot take it raise EConvertError
    // naming both classes.
    virtual void Assign(const TPersistent* source);

    // The object that owns this one in a stored form (a collection's owner, a font's control).
    virtual TPersistent* GetOwner() const { return nullptr; }
    // Dotted path used in stored forms and messages ("Form1.Font").
    virtual QString GetNamePath() const;

    // Declares extra stored values that are not published properties ("Id", "Items", ...).
    virtual void DefineProperties(TFiler& filer);

protected:
    virtual void AssignTo(TPersistent* dest) const;
    [[noreturn]] void AssignError(const TPersistent* source) const;
};

// Declares the registered-class accessors inside a class body; leaves the body public.
#define VELMORA_CLASS(T)                                                         \
public:                                                                          \
    static const TClassInfo* StaticClass() { return ::ClassInfoOf<T>(); }        \
    const TClassInfo* ClassType() const override { return StaticClass(); }

[[noreturn]] void ThrowClassNotRegistered(const char* typeName);

// The registered class of a C++ type, filled by the class registration.
template <class T>
struct TClassSlot {
    static inline const TClassInfo* Info = nullptr;
};

template <class T>
const TClassInfo* ClassInfoOf() {
    if (!TClassSlot<T>::Info) ThrowClassNotRegistered(typeid(T).name());
    return TClassSlot<T>::Info;
}
