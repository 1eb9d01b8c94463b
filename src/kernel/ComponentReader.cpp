// The component half of TReader: creates and names components, sets their properties through
// the published property tables and defined properties, and resolves references by name once
// every component of the read exists.
#include "kernel/ClassInfo.h"
#include "kernel/Collection.h"
#include "kernel/Component.h"
#include "kernel/ComponentFinder.h"
#include "kernel/DeferredReferences.h"
#include "kernel/Encoding.h"
#include "kernel/Filer.h"
#include "kernel/FreeWatcher.h"
#include "kernel/IntegerIdents.h"
#include "kernel/TextCompare.h"
#include "kernel/TextEscape.h"

#include <algorithm>

namespace {

// A property error already carrying the object and property it happened in.
VELMORA_DECLARE_EXCEPTION(EPropertyReadError, EReadError)

QString InvalidPropertyValue() { return QStringLiteral("Invalid property value"); }

}  // namespace

// What one read collects: references to resolve at its end and the components it created.
// It watches those components, so that one destroyed during the read (a name clash replaced
// it) is neither fixed up nor told Loaded.
class TReader::TReadState {
public:
    // One reference read by name and left unset until every component of the read exists; path is
    // the "Component.Property" text used in error messages.
    struct TFixup {
        TComponent* holder;  // the component whose block held the reference
        TPersistent* instance;
        const TPropInfo* prop;
        QString name;
        QString path;
    };

    // The watcher calls Forget when a tracked component is freed, so the lists never keep it
    // afterwards.
    TReadState() : created_([this](TComponent* component) { Forget(component); }) {}

    // Tracking twice is harmless: a watched component is added to loaded only once, which keeps
    // Loaded to one call per component.
    void Track(TComponent* component) {
        if (created_.Watches(component)) return;
        loaded.push_back(component);
        created_.Watch(component);
    }

    std::vector<TFixup> fixups;
    std::vector<TComponent*> loaded;
    // Components read at the top level of ReadComponents, handed to its callback in read order.
    std::vector<TComponent*> topLevel;
    // What the reader made without an owner: nobody else frees it when the read fails.
    std::vector<TComponent*> ownerless;

private:
    void Forget(TComponent* component) {
        std::erase(loaded, component);
        std::erase(ownerless, component);
        std::erase(topLevel, component);
        // Fixups held by a freed component go with it, so FixupReferences never resolves them.
        std::erase_if(fixups, [component](const TFixup& f) { return f.holder == component; });
    }

    TFreeWatcher created_;
};

TReader::TReader(const QByteArray& input, qsizetype position) : in_(input), pos_(position) {}

TReader::~TReader() { delete state_; }

// Each read starts with fresh fixup and tracking lists; the previous state is discarded.
void TReader::BeginRead() {
    delete state_;
    state_ = new TReadState;
    depth_ = 0;
}

void TReader::NotifyLoaded() {
    // Walks a copy because Loaded can free components, which makes the watcher erase them from
    // loaded. Each component is cleared of csReading only after its own Loaded.
    for (TComponent* c : std::vector<TComponent*>(state_->loaded)) {
        c->Loaded();
        c->SetStateFlag(csReading, false);
    }
}

// A failed read leaves what it created with its owners, no longer marked as being read, and frees
// what it made that no owner took.
void TReader::AbandonRead() {
    if (state_) {
        for (TComponent* c : state_->loaded) {
            c->SetStateFlag(csReading, false);
            c->SetStateFlag(csLoading, false);
        }
        // Only components that no owner took are freed; one adopted during the read stays with its
        // owner.
        for (TComponent* c : std::vector<TComponent*>(state_->ownerless))
            if (!c->Owner()) delete c;
    }
    EndRead();
}

void TReader::EndRead() {
    delete state_;
    state_ = nullptr;
    current_ = nullptr;
}

