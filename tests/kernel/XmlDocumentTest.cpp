/*
 * Tests the XML layer and the frame helpers built on it. TXmlDocument loads from bytes or a file
 * and saves to bytes or a file. NewXMLDocument resets a document to the declaration and an empty
 * QTRX root. Product and author attributes come from the shared ProductAttributeProviders
 * callbacks, PluralOf forms plural names, and FrameRoot finds the root. Saving uses Windows-1251
 * with character references for anything outside it. Loading follows the declared encoding,
 * refuses documents that declare entities, and reports problems as one-line EXmlError messages, or
 * EFileError when the file cannot be read.
 */
#include "kernel/XmlDocument.h"
#include "kernel/XmlFrame.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace {

TEST(XmlFrame, NewDocumentIsTheDeclarationAndAnEmptyRoot) {
    TXmlDocument doc;
    // The old root and its child must be discarded, leaving only the new empty root.
    doc.SetDocumentElement(QStringLiteral("old")).AddChild(QStringLiteral("child"));
    NewXMLDocument(doc);
    EXPECT_EQ(doc.SaveToBytes(), QByteArray("<?xml version=\"1.0\" encoding=\"WINDOWS-1251\"?>\n<QTRX/>\n"));
}

TEST(XmlFrame, PluralRule) {
    const std::pair<const char*, const char*> cases[] = {
        {"form", "forms"}, {"control", "controls"}, {"image", "images"}, {"prop", "props"},
        {"cmpnnt", "cmpnnts"}, {"class", "classes"}, {"s", "ses"},
    };
    // Names ending in s take "es" and all others take "s"; the single letter s shows that only the
    // final letter counts.
    for (const auto& [name, plural] : cases) EXPECT_EQ(PluralOf(QLatin1String(name)), QLatin1String(plural)) << name;
}

TEST(XmlFrame, ProductAndAuthorAttributesInOrderAndEmptyWithoutProvider) {
    TProductAttributeProviders& providers = ProductAttributeProviders();
    // The providers are one shared object. It is copied, emptied so unset callbacks leave their
    // attributes empty, and restored right after the writes so later tests see the original
    // callbacks.
    const TProductAttributeProviders saved = providers;
    providers = {};
    providers.Nick = [] { return QStringLiteral("Velmora"); };
    providers.Class = [] { return QStringLiteral("Multi-purpose"); };
    providers.Version = [] { return QStringLiteral("0.1.0.0"); };
    providers.Author = [] { return QStringLiteral("Maker"); };
    providers.Country = [] { return QStringLiteral("Россия"); };
    TXmlDocument doc;
    NewXMLDocument(doc);
    WriteProductAttributes(doc.DocumentElement());
    WriteAuthorAttributes(doc.DocumentElement());
    providers = saved;

    // Product attributes come before author attributes. A provider that is missing still adds its
    // attribute, empty, in its place.
    EXPECT_EQ(doc.DocumentElement().AttributeNames(),
              (QStringList{QStringLiteral("nick"), QStringLiteral("class"), QStringLiteral("version"),
                           QStringLiteral("author"), QStringLiteral("email"), QStringLiteral("PhoneNo"),
                           QStringLiteral("country")}));
    EXPECT_EQ(doc.DocumentElement().Attribute(QStringLiteral("email")), QString());
    EXPECT_TRUE(doc.SaveToBytes().contains("country=\"\xD0\xEE\xF1\xF1\xE8\xFF\""));  // Windows-1251 bytes
}

TEST(XmlDocument, WrittenDocumentsReadBackUnchanged) {
    const QString cyrillic = QStringLiteral("Ёлка и №5");
    const QString outside = QStringLiteral("Ü ☺ 😀");
    // XML readers turn raw CR, LF and tab in attribute values into blanks, so the writer must keep
    // them as references for this value to read back unchanged.
    const QString multiLine = QStringLiteral("object A: T\r\n  Caption = 'x'\r\nend\r\n\tlast");
    TXmlDocument doc;
    NewXMLDocument(doc);
    TXmlNode node = doc.DocumentElement().AddChild(QStringLiteral("graph"));
    node.SetAttribute(QStringLiteral("caption"), cyrillic);
    node.SetAttribute(QStringLiteral("other"), outside);
    node.SetAttribute(QStringLiteral("props"), multiLine);
    // <, & and > in text must be escaped on save and restored on load.
    node.AddChild(QStringLiteral("note")).SetText(QStringLiteral("a < b & c > d"));

    const QByteArray bytes = doc.SaveToBytes();
    EXPECT_TRUE(bytes.startsWith("<?xml version=\"1.0\" encoding=\"WINDOWS-1251\"?>\n"));
    EXPECT_TRUE(bytes.contains("\xA8\xEB\xEA\xE0")) << "Windows-1251 letters are written as bytes";
    EXPECT_TRUE(bytes.contains("&#")) << "characters outside Windows-1251 become references";

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("doc.xml"));
    doc.SaveToFile(path);
    TXmlDocument read;
    read.LoadFromFile(path);
    // Reading back from a file also covers the file paths of SaveToFile and LoadFromFile.
    const TXmlNode graph = read.DocumentElement().FirstChild(QStringLiteral("graph"));
    ASSERT_FALSE(graph.IsNull());
    EXPECT_EQ(graph.Attribute(QStringLiteral("caption")), cyrillic);
    EXPECT_EQ(graph.Attribute(QStringLiteral("other")), outside);
    EXPECT_EQ(graph.Attribute(QStringLiteral("props")), multiLine);
    // With no name, FirstChild gives the first child element, here note.
    EXPECT_EQ(graph.FirstChild().Text(), QStringLiteral("a < b & c > d"));
    EXPECT_FALSE(graph.HasAttribute(QStringLiteral("missing")));
    EXPECT_TRUE(graph.FirstChild(QStringLiteral("missing")).IsNull());
}

