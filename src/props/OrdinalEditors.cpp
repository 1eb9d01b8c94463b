/*
 * Converts ordinal property values between their stored numbers and the text the inspector shows,
 * for integers, colours, cursors, character sets, modal results, characters, enumerations, pen and
 * brush styles, sets and short cuts. It also draws the pictures that some value lists show beside
 * each name. Most editors read through GetOrdValue and write through SetOrdValue, and text that
 * breaks a rule throws before anything is stored. Range checks use the property type's MinValue
 * and MaxValue, and names come from the registered identifier tables. A set editor expands into
 * one element editor per member, and each element editor carries the same object and property
 * pairs as its parent.
 */
#include "props/OrdinalEditors.h"

#include "graph/PenModes.h"
#include "kernel/Colors.h"
#include "kernel/Encoding.h"
#include "kernel/IntegerIdents.h"
#include "kernel/TypeInfo.h"
#include "props/CursorImages.h"
#include "props/PropDialogs.h"
#include "props/ShortCutText.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPainter>
#include <QPalette>

namespace {

// The message gives the type's whole range so the user sees the allowed bounds; throwing means the
// caller stores nothing.
[[noreturn]] void OutOfRange(const TTypeInfo* type) {
    throw EkvPropEditor(QStringLiteral("Value must be between %1 and %2").arg(type->MinValue).arg(type->MaxValue));
}

// Both bounds are inclusive: with a range of 0..255, a value of 255 passes and 256 throws.
void CheckRange(const TTypeInfo* type, qint64 value) {
    if (value < type->MinValue || value > type->MaxValue) OutOfRange(type);
}

// A name's position in this list is its ordinal, so 0 is "mrNone" and 2 is "mrCancel". The list is
// built once, on first use.
const QStringList& ModalResultNames() {
    static const QStringList names{"mrNone", "mrOk",  "mrCancel", "mrAbort",   "mrRetry",   "mrIgnore",
                                   "mrYes",  "mrNo",  "mrAll",    "mrNoToAll", "mrYesToAll"};
    return names;
}

// The name of a value-list item, drawn from `left` to the item's right edge.
void DrawListName(QPainter& painter, const QRect& rect, int left, const QString& value, bool selected) {
    // The text is white on a selected row and black otherwise. Starting one pixel below the row's
    // top keeps the text off the row's upper edge.
    painter.setPen(selected ? QColor(Qt::white) : QColor(Qt::black));
    painter.drawText(QRect(left, rect.top() + 1, rect.right() - left, rect.height() - 1), Qt::AlignLeft | Qt::AlignVCenter,
                     value);
}

// A type with no registered identifiers adds nothing, which leaves its value list empty.
void AddIdents(const TTypeInfo* type, const std::function<void(const QString&)>& add) {
    if (const TIdentMap* idents = IntegerIdentsOf(type))
        for (const auto& entry : *idents) add(entry.first);
}

}  // namespace

// AllPairs is given ordinal equality as its test, so a single differing pair of objects means the
// values are not all equal.
bool TkvOrdinalPropEditor::AllEqual() const {
    return AllPairs([this](int a, int b) { return GetOrdValue(a) == GetOrdValue(b); });
}

// ---- integers

QString TkvIntegerPropEditor::GetValue() const {
    const qint64 value = GetOrdValue();
    // For unsigned 32-bit types, the value shows as its low 32 bits read unsigned, so a stored -1
    // reads as 4294967295.
    if (PropType()->OrdType == TOrdType::otULong) return QString::number(static_cast<quint32>(value));
    return QString::number(value);
}

void TkvIntegerPropEditor::SetValue(const QString& text) { SetOrdValue(IntegerFromText(text)); }

qint64 TkvIntegerPropEditor::IntegerFromText(const QString& text) const {
    const QString trimmed = text.trimmed();
    bool ok = false;
    // A leading "$" selects base 16 for the rest of the text, so "$1F" gives 31, and trimming lets
    // " 42 " give 42. Empty or non-digit text leaves ok false, and the error then quotes the
    // untrimmed text.
    const qint64 value = trimmed.startsWith(QLatin1Char('$')) ? trimmed.mid(1).toLongLong(&ok, 16)
                                                               : trimmed.toLongLong(&ok, 10);
    if (!ok) throw EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(text));
    // The range check comes after parsing, so hexadecimal input is bounded the same way as decimal
    // input.
    CheckRange(PropType(), value);
    return value;
}

QString TkvIntegerPropEditor::IdentOrNumber() const {
    QString ident;
    // The value is narrowed to 32 bits for the lookup. With no name registered, the qualified call
    // gives the plain decimal text and bypasses any subclass GetValue.
    if (IntToIdent(PropType(), static_cast<qint32>(GetOrdValue()), ident)) return ident;
    return TkvIntegerPropEditor::GetValue();
}

