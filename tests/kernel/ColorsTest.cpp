/*
 * Tests the TColor helpers. Identifiers and values convert both ways through the Color type info,
 * and the 52 identifiers all have different values. Fixed colours turn into QColor with red in the
 * low byte; system colours have no fixed RGB and are resolved through the application palette. The
 * text form accepts an identifier, $-hex or decimal, and writes a named value by its identifier
 * and any other value as eight hex digits.
 */
#include "kernel/Colors.h"
#include "kernel/Exceptions.h"
#include "kernel/IntegerIdents.h"
#include "kernel/TypeInfo.h"

#include <QGuiApplication>
#include <QPalette>
#include <QSet>

#include <gtest/gtest.h>

TEST(Colors, IdentifiersNameTheConstantsBothWays) {
    const struct {
        const char* name;
        TColor value;
    } cases[] = {
        {"clBlack", 0},         {"clRed", 0xFF},          {"clBlue", 0xFF0000},
        {"clSkyBlue", 0xF0CAA6}, {"clBtnFace", static_cast<TColor>(0xFF00000Fu)},
        {"clWindow", static_cast<TColor>(0xFF000005u)},   {"clNone", 0x1FFFFFFF},
        {"clDefault", 0x20000000},
    };
    for (const auto& c : cases) {
        QString name;
        ASSERT_TRUE(IntToIdent(Types::Color(), c.value, name)) << c.name;
        EXPECT_EQ(name, QString::fromLatin1(c.name));
        qint32 value = 0;
        // Upper-casing the name checks that IdentToInt matches identifiers case-insensitively.
        ASSERT_TRUE(IdentToInt(Types::Color(), QString::fromLatin1(c.name).toUpper(), value)) << c.name;
        EXPECT_EQ(value, c.value) << c.name;
    }
    QString name;
    // A value that no identifier names makes IntToIdent return false.
    EXPECT_FALSE(IntToIdent(Types::Color(), 0x123456, name));
}

// The twenty fixed colours, thirty desktop colours, clNone and clDefault, each value named once.
TEST(Colors, EveryIdentifierHasItsOwnValue) {
    QSet<TColor> values;
    for (const auto& [name, value] : ColorIdents()) {
        EXPECT_FALSE(values.contains(value)) << name.toStdString();
        values.insert(value);
    }
    // 20 fixed plus 30 desktop plus clNone and clDefault gives 52, so a count below that would
    // mean two identifiers share a value.
    EXPECT_EQ(values.size(), 52);
}

TEST(Colors, FixedColoursKeepRedInTheLowByteAndSystemColoursFollowThePalette) {
    EXPECT_EQ(ColorToQColor(clRed), QColor(255, 0, 0));
    // For 0x00336699 the bytes from low to high are red 0x99, green 0x66 and blue 0x33.
    EXPECT_EQ(ColorToQColor(0x00336699), QColor(0x99, 0x66, 0x33));
    // A system colour has no fixed RGB, so the plain conversion gives an invalid QColor;
    // ResolveColor is needed for it.
    EXPECT_FALSE(ColorToQColor(clBtnFace).isValid());
    EXPECT_EQ(ResolveColor(clTeal), QColor(0, 0x80, 0x80));
    EXPECT_EQ(ResolveColor(clBtnFace), QGuiApplication::palette().color(QPalette::Active, QPalette::Button));
    // clNone, clDefault and system indices 25 and 200 are all expected to resolve to an invalid
    // QColor.
    for (const TColor none : {clNone, clDefault, SystemColor(25), SystemColor(200)})
        EXPECT_FALSE(ResolveColor(none).isValid()) << none;
}

TEST(Colors, TextNamesAColourByItsIdentifierOrItsHexadecimalValue) {
    const struct {
        const char* text;
        TColor value;
        const char* written;
    } cases[] = {
        {"clRed", clRed, "clRed"},          {" clbtnface ", clBtnFace, "clBtnFace"}, {"$00FF8000", 0x00FF8000, "$00FF8000"},
        {"$ff", clRed, "clRed"},            {"1193046", 0x123456, "$00123456"},       {"-1", -1, "$FFFFFFFF"},
        {"$FF00000F", clBtnFace, "clBtnFace"},
    };
    // The text is trimmed and matched case-insensitively. A hex or decimal value equal to a named
    // colour is written back by name, so "$ff" becomes clRed. Other values are written as $ plus
    // eight hex digits: decimal 1193046 becomes $00123456 and -1 becomes $FFFFFFFF.
    for (const auto& c : cases) {
        EXPECT_EQ(ColorFromText(QString::fromLatin1(c.text)), c.value) << c.text;
        EXPECT_EQ(ColorToText(c.value), QString::fromLatin1(c.written)) << c.text;
    }
    // Empty text, an unknown identifier, a bare $, hex too wide for 32 bits and trailing units all
    // throw EConvertError.
    for (const char* bad : {"", "clNoSuch", "$", "$1FFFFFFFF", "12px"})
        EXPECT_THROW(ColorFromText(QString::fromLatin1(bad)), EConvertError) << bad;
    // In the other direction red 0x12 goes to the low byte, so the result is 0x563412.
    EXPECT_EQ(ColorFromQColor(QColor(0x12, 0x34, 0x56)), 0x563412);
}
