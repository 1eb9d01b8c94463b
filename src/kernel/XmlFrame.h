#pragma once

#include "kernel/XmlDocument.h"
#include "kernel/XmlElementTree.h"

#include <QString>

#include <functional>

class TXmlWriter;

// The frame of every XML file of the program: the root element QTRX. Files written whole by
// the program (configuration, projects) carry the product's and its author's attributes on it.

// The values of the root attributes that identify the product and its author; the
// application installs them at start-up. A missing provider writes an empty attribute.
struct TProductAttributeProviders {
    std::function<QString()> Nick;
    std::function<QString()> Class;
    std::function<QString()> Version;
    std::function<QString()> Author;
    std::function<QString()> Email;
    std::function<QString()> PhoneNo;
    std::function<QString()> Country;
};
TProductAttributeProviders& ProductAttributeProviders();

// The root element's name.
const QString& XmlFrameName();

// Empties the document and gives it the empty root element QTRX.
void NewXMLDocument(TXmlDocument& document);
// Empties the document and gives it the root element QTRX with the product's and author's
// attributes; answers the root.
TXmlNode NewSignedXMLDocument(TXmlDocument& document);
// Opens the root element QTRX of a document written element by element.
void StartXMLFrame(TXmlWriter& writer);
// nick, class and version.
void WriteProductAttributes(TXmlNode node);
// author, email, PhoneNo and country.
void WriteAuthorAttributes(TXmlNode node);

// The document's root element when it is QTRX; a null node otherwise.
TXmlNode FrameRoot(const TXmlDocument& document);
// The tree's root element when it is QTRX; a null element otherwise.
TXmlElement FrameRoot(const TXmlElementTree& tree);

// Reads the file into the document and answers its root. Malformed XML raises E "SUBJECT cannot
// be read: REASON", a document without the frame E "SUBJECT has no QTRX element"; a file that
// cannot be read raises EFileError.
template <class E>
TXmlNode LoadXMLFrame(TXmlDocument& document, const QString& fileName, const QString& subject) {
    try {
        document.LoadFromFile(fileName);
    } catch (const EXmlError& e) {
        throw E(QStringLiteral("%1 cannot be read: %2").arg(subject, e.Message()));
    }
    const TXmlNode root = FrameRoot(document);
    if (!root) throw E(QStringLiteral("%1 has no %2 element").arg(subject, XmlFrameName()));
    return root;
}
