/*
 * Checks the text form of streamed components against exact expected text. ComponentToText and
 * ComponentFromText handle whole objects, TextToBinary and BinaryToText convert to and from the
 * binary form, and TWriter writes single values. Most tests build a TStreamSample, set a few
 * properties, and compare one property's lines or the whole body with a literal; round trips
 * convert and expect the same text back. Error tests expect EParserError for text, EReadError for
 * binary and EWriteError for values the text cannot carry, each with an exact message. The sample
 * classes are registered once for the suite, before any test streams them.
 */
#include "kernel/RTTIPrcssrStreaming.h"
#include "kernel/TextForm.h"
#include "PersistenceSamples.h"

#include <QLocale>

#include <gtest/gtest.h>

#include <clocale>
#include <functional>
#include <initializer_list>
#include <limits>
#include <memory>

namespace {

class TextFormTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { RegisterPersistenceSamples(); }

    // The property lines of a sample's text form (between header and "end"), CR LF kept.
    static QString Body(const TStreamSample& s) {
        const QString text = ComponentToText(&s);
        // The first CR LF ends the "object …" header line, and lastIndexOf finds the outermost
        // end, because nested children close earlier with indented end lines. For "object S: T\r\n
        // Flag = True\r\nend\r\n" the body is "  Flag = True\r\n".
        const qsizetype first = text.indexOf(QStringLiteral("\r\n")) + 2;
        const qsizetype last = text.lastIndexOf(QStringLiteral("end\r\n"));
        return text.mid(first, last - first);
    }

    // The line of one property and its continuation lines, without the final CR LF.
    static QString PropertyLines(const TStreamSample& s, const char* name) {
        const QString body = Body(s);
        // The two leading blanks keep "Caption" from matching inside "  WideCaption = ", where the
        // name follows "Wide". A missing property gives an empty string, which differs from every
        // expected value below.
        const qsizetype start = body.indexOf(QStringLiteral("  %1 = ").arg(QLatin1String(name)));
        if (start < 0) return {};
        qsizetype end = start;
        // Each pass moves past one CR LF, and the loop goes on while the next line starts with
        // four blanks, the indent of continuation lines. For "  Caption = \r\n    'x…' +\r\n
        // 'y'\r\n" it stops after 'y', and the -2 below drops the final CR LF.
        do {
            end = body.indexOf(QStringLiteral("\r\n"), end) + 2;
        } while (end < body.size() && body.mid(end, 4) == QStringLiteral("    "));
        return body.mid(start, end - start - 2);
    }
};

// One string case: wide selects WideCaption instead of Caption, so the same rules are checked for
// the 8-bit and the 16-bit string kinds.
struct StringCase {
    const char* name;
    QString value;
    bool wide;
    QString expected;  // the property line(s) without the trailing CR LF
};

TEST_F(TextFormTest, StringsFollowTheQuotingAndLineRules) {
    // 64 characters is the longest run that stays on one line; at 65 the value moves to indented
    // continuation lines, joined by " +".
    const QString x64(64, QLatin1Char('x'));
    // Apostrophes and control characters leave the quotes as #n codes, and a value that starts
    // with a code has no opening quote. Cyrillic stays literal, but the 16-bit cases expect Ё and
    // € as #1025 and #8364, and ü in an 8-bit string as #252.
    const StringCase cases[] = {
        {"apostrophe", QStringLiteral("It's"), false, QStringLiteral("  Caption = 'It'#39's'")},
        {"line break", QStringLiteral("a\r\nb"), false, QStringLiteral("  Caption = 'a'#13#10'b'")},
        {"control first", QStringLiteral("\tx"), false, QStringLiteral("  Caption = #9'x'")},
        {"64 characters", x64, false, QStringLiteral("  Caption = '") + x64 + QLatin1Char('\'')},
        {"65 characters", x64 + QLatin1Char('y'), false,
         QStringLiteral("  Caption = \r\n    '") + x64 + QStringLiteral("' +\r\n    'y'")},
        {"cyrillic 8-bit", QStringLiteral("Привет, Ёж"), false, QStringLiteral("  Caption = 'Привет, Ёж'")},
        {"cyrillic 16-bit", QStringLiteral("Привет"), true, QStringLiteral("  WideCaption = 'Привет'")},
        {"yo 16-bit", QStringLiteral("Ёж"), true, QStringLiteral("  WideCaption = #1025'ж'")},
        {"euro 16-bit", QStringLiteral("5€"), true, QStringLiteral("  WideCaption = '5'#8364")},
        {"outside the code page in 8-bit", QStringLiteral("ü"), false, QStringLiteral("  Caption = #252")},
    };
    for (const StringCase& c : cases) {
        TStreamSample s;
        (c.wide ? s.WideCaption : s.Caption) = c.value;
        // A fresh sample per case keeps properties from an earlier case out of the text.
        EXPECT_EQ(PropertyLines(s, c.wide ? "WideCaption" : "Caption"), c.expected) << c.name;
    }
}

