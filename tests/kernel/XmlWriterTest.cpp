// The element-by-element writer against the document tree's own serialisation.
#include "kernel/XmlDocument.h"
#include "kernel/XmlFrame.h"
#include "kernel/XmlWriter.h"

#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

namespace {

// A plain description of one element that drives both the document tree and the writer. Its
// attributes are kept in a vector so that both see them in the same order.
struct TElement {
    QString name;
    std::vector<std::pair<QString, QString>> attributes;
    std::vector<TElement> children;
};

// Sets every attribute before adding children, depth first, which is the same order Write emits.
// Byte equality with SaveToBytes depends on the two visits matching.
void Build(TXmlNode node, const TElement& element) {
    for (const auto& [name, value] : element.attributes) node.SetAttribute(name, value);
    for (const TElement& child : element.children) Build(node.AddChild(child.name), child);
}

// Attributes go out before any child because the writer raises on an attribute after a child, as
// the misuse cases show.
void Write(TXmlWriter& writer, const TElement& element) {
    writer.StartElement(element.name);
    for (const auto& [name, value] : element.attributes) writer.Attribute(name, value);
    for (const TElement& child : element.children) Write(writer, child);
    writer.EndElement();
}

// Every character XML can carry, surrogate pairs included, spread over attributes.
std::vector<std::pair<QString, QString>> EveryXmlCharacter() {
    // Tab, line feed and carriage return come first, then every BMP unit from 0x20 up to 0xFFFD
    // except the surrogates, which gives 63,454 units. U+FFFE and U+FFFF are left out, and the
    // misuse cases show U+FFFE raises.
    QString text = QStringLiteral("\t\n\r");
    for (char32_t c = 0x20; c <= 0xFFFD; ++c)
        if (c < 0xD800 || c > 0xDFFF) text += QChar(static_cast<char16_t>(c));
    // Three supplementary characters are added as surrogate pairs, bringing the text to 63,463
    // units.
    for (char32_t c : {0x10000u, 0x1F600u, 0x10FFFFu}) text += QString::fromUcs4(&c, 1);
    std::vector<std::pair<QString, QString>> attributes;
    // Slices of 1000 units make 64 attributes, text0 through text63000. The last slice starts at
    // 63000, so all three surrogate pairs stay whole inside it.
    for (qsizetype i = 0; i < text.size(); i += 1000)
        attributes.emplace_back(QStringLiteral("text%1").arg(i), text.mid(i, 1000));
    return attributes;
}

TElement Nested(int depth) {
    // Nested(0) yields 35 levels, level0 to level34, each carrying its depth in "n".
    TElement element{QStringLiteral("level%1").arg(depth), {{QStringLiteral("n"), QString::number(depth)}}, {}};
    if (depth < 34) element.children.push_back(Nested(depth + 1));
    return element;
}

struct TDocumentCase {
    const char* name;
    TElement root;
};

TEST(XmlWriter, WritesTheBytesOfTheSameDocumentSavedAsATree) {
    const TDocumentCase cases[] = {
        {"an empty root", {QStringLiteral("QTRX"), {}, {}}},
        {"elements with and without children",
         {QStringLiteral("QTRX"),
          {},
          {{QStringLiteral("graph"),
            {{QStringLiteral("props"), QStringLiteral("object A: T\r\n  Caption = 'a \"b\" <c> & d'\r\nend\r\n")}},
            {{QStringLiteral("images"), {{QStringLiteral("count"), QStringLiteral("0")}}, {}},
             {QStringLiteral("nodes"), {}, {{QStringLiteral("node"), {{QStringLiteral("Id"), QStringLiteral("1")}}, {}}}},
             {QStringLiteral("links"), {}, {}}}}}}},
        {"every character XML can carry", {QStringLiteral("QTRX"), EveryXmlCharacter(), {}}},
        {"Cyrillic and other names", {QStringLiteral("Граф"), {{QStringLiteral("λ"), QStringLiteral("Ёж")}}, {}}},
        {"nesting deeper than the indent goes", Nested(0)},
    };
    for (const TDocumentCase& c : cases) {
        SCOPED_TRACE(c.name);
        TXmlDocument document;
        // SetDocumentElement returns the new root node, which Build then fills with the same
        // attributes and children the writer gets.
        Build(document.SetDocumentElement(c.root.name), c.root);
        QByteArray bytes;
        // The sink appends each piece as it arrives, so bytes holds the complete output only after
        // Finish.
        TXmlWriter writer([&bytes](QByteArrayView piece) { bytes += piece; });
        Write(writer, c.root);
        // Finish raises while the root is open or if none was started, so it must come after the
        // root's closing EndElement from Write.
        writer.Finish();
        // The comparison is byte for byte, so the writer must match the tree's declaration,
        // escaping, indentation and line breaks exactly.
        EXPECT_EQ(bytes, document.SaveToBytes());
    }
}

TEST(XmlWriter, TheFrameRootIsTheOneOfNewDocuments) {
    TXmlDocument document;
    NewXMLDocument(document);
    QByteArray bytes;
    TXmlWriter writer([&bytes](QByteArrayView piece) { bytes += piece; });
    // A single EndElement has to close everything StartXMLFrame opened, otherwise Finish would
    // find an open root and raise.
    StartXMLFrame(writer);
    writer.EndElement();
    writer.Finish();
    EXPECT_EQ(bytes, document.SaveToBytes());
}

TEST(XmlWriter, MisuseAndWhatXmlCannotCarryRaise) {
    const std::pair<const char*, std::function<void(TXmlWriter&)>> cases[] = {
        {"an attribute before any element", [](TXmlWriter& w) { w.Attribute(QStringLiteral("a"), u"1"); }},
        {"an attribute after a child",
         [](TXmlWriter& w) {
             w.StartElement(QStringLiteral("r"));
             w.StartElement(QStringLiteral("c"));
             w.EndElement();
             w.Attribute(QStringLiteral("a"), u"1");
         }},
        {"a second root",
         [](TXmlWriter& w) {
             w.StartElement(QStringLiteral("r"));
             w.EndElement();
             w.StartElement(QStringLiteral("r"));
         }},
        {"closing more than was opened", [](TXmlWriter& w) { w.EndElement(); }},
        {"an invalid name", [](TXmlWriter& w) { w.StartElement(QStringLiteral("1st")); }},
        {"a control character",
         [](TXmlWriter& w) {
             w.StartElement(QStringLiteral("r"));
             w.Attribute(QStringLiteral("a"), u"bell \u0007");
         }},
        {"a lone surrogate",
         [](TXmlWriter& w) {
             w.StartElement(QStringLiteral("r"));
             // A high surrogate followed by an ordinary letter has no pair.
             w.Attribute(QStringLiteral("a"), QString(QChar(0xD800)) + QStringLiteral("x"));
         }},
        {"a noncharacter",
         [](TXmlWriter& w) {
             w.StartElement(QStringLiteral("r"));
             w.Attribute(QStringLiteral("a"), QString(QChar(0xFFFE)));
         }},
        {"an open root", [](TXmlWriter& w) {
             w.StartElement(QStringLiteral("r"));
             w.Finish();
         }},
        {"no root", [](TXmlWriter& w) { w.Finish(); }},
    };
    for (const auto& [name, misuse] : cases) {
        SCOPED_TRACE(name);
        // Each misuse gets a fresh writer whose sink discards its output, so only the EXmlError
        // thrown counts.
        TXmlWriter writer([](QByteArrayView) {});
        EXPECT_THROW(misuse(writer), EXmlError);
    }
}

}  // namespace