TComponent* TReader::ReadRootComponent(TComponent* root) {
    // Order matters: the signature precedes the prefix, the class name and the name of the root
    // block. Without a given root, one is created from the stored class and is freed if the read
    // fails.
    ReadSignature();
    BeginRead();
    TComponent* created = nullptr;
    try {
        ReadPrefix();
        const QString className = ReadStr();
        QString name = ReadStr();
        if (!root) {
            created = root = CreateComponent(FindComponentClass(className), nullptr);
            if (OnSetName) OnSetName(*this, root, name);
        }
        // A root already set on the reader is kept, so references resolve against it rather than
        // against the component being read.
        if (!Root()) SetRoot(root);
        state_->Track(root);
        root->SetStateFlag(csLoading, true);
        root->SetStateFlag(csReading, true);
        if (!name.isEmpty()) root->SetName(name);
        ReadComponentData(root);
        FixupReferences();
        NotifyLoaded();
    } catch (...) {
        // Deleting the created root lets its watcher drop it from the ownerless list, so
        // AbandonRead does not free it again.
        delete created;
        AbandonRead();
        throw;
    }
    EndRead();
    return root;
}

// Reads a list of signed component blocks until the list end, all owned by `owner`, then fixes
// references and calls Loaded once for the whole batch.
void TReader::ReadComponents(TComponent* owner, const std::function<void(TComponent*)>& proc) {
    BeginRead();
    try {
        if (!Root()) SetRoot(owner);
        while (!EndOfList()) {
            ReadSignature();
            TComponent* component = ReadComponent(owner);
            state_->topLevel.push_back(component);
        }
        ReadListEnd();
        FixupReferences();
        NotifyLoaded();
        // Copied before EndRead frees the state; the callback then runs outside the read, after
        // every component has been loaded.
        const std::vector<TComponent*> read = state_->topLevel;
        EndRead();
        if (proc)
            for (TComponent* c : read) proc(c);
    } catch (...) {
        AbandonRead();
        throw;
    }
}

TReader::TPrefix TReader::ReadPrefix() {
    TPrefix prefix;
    // A prefix byte has all four high bits set; any other byte starts the class name, and no flags
    // are read. For example, 0xF2 gives flags 2 and reads a position only when those flags include
    // ffChildPos.
    if (AtEnd() || (PeekByte() & 0xF0) != 0xF0) return prefix;
    prefix.flags = ReadByte() & 0x0F;
    if (prefix.flags & ffChildPos) prefix.position = ReadInteger();
    return prefix;
}

const TClassInfo* TReader::FindComponentClass(const QString& className) {
    const TClassInfo* cls = ClassRegistry::Find(className);
    if (!cls && OnFindComponentClass) cls = OnFindComponentClass(*this, className);
    // The registry is asked first, then the handler; a class that does not descend from TComponent
    // is refused as well.
    if (!cls) Error(QStringLiteral("Class %1 not found").arg(EscapeControls(className)));
    if (!cls->InheritsFrom(TComponent::StaticClass()))
        Error(QStringLiteral("Class %1 is not a component class").arg(EscapeControls(className)));
    return cls;
}

TComponent* TReader::CreateComponent(const TClassInfo* cls, TComponent* owner) {
    // The handler may supply the component; a nullptr answer falls back to creating it from the
    // class.
    if (OnCreateComponent)
        if (TComponent* component = OnCreateComponent(*this, cls, owner)) return component;
    return NewComponent(cls, owner);
}

TComponent* TReader::NewComponent(const TClassInfo* cls, TComponent* owner) const {
    if (!cls->CanCreate()) Error(QStringLiteral("Cannot create an instance of abstract class %1").arg(cls->Name()));
    TPersistent* instance = cls->Create(owner);
    auto* component = dynamic_cast<TComponent*>(instance);
    if (!component) {
        delete instance;
        Error(QStringLiteral("Class %1 is not a component class").arg(cls->Name()));
    }
    // Ownerless components are recorded so a failed read can free them; owned ones are left to
    // their owner.
    if (state_ && !component->Owner()) {
        state_->Track(component);
        state_->ownerless.push_back(component);
    }
    return component;
}

