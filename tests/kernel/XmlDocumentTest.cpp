#include "kernel/XmlDocument.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(XmlFrame, NewDocumentIsTheDeclarationAndAnEmptyRoot) {
    TXmlDocument doc;
    doc.SetDocumentElement(QStringLiteral("old")).AddChild(QStringLiteral("child"));
    NewXMLDocument(doc);
    EXPECT_EQ(doc.SaveToBytes(), QByteArray("<?xml version=\"1.0\" encoding=\"WINDOWS-1251\"?>\n<QTRX/>\n"));
}

TEST(XmlFrame, PluralRule) {
    const std::pair<const char*, const char*> cases[] = {
        {"form", "forms"}, {"control", "controls"}, {"image", "images"}, {"prop", "props"},
        {"cmpnnt", "cmpnnts"}, {"class", "classes"}, {"s", "ses"},
    };
    for (const auto& [name, plural] : cases) EXPECT_EQ(PluralOf(QLatin1String(name)), QLatin1String(plural)) << name;
}

TEST(XmlFrame, ProductAndAuthorAttributesInOrderAndEmptyWithoutProvider) {
    TProductAttributeProviders& providers = ProductAttributeProviders();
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
    const QString multiLine = QStringLiteral("object A: T\r\n  Caption = 'x'\r\nend\r\n\tlast");
    TXmlDocument doc;
    NewXMLDocument(doc);
    TXmlNode node = doc.DocumentElement().AddChild(QStringLiteral("graph"));
    node.SetAttribute(QStringLiteral("caption"), cyrillic);
    node.SetAttribute(QStringLiteral("other"), outside);
    node.SetAttribute(QStringLiteral("props"), multiLine);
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
    const TXmlNode graph = read.DocumentElement().FirstChild(QStringLiteral("graph"));
    ASSERT_FALSE(graph.IsNull());
    EXPECT_EQ(graph.Attribute(QStringLiteral("caption")), cyrillic);
    EXPECT_EQ(graph.Attribute(QStringLiteral("other")), outside);
    EXPECT_EQ(graph.Attribute(QStringLiteral("props")), multiLine);
    EXPECT_EQ(graph.FirstChild().Text(), QStringLiteral("a < b & c > d"));
    EXPECT_FALSE(graph.HasAttribute(QStringLiteral("missing")));
    EXPECT_TRUE(graph.FirstChild(QStringLiteral("missing")).IsNull());
}

TEST(XmlDocument, ReadsTheEncodingItsDeclarationNames) {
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
    EXPECT_THROW(doc.LoadFromBytes(""), EXmlError);
    EXPECT_THROW(doc.LoadFromFile(QStringLiteral("/nonexistent/file.xml")), EFileError);

    NewXMLDocument(doc);
    EXPECT_THROW(doc.DocumentElement().AddChild(QStringLiteral("bad name")), EXmlError);
    EXPECT_THROW(doc.DocumentElement().SetAttribute(QStringLiteral("a"), QStringLiteral("bell\a")), EXmlError);
    EXPECT_EQ(doc.SaveToBytes(), QByteArray("<?xml version=\"1.0\" encoding=\"WINDOWS-1251\"?>\n<QTRX/>\n"));
}

TEST(XmlDocument, EntitiesFromOutsideAreNotExpanded) {
    TXmlDocument doc;
    doc.LoadFromBytes("<?xml version=\"1.0\"?><!DOCTYPE QTRX [<!ENTITY x SYSTEM \"file:///etc/passwd\">]>"
                      "<QTRX a=\"1\">&x;</QTRX>");
    EXPECT_FALSE(doc.DocumentElement().Text().contains(QStringLiteral("root:")));
}

}  // namespace
