/*
 * Implements the property processor. Attach records a component and its class's descriptor list,
 * and the name-based accessors find a descriptor in that list, ignoring letter case, then go
 * through the typed accessors. Local helpers turn integers, characters, enumerations and floats to
 * and from text, with floats using the processor's number locale. A free watcher detaches the
 * processor when the attached component goes. RegisterRTTIPrcssrClasses publishes the reader
 * events as method properties.
 */
#include "kernel/RTTIPrcssr.h"

#include "kernel/ClassInfo.h"
#include "kernel/Encoding.h"
#include "kernel/Exceptions.h"
#include "kernel/FloatText.h"
#include "kernel/PropList.h"
#include "kernel/TextCompare.h"
#include "kernel/TextEscape.h"

namespace {

[[noreturn]] void InvalidValue() { throw EPropertyError(QStringLiteral("Invalid property value")); }

// The text is parsed as a base-10 int, so a value outside the int range, such as "3000000000",
// raises EConvertError just as a non-number does.
qint64 IntegerFromText(const QString& text) {
    bool ok = false;
    const int value = text.toInt(&ok, 10);
    if (!ok) throw EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(EscapeControls(text)));
    return value;
}

// A decimal ordinal or a value name; either must lie within the type's range.
qint64 EnumFromText(const TTypeInfo* type, const QString& text) {
    // A decimal number is tried first and a value name only after that. For a type with range
    // 0..2, "1" stores ordinal 1, while "5" raises "Invalid property value".
    bool isNumber = false;
    qint64 value = text.toLongLong(&isNumber, 10);
    if (!isNumber) value = GetEnumValue(type, text);
    if (value < type->MinValue || value > type->MaxValue) InvalidValue();
    return value;
}

// The 8-bit code of the first character; an empty text is code 0.
qint64 CharFromText(const QString& text) {
    if (text.isEmpty()) return 0;
    // A surrogate pair is passed whole so the encoder sees the full code point; only the first
    // byte of the encoded result is kept.
    const QByteArray bytes = EncodeSingleByte(text.left(text.at(0).isHighSurrogate() ? 2 : 1));
    return static_cast<quint8>(bytes.at(0));
}

QString CharToText(qint64 code) {
    // Code 0 maps back to an empty text, mirroring CharFromText.
    if (code == 0) return {};
    return DecodeSingleByte(QByteArray(1, static_cast<char>(code)));
}

QLocale PlainNumbers(QLocale locale) {
    // Group separators are rejected on input. With a locale that groups with ',', "1,000.5"
    // therefore fails instead of reading as 1000.5.
    locale.setNumberOptions(QLocale::OmitGroupSeparator | QLocale::RejectGroupSeparator);
    return locale;
}

double FloatFromText(const QLocale& locale, const QString& text) {
    bool ok = false;
    const double value = PlainNumbers(locale).toDouble(text, &ok);
    if (!ok) throw EConvertError(QStringLiteral("'%1' is not a valid floating point value").arg(EscapeControls(text)));
    return value;
}

[[noreturn]] void ValueMismatch(const QString& name) {
    throw EConvertError(QStringLiteral("The value does not fit property %1").arg(name));
}

// Answers the variant's alternative of type T, or raises EConvertError naming the property;
// ValueMismatch does not return.
template <class T>
const T& ValueAs(const TPropValue& value, const QString& name) {
    if (const T* v = std::get_if<T>(&value)) return *v;
    ValueMismatch(name);
}

}  // namespace

// A function-local static, so the hooks exist on first use and are shared by every processor.
TkvCustomRTTIPrcssr::TControlHooks& TkvCustomRTTIPrcssr::ControlHooks() {
    static TControlHooks hooks;
    return hooks;
}

// A component that goes while attached detaches itself, so no stale pointer stays behind.
TkvCustomRTTIPrcssr::TkvCustomRTTIPrcssr(TComponent* owner)
    : TComponent(owner), attachedWatch_([this](TComponent*) { Attach(nullptr); }) {}

TkvCustomRTTIPrcssr::~TkvCustomRTTIPrcssr() = default;