TComponent* TReader::ReadComponent(TComponent* enclosing) {
    const TPrefix prefix = ReadPrefix();
    const QString className = ReadStr();
    QString name = ReadStr();
    TComponent* component = nullptr;
    TComponent* owner = enclosing;
    // Inherited or inline blocks describe a component that already exists, found by name under the
    // enclosing component or through the handler. It is neither created nor renamed, only read
    // again.
    if (prefix.flags & (ffInherited | ffInline)) {
        component = owner ? owner->FindComponent(name) : nullptr;
        if (!component && OnAncestorNotFound)
            component = OnAncestorNotFound(*this, name, ClassRegistry::Find(className));
        if (!component) Error(QStringLiteral("Ancestor for '%1' not found").arg(EscapeControls(name)));
        state_->Track(component);
        component->SetStateFlag(csLoading, true);
        component->SetStateFlag(csReading, true);
    } else {
        const TClassInfo* cls = FindComponentClass(className);
        // The root owns what is read inside it; below it, the enclosing component decides.
        if (enclosing && enclosing != Root()) owner = enclosing->OwnerForStoredChild(cls);
        component = CreateComponent(cls, owner);
        // A component owned elsewhere is handed to the enclosing one, which stores it as its
        // child.
        if (owner != enclosing) enclosing->AdoptStoredChild(component);
        state_->Track(component);
        component->SetStateFlag(csLoading, true);
        component->SetStateFlag(csReading, true);
        // The handler may change the name before it is applied.
        if (OnSetName) OnSetName(*this, component, name);
        component->SetName(name);
    }
    ReadComponentData(component);
    return component;
}

void TReader::ReadComponentData(TComponent* component) {
    // A block is the property list, an end marker, the child component blocks and another end
    // marker. current_ is restored afterwards, so messages and fixup holders name the enclosing
    // component again.
    TComponent* const saved = current_;
    current_ = component;
    EnterNesting();
    while (!EndOfList()) ReadProperty(component);
    ReadListEnd();
    while (!EndOfList()) ReadComponent(component);
    ReadListEnd();
    LeaveNesting();
    current_ = saved;
}

void TReader::ReadProperties(TPersistent* instance) {
    while (!EndOfList()) ReadProperty(instance);
    ReadListEnd();
}

bool TReader::HandleError(const QString& message) { return OnError && OnError(*this, message); }

// Messages name the component being read, or the class of the object when it has no name.
QString TReader::DisplayName(const TPersistent* instance) const {
    if (current_ && !current_->Name().isEmpty()) return current_->Name();
    return current_ ? current_->ClassName() : instance->ClassName();
}

void TReader::ReadProperty(TPersistent* instance) {
    TShortText buffer;
    const QStringView path = ReadStr(buffer);
    // Remembered so that a handled error can skip the whole value from its start, however much of
    // it was already consumed.
    const qsizetype valueStart = pos_;
    try {
        TPersistent* target = instance;
        qsizetype start = 0;
        // Each dotted part before the last must be an object property holding an object: for
        // "A.B.C", A and B lead to the object whose property C is read.
        for (qsizetype dot = 0; dot < path.size(); ++dot) {
            if (path[dot] != QLatin1Char('.')) continue;
            const QStringView part = path.sliced(start, dot - start);
            start = dot + 1;
            const TPropInfo* prop = target->ClassType()->FindProp(part);
            if (!prop || prop->Kind() != TTypeKind::tkClass)
                Error(QStringLiteral("Property %1 does not exist").arg(EscapeControls(part)));
            TPersistent* next = GetObjectProp(target, prop);
            if (!next) Error(QStringLiteral("Property %1 holds no object").arg(part));
            target = next;
        }
        const QStringView last = path.sliced(start);
        if (const TPropInfo* prop = target->ClassType()->FindProp(last)) {
            ReadPropValue(target, *prop);
        } else {
            // A name missing from the published table is offered to the object's defined
            // properties; it is an error only if none of them takes it.
            BeginDefinedProperty(last.toString());
            target->DefineProperties(*this);
            if (!DefinedPropertyHandled()) Error(QStringLiteral("Property %1 does not exist").arg(EscapeControls(last)));
        }
    } catch (const EPropertyReadError&) {
        // Already wrapped with its object and property, so it passes through outer properties
        // unchanged and the handler is asked only once.
        throw;
    } catch (const Exception& e) {
        const QString message = QStringLiteral("Error reading %1.%2: %3").arg(EscapeControls(DisplayName(instance)), EscapeControls(path), e.Message());
        if (!HandleError(message)) throw EPropertyReadError(message);
        SetPosition(valueStart);
        SkipValue();
    }
}