TEST_F(TextFormTest, StringsSplitEvery64CharactersAndNeverInsideACode) {
    TStreamSample s;
    // 63 a's plus Ё make 64 characters. Ё is written as #1025 and ends the first line, so the
    // break falls after the whole code and 'bbb' goes on the continuation line.
    s.WideCaption = QString(63, QLatin1Char('a')) + QStringLiteral("Ё") + QString(3, QLatin1Char('b'));
    EXPECT_EQ(PropertyLines(s, "WideCaption"), QStringLiteral("  WideCaption = \r\n    '") + QString(63, QLatin1Char('a')) +
                                                   QStringLiteral("'#1025 +\r\n    'bbb'"));
}

struct NumberCase {
    const char* name;
    std::function<void(TStreamSample&)> set;
    QString expected;
};

TEST_F(TextFormTest, NumbersUseTheirFormatsAndAPointWhateverTheLocale) {
    // Extended values are written in fixed form with 18 decimals, or with an exponent when tiny
    // (1.25e-20). Single and date values carry an s or d suffix. Currency is written as a whole
    // number ten thousand times the value, so 1.5 becomes 15000c.
    const NumberCase cases[] = {
        {"extended 0.1", [](TStreamSample& s) { s.Ratio = 0.1; }, QStringLiteral("Ratio = 0.100000000000000000")},
        {"extended 1.5", [](TStreamSample& s) { s.Ratio = 1.5; }, QStringLiteral("Ratio = 1.500000000000000000")},
        {"extended large", [](TStreamSample& s) { s.Ratio = -12345.678; },
         QStringLiteral("Ratio = -12345.678000000000000000")},
        {"extended tiny", [](TStreamSample& s) { s.Ratio = 1.25e-20; }, QStringLiteral("Ratio = 1.250000000000000E-20")},
        {"single", [](TStreamSample& s) { s.Scale = 1.5; }, QStringLiteral("Scale = 1.5s")},
        {"currency", [](TStreamSample& s) { s.Price = 1.5; }, QStringLiteral("Price = 15000c")},
        {"date", [](TStreamSample& s) { s.When = 45000.25; }, QStringLiteral("When = 45000.25d")},
        {"negative integer", [](TStreamSample& s) { s.Count = -70000; }, QStringLiteral("Count = -70000")},
        {"64-bit integer", [](TStreamSample& s) { s.Big = 5000000000LL; }, QStringLiteral("Big = 5000000000")},
    };
    const QLocale savedLocale;
    // German uses a comma as the decimal separator in both Qt and the C library, so any formatting
    // or parsing that followed either locale would turn 0.1 into 0,1 and fail these cases.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    // The string setlocale returns may be overwritten by the next call, so it is copied before the
    // locale changes. If de_DE.UTF-8 is not installed, setlocale fails and only the Qt default
    // changes.
    const std::string savedNumeric = std::setlocale(LC_NUMERIC, nullptr);
    std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
    for (const NumberCase& c : cases) {
        TStreamSample s;
        c.set(s);
        const QString body = Body(s);
        // The match spans two blanks, the whole line and CR LF, so a value cannot pass by being a
        // prefix of a longer number.
        EXPECT_TRUE(body.contains(QStringLiteral("  ") + c.expected + QStringLiteral("\r\n"))) << c.name << ": "
                                                                                               << body.toStdString();
        TStreamSample back;
        // Reading the text back and writing it again must give the same body, so every format must
        // also parse under the German locale.
        ComponentFromText(ComponentToText(&s), &back);
        EXPECT_EQ(Body(back), body) << c.name;
    }
    // Restores both locales for later tests. Failed EXPECTs do not leave the test early, so these
    // lines run unless a call throws.
    std::setlocale(LC_NUMERIC, savedNumeric.c_str());
    QLocale::setDefault(savedLocale);
}

