// The component half of TWriter: walks the published property tables, the defined properties
// and the children of a component.
#include "kernel/ClassInfo.h"
#include "kernel/Collection.h"
#include "kernel/Component.h"
#include "kernel/Encoding.h"
#include "kernel/Filer.h"
#include "kernel/IntegerIdents.h"
#include "kernel/TextFormOutput.h"

#include <QScopeGuard>

#include <typeindex>
#include <typeinfo>
#include <unordered_map>

namespace {

// Caps how deeply WriteProperties may nest objects stored in properties. Each nested object
// property or owned subcomponent adds one level, and level 32 raises EWriteError, so a chain of
// objects that lead back to one another ends with an error instead of endless recursion.
constexpr int kMaxObjectDepth = 32;

bool IsDateType(const TTypeInfo* type) {
    return type == Types::Date() || type == Types::Time() || type == Types::DateTime();
}

// Lists the names of the set bits from the lowest bit up, so bits 0b101 give the names of elements
// 0 and 2. Only the low 32 bits are examined. A set bit with no name, or a set type with no
// CompType, raises EWriteError, so no member is lost silently.
QStringList SetElementNames(const TTypeInfo* setType, quint32 bits) {
    QStringList names;
    for (int i = 0; i < 32; ++i) {
        if ((bits & (1u << i)) == 0) continue;
        const QString name = setType->CompType ? GetEnumName(setType->CompType, i) : QString();
        if (name.isEmpty()) throw EWriteError(QStringLiteral("Set element %1 of %2 has no name").arg(i).arg(setType->Name));
        names.append(name);
    }
    return names;
}

// What an object stored in a property is, found once per class: a cast that fails walks the
// class's ancestry, and every object property of every object asks.
struct TObjectKind {
    bool component;
    bool collection;
};

// The map is keyed by dynamic type, so all objects of one class share one entry. It is
// thread_local, so writers on different threads need no lock. The object must not be null because
// typeid(*object) dereferences it; WriteObjectProperty checks for null first.
TObjectKind KindOf(const TPersistent* object) {
    thread_local std::unordered_map<std::type_index, TObjectKind> kinds;
    const std::type_index type(typeid(*object));
    auto it = kinds.find(type);
    if (it == kinds.end())
        it = kinds
                 .emplace(type, TObjectKind{dynamic_cast<const TComponent*>(object) != nullptr,
                                            dynamic_cast<const TCollection*>(object) != nullptr})
                 .first;
    return it->second;
}

// Keeps a component marked as being written while its block is produced.
class TWritingScope {
public:
    // Restores the flag's earlier value rather than clearing it. A component that was already
    // marked therefore stays marked after this scope ends.
    explicit TWritingScope(TComponent* c) : c_(c), was_(c->HasState(csWriting)) { c_->SetStateFlag(csWriting, true); }
    ~TWritingScope() { c_->SetStateFlag(csWriting, was_); }
    TWritingScope(const TWritingScope&) = delete;
    TWritingScope& operator=(const TWritingScope&) = delete;

private:
    TComponent* c_;
    bool was_;
};

}  // namespace

// Keeps a root that is already set. The signature precedes the first component only in the binary
// form; the text form has none.
void TWriter::WriteRootComponent(TComponent* component) {
    if (!Root()) SetRoot(component);
    if (!text_) WriteSignature();
    WriteComponent(component);
}

// A zero byte ends the properties and another the children in the binary form; "end" ends
// the object in the text form.
void TWriter::WriteComponent(TComponent* component) {
    // Children that are subcomponents are skipped here because WriteObjectProperty writes their
    // properties inline, under the name of the owner's property that holds them.
    TWritingScope writing(component);
    WriteObjectHeader(component->ClassName(), component->Name());
    WriteProperties(component);
    if (!text_) WriteByte(0);
    component->GetChildren([&](TComponent* child) {
        if (!child->IsSubComponent()) WriteComponent(child);
    });
    if (text_)
        text_->EndObject();
    else
        WriteByte(0);
}