void TReader::ReadPropValue(TPersistent* instance, const TPropInfo& prop) {
    const TTypeKind kind = prop.Kind();
    // Object properties are exempt because a collection is read into the existing object; a
    // reference checks writability in ReadObject.
    if (kind != TTypeKind::tkClass && !prop.Writable()) Error(QStringLiteral("Property %1 is read-only").arg(prop.Name));
    switch (kind) {
    case TTypeKind::tkInteger:
    case TTypeKind::tkChar:
    case TTypeKind::tkWChar:
    case TTypeKind::tkEnumeration:
    case TTypeKind::tkSet: ReadOrdinal(instance, prop); break;
    case TTypeKind::tkInt64: SetInt64Prop(instance, &prop, ReadInt64()); break;
    case TTypeKind::tkFloat: SetFloatProp(instance, &prop, static_cast<double>(ReadFloat())); break;
    case TTypeKind::tkString:
    case TTypeKind::tkLString:
    case TTypeKind::tkWString: SetStrProp(instance, &prop, ReadString()); break;
    case TTypeKind::tkVariant: SetVariantProp(instance, &prop, ReadVariant()); break;
    case TTypeKind::tkMethod: {
        const QString name = ReadIdent();
        TMethod method;
        // "nil" in any letter case clears the handler; otherwise the OnFindMethod handler is asked
        // before the root's published methods.
        if (!AsciiSameText(name, QStringLiteral("nil"))) {
            if (OnFindMethod) method = OnFindMethod(*this, name);
            if (!method.Assigned() && Root()) method = Root()->MethodByName(name);
            if (!method.Assigned()) Error(QStringLiteral("Method %1 not found").arg(EscapeControls(name)));
        }
        SetMethodProp(instance, &prop, method);
        break;
    }
    case TTypeKind::tkClass: ReadObject(instance, prop); break;
    default: Error(InvalidPropertyValue());
    }
}

void TReader::ReadOrdinal(TPersistent* instance, const TPropInfo& prop) {
    const TTypeInfo* type = prop.PropType;
    const TTypeKind kind = prop.Kind();
    qint64 value = 0;
    const TValueType next = NextValue();
    // Each element names an enumeration value whose ordinal becomes a bit: elements with ordinals
    // 0 and 2 give bits 5. Ordinals above 31 do not fit and are refused.
    if (kind == TTypeKind::tkSet) {
        quint32 bits = 0;
        for (const QString& element : ReadSet()) {
            const int ordinal = type->CompType ? GetEnumValue(type->CompType, element) : -1;
            if (ordinal < 0 || ordinal > 31) Error(InvalidPropertyValue());
            bits |= 1u << ordinal;
        }
        SetOrdProp(instance, &prop, bits);
        return;
    }
    if (kind == TTypeKind::tkChar || kind == TTypeKind::tkWChar) {
        // A char value is stored either as an integer or as a one-character string; tkChar maps
        // the character to its single-byte code, and a negative result is refused.
        if (next == TValueType::vaInt8 || next == TValueType::vaInt16 || next == TValueType::vaInt32) {
            value = ReadInteger();
        } else {
            const QString text = ReadString();
            if (text.size() != 1) Error(InvalidPropertyValue());
            value = kind == TTypeKind::tkChar ? SingleByteOf(text[0]) : text[0].unicode();
            if (value < 0) Error(InvalidPropertyValue());
        }
    } else if (next == TValueType::vaIdent || next == TValueType::vaFalse || next == TValueType::vaTrue) {
        const QString ident = ReadIdent();
        if (kind == TTypeKind::tkEnumeration) {
            value = GetEnumValue(type, ident);
            if (value < 0) Error(InvalidPropertyValue());
        } else {
            // Ordinals that are not enumerations accept a named constant of the type in place of a
            // number.
            qint32 named = 0;
            if (!IdentToInt(type, ident, named)) Error(InvalidPropertyValue());
            value = named;
        }
    } else {
        value = ReadInt64();
    }
    // The range is checked only when the type declares one with Min below Max: with 0..10, 11
    // fails, while 0..0 checks nothing.
    if (type->MinValue < type->MaxValue && (value < type->MinValue || value > type->MaxValue))
        Error(InvalidPropertyValue());
    SetOrdProp(instance, &prop, value);
}