qint64 TkvIntegerPropEditor::IdentOrInteger(const QString& text) const {
    qint32 value = 0;
    // A registered name is tried first and so takes precedence; anything else must pass the
    // integer rule, including its range check.
    if (IdentToInt(PropType(), text, value)) return value;
    return IntegerFromText(text);
}

// ---- colours

QString TkvColorPropEditor::GetValue() const { return ColorToText(static_cast<TColor>(GetOrdValue())); }

// Colour text may be a registered colour name or a number, for example "$FF" in hexadecimal.
void TkvColorPropEditor::SetValue(const QString& text) { SetOrdValue(IdentOrInteger(text)); }

TkvPropAttrs TkvColorPropEditor::GetAttributes() const {
    return paValueList | paDialog | paMultiSelect | paOwnerDrawValues;
}

void TkvColorPropEditor::GetValues(const std::function<void(const QString&)>& add) const {
    for (const auto& entry : ColorIdents()) add(entry.first);
}

void TkvColorPropEditor::ListMeasureHeight(const QString&, const QFontMetrics& metrics, int& height) const {
    // The row is two pixels taller than the font, which leaves room for the swatch's border.
    height = metrics.height() + 2;
}

void TkvColorPropEditor::ListMeasureWidth(const QString&, const QFontMetrics& metrics, int& width) const {
    // This adds room for a square swatch that is as wide as the row is high.
    width += metrics.height();
}

void TkvColorPropEditor::ListDrawValue(const QString& value, QPainter& painter, const QRect& rect, bool selected) const {
    qint32 color = 0;
    // If the text is not a registered name, color stays 0.
    IdentToInt(PropType(), value, color);
    const QColor fill = ResolveColor(color);
    const QRect square(rect.left(), rect.top(), rect.height(), rect.height());
    // The outer edge of the square is drawn in the background colour, which separates the swatch
    // from the rows around it.
    painter.setPen(painter.background().color());
    painter.drawRect(square.adjusted(0, 0, -1, -1));
    // If any channel is above 192, the fill counts as light and gets a black border. A darker fill
    // gets a white border on a selected row and a border in its own colour otherwise. An invalid
    // colour is filled transparent.
    const bool bright = fill.isValid() && (fill.red() > 192 || fill.green() > 192 || fill.blue() > 192);
    const QColor border = bright ? QColor(Qt::black) : selected ? QColor(Qt::white) : fill;
    painter.setPen(border);
    painter.setBrush(fill.isValid() ? fill : QColor(Qt::transparent));
    painter.drawRect(square.adjusted(1, 1, -2, -2));
    // The name starts two pixels to the right of the swatch.
    DrawListName(painter, rect, square.right() + 2, value, selected);
}

void TkvColorPropEditor::Edit() {
    // The dialog opens on the current colour. If it is cancelled, the property is left unchanged.
    QColor color = ResolveColor(static_cast<TColor>(GetOrdValue()));
    if (!PropDialogs().PickColor(color)) return;
    // Red goes in the low byte, green in the next and blue in the third, so the colour (255,128,0)
    // is stored as 255 + 128×256 = 33023.
    SetOrdValue(static_cast<qint64>(color.red() | (color.green() << 8) | (color.blue() << 16)));
}

// ---- cursors, character sets, modal results

TkvPropAttrs TkvCursorPropEditor::GetAttributes() const {
    return paValueList | paMultiSelect | paSortList | paOwnerDrawValues;
}

void TkvCursorPropEditor::GetValues(const std::function<void(const QString&)>& add) const {
    AddIdents(PropType(), add);
}

void TkvCursorPropEditor::ListMeasureHeight(const QString&, const QFontMetrics& metrics, int& height) const {
    // The row is at least tall enough for a 32-pixel cursor with 2 pixels above and below, which
    // makes 36, unless the font is taller.
    height = std::max(metrics.height(), kCursorSize + 4);
}

void TkvCursorPropEditor::ListMeasureWidth(const QString&, const QFontMetrics&, int& width) const {
    width += kCursorSize + 4;
}

void TkvCursorPropEditor::ListDrawValue(const QString& value, QPainter& painter, const QRect& rect, bool selected) const {
    qint32 cursor = 0;
    IdentToInt(PropType(), value, cursor);
    // The picture is inset two pixels from the row's corner. The name starts at left+37, three
    // pixels past the picture's right edge.
    DrawCursorImage(painter, static_cast<TCursor>(cursor), QRect(rect.left() + 2, rect.top() + 2, kCursorSize, kCursorSize));
    DrawListName(painter, rect, rect.left() + kCursorSize + 5, value, selected);
}

void TkvFontCharsetPropEditor::GetValues(const std::function<void(const QString&)>& add) const {
    AddIdents(PropType(), add);
}