void TkvCustomRTTIPrcssr::Attach(TComponent* component) {
    // Stops watching the previous component first, so its later destruction no longer detaches
    // this processor.
    attachedWatch_.Unwatch(component_);
    component_ = component;
    componentClass_ = component ? component->ClassType() : nullptr;
    propList_ = component ? GetAllPropInfos(componentClass_) : std::vector<const TPropInfo*>{};
    attachedWatch_.Watch(component);
}

const TPropInfo* TkvCustomRTTIPrcssr::FindPropInfo(const QString& name) const {
    for (const TPropInfo* p : propList_)
        if (AsciiSameText(p->Name, name)) return p;
    return nullptr;
}

// Scans the whole list and keeps the last case-insensitive match, where FindPropInfo stops at the
// first.
const TPropInfo* TkvCustomRTTIPrcssr::LastMatch(const QString& name) const {
    const TPropInfo* found = nullptr;
    for (const TPropInfo* p : propList_)
        if (AsciiSameText(p->Name, name)) found = p;
    return found;
}

int TkvCustomRTTIPrcssr::PropKind(const QString& name) const {
    const TPropInfo* p = LastMatch(name);
    return p ? static_cast<int>(p->Kind()) : 0;
}

bool TkvCustomRTTIPrcssr::PropExists(const QString& name) const { return FindPropInfo(name) != nullptr; }

QString TkvCustomRTTIPrcssr::GetStrPropValue(const QString& name) const {
    // With nothing attached the list is empty, so the lookup fails and component_ is never
    // dereferenced.
    const TPropInfo* p = FindPropInfo(name);
    return p ? GetStrProp(component_, p) : QString();
}

qint64 TkvCustomRTTIPrcssr::GetOrdPropValue(const QString& name) const {
    const TPropInfo* p = FindPropInfo(name);
    return p ? GetOrdProp(component_, p) : 0;
}

int TkvCustomRTTIPrcssr::SetPropValue(const QString& name, const TPropValue& value) {
    const TPropInfo* p = FindPropInfo(name);
    if (!p) return -1;
    // The switch is on the declared kind, and the variant must hold the matching alternative or
    // EConvertError is raised.
    switch (static_cast<TTypeKind>(PropKind(name))) {
    case TTypeKind::tkInteger:
    case TTypeKind::tkChar:
    case TTypeKind::tkEnumeration:
        SetOrdProp(component_, p, ValueAs<qint64>(value, p->Name));
        return 0;
    case TTypeKind::tkFloat:
        // A float property also takes a whole number, so 3 is stored as 3.0; ordinal kinds take no
        // double.
        if (const qint64* whole = std::get_if<qint64>(&value))
            SetFloatProp(component_, p, static_cast<double>(*whole));
        else
            SetFloatProp(component_, p, ValueAs<double>(value, p->Name));
        return 0;
    case TTypeKind::tkString:
    case TTypeKind::tkLString:
        SetStrProp(component_, p, ValueAs<QString>(value, p->Name));
        return 0;
    case TTypeKind::tkMethod:
        SetMethodProp(component_, p, ValueAs<TMethod>(value, p->Name));
        return 0;
    // Any kind not listed above answers -1, as an absent name does.
    default:
        return -1;
    }
}

int TkvCustomRTTIPrcssr::SetPropFromText(const QString& name, const QString& text) {
    // A missing name answers -2 here, where SetPropValue answers -1.
    if (!PropExists(name)) return -2;
    const TPropInfo* p = FindPropInfo(name);
    switch (static_cast<TTypeKind>(PropKind(name))) {
    // Each conversion runs before its setter, so a conversion that throws leaves the property
    // unchanged.
    case TTypeKind::tkInteger: SetOrdProp(component_, p, IntegerFromText(text)); break;
    case TTypeKind::tkChar: SetOrdProp(component_, p, CharFromText(text)); break;
    case TTypeKind::tkEnumeration: SetOrdProp(component_, p, EnumFromText(p->PropType, text)); break;
    case TTypeKind::tkFloat: SetFloatProp(component_, p, FloatFromText(locale_, text)); break;
    case TTypeKind::tkString:
    case TTypeKind::tkLString: SetStrProp(component_, p, text); break;
    default: break;  // kinds without a text form are left as they are
    }
    return 0;
}