TEST(XmlDocument, ReadsTheEncodingItsDeclarationNames) {
    // The same two letters in UTF-8 and in Windows-1251. Without a declaration the bytes are read
    // as UTF-8, the XML default.
    const std::pair<const char*, QByteArray> cases[] = {
        {"UTF-8", QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?><QTRX a=\"\xD0\x81\xD0\xB6\"/>")},
        {"WINDOWS-1251", QByteArray("<?xml version=\"1.0\" encoding=\"WINDOWS-1251\"?><QTRX a=\"\xA8\xE6\"/>")},
        {"no declaration", QByteArray("<QTRX a=\"\xD0\x81\xD0\xB6\"/>")},
    };
    for (const auto& [name, bytes] : cases) {
        TXmlDocument doc;
        doc.LoadFromBytes(bytes);
        EXPECT_EQ(doc.DocumentElement().Attribute(QStringLiteral("a")), QStringLiteral("Ёж")) << name;
    }
}

TEST(XmlDocument, BadInputRaises) {
    TXmlDocument doc;
    try {
        doc.LoadFromBytes("<QTRX>\n<graph>\n</QTRX>");
        FAIL() << "no error";
    } catch (const EXmlError& e) {
        EXPECT_TRUE(e.Message().startsWith(QStringLiteral("Invalid XML on line 3"))) << e.Message().toStdString();
    }
    // Empty input is an XML error, while a path that cannot be read raises EFileError from the
    // file layer.
    EXPECT_THROW(doc.LoadFromBytes(""), EXmlError);
    EXPECT_THROW(doc.LoadFromFile(QStringLiteral("/nonexistent/file.xml")), EFileError);

    NewXMLDocument(doc);
    // A name with a blank and a bell character in a value cannot be written as XML 1.0. Both raise
    // and leave the document unchanged, as the saved bytes show.
    EXPECT_THROW(doc.DocumentElement().AddChild(QStringLiteral("bad name")), EXmlError);
    EXPECT_THROW(doc.DocumentElement().SetAttribute(QStringLiteral("a"), QStringLiteral("bell\a")), EXmlError);
    EXPECT_EQ(doc.SaveToBytes(), QByteArray("<?xml version=\"1.0\" encoding=\"WINDOWS-1251\"?>\n<QTRX/>\n"));
}

TEST(XmlDocument, DocumentsThatDeclareEntitiesAreRefusedUnexpanded) {
    const QByteArray bigValue(10000, 'x');
    // Each declares a different kind of entity: an external one, one whose 10,000 references to a
    // 10,000-byte value would expand to 100,000,000 bytes, a parameter entity and an unparsed one.
    const std::pair<const char*, QByteArray> cases[] = {
        {"outside file", "<!DOCTYPE QTRX [<!ENTITY x SYSTEM \"file:///etc/passwd\">]><QTRX a=\"1\">&x;</QTRX>"},
        {"repeated text", "<!DOCTYPE QTRX [<!ENTITY x \"" + bigValue + "\">]><QTRX a=\"" +
                              QByteArray("&x;").repeated(10000) + "\"/>"},
        {"parameter entity", "<!DOCTYPE QTRX [<!ENTITY % p \"\">]><QTRX/>"},
        {"unparsed entity", "<!DOCTYPE QTRX [<!NOTATION n SYSTEM \"n\"><!ENTITY u SYSTEM \"u\" NDATA n>]><QTRX/>"},
    };
    for (const auto& [name, bytes] : cases) {
        TXmlDocument doc;
        // Starting from a new document shows that a refused load keeps the previous content.
        NewXMLDocument(doc);
        try {
            doc.LoadFromBytes(bytes);
            ADD_FAILURE() << name << ": no error";
        } catch (const EXmlError& e) {
            EXPECT_TRUE(e.Message().startsWith(QStringLiteral("Invalid XML on line 1: the document declares the entity ")))
                << name << ": " << e.what();
        }
        EXPECT_EQ(doc.DocumentElement().Name(), QStringLiteral("QTRX")) << "the document stays as it was";
        EXPECT_TRUE(doc.DocumentElement().Text().isEmpty());
    }
    // A DOCTYPE that declares no entity is accepted.
    TXmlDocument doc;
    doc.LoadFromBytes("<!DOCTYPE QTRX><QTRX a=\"&lt;&amp;&#1025;\"/>");  // predefined and numeric references stay
    EXPECT_EQ(doc.DocumentElement().Attribute(QStringLiteral("a")), QStringLiteral("<&Ё"));
}