QString TkvModalResultPropEditor::GetValue() const {
    const qint64 value = GetOrdValue();
    // A value inside the list shows its name. A negative value, or one past the end of the list,
    // shows as decimal text.
    if (value >= 0 && value < ModalResultNames().size()) return ModalResultNames().at(value);
    return QString::number(value);
}

void TkvModalResultPropEditor::SetValue(const QString& text) {
    // Empty text stores 0, which is the position of "mrNone".
    if (text.isEmpty()) return SetOrdValue(0);
    // Names match in any letter case, so "mrok" stores 1. Text that matches no name falls through
    // to the integer rule.
    for (int i = 0; i < ModalResultNames().size(); ++i)
        if (ModalResultNames().at(i).compare(text, Qt::CaseInsensitive) == 0) return SetOrdValue(i);
    SetOrdValue(IntegerFromText(text));
}

void TkvModalResultPropEditor::GetValues(const std::function<void(const QString&)>& add) const {
    for (const QString& name : ModalResultNames()) add(name);
}

// ---- characters

QString TkvCharPropEditor::GetValue() const {
    const qint64 code = GetOrdValue();
    // Codes 33..127 show as the character decoded from that single byte. Every other code shows as
    // "#" and its decimal value, so a space (32) shows as "#32".
    if (code >= 33 && code <= 127) return DecodeSingleByte(QByteArray(1, static_cast<char>(code)));
    return QStringLiteral("#%1").arg(code);
}

void TkvCharPropEditor::SetValue(const QString& text) {
    qint64 code = 0;
    // A single character stores the code of its single-byte encoding, and "#65" stores 65. Other
    // text that lacks the "#" or has a non-decimal tail is rejected.
    if (text.size() == 1) {
        code = static_cast<quint8>(EncodeSingleByte(text).at(0));
    } else if (!text.isEmpty()) {
        bool ok = text.startsWith(QLatin1Char('#'));
        if (ok) code = text.mid(1).toLongLong(&ok, 10);
        if (!ok) ThrowInvalidPropValue();
    }
    // The range check covers every branch, including the 0 that empty text leaves.
    CheckRange(PropType(), code);
    SetOrdValue(code);
}

// ---- enumerations

QString TkvEnumPropEditor::GetValue() const {
    const qint64 value = GetOrdValue();
    const TTypeInfo* type = PropType();
    // A stored value outside the type's range shows the name of MaxValue instead of failing.
    return GetEnumName(type, value < type->MinValue || value > type->MaxValue ? type->MaxValue : value);
}

void TkvEnumPropEditor::SetValue(const QString& text) {
    const int value = GetEnumValue(PropType(), text);
    // A negative result is rejected along with any result outside the type's range, and nothing is
    // stored.
    if (value < 0 || value < PropType()->MinValue || value > PropType()->MaxValue) ThrowInvalidPropValue();
    SetOrdValue(value);
}

void TkvEnumPropEditor::GetValues(const std::function<void(const QString&)>& add) const {
    const TTypeInfo* type = PropType();
    // Wide Boolean types start below zero; only False and True are offered.
    const qint64 first = type->MinValue < 0 ? 0 : type->MinValue;
    const qint64 last = type->MinValue < 0 ? 1 : type->MaxValue;
    for (qint64 v = first; v <= last; ++v) add(GetEnumName(type, v));
}

// ---- pen and brush styles

void TkvPenStylePropEditor::ListMeasureHeight(const QString&, const QFontMetrics& metrics, int& height) const {
    height = metrics.height() + 2;
}

void TkvPenStylePropEditor::ListMeasureWidth(const QString&, const QFontMetrics& metrics, int& width) const {
    // The width grows by two font heights to match the sample box, which is twice as wide as the
    // row is high.
    width += 2 * metrics.height();
}

void TkvPenStylePropEditor::ListDrawValue(const QString& value, QPainter& painter, const QRect& rect, bool selected) const {
    const QPalette& palette = QApplication::palette();
    const QRect box(rect.left(), rect.top(), 2 * rect.height(), rect.height());
    painter.fillRect(box, palette.color(QPalette::Base));
    // The style comes from the name's ordinal. For the no-pen style the box is left empty in the
    // base colour.
    const int style = GetEnumValue(PropType(), value);
    if (QtPenStyle(style) != Qt::NoPen) {
        painter.setPen(QPen(palette.color(QPalette::Text), 2, QtPenStyle(style), Qt::FlatCap));
        const int middle = box.top() + box.height() / 2;
        // A 2-pixel line runs across the middle, inset two pixels at each end. Flat caps keep the
        // dashes from running past those ends.
        painter.drawLine(box.left() + 2, middle, box.right() - 2, middle);
    }
    DrawListName(painter, rect, box.right() + 3, value, selected);
}

