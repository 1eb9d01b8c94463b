// The element tree read as a file is parsed against the document tree of the same file.
#include "kernel/XmlDocument.h"
#include "kernel/XmlFrame.h"
#include "kernel/XmlElementTree.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <utility>

namespace {

// Dump reports attributes only under these names, so both readers are compared on one fixed set;
// no case sets "missing", so it checks that HasAttribute answers false alike for an absent name.
const QStringList kProbes{"a", "b", "d", "props", "Id", "missing"};

// Names, the probed attributes and the children in order, and the children named "e".
template <class TElement>
QString Dump(const TElement& element) {
    // Works for both tree types through the same member names, and recurses over every child
    // before listing the "a" values of the children named "e". For example, "<r><e a=\"1\"/></r>"
    // dumps as "r(e(a=1;|)|1,)".
    QString out = element.Name() + QLatin1Char('(');
    for (const QString& name : kProbes)
        if (element.HasAttribute(name)) out += name + QLatin1Char('=') + element.Attribute(name) + QLatin1Char(';');
    // The loop relies on a child handle testing false once it has passed the last sibling.
    for (TElement child = element.FirstChild(); child; child = child.NextSibling()) out += Dump(child);
    out += QLatin1Char('|');
    // This second pass uses the name-filtered FirstChild and NextSibling. Comparing it with the
    // unfiltered pass above catches a reader whose filter skips or adds elements, such as the
    // comment and processing instruction between the "e" children.
    for (TElement e = element.FirstChild(QStringLiteral("e")); e; e = e.NextSibling(QStringLiteral("e")))
        out += e.Attribute(QStringLiteral("a")) + QLatin1Char(',');
    return out + QLatin1Char(')');
}

// Turns a thrown Exception into its message, so two failing loads compare equal only when both
// readers fail with the same text.
QString Outcome(const std::function<QString()> read) {
    try {
        return read();
    } catch (const Exception& e) {
        return QStringLiteral("error: ") + e.Message();
    }
}

TEST(XmlElementTree, AFileReadsAsItsDocumentTreeReads) {
    // Each repetition is 19 bytes, so the value read back comes from 760,000 bytes holding
    // references and non-ASCII bytes.
    const QByteArray longValue = QByteArray("\xA8\xE6 &amp; &#128512; ").repeated(40'000);
    QByteArray many = "<QTRX>";
    // Gives 5000 "e" children, each with one "f" child and a line break between them, so the
    // filtered pass in Dump lists 5000 values.
    for (int i = 0; i < 5000; ++i) many += "<e a=\"" + QByteArray::number(i) + "\"><f b=\"x\"/></e>\n";
    many += "</QTRX>";
    const std::pair<const char*, QByteArray> cases[] = {
        {"Windows-1251", "<?xml version=\"1.0\" encoding=\"WINDOWS-1251\"?><QTRX a=\"\xA8\xE6\"/>"},
        {"UTF-8 without declaration", "<r a=\"\xD0\x81\xD0\xB6\"><e a=\"1\"/></r>"},
        {"text, comments and the rest between elements",
         "<r>text<!-- c --><e a=\"1\">in<![CDATA[cd]]></e><?pi x?><b/><e a=\"2\"/>tail</r>"},
        {"references in values", "<r a=\"&lt;&amp;&gt;&quot;&apos;&#13;&#10;&#9;&#x416;&#128512;\" b=\"  spaced  \"/>"},
        {"namespaced attributes", "<r xmlns:x=\"urn:x\" x:a=\"in x\" a=\"plain\" x:b=\"only in x\"/>"},
        {"defaults the DTD declares",
         "<!DOCTYPE r [<!ATTLIST e d CDATA \"declared\"><!ATTLIST e d CDATA \"second\">]><r><e/><e d=\"own\"/></r>"},
        {"a long value", "<r props=\"" + longValue + "\"/>"},
        {"many elements", many},
        {"malformed", "<QTRX>\n<graph>\n</QTRX>"},
        {"empty", ""},
        {"content after the root", "<r/><s/>"},
        {"an entity", "<!DOCTYPE r [<!ENTITY x \"x\">]><r a=\"&x;\"/>"},
    };
    QTemporaryDir dir;
    for (const auto& [name, bytes] : cases) {
        SCOPED_TRACE(name);
        const QString path = dir.filePath(QString::fromLatin1(name));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        file.close();
        // Each reader is built inside its lambda, so a throw from LoadFromFile is caught by
        // Outcome instead of ending the test.
        const QString fromTree = Outcome([&] {
            TXmlElementTree tree;
            tree.LoadFromFile(path);
            return Dump(tree.Root());
        });
        const QString fromDocument = Outcome([&] {
            TXmlDocument document;
            document.LoadFromFile(path);
            return Dump(document.DocumentElement());
        });
        EXPECT_EQ(fromTree.toStdString(), fromDocument.toStdString());
    }
    // A missing file is checked on the element tree alone; its message must carry the full path
    // and the system's reason.
    EXPECT_EQ(Outcome([&] {
                  TXmlElementTree tree;
                  tree.LoadFromFile(dir.filePath(QStringLiteral("none.xml")));
                  return QString();
              }),
              QStringLiteral("error: Cannot read file %1: No such file or directory").arg(dir.filePath(QStringLiteral("none.xml"))));
}

TEST(XmlElementTree, TheFrameRootIsQTRX) {
    QTemporaryDir dir;
    const std::pair<QByteArray, bool> cases[] = {{"<QTRX><graph/></QTRX>", true}, {"<Other/>", false}};
    for (const auto& [bytes, framed] : cases) {
        // Both cases use the same path. Opening with WriteOnly alone truncates, so the second case
        // does not keep bytes of the first.
        const QString path = dir.filePath(QStringLiteral("f.xml"));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        file.close();
        TXmlElementTree tree;
        tree.LoadFromFile(path);
        // FrameRoot converts to true only when the root is QTRX. In both cases it has no next
        // sibling, even as the empty handle returned for "<Other/>".
        EXPECT_EQ(static_cast<bool>(FrameRoot(tree)), framed) << bytes.constData();
        EXPECT_FALSE(FrameRoot(tree).NextSibling());
    }
}

}  // namespace