// A file is parsed as it is read, piece by piece; it reads as its bytes read: the same
// document or the same error.
TEST(XmlDocument, AFileReadsAsItsBytesRead) {
    // Each repetition is 17 bytes (two letters, &amp;, &#1025; and three blanks), so the attribute
    // holds 3,400,000 bytes and the file is read in many pieces.
    const QByteArray longText = QByteArray("\xA8\xE6 &amp; &#1025; ").repeated(200'000);
    const std::pair<const char*, QByteArray> cases[] = {
        {"Windows-1251", "<?xml version=\"1.0\" encoding=\"WINDOWS-1251\"?><QTRX a=\"\xA8\xE6\"/>"},
        {"UTF-8 without declaration", "<QTRX a=\"\xD0\x81\xD0\xB6\"/>"},
        {"long text over many pieces",
         "<?xml version=\"1.0\" encoding=\"WINDOWS-1251\"?>\n<QTRX>\n  <g a=\"" + longText + "\"/>\n</QTRX>\n"},
        {"malformed", "<QTRX>\n<graph>\n</QTRX>"},
        {"empty", ""},
        {"an entity", "<!DOCTYPE QTRX [<!ENTITY x \"x\">]><QTRX a=\"&x;\"/>"},
    };
    // Reduces a load to one byte string, the saved document or "error: " plus the message of any
    // Exception, so file and byte loads compare whatever the outcome.
    const auto outcome = [](const std::function<void(TXmlDocument&)>& load) {
        TXmlDocument doc;
        try {
            load(doc);
        } catch (const Exception& e) {
            return "error: " + e.Message().toUtf8();
        }
        return doc.SaveToBytes();
    };
    QTemporaryDir dir;
    for (const auto& [name, bytes] : cases) {
        // Each case gets its own file, named after the case, in the shared temporary folder.
        const QString path = dir.filePath(QString::fromLatin1(name));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        file.close();
        EXPECT_EQ(outcome([&](TXmlDocument& d) { d.LoadFromFile(path); }),
                  outcome([&](TXmlDocument& d) { d.LoadFromBytes(bytes); }))
            << name;
    }
}

// libxml2 refuses text over 10,000,000 bytes unless told otherwise.
TEST(XmlDocument, TextOfAnyLengthReadsBack) {
    // 10,500,000 letters plus CR LF and Ё. The saved attribute is larger than that limit, so
    // reading it back shows the limit is lifted.
    const QString props = QString(10'500'000, QLatin1Char('w')) + QStringLiteral("\r\nЁ");
    TXmlDocument doc;
    NewXMLDocument(doc);
    doc.DocumentElement().AddChild(QStringLiteral("graph")).SetAttribute(QStringLiteral("props"), props);
    TXmlDocument read;
    read.LoadFromBytes(doc.SaveToBytes());
    EXPECT_EQ(read.DocumentElement().FirstChild(QStringLiteral("graph")).Attribute(QStringLiteral("props")), props);
}

TEST(XmlDocument, ErrorsAreOneLineNamingTheFirstCause) {
    const std::pair<QByteArray, QString> cases[] = {
        {"<QTRX>\n<graph>\n</QTRX>", "Invalid XML on line 3: Opening and ending tag mismatch: graph line 2 and QTRX"},
        {"<?xml version=\"1.0\" encoding=\"WINDOWS-1251\"?><QTRX a=\"\x98\"/>",
         "Invalid XML: input conversion failed due to input error, bytes 0x98 0x22 0x2F 0x3E"},
        {"<?xml version=\"1.0\" encoding=\"NOSUCH\"?><QTRX/>", "Invalid XML on line 1: Unsupported encoding NOSUCH"},
    };
    for (const auto& [bytes, message] : cases) {
        TXmlDocument doc;
        try {
            doc.LoadFromBytes(bytes);
            ADD_FAILURE() << bytes.constData() << ": no error";
        } catch (const EXmlError& e) {
            EXPECT_EQ(e.Message(), message);
        }
    }
}

TEST(XmlFrame, TheFrameRootIsQTRX) {
    TXmlDocument doc;
    NewXMLDocument(doc);
    // FrameRoot gives the document element only when it is named QTRX; another root, or a document
    // without one, gives a null node.
    EXPECT_EQ(FrameRoot(doc), doc.DocumentElement());
    doc.SetDocumentElement(QStringLiteral("project"));
    EXPECT_TRUE(FrameRoot(doc).IsNull());
    EXPECT_TRUE(FrameRoot(TXmlDocument()).IsNull());
}

}  // namespace