void TkvBrushStylePropEditor::ListDrawValue(const QString& value, QPainter& painter, const QRect& rect,
                                            bool selected) const {
    const QPalette& palette = QApplication::palette();
    const QRect box(rect.left(), rect.top(), rect.height(), rect.height());
    // The base colour goes in first, so the pattern's gaps show it rather than the row background.
    painter.fillRect(box, palette.color(QPalette::Base));
    painter.fillRect(box, QBrush(palette.color(QPalette::Text), QtBrushStyle(GetEnumValue(PropType(), value))));
    DrawListName(painter, rect, box.right() + 3, value, selected);
}

// ---- sets

QString TkvSetPropEditor::GetValue() const {
    const TTypeInfo* element = PropType()->CompType;
    const qint64 set = GetOrdValue();
    QStringList names;
    // Only bits 0..31 are tested, and bit i is named as element i. A set of 5 (bits 0 and 2) lists
    // those two names joined by commas without spaces, and an empty set gives "[]".
    for (int i = 0; i < 32; ++i)
        if (set & (qint64(1) << i)) names.append(GetEnumName(element, i));
    return QLatin1Char('[') + names.join(QLatin1Char(',')) + QLatin1Char(']');
}

void TkvSetPropEditor::GetProperties(const TkvEditorResolver&, TkvPropEditors& editors) const {
    const TTypeInfo* element = PropType()->CompType;
    // Every element ordinal from MinValue to MaxValue, inclusive, gets a child editor. Each child
    // gets all the object and property pairs, so a store reaches every selected object.
    for (qint64 e = element->MinValue; e <= element->MaxValue; ++e) {
        auto child = std::make_unique<TkvSetElemPropEditor>(PropCount(), static_cast<int>(e));
        for (int i = 0; i < PropCount(); ++i) child->SetPair(i, Instance(i), Prop(i));
        editors.push_back(std::move(child));
    }
}

// This tests bit element_ in the ordinal of the object at index.
bool TkvSetElemPropEditor::Present(int index) const { return (GetOrdValue(index) & (qint64(1) << element_)) != 0; }

QString TkvSetElemPropEditor::GetValue() const {
    // Only the first object's state is shown; AllEqual reports whether the other objects agree.
    return Present(0) ? QStringLiteral("True") : QStringLiteral("False");
}

void TkvSetElemPropEditor::SetValue(const QString& text) {
    // Only "True", in any letter case, sets the bit; any other text clears it.
    const bool add = text.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0;
    const qint64 bit = qint64(1) << element_;
    std::vector<qint64> old;
    // The ordinals are captured before any store, so each object changes only this bit of its own
    // old value. The second callback writes back the value captured before any change.
    for (int i = 0; i < PropCount(); ++i) old.push_back(GetOrdValue(i));
    StoreAll(
        [&](int i) {
            const qint64 before = old[static_cast<size_t>(i)];
            SetOrdProp(Instance(i), Prop(i), add ? (before | bit) : (before & ~bit));
        },
        [&](int i) { SetOrdProp(Instance(i), Prop(i), old[static_cast<size_t>(i)]); });
}

void TkvSetElemPropEditor::GetValues(const std::function<void(const QString&)>& add) const {
    // These are the only two values this editor offers.
    add(QStringLiteral("False"));
    add(QStringLiteral("True"));
}

// The row is named after the element, taken from the set's element type, not after the property.
QString TkvSetElemPropEditor::GetName() const { return GetEnumName(PropType()->CompType, element_); }

bool TkvSetElemPropEditor::AllEqual() const {
    // Only this element's presence is compared, so objects that differ in other bits still count
    // as equal here.
    return AllPairs([this](int a, int b) { return Present(a) == Present(b); });
}

// ---- short cuts

QString TkvShortCutPropEditor::GetValue() const {
    const qint64 value = GetOrdValue();
    // 0 means no short cut. A value that ShortCutToText gives no text for shows as decimal.
    if (value == 0) return QStringLiteral("(None)");
    const QString text = ShortCutToText(static_cast<TShortCut>(value));
    return text.isEmpty() ? QString::number(value) : text;
}

void TkvShortCutPropEditor::SetValue(const QString& text) {
    // Empty text, or "(None)" in any letter case, stores 0.
    if (text.isEmpty() || text.compare(QLatin1String("(None)"), Qt::CaseInsensitive) == 0) return SetOrdValue(0);
    TShortCut shortCut = 0;
    // Text that does not parse as a short cut is rejected before anything is stored.
    if (!TextToShortCut(text, shortCut)) ThrowInvalidPropValue();
    SetOrdValue(shortCut);
}

void TkvShortCutPropEditor::GetValues(const std::function<void(const QString&)>& add) const {
    add(QStringLiteral("(None)"));
    // "(None)" is offered first, followed by the list of offered short cuts.
    for (const QString& text : OfferedShortCuts()) add(text);
}
