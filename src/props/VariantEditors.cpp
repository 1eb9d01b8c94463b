/*
 * Edits variant properties as text and expands them into a child editor for their type. A small
 * set of type codes maps onto Qt meta types. Typed text keeps the current value's type only when
 * it parses, converts and prints back to the same text; otherwise it becomes a string.
 */
#include "props/VariantEditors.h"

#include "props/ValueEditors.h"

#include <QDateTime>

#include <utility>
#include <vector>

namespace {

// Codes 6 and 8 have names but no meta type of their own. Code 6 shares double with 5, and code 8
// shares QString with 256.
const std::vector<std::pair<int, QString>>& TypeNames() {
    static const std::vector<std::pair<int, QString>> names{
        {0, "Unassigned"}, {1, "Null"}, {2, "Smallint"}, {3, "int"},   {4, "Single"}, {5, "Double"},
        {6, "Currency"},   {7, "Date"}, {8, "OleStr"},   {11, "bool"}, {17, "Byte"},  {256, "str"}};
    return names;
}

// Any code not listed, including 8 and 256, maps to QString.
QMetaType MetaTypeOf(int code) {
    switch (code) {
    case 1: return QMetaType::fromType<std::nullptr_t>();
    case 2: return QMetaType::fromType<short>();
    case 3: return QMetaType::fromType<int>();
    case 4: return QMetaType::fromType<float>();
    case 5:
    case 6: return QMetaType::fromType<double>();
    case 7: return QMetaType::fromType<QDateTime>();
    case 11: return QMetaType::fromType<bool>();
    case 17: return QMetaType::fromType<uchar>();
    default: return QMetaType::fromType<QString>();
    }
}

QVariant NullVariant() { return QVariant::fromValue(nullptr); }

QString VariantText(const QVariant& value) {
    // "True" and "False" are exactly the words SetValue accepts for bool.
    if (value.metaType() == QMetaType::fromType<bool>()) return value.toBool() ? "True" : "False";
    if (value.metaType() == QMetaType::fromType<double>() || value.metaType() == QMetaType::fromType<float>())
        return PropEditorLocale().toString(value.toDouble(), 'g', 15);
    if (value.metaType() == QMetaType::fromType<QDateTime>())
        return PropEditorLocale().toString(value.toDateTime(), QLocale::ShortFormat);
    return value.toString();
}

}  // namespace

int VariantTypeCode(const QVariant& value) {
    if (!value.isValid()) return 0;
    if (value.metaType() == QMetaType::fromType<std::nullptr_t>()) return 1;
    for (const auto& [code, name] : TypeNames())
        if (code > 1 && code != 6 && code != 8 && MetaTypeOf(code) == value.metaType()) return code;
    return -1;
}

QString TkvVariantPropEditor::GetValue() const {
    const QVariant value = GetVarValue();
    switch (VariantTypeCode(value)) {
    case 0: return {};
    case 1: return QStringLiteral("(Null)");
    default: return VariantText(value);
    }
}

void TkvVariantPropEditor::SetValue(const QString& text) {
    if (text.isEmpty()) return SetVarValue(QVariant());
    if (text.compare(QLatin1String("(Null)"), Qt::CaseInsensitive) == 0) return SetVarValue(NullVariant());
    const QVariant current = GetVarValue();
    const int code = VariantTypeCode(current);
    // A value that is unassigned, null, str or of unknown type takes the text as a string.
    if (code > 1 && code != 256) {
        QVariant typed;
        bool ok = false;
        const QLocale& locale = PropEditorLocale();
        switch (code) {
        case 4:
        case 5: typed = locale.toDouble(text, &ok); break;
        case 7: {
            const QDateTime moment = locale.toDateTime(text, QLocale::ShortFormat);
            // A date is taken without the round trip of its text.
            if (moment.isValid()) return SetVarValue(moment);
            break;
        }
        case 11:
            ok = text.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0 ||
                 text.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0;
            typed = text.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0;
            break;
        // Codes 2, 3 and 17 are parsed as whole numbers.
        default:
            typed = text.toLongLong(&ok);
            break;
        }
        // All three checks must pass. With an int current value, "007" parses to 7 but prints as
        // "7", so it is stored as the string "007".
        if (ok && typed.convert(current.metaType()) && VariantText(typed).compare(text, Qt::CaseInsensitive) == 0)
            return SetVarValue(typed);
    }
    SetVarValue(text);
}

void TkvVariantPropEditor::GetProperties(const TkvEditorResolver&, TkvPropEditors& editors) const {
    // One child covers the same instance and property pairs as this editor.
    auto child = std::make_unique<TkvVariantTypePropEditor>(PropCount());
    for (int i = 0; i < PropCount(); ++i) child->SetPair(i, Instance(i), Prop(i));
    editors.push_back(std::move(child));
}

QString TkvVariantTypePropEditor::GetValue() const {
    const int code = VariantTypeCode(GetVarValue());
    for (const auto& [known, name] : TypeNames())
        if (known == code) return name;
    // A code of -1 shows as "(Unknown)".
    return code >= 0 && code < 18 ? QString() : QStringLiteral("(Unknown)");
}

void TkvVariantTypePropEditor::SetValue(const QString& text) {
    int code = -1;
    // Names must match exactly, letter case included.
    for (const auto& [known, name] : TypeNames())
        if (name == text) code = known;
    if (code < 0) throw Exception(QStringLiteral("Unknown Type"));
    if (code == 0) return SetVarValue(QVariant());
    if (code == 1) return SetVarValue(NullVariant());
    QVariant value = GetVarValue();
    // If conversion fails, the value becomes the type's default. Choosing Currency gives a double,
    // so the value afterwards reads as Double, and choosing OleStr reads as str.
    if (!value.convert(MetaTypeOf(code))) value = QVariant(MetaTypeOf(code));
    SetVarValue(value);
}

void TkvVariantTypePropEditor::GetValues(const std::function<void(const QString&)>& add) const {
    for (const auto& entry : TypeNames()) add(entry.second);
}

bool TkvVariantTypePropEditor::AllEqual() const {
    // Only type codes are compared, so 1.0 and 2.5 count as equal.
    return AllPairs([this](int a, int b) { return VariantTypeCode(GetVarValue(a)) == VariantTypeCode(GetVarValue(b)); });
}