int TkvCustomRTTIPrcssr::GetPropAsText(const QString& name, QString& text) const {
    if (!PropExists(name)) return -1;
    const TPropInfo* p = FindPropInfo(name);
    switch (static_cast<TTypeKind>(PropKind(name))) {
    case TTypeKind::tkInteger:
    // Enumerations are written as their ordinal, not their name; EnumFromText reads either form
    // back.
    case TTypeKind::tkEnumeration: text = QString::number(GetOrdProp(component_, p)); return 0;
    case TTypeKind::tkChar: text = CharToText(GetOrdProp(component_, p)); return 0;
    case TTypeKind::tkFloat: text = GeneralFloatText(GetFloatProp(component_, p), locale_); return 0;
    case TTypeKind::tkString:
    case TTypeKind::tkLString: text = GetStrProp(component_, p); return 0;
    default: return -1;
    }
}

bool TkvCustomRTTIPrcssr::NameIsFree(const QString& name) const {
    // With nothing attached, every name counts as free.
    return !component_ || !component_->FindComponent(name);
}

QBuffer& TkvCustomRTTIPrcssr::Buffer() {
    // Created lazily; ReadFromBuffer uses HasBuffer to tell whether any save or load ever made it.
    if (!buffer_) buffer_ = std::make_unique<QBuffer>();
    return *buffer_;
}

TComponent* TkvCustomRTTIPrcssr::HiddenParent() {
    // Without an installed CreateHiddenParent hook this stays nullptr, and the hook is tried again
    // on the next call.
    if (!hiddenParent_ && ControlHooks().CreateHiddenParent) {
        hiddenParent_ = ControlHooks().CreateHiddenParent(this);
    }
    return hiddenParent_;
}

void RegisterRTTIPrcssrClasses() {
    // Each event property gets a method type named after its handler signature, and the same
    // member serves as getter and setter.
    const auto event = [](const char* typeName) { return MakeMethodType(QString::fromLatin1(typeName)); };
    using P = TkvCustomRTTIPrcssr;
    RegisterClass<P, TComponent>(QStringLiteral("TkvCustomRTTIPrcssr"))
        .Property(QStringLiteral("OnReader_AncestorNotFound"), event("TAncestorNotFoundEvent"),
                  &P::OnReader_AncestorNotFound, &P::OnReader_AncestorNotFound)
        .Property(QStringLiteral("OnReader_CreateComponent"), event("TCreateComponentEvent"),
                  &P::OnReader_CreateComponent, &P::OnReader_CreateComponent)
        .Property(QStringLiteral("OnReader_Error"), event("TReaderError"), &P::OnReader_Error, &P::OnReader_Error)
        .Property(QStringLiteral("OnReader_FindComponentClass"), event("TFindComponentClassEvent"),
                  &P::OnReader_FindComponentClass, &P::OnReader_FindComponentClass)
        .Property(QStringLiteral("OnReader_FindMethod"), event("TFindMethodEvent"), &P::OnReader_FindMethod,
                  &P::OnReader_FindMethod)
        .Property(QStringLiteral("OnReader_ReferenceName"), event("TReferenceNameEvent"), &P::OnReader_ReferenceName,
                  &P::OnReader_ReferenceName)
        .Property(QStringLiteral("OnReader_SetName"), event("TSetNameEvent"), &P::OnReader_SetName,
                  &P::OnReader_SetName)
        .Property(QStringLiteral("OnReader_ReadComponent"), event("TReadComponentsProc"), &P::OnReader_ReadComponent,
                  &P::OnReader_ReadComponent);
    // The descendant is registered with no properties of its own.
    RegisterClass<TkvRTTIPrcssr, TkvCustomRTTIPrcssr>(QStringLiteral("TkvRTTIPrcssr"));
}
