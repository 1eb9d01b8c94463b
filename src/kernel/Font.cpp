/*
 * Wraps a QFont with the colour and character set that stored forms carry, and TkvFont adds a
 * background; both classes are published as class properties. The setters ignore a value equal to
 * the current one and otherwise call Changed. Changed calls OnChange at once, or inside Batch only
 * once, when the outermost batch ends. Size is held in points, and Height is a pixel view of it
 * converted at 96 pixels per inch.
 */
#include "kernel/Font.h"

#include "kernel/ClassInfo.h"
#include "kernel/Exceptions.h"
#include "kernel/PropList.h"
#include "kernel/TypeInfo.h"

#include <cstdlib>

namespace {

// Rounded a * b / c for non-negative values, as screen metrics are converted.
int MulDiv(int a, int b, int c) { return static_cast<int>((static_cast<qint64>(a) * b + c / 2) / c); }

}  // namespace

namespace Types {

const TTypeInfo* FontStyle() {
    // Built once, on the first call; name i belongs to the style whose FontStyleBit is 1 << i.
    static const TTypeInfo* t = MakeEnumType(QStringLiteral("TFontStyle"),
                                             {QStringLiteral("fsBold"), QStringLiteral("fsItalic"),
                                              QStringLiteral("fsUnderline"), QStringLiteral("fsStrikeOut")});
    return t;
}

const TTypeInfo* FontStyles() {
    static const TTypeInfo* t = MakeSetType(QStringLiteral("TFontStyles"), FontStyle());
    return t;
}

}  // namespace Types

TFont::TFont(TPersistent* owner) : owner_(owner) {
    font_.setFamily(QStringLiteral("Sans Serif"));
    font_.setPointSize(8);
}

// Inside a batch the change is only recorded, for Batch to report.
void TFont::Changed() {
    if (batchDepth_ > 0) {
        pendingChange_ = true;
        return;
    }
    if (OnChange) OnChange(this);
}

// Nested batches only count depth, so only the outermost end reports. When change throws, the
// depth is restored and the exception passes on without an OnChange.
void TFont::Batch(const std::function<void()>& change) {
    ++batchDepth_;
    try {
        change();
    } catch (...) {
        --batchDepth_;
        throw;
    }
    if (--batchDepth_ == 0 && pendingChange_) {
        pendingChange_ = false;
        Changed();
    }
}

void TFont::SetCharset(TFontCharset charset) {
    if (charset == charset_) return;
    charset_ = charset;
    Changed();
}

void TFont::SetColor(TColor color) {
    if (color == color_) return;
    color_ = color;
    Changed();
}

// Converts points to pixels, rounded: 8 points give (8 * 96 + 36) / 72 = 11, which is written as
// -11.
int TFont::Height() const { return -MulDiv(Size(), kPixelsPerInch, 72); }

// Either sign works: -11 gives (11 * 72 + 48) / 96 = 8 points, while 0 gives size 0, which SetSize
// refuses.
void TFont::SetHeight(int height) { SetSize(MulDiv(std::abs(height), 72, kPixelsPerInch)); }

void TFont::SetName(const QString& name) {
    if (name == font_.family()) return;
    font_.setFamily(name);
    Changed();
}

// A font sized in pixels has no point size, so 16 pixels read as 12 points.
int TFont::Size() const {
    if (font_.pointSize() > 0) return font_.pointSize();
    return MulDiv(font_.pixelSize(), 72, kPixelsPerInch);
}

void TFont::SetSize(int size) {
    if (size < 1) throw EPropertyError(QStringLiteral("Font size must be at least 1 point, not %1").arg(size));
    if (size == font_.pointSize()) return;
    font_.setPointSize(size);
    Changed();
}

TFontStyles TFont::Style() const {
    TFontStyles style = 0;
    if (font_.bold()) style |= FontStyleBit(fsBold);
    if (font_.italic()) style |= FontStyleBit(fsItalic);
    if (font_.underline()) style |= FontStyleBit(fsUnderline);
    if (font_.strikeOut()) style |= FontStyleBit(fsStrikeOut);
    return style;
}

