/*
 * Checks the single-byte encoders: Windows-1251 as the default code page, CP866 on request, an
 * exception naming the first character a code page lacks, and a variant that writes such
 * characters as numeric references instead.
 */
#include "kernel/Encoding.h"
#include "kernel/Exceptions.h"

#include <gtest/gtest.h>

TEST(Encoding, CyrillicRoundTripsThroughWindows1251) {
    const QString text = QStringLiteral("Граф связей ёЁ №1 «x»");
    const QByteArray bytes = EncodeSingleByte(text);
    // One byte per character.
    EXPECT_EQ(bytes.size(), text.size());
    EXPECT_EQ(static_cast<unsigned char>(bytes[0]), 0xC3);  // Г
    EXPECT_EQ(DecodeSingleByte(bytes), text);
}

TEST(Encoding, CharacterOutsideCodePageIsReportedNotDropped) {
    try {
        EncodeSingleByte(QStringLiteral("ab\u4E2Dc"));
        FAIL() << "expected EEncodingError";
    } catch (const EEncodingError& e) {
        EXPECT_TRUE(e.Message().contains("U+4e2d"));
        // Positions count from 1: the character at index 2 of the string is reported as position
        // 3.
        EXPECT_TRUE(e.Message().contains("position 3"));
    }
}

TEST(Encoding, DosCodePageDiffersFromWindows) {
    const QString text = QStringLiteral("Пример");
    const QByteArray dos = EncodeSingleByte(text, TCodePage::Cp866);
    EXPECT_NE(dos, EncodeSingleByte(text));
    EXPECT_EQ(static_cast<unsigned char>(dos[0]), 0x8F);
    EXPECT_EQ(DecodeSingleByte(dos, TCodePage::Cp866), text);
}

TEST(Encoding, EveryWindows1251ByteDecodesAndEncodesBack) {
    for (int b = 0; b < 256; ++b) {
        if (b == 0x98) continue;  // the one unassigned byte
        const QByteArray one(1, static_cast<char>(b));
        // Decoding each byte and encoding the result must give the same byte back.
        EXPECT_EQ(EncodeSingleByte(DecodeSingleByte(one)), one) << b;
    }
}

TEST(Encoding, CharacterReferencesKeepWhatTheCodePageLacks) {
    // Each character the code page lacks becomes one decimal reference to its whole code point,
    // even beyond U+FFFF; Ё still takes a single byte.
    EXPECT_EQ(EncodeSingleByteWithCharRefs(QStringLiteral("a\u4E2D\U0001F600Ё"), TCodePage::Windows1251),
              QByteArray("a&#20013;&#128512;\xA8"));
}