// propPath_ holds `path` only while DefineProperties runs. Both it and depth_ are put back on
// normal and exceptional exit, so an error inside a nested object does not leave the writer at the
// inner path or depth.
void TWriter::WriteProperties(const TPersistent* instance, const QString& path) {
    if (depth_ >= kMaxObjectDepth)
        throw EWriteError(QStringLiteral("Objects are nested too deeply at %1").arg(path));
    ++depth_;
    const QString savedPath = propPath_;
    try {
        for (const TPropInfo& prop : instance->ClassType()->Props()) WriteProperty(instance, prop, path);
        propPath_ = path;
        // DefineProperties takes a non-const object, hence the cast; the writer only reads the
        // instance.
        const_cast<TPersistent*>(instance)->DefineProperties(*this);
    } catch (...) {
        propPath_ = savedPath;
        --depth_;
        throw;
    }
    propPath_ = savedPath;
    --depth_;
}

void TWriter::WriteProperty(const TPersistent* instance, const TPropInfo& prop, const QString& path) {
    // Object properties branch off before the Writable test. A read-only property that holds an
    // owned subcomponent still gets that subcomponent's properties written.
    if (!prop.Readable() || !prop.IsStored(instance)) return;
    const TTypeKind kind = prop.Kind();
    if (kind == TTypeKind::tkClass) return WriteObjectProperty(instance, prop, path);
    if (!prop.Writable()) return;
    const TTypeInfo* type = prop.PropType;
    // Most properties hold their default and are not written; only a written one needs its name.
    const auto name = [&] { return path.isEmpty() ? prop.Name : path + prop.Name; };
    switch (kind) {
    case TTypeKind::tkInteger:
    case TTypeKind::tkChar:
    case TTypeKind::tkWChar:
    case TTypeKind::tkEnumeration:
    case TTypeKind::tkSet: {
        const qint64 value = GetOrdProp(instance, &prop);
        // The value is narrowed to 32 bits before it is compared with the default: a value of 5
        // with Default 5 is not written. A property with no default is always written.
        if (prop.HasDefault() && static_cast<qint32>(value) == prop.Default) return;
        WritePropName(name());
        QString ident;
        // First match wins. An integer with an identifier mapping is written as that identifier. A
        // char is decoded through the single-byte code page. An enumeration whose value has a name
        // is written as that name, and one without a name falls through to a plain integer. A set
        // is written as its element names.
        if (kind == TTypeKind::tkInteger && IntToIdent(type, static_cast<qint32>(value), ident))
            WriteIdent(ident);
        else if (kind == TTypeKind::tkChar)
            WriteString(DecodeSingleByte(QByteArray(1, static_cast<char>(value))));
        else if (kind == TTypeKind::tkWChar)
            WriteWideString(QString(QChar(static_cast<char16_t>(value))));
        else if (kind == TTypeKind::tkEnumeration && !(ident = GetEnumName(type, value)).isEmpty())
            WriteIdent(ident);
        else if (kind == TTypeKind::tkSet)
            WriteSet(SetElementNames(type, static_cast<quint32>(value)));
        else
            WriteInteger(value);
        break;
    }
    case TTypeKind::tkInt64: {
        const qint64 value = GetInt64Prop(instance, &prop);
        // From here on, zero, empty, invalid and unassigned values count as the default and write
        // nothing, including the property name.
        if (value == 0) return;
        WritePropName(name());
        WriteInteger(value);
        break;
    }
    case TTypeKind::tkFloat: {
        const double value = GetFloatProp(instance, &prop);
        if (value == 0) return;
        WritePropName(name());
        // Single floats are narrowed to float and currency has its own form. Date and time types
        // are written as dates; every other float is written as a double.
        if (type->FloatType == TFloatType::ftSingle)
            WriteSingle(static_cast<float>(value));
        else if (type->FloatType == TFloatType::ftCurr)
            WriteCurrency(value);
        else if (IsDateType(type))
            WriteDate(value);
        else
            WriteFloat(value);
        break;
    }
    case TTypeKind::tkString:
    case TTypeKind::tkLString:
    case TTypeKind::tkWString: {
        const QString value = GetStrProp(instance, &prop);
        if (value.isEmpty()) return;
        WritePropName(name());
        if (kind == TTypeKind::tkWString)
            WriteWideString(value);
        else
            WriteString(value);
        break;
    }
    case TTypeKind::tkVariant: {
        const QVariant value = GetVariantProp(instance, &prop);
        if (!value.isValid()) return;
        WritePropName(name());
        WriteVariant(value);
        break;
    }
    case TTypeKind::tkMethod: {
        const TMethod method = GetMethodProp(instance, &prop);
        // A method is written only by its name, so an assigned method without a name is left out.
        if (!method.Assigned() || method.Name.isEmpty()) return;
        WritePropName(name());
        WriteIdent(method.Name);
        break;
    }
    default: break;
    }
}