TEST_F(TextFormTest, SetsCollectionsListsAndIdentifiers) {
    TStreamSample s;
    EXPECT_TRUE(Body(s).contains(QStringLiteral("  Options = []\r\n")));  // no default: always written
    // An empty collection is still written, as <>.
    EXPECT_TRUE(Body(s).contains(QStringLiteral("  Items = <>\r\n")));

    // Set values are bit masks indexed by the enum members' positions.
    s.Options = (1u << soBold) | (1u << soTall);
    // The expected text below shows Color and Cursor as identifiers, not numbers.
    s.Color = static_cast<qint32>(0xFF00000F);
    s.Cursor = -21;
    s.Align = saClient;
    s.Flag = true;
    s.Lines()->SetStrings({QStringLiteral("one"), QStringLiteral("two")});
    auto* first = static_cast<TSampleItem*>(s.Items()->Add());
    first->Caption = QStringLiteral("first");
    // Each item block holds only the property changed on that item.
    static_cast<TSampleItem*>(s.Items()->Add())->Value = 7;
    const QString body = Body(s);
    // One contiguous match also pins the order in which the writer emits these five properties.
    EXPECT_TRUE(body.contains(QStringLiteral("  Color = clBtnFace\r\n  Cursor = crHandPoint\r\n  Align = saClient\r\n"
                                             "  Flag = True\r\n  Options = [soBold, soTall]\r\n")))
        << body.toStdString();
    // The string list appears as the dotted property Lines.Strings, one quoted line per entry
    // inside parentheses.
    EXPECT_TRUE(body.contains(QStringLiteral("  Lines.Strings = (\r\n    'one'\r\n    'two')\r\n")));
    EXPECT_TRUE(body.contains(QStringLiteral("  Items = <\r\n    item\r\n      Caption = 'first'\r\n    end\r\n"
                                             "    item\r\n      Value = 7\r\n    end>\r\n")))
        << body.toStdString();
}

