#pragma once

#include "kernel/Colors.h"
#include "kernel/Persistent.h"

#include <QColor>
#include <QFont>
#include <QString>

#include <functional>

class TTypeInfo;

using TFontCharset = quint8;

enum TFontStyle { fsBold, fsItalic, fsUnderline, fsStrikeOut };
// Set of TFontStyle: bit i stands for the style with ordinal i.
using TFontStyles = quint32;
constexpr TFontStyles FontStyleBit(TFontStyle s) { return 1u << static_cast<int>(s); }

namespace Types {
const TTypeInfo* FontStyle();   // enumeration TFontStyle
const TTypeInfo* FontStyles();  // set of TFontStyle
}  // namespace Types

// The plain font: a QFont plus the colour and character set that stored forms carry.
class TFont : public TPersistent {
    VELMORA_CLASS(TFont)
public:
    static constexpr int kPixelsPerInch = 96;
    static constexpr TFontCharset kDefaultCharset = 1;

    // `owner` is the object the font belongs to in stored forms (a control, a graph object).
    explicit TFont(TPersistent* owner = nullptr);

    TFontCharset Charset() const { return charset_; }
    void SetCharset(TFontCharset charset);
    TColor Color() const { return color_; }
    void SetColor(TColor color);
    // Character height in pixels at kPixelsPerInch, negative as stored forms write it.
    int Height() const;
    void SetHeight(int height);
    QString Name() const { return font_.family(); }
    void SetName(const QString& name);
    // Size in points.
    int Size() const;
    // Sizes below one point are refused, since no font can be drawn at them.
    void SetSize(int size);
    TFontStyles Style() const;
    void SetStyle(TFontStyles style);
    bool HasStyle(TFontStyle s) const { return (Style() & FontStyleBit(s)) != 0; }

    QFont ToQFont() const { return font_; }
    // Takes family, size and styles of a Qt font; colour and character set stay.
    void SetQFont(const QFont& font);
    // The colour for painting; invalid for system and special colours.
    QColor QtColor() const { return ColorToQColor(color_); }

    // Copies another font's font, colour and character set; other sources raise.
    void Assign(const TPersistent* source) override;
    TPersistent* GetOwner() const override { return owner_; }

    // Called once after each change that altered a value.
    std::function<void(TFont*)> OnChange;

protected:
    void Changed();
    // Gathers the changes made by `change` into one OnChange call.
    void Batch(const std::function<void()>& change);
    void AssignFont(const TFont& source);

private:
    TPersistent* owner_;
    QFont font_;
    TColor color_ = 0;
    TFontCharset charset_ = kDefaultCharset;
    int batchDepth_ = 0;
    bool pendingChange_ = false;
};

// A font with a background: whether text is drawn without one (Transparent) and its colour.
class TkvFont : public TFont {
    VELMORA_CLASS(TkvFont)
public:
    explicit TkvFont(TPersistent* owner = nullptr);

    bool Transparent() const { return transparent_; }
    void SetTransparent(bool transparent);
    TColor BackColor() const { return backColor_; }
    void SetBackColor(TColor color);
    QColor QtBackColor() const { return ColorToQColor(backColor_); }

    // From another TkvFont: the font and both extras; from a plain font: the font only.
    void Assign(const TPersistent* source) override;

private:
    bool transparent_ = true;
    TColor backColor_ = 0xFFFFFF;
};

void RegisterFontClasses();