void TReader::ReadObject(TPersistent* instance, const TPropInfo& prop) {
    switch (NextValue()) {
    case TValueType::vaCollection: {
        auto* collection = dynamic_cast<TCollection*>(GetObjectProp(instance, &prop));
        if (!collection) Error(InvalidPropertyValue());
        ReadCollection(collection);
        break;
    }
    case TValueType::vaNil:
        ReadValue();
        SetObjectProp(instance, &prop, nullptr);
        break;
    case TValueType::vaIdent: {
        QString name = ReadIdent();
        if (!prop.Writable()) Error(QStringLiteral("Property %1 is read-only").arg(prop.Name));
        if (OnReferenceName) OnReferenceName(*this, name);
        if (!state_) Error(QStringLiteral("A reference to %1 cannot be resolved outside a component read").arg(name));
        // References are stored, not resolved, because the named component may appear later in the
        // stream; the holder is the component whose block is being read.
        state_->fixups.push_back({current_, instance, &prop, name, DisplayName(instance) + QLatin1Char('.') + prop.Name});
        break;
    }
    default: Error(InvalidPropertyValue());
    }
}

void TReader::ReadCollection(TCollection* collection) {
    const TValueType type = ReadValue();
    if (type != TValueType::vaCollection) InvalidValue(type);
    EnterNesting();
    collection->BeginUpdate();
    try {
        collection->Clear();
        while (!EndOfList()) {
            const TValueType next = NextValue();
            // An item may be preceded by an integer, which is read and dropped; the item itself is
            // the property list of a newly added element.
            if (next == TValueType::vaInt8 || next == TValueType::vaInt16 || next == TValueType::vaInt32) ReadInteger();
            ReadListBegin();
            ReadProperties(collection->Add());
        }
        ReadListEnd();
    } catch (...) {
        // The update and the nesting are closed on failure too, so the collection is not left
        // inside BeginUpdate.
        collection->EndUpdate();
        LeaveNesting();
        throw;
    }
    collection->EndUpdate();
    LeaveNesting();
}

void TReader::FixupReferences() {
    // One at a time from the front: a component destroyed meanwhile takes its fixups along.
    while (!state_->fixups.empty()) {
        // Copied and erased before it is resolved: setting a property or handling an error may
        // free a component, and the watcher then erases that component's fixups from this list.
        const TReadState::TFixup fixup = state_->fixups.front();
        state_->fixups.erase(state_->fixups.begin());
        try {
            TComponent* target = FindComponentPath(Root(), fixup.name);
            TDeferredReferences* deferral = TDeferredReferences::Active();
            // While a deferral is active, a name not yet found is handed over with its holder
            // instead of failing; fixups without a holder cannot be deferred.
            if (!target && deferral && fixup.holder) {
                deferral->Defer(fixup.holder, fixup.instance, fixup.prop, fixup.name, fixup.path);
                continue;
            }
            if (!target) Error(QStringLiteral("Component %1 not found").arg(EscapeControls(fixup.name)));
            SetObjectProp(fixup.instance, fixup.prop, target);
        } catch (const Exception& e) {
            const QString message = QStringLiteral("Error reading %1: %2").arg(EscapeControls(fixup.path), e.Message());
            // A handled error leaves that property unset and goes on with the next reference.
            if (!HandleError(message)) throw EPropertyReadError(message);
        }
    }
}