TEST_F(TextFormTest, ObjectBlocksHoldDottedSubObjectsDefinedPropertiesAndChildren) {
    TStreamSample root;
    root.SetName(QStringLiteral("Root"));
    root.Font()->SetTransparent(false);
    root.Inner()->Depth = 3;
    root.Id = QStringLiteral("12");
    root.Blob = QByteArray::fromHex("00FF10");
    // Passing root as the constructor argument puts the child in root's text as a nested object
    // block. Inner does not become such a block, which the last check confirms.
    auto* child = new TStreamSample(&root);
    child->SetName(QStringLiteral("Child"));
    // A reference to another component is written as that component's name.
    child->Link = &root;
    child->Blob = QByteArray(33, '\x01');
    // The method must be published on root before MethodByName can find it; OnClick is then
    // written as the method's name.
    root.PublishMethod(QStringLiteral("ChildClick"), [](const QVariantList&) { return QVariant(); });
    child->OnClick = root.MethodByName(QStringLiteral("ChildClick"));

    const QString text = ComponentToText(&root);
    // 32 repetitions of "01" are the 64 hex digits that fill one line of the 33-byte Blob; the
    // 33rd byte goes on the next line with the closing brace.
    const QString bytes64 = QStringLiteral("01").repeated(32);
    EXPECT_TRUE(text.startsWith(QStringLiteral("object Root: TStreamSample\r\n"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("  Font.Transparent = False\r\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("  Inner.Depth = 3\r\n")));
    // Id holds the string "12" and stays quoted, so it reads back as a string rather than a
    // number. The three-byte Blob fits on one line, and the child block follows all of root's own
    // properties.
    EXPECT_TRUE(text.contains(QStringLiteral("  Id = '12'\r\n  Blob = {00FF10}\r\n  object Child: TStreamSample\r\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("    Link = Root\r\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("    OnClick = ChildClick\r\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("    Blob = {\r\n      ") + bytes64 + QStringLiteral("\r\n      01}\r\n")));
    EXPECT_TRUE(text.endsWith(QStringLiteral("  end\r\nend\r\n")));
    EXPECT_FALSE(text.contains(QStringLiteral("object Inner")));  // a sub-component is no child block
}

TEST_F(TextFormTest, KeywordsInAnyLetterCase) {
    TStreamSample s;
    // The keywords OBJECT, TRUE, NIL, ITEM and End are in mixed letter case, and all must be
    // accepted.
    ComponentFromText(QStringLiteral("OBJECT S1: TStreamSample\r\n  Flag = TRUE\r\n  Link = NIL\r\n"
                                     "  Items = <\r\n    ITEM\r\n    End>\r\nEnd\r\n"),
                      &s);
    EXPECT_EQ(s.Name(), QStringLiteral("S1"));
    EXPECT_TRUE(s.Flag);
    EXPECT_EQ(s.Items()->Count(), 1);
}

struct ParseErrorCase {
    const char* name;
    QString text;
    QString message;
};

// Each text must raise EParserError with exactly the expected message. Any other exception type
// escapes the loop and fails the whole test.
void ExpectParseErrors(std::initializer_list<ParseErrorCase> cases) {
    for (const ParseErrorCase& c : cases) {
        try {
            TextToBinary(c.text);
            ADD_FAILURE() << c.name << ": no error";
        } catch (const EParserError& e) {
            EXPECT_EQ(e.Message().toStdString(), c.message.toStdString()) << c.name;
        }
    }
}

TEST_F(TextFormTest, ParseErrorsNameTheLine) {
    ExpectParseErrors({
        {"no value", QStringLiteral("object A: T\r\n  X = \r\n  )\r\nend"), QStringLiteral("Invalid property value on line 3")},
        {"unterminated string", QStringLiteral("object A: T\r\n  X = 'abc\r\nend"),
         QStringLiteral("Unterminated string on line 2")},
        {"missing equals", QStringLiteral("object A: T\r\n\r\n  X 5\r\nend"), QStringLiteral("'=' expected on line 3")},
        {"no object", QStringLiteral("thing A: T\r\nend"), QStringLiteral("Object expected on line 1")},
        {"missing end", QStringLiteral("object A: T\r\n  X = 1\r\n"), QStringLiteral("'end' expected on line 3")},
        {"bad number", QStringLiteral("object A: T\r\n  X = 12ab\r\nend"), QStringLiteral("Invalid number on line 2")},
        {"odd hex digits", QStringLiteral("object A: T\r\n  X = {\r\n  ABC}\r\nend"),
         QStringLiteral("Invalid binary value on line 3")},
        {"integer too large", QStringLiteral("object A: T\r\n  X = 9223372036854775808\r\nend"),
         QStringLiteral("Integer 9223372036854775808 is out of range on line 2")},
        {"null in a list", QStringLiteral("object A: T\r\n  X = (\r\n    1\r\n    Null)\r\nend"),
         QStringLiteral("A list cannot hold Null on line 4")},
        {"text after end", QStringLiteral("object A: T\r\nend\r\nobject"), QStringLiteral("End of text expected on line 3")},
    });
}

TEST_F(TextFormTest, IdentifierSubstitutionAndCodedCyrillic) {
    // The binary is made from text first, so the options passed to BinaryToText are the only
    // difference from a plain round trip.
    const QByteArray binary = TextToBinary(
        QStringLiteral("object A: TStreamSample\r\n  Link = OldForm.Button1\r\n  WideCaption = #1025'ж'\r\nend\r\n"));
    TTextFormOptions options;
    // The expected Link shows OldForm replaced by NewForm within the dotted identifier.
    options.Substitution = TIdentSubstitution{QStringLiteral("OldForm"), QStringLiteral("NewForm")};
    // With LiteralCyrillic off, ж, which was literal in the source text, is also written as a
    // code.
    options.LiteralCyrillic = false;
    EXPECT_EQ(BinaryToText(binary, options),
              QStringLiteral("object A: TStreamSample\r\n  Link = NewForm.Button1\r\n  WideCaption = #1025#1078\r\nend\r\n"));
}

TEST_F(TextFormTest, CorruptBinaryRaisesAtEveryTruncation) {
    TStreamSample s;
    s.SetName(QStringLiteral("S"));
    s.Caption = QStringLiteral("text");
    s.Items()->Add();
    s.Lines()->Add(QStringLiteral("line"));
    new TStreamSample(&s);
    // The name, string, item, list line and child give the binary several kinds of blocks, so the
    // truncations below cut through each of them.
    const QByteArray binary = TextToBinary(ComponentToText(&s));
    // Every proper prefix, from the empty one up to all but the last byte, must raise EReadError
    // rather than yield partial text.
    for (qsizetype n = 0; n < binary.size(); ++n)
        EXPECT_THROW(BinaryToText(binary.left(n)), EReadError) << "prefix of " << n << " bytes";
    EXPECT_NO_THROW(BinaryToText(binary));
}

TEST_F(TextFormTest, UnknownValueTypeNamesObjectAndProperty) {
    // Hand-built binary: "TPF0", then the class name with length byte 0x0d (13 letters), the
    // object name S (length 1), the property name Count (length 5) and a single value-type byte
    // 0x15. The reader stops at that byte, so no value or closing bytes follow.
    QByteArray binary("TPF0");
    binary += '\x0d';
    binary += "TStreamSample";
    binary += '\x01';
    binary += 'S';
    binary += '\x05';
    binary += "Count";
    binary += '\x15';
    try {
        BinaryToText(binary);
        FAIL() << "no error";
    } catch (const EReadError& e) {
        // The message names object and property as S.Count and gives the type byte in decimal, 21
        // for 0x15.
        EXPECT_EQ(e.Message(), QStringLiteral("Error reading S.Count: 21"));
    }
}

// ---- what the text cannot carry ----

QByteArray Str(const QByteArray& text) { return static_cast<char>(text.size()) + text; }

// The binary form of one object without children: "TPF0", header, property entries.
QByteArray Object(const QByteArray& className, const QByteArray& name, const QByteArray& properties) {
    // The two zero bytes after the properties close the object, so Object("TX", "A", "") is 4 + 3
    // + 2 + 2 = 11 bytes.
    return "TPF0" + Str(className) + Str(name) + properties + QByteArray(2, '\0');
}

// Builds a property entry: the length-prefixed name, one type byte, then the value bytes as given.
QByteArray Prop(const QByteArray& name, char type, const QByteArray& value) { return Str(name) + type + value; }

// Copies the in-memory bytes of a float or double, so the value is in host byte order.
QByteArray Raw(const void* data, int size) { return QByteArray(static_cast<const char*>(data), size); }

TEST_F(TextFormTest, BinaryThatTheTextCannotCarryIsRefused) {
    const float infinity = std::numeric_limits<float>::infinity();
    // The three rows that use these values expect the same message with no byte offset.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const QByteArray extendedNaN("\0\0\0\0\0\0\0\xC0\xFF\x7F", 10);
    // Offsets count from 0. "TPF0" is bytes 0-3, Str("TX") is 4-6 and Str("A") is 7-8, so a
    // property name starts at 9. With name P, the type byte is at 11 and the value at 12. In the
    // undefined-byte row the length byte is at 12, 'a' at 13 and the refused byte at 14. A bare
    // object ends at 11, where trailing data starts.
    const struct {
        const char* name;
        QByteArray binary;
        QString message;
    } rows[] = {
        {"object name with a line break and end", Object("TX", "A\r\nend", ""), "Invalid object name at byte 7"},
        {"empty class name", Object("", "A", ""), "Invalid class name at byte 4"},
        {"class name that reads as a prefix", "TPF0\xF0" + Object(QByteArray(240, 'C'), "", "").mid(4),
         "Invalid class name at byte 5"},
        {"property named end", Object("TX", "A", Prop("end", 2, "\x01")), "Invalid property name at byte 9"},
        {"property named Object", Object("TX", "A", Prop("Object.X", 2, "\x01")), "Invalid property name at byte 9"},
        {"property name with a blank", Object("TX", "A", Prop("a b", 2, "\x01")), "Invalid property name at byte 9"},
        {"identifier with a line break", Object("TX", "A", Prop("P", 7, Str("x\r\nend"))), "Invalid identifier at byte 12"},
        {"empty identifier", Object("TX", "A", Prop("P", 7, Str(""))), "Invalid identifier at byte 12"},
        {"set element with a blank", Object("TX", "A", Prop("P", 11, Str("a b") + '\0')), "Invalid set element at byte 12"},
        {"8-bit string with the undefined byte", Object("TX", "A", Prop("P", 6, Str("a\x98"))),
         "Invalid 8-bit string: undefined byte at byte 14"},
        {"extended NaN", Object("TX", "A", Prop("P", 5, extendedNaN)), "Invalid property value: the number is not finite"},
        {"single infinity", Object("TX", "A", Prop("P", 15, Raw(&infinity, 4))),
         "Invalid property value: the number is not finite"},
        {"date NaN", Object("TX", "A", Prop("P", 17, Raw(&nan, 8))), "Invalid property value: the number is not finite"},
        {"trailing bytes", Object("TX", "A", "") + "more", "Unexpected data after the object at byte 11"},
    };
    // The class-name prefix row puts an extra 0xF0 byte ahead of the 0xF0 length byte of a
    // 240-letter name; the reader refuses at byte 5, right after the first of them.
    for (const auto& row : rows) {
        try {
            BinaryToText(row.binary);
            ADD_FAILURE() << row.name << ": no error";
        } catch (const EReadError& e) {
            EXPECT_EQ(e.Message().toStdString(), row.message.toStdString()) << row.name;
        }
    }
}

TEST_F(TextFormTest, TextThatTheBinaryReaderWouldRefuseIsRefused) {
    ExpectParseErrors({
        {"64-bit child position", QStringLiteral("object A: T [2147483648]\r\nend"),
         QStringLiteral("Index 2147483648 is out of range on line 1")},
        {"64-bit item index", QStringLiteral("object A: T\r\n  X = <\r\n    item [-2147483649]\r\n    end>\r\nend"),
         QStringLiteral("Index -2147483649 is out of range on line 3")},
        {"class name that would read as a prefix", QStringLiteral("object A: ") + QString(240, QLatin1Char('C')) +
                                                        QStringLiteral("\r\nend"),
         QStringLiteral("Class name %1 is too long on line 1").arg(QString(240, QLatin1Char('C')))},
    });
    // -2147483648, the smallest 32-bit value, is accepted and round-trips with its brackets.
    EXPECT_EQ(BinaryToText(TextToBinary(QStringLiteral("object A: T [-2147483648]\r\nend"))),
              QStringLiteral("object A: T [-2147483648]\r\nend\r\n"));
}

TEST_F(TextFormTest, NumbersBelowTheNormalRangeReadBackAsWritten) {
    // One value each for the extended, single (s) and date (d) formats, all below their types'
    // normal range; each must come back with the same digits.
    for (const char* value : {"4.097716710380506E-4938", "-1.40129846432482E-45s", "4.94065645841247E-324d"}) {
        const QString text = QStringLiteral("object A: T\r\n  X = %1\r\nend\r\n").arg(QLatin1String(value));
        EXPECT_EQ(BinaryToText(TextToBinary(text)).toStdString(), text.toStdString()) << value;
    }
    // 1E5000 lies beyond the range of the extended type, so the parser refuses it.
    EXPECT_THROW(TextToBinary(QStringLiteral("object A: T\r\n  X = 1E5000\r\nend")), EParserError);
}

TEST_F(TextFormTest, TheWriterStoresOnlyWhatTheTextCanCarry) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Each setter stores a NaN or an infinity in a different floating kind, including a variant;
    // writing must fail for each.
    const std::pair<const char*, std::function<void(TStreamSample&)>> samples[] = {
        {"extended NaN", [&](TStreamSample& s) { s.Ratio = nan; }},
        {"single infinity", [](TStreamSample& s) { s.Scale = std::numeric_limits<double>::infinity(); }},
        {"date NaN", [&](TStreamSample& s) { s.When = nan; }},
        {"variant NaN", [&](TStreamSample& s) { s.Data = nan; }},
    };
    for (const auto& [name, change] : samples) {
        TStreamSample s;
        change(s);
        EXPECT_THROW(ComponentToText(&s), EWriteError) << name;
    }
    QByteArray out;
    // A TWriter on a byte array checks single values directly, with no component involved.
    TWriter writer(out);
    EXPECT_THROW(writer.WriteIdent(QStringLiteral("x\r\nend")), EWriteError);
    EXPECT_THROW(writer.WriteSet({QStringLiteral("a b")}), EWriteError);
    // Font..Name has an empty part between its dots. Form1.Button_2 shows that dots, digits and
    // underscores are accepted in an identifier.
    EXPECT_THROW(writer.WritePropName(QStringLiteral("Font..Name")), EWriteError);
    EXPECT_NO_THROW(writer.WriteIdent(QStringLiteral("Form1.Button_2")));
}

}  // namespace