void TWriter::WriteObjectProperty(const TPersistent* instance, const TPropInfo& prop, const QString& path) {
    const TPersistent* object = GetObjectProp(instance, &prop);
    if (!object) return;
    const QString name = path + prop.Name;
    const TObjectKind kind = KindOf(object);
    if (kind.component) {
        const auto* component = static_cast<const TComponent*>(object);
        // Only a subcomponent owned by this instance is written inline. The prefix is extended, so
        // property Edit at an empty path makes its own Text property "Edit.Text". Any other
        // component becomes a reference by name.
        if (component->IsSubComponent() && component->Owner() == instance)
            return WriteProperties(component, name + QLatin1Char('.'));
        if (!prop.Writable()) return;
        const QString reference = ReferenceName(component);
        // A component that cannot be named, for example an unnamed one, is left out without an
        // error.
        if (reference.isEmpty()) return;
        WritePropName(name);
        WriteIdent(reference);
        return;
    }
    if (!prop.Writable()) return;
    if (kind.collection) {
        WritePropName(name);
        WriteCollection(static_cast<const TCollection*>(object));
        return;
    }
    // An object that is neither a component nor a collection has its properties written inline
    // under the dotted prefix, as an owned subcomponent does.
    WriteProperties(object, name + QLatin1Char('.'));
}

// A component below the root is named by the path of names from the root down ("Button1",
// "Panel1.Button1"); one owned by another root by that root's name and its own.
QString TWriter::ReferenceName(const TComponent* component) const {
    // A component without a name cannot be referred to.
    if (component->Name().isEmpty()) return {};
    const TComponent* root = Root();
    if (component == root || !component->Owner()) return component->Name();
    QStringList names{component->Name()};
    // Walks up the owners, prepending each name, until the root is reached. An unnamed owner on
    // the way makes the whole reference empty.
    for (const TComponent* owner = component->Owner(); owner; owner = owner->Owner()) {
        if (owner == root) return names.join(QLatin1Char('.'));
        if (owner->Name().isEmpty()) return {};
        names.prepend(owner->Name());
    }
    // Reached only when the chain never meets the root. Only the immediate owner's name is used,
    // so Button1 owned by Form2 gives "Form2.Button1".
    return component->Owner()->Name() + QLatin1Char('.') + component->Name();
}

void TWriter::WriteCollection(const TCollection* collection) {
    if (text_)
        text_->CollectionBegin();
    else
        WriteValue(TValueType::vaCollection);
    // The scope guard restores inItem_ even when an item throws, and a nested collection gets its
    // outer value back.
    const bool wasInItem = inItem_;
    inItem_ = true;
    const auto endItems = qScopeGuard([&] { inItem_ = wasInItem; });
    // Each item is framed by begin and end markers: ItemBegin and ItemEnd in text, a list start
    // and a zero byte in binary. Its properties are written with an empty path.
    for (int i = 0; i < collection->Count(); ++i) {
        if (text_)
            text_->ItemBegin(nullptr);
        else
            WriteListBegin();
        WriteProperties(collection->Items(i));
        if (text_)
            text_->ItemEnd();
        else
            WriteByte(0);
    }
    if (text_)
        text_->CollectionEnd();
    else
        WriteByte(0);
}
