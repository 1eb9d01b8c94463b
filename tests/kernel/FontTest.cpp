/*
 * Tests TkvFont, a font class that inherits from TFont and also carries Transparent and BackColor.
 * The tests cover its published property table and how style bits, sizes and colours map onto
 * QFont and QColor. They also cover which fields each Assign direction copies and when OnChange
 * fires. ChangeCounter hooks OnChange and counts the calls.
 */
#include "kernel/ClassInfo.h"
#include "kernel/Component.h"
#include "kernel/Exceptions.h"
#include "kernel/Font.h"

#include <gtest/gtest.h>

namespace {

struct ChangeCounter {
    int count = 0;
    void Watch(TFont& font) {
        // The lambda captures this, so the counter must outlive any change made to the watched
        // font.
        font.OnChange = [this](TFont*) { ++count; };
    }
};

TEST(FontTest, PublishesStoredFormPropertiesWithDefaults) {
    struct Row {
        const char* name;
        TTypeKind kind;
        const TTypeInfo* type;
        qint32 defaultValue;
        bool stored;
    };
    const Row rows[] = {
        {"Charset", TTypeKind::tkInteger, Types::FontCharset(), 1, true},
        {"Color", TTypeKind::tkInteger, Types::Color(), 0, true},
        {"Height", TTypeKind::tkInteger, Types::Integer(), kNoDefault, false},
        {"Name", TTypeKind::tkLString, Types::FontName(), kNoDefault, true},
        {"Size", TTypeKind::tkInteger, Types::Integer(), kNoDefault, true},
        {"Style", TTypeKind::tkSet, Types::FontStyles(), 0, true},
        {"Transparent", TTypeKind::tkEnumeration, Types::Boolean(), 1, true},
        {"BackColor", TTypeKind::tkInteger, Types::Color(), 0xFFFFFF, true},
    };
    const TClassInfo* cls = TkvFont::StaticClass();
    // The table must list exactly these properties in this order, since rows are matched by index.
    ASSERT_EQ(cls->Props().size(), std::size(rows));
    TkvFont font;
    for (size_t i = 0; i < std::size(rows); ++i) {
        const TPropInfo& p = cls->Props()[i];
        SCOPED_TRACE(rows[i].name);
        EXPECT_EQ(p.Name, QLatin1String(rows[i].name));
        EXPECT_EQ(p.Kind(), rows[i].kind);
        EXPECT_EQ(p.PropType, rows[i].type);
        EXPECT_EQ(p.Default, rows[i].defaultValue);
        // Height is the only property not stored; the others are.
        EXPECT_EQ(p.IsStored(&font), rows[i].stored);
        if (p.HasDefault()) {
            // Where a default is declared, a new font must already hold it.
            EXPECT_EQ(GetOrdProp(&font, &p), p.Default);
        }
    }
    EXPECT_TRUE(cls->InheritsFrom(TFont::StaticClass()));
    EXPECT_EQ(Types::FontStyles()->CompType, Types::FontStyle());
}

TEST(FontTest, StyleBitsFollowOrdinalsAndReachTheQtFont) {
    TkvFont font;
    const TPropInfo* style = TkvFont::StaticClass()->FindProp(QStringLiteral("style"));
    // Sets the bits through the property table rather than through SetStyle.
    SetOrdProp(&font, style, FontStyleBit(fsItalic) | FontStyleBit(fsStrikeOut));
    // Each style is bit 1 << ordinal: italic is ordinal 1 and strike-out is ordinal 3, giving
    // 0b1010.
    EXPECT_EQ(font.Style(), 0b1010u);
    const QFont q = font.ToQFont();
    EXPECT_FALSE(q.bold());
    EXPECT_TRUE(q.italic());
    EXPECT_FALSE(q.underline());
    EXPECT_TRUE(q.strikeOut());
    EXPECT_EQ(GetEnumName(Types::FontStyle(), 2), QStringLiteral("fsUnderline"));
}

TEST(FontTest, HeightAndSizeConvertAtScreenResolution) {
    TkvFont font;
    font.SetSize(8);
    // Size 8 gives Height -11 and Height -16 gives Size 12; both fit 96 pixels per inch, since 8 *
    // 96 / 72 ≈ 10.67 rounds to 11.
    EXPECT_EQ(font.Height(), -11);
    font.SetHeight(-16);
    EXPECT_EQ(font.Size(), 12);
    EXPECT_EQ(font.ToQFont().pointSize(), 12);
    // A zero size throws and leaves the size unchanged.
    EXPECT_THROW(font.SetSize(0), EPropertyError);
    EXPECT_EQ(font.Size(), 12);
}

TEST(FontTest, ColoursAreBgrWithSystemColoursLeftToThePainter) {
    TkvFont font;
    font.SetColor(0x0000FF);
    font.SetBackColor(0x00FF0000);
    // The colour is read with the low byte as red and the third byte as blue.
    EXPECT_EQ(font.QtColor(), QColor(255, 0, 0));
    EXPECT_EQ(font.QtBackColor(), QColor(0, 0, 255));
    font.SetColor(static_cast<TColor>(0xFF00000F));
    // A top byte that is set marks a system colour, so no valid QColor comes back and the painter
    // must resolve it.
    EXPECT_FALSE(font.QtColor().isValid());
}

TEST(FontTest, CopyRulesDependOnTheSource) {
    TkvFont source;
    source.SetName(QStringLiteral("Serif"));
    source.SetSize(14);
    source.SetColor(0x123456);
    source.SetCharset(204);
    source.SetStyle(FontStyleBit(fsBold));
    source.SetTransparent(false);
    source.SetBackColor(0x00FF00);

    TkvFont fromKv;
    fromKv.Assign(&source);
    EXPECT_EQ(fromKv.Name(), QStringLiteral("Serif"));
    EXPECT_EQ(fromKv.Size(), 14);
    EXPECT_EQ(fromKv.Color(), 0x123456);
    EXPECT_EQ(fromKv.Charset(), 204);
    EXPECT_EQ(fromKv.Style(), FontStyleBit(fsBold));
    EXPECT_FALSE(fromKv.Transparent());
    EXPECT_EQ(fromKv.BackColor(), 0x00FF00);

    TFont plain;
    // A plain TFont takes the fields it has, such as Name and Color.
    plain.Assign(&source);
    EXPECT_EQ(plain.Name(), QStringLiteral("Serif"));
    EXPECT_EQ(plain.Color(), 0x123456);

    TkvFont fromPlain;
    fromPlain.Assign(&plain);
    EXPECT_EQ(fromPlain.Size(), 14);
    EXPECT_EQ(fromPlain.Charset(), 204);
    // The plain source has no Transparent or BackColor, so these stay at a new font's defaults.
    EXPECT_TRUE(fromPlain.Transparent());
    EXPECT_EQ(fromPlain.BackColor(), 0xFFFFFF);

    TkvFont fromQt;
    fromQt.SetColor(0x42);
    QFont q(QStringLiteral("Monospace"));
    q.setPixelSize(16);
    q.setUnderline(true);
    fromQt.SetQFont(q);
    EXPECT_EQ(fromQt.Name(), QStringLiteral("Monospace"));
    // A 16-pixel QFont reads back as Size 12, and Color keeps its value because SetQFont leaves it
    // alone.
    EXPECT_EQ(fromQt.Size(), 12);
    EXPECT_EQ(fromQt.Style(), FontStyleBit(fsUnderline));
    EXPECT_EQ(fromQt.Color(), 0x42);

    TComponent other;
    // Assign from an unrelated class throws.
    EXPECT_THROW(fromKv.Assign(&other), EConvertError);
}

TEST(FontTest, OnChangeFiresOncePerRealChange) {
    TkvFont font;
    ChangeCounter counter;
    counter.Watch(font);
    font.SetColor(0);
    font.SetTransparent(true);
    font.SetSize(font.Size());
    // Setting a value that a property already holds does not fire.
    EXPECT_EQ(counter.count, 0);
    font.SetColor(5);
    font.SetStyle(FontStyleBit(fsBold));
    EXPECT_EQ(counter.count, 2);

    TkvFont source;
    source.SetName(QStringLiteral("Serif"));
    source.SetBackColor(1);
    font.Assign(&source);
    // An Assign that changes two fields fires once, and assigning the same source again fires
    // nothing.
    EXPECT_EQ(counter.count, 3);
    font.Assign(&source);
    EXPECT_EQ(counter.count, 3);
}

}  // namespace
