/*
 * Builds and recognizes the frame shared by framed documents: a root element named QTRX,
 * optionally carrying product and author attributes whose values come from a process-wide set of
 * provider functions. Documents are framed in a TXmlDocument or through a TXmlWriter; FrameRoot
 * answers the root only under that name.
 */
#include "kernel/XmlFrame.h"

#include "kernel/XmlWriter.h"

namespace {

const QString kFrameRoot = QStringLiteral("QTRX");

void WriteProvided(TXmlNode node, const char* name, const std::function<QString()>& provider) {
    // An unset provider still writes the attribute, with an empty value.
    node.SetAttribute(QLatin1String(name), provider ? provider() : QString());
}

}  // namespace

TProductAttributeProviders& ProductAttributeProviders() {
    // Built on first call; callers fill it in, and every later write reads this same instance.
    static TProductAttributeProviders providers;
    return providers;
}

const QString& XmlFrameName() { return kFrameRoot; }

void NewXMLDocument(TXmlDocument& document) {
    document.Clear();
    document.SetDocumentElement(kFrameRoot);
}

TXmlNode NewSignedXMLDocument(TXmlDocument& document) {
    NewXMLDocument(document);
    TXmlNode root = document.DocumentElement();
    WriteProductAttributes(root);
    WriteAuthorAttributes(root);
    return root;
}

void StartXMLFrame(TXmlWriter& writer) { writer.StartElement(kFrameRoot); }

void WriteProductAttributes(TXmlNode node) {
    const TProductAttributeProviders& p = ProductAttributeProviders();
    WriteProvided(node, "nick", p.Nick);
    WriteProvided(node, "class", p.Class);
    WriteProvided(node, "version", p.Version);
}

void WriteAuthorAttributes(TXmlNode node) {
    const TProductAttributeProviders& p = ProductAttributeProviders();
    WriteProvided(node, "author", p.Author);
    WriteProvided(node, "email", p.Email);
    WriteProvided(node, "PhoneNo", p.PhoneNo);
    WriteProvided(node, "country", p.Country);
}

TXmlNode FrameRoot(const TXmlDocument& document) {
    const TXmlNode root = document.DocumentElement();
    // Any other root name gives a null node, which answers empty values.
    return root.Name() == kFrameRoot ? root : TXmlNode();
}

TXmlElement FrameRoot(const TXmlElementTree& tree) {
    const TXmlElement root = tree.Root();
    return root.Name() == kFrameRoot ? root : TXmlElement();
}