void TFont::SetStyle(TFontStyles style) {
    if (style == Style()) return;
    font_.setBold((style & FontStyleBit(fsBold)) != 0);
    font_.setItalic((style & FontStyleBit(fsItalic)) != 0);
    font_.setUnderline((style & FontStyleBit(fsUnderline)) != 0);
    font_.setStrikeOut((style & FontStyleBit(fsStrikeOut)) != 0);
    Changed();
}

void TFont::SetQFont(const QFont& font) {
    Batch([&] {
        SetName(font.family());
        // Pixel sizes go through SetHeight; a font with neither size keeps the current size.
        if (font.pointSize() > 0)
            SetSize(font.pointSize());
        else if (font.pixelSize() > 0)
            SetHeight(-font.pixelSize());
        TFontStyles style = 0;
        if (font.bold()) style |= FontStyleBit(fsBold);
        if (font.italic()) style |= FontStyleBit(fsItalic);
        if (font.underline()) style |= FontStyleBit(fsUnderline);
        if (font.strikeOut()) style |= FontStyleBit(fsStrikeOut);
        SetStyle(style);
    });
}

// Colour and charset go through their setters, so up to three Changed calls can arise; callers
// wrap this in Batch to merge them.
void TFont::AssignFont(const TFont& source) {
    if (source.font_ != font_) {
        font_ = source.font_;
        Changed();
    }
    SetColor(source.color_);
    SetCharset(source.charset_);
}

void TFont::Assign(const TPersistent* source) {
    if (const auto* font = dynamic_cast<const TFont*>(source)) {
        if (font != this) Batch([&] { AssignFont(*font); });
        return;
    }
    TPersistent::Assign(source);
}

TkvFont::TkvFont(TPersistent* owner) : TFont(owner) {}

void TkvFont::SetTransparent(bool transparent) {
    if (transparent == transparent_) return;
    transparent_ = transparent;
    Changed();
}

void TkvFont::SetBackColor(TColor color) {
    if (color == backColor_) return;
    backColor_ = color;
    Changed();
}

void TkvFont::Assign(const TPersistent* source) {
    const auto* other = dynamic_cast<const TkvFont*>(source);
    // A plain TFont source, or this font itself, takes TFont's path, which leaves Transparent and
    // BackColor as they are.
    if (!other || other == this) {
        TFont::Assign(source);
        return;
    }
    // One batch spans both the font copy and AssignDeclaredProps, so changes reported through
    // Changed in either step give a single OnChange.
    Batch([&] {
        AssignFont(*other);
        AssignDeclaredProps(other, this, StaticClass());
    });
}

void RegisterFontClasses() {
    // Height is not stored because it derives from Size; the defaults equal the fields' initial
    // values.
    RegisterClass<TFont, TPersistent>(QStringLiteral("TFont"))
        .Property(QStringLiteral("Charset"), Types::FontCharset(), &TFont::Charset, &TFont::SetCharset)
        .Default(TFont::kDefaultCharset)
        .Property(QStringLiteral("Color"), Types::Color(), &TFont::Color, &TFont::SetColor)
        .Default(0)
        .Property(QStringLiteral("Height"), Types::Integer(), &TFont::Height, &TFont::SetHeight)
        .Stored(false)
        .Property(QStringLiteral("Name"), Types::FontName(), &TFont::Name, &TFont::SetName)
        .Property(QStringLiteral("Size"), Types::Integer(), &TFont::Size, &TFont::SetSize)
        .Property(QStringLiteral("Style"), Types::FontStyles(), &TFont::Style, &TFont::SetStyle)
        .Default(0);
    RegisterClass<TkvFont, TFont>(QStringLiteral("TkvFont"))
        .Property(QStringLiteral("Transparent"), Types::Boolean(), &TkvFont::Transparent, &TkvFont::SetTransparent)
        .Default(1)
        .Property(QStringLiteral("BackColor"), Types::Color(), &TkvFont::BackColor, &TkvFont::SetBackColor)
        .Default(0xFFFFFF);
}
