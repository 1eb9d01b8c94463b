/*
 * Wraps a libxml2 document and its elements behind TXmlDocument and TXmlNode, which hold only
 * untyped pointers that N and D cast back. Loading sets up a parser context and hands it to a read
 * callback, either over memory or streaming from a TFileReader. The parsed document replaces the
 * old one only when it exists, has a root and nothing was refused; otherwise a parse error is
 * raised and the old content stays. Every write checks names and text before it touches the tree.
 * Saving dumps the whole document to memory in kXmlSavedEncoding and then hands it to
 * WriteWholeFile.
 */
#include "kernel/XmlDocument.h"

#include "kernel/WholeFile.h"
#include "kernel/XmlParsing.h"
#include "kernel/XmlWriter.h"

#include <libxml/tree.h>


namespace {

xmlNodePtr N(void* node) { return static_cast<xmlNodePtr>(node); }
xmlDocPtr D(void* doc) { return static_cast<xmlDocPtr>(doc); }

// The pointer is into the array's own buffer, so it is valid only while that array lives; callers
// pass locals or temporaries that last to the end of the call.
const xmlChar* X(const QByteArray& utf8) { return reinterpret_cast<const xmlChar*>(utf8.constData()); }

QString FromXml(const xmlChar* text) { return QString::fromUtf8(reinterpret_cast<const char*>(text)); }

// Takes a string libxml2 allocated and frees it.
QString TakeXml(xmlChar* text) {
    // A null pointer, as xmlGetProp answers for a missing attribute, becomes a null QString.
    const QString result = text ? FromXml(text) : QString();
    xmlFree(text);
    return result;
}

// An ASCII name, the usual case, is an XML name when it starts with a letter, "_" or ":" and
// goes on with those, digits, "-" and "."; libxml2 judges every other name.
bool IsAsciiXmlName(QStringView name) {
    // Example: "x-1.y" passes, "1x" fails at its first character, and any non-ASCII character
    // answers false, which sends the name to libxml2 in CheckXmlName.
    const auto start = [](char16_t c) { return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || c == u'_' || c == u':'; };
    if (name.isEmpty() || !start(name[0].unicode())) return false;
    for (const QChar c : name.sliced(1)) {
        const char16_t u = c.unicode();
        if (!start(u) && !(u >= u'0' && u <= u'9') && u != u'-' && u != u'.') return false;
    }
    return true;
}

QByteArray CheckedName(const QString& name) {
    const QByteArray utf8 = name.toUtf8();
    // xmlValidateName answers 0 for a valid name; the empty name is refused before asking it.
    if (name.isEmpty() || xmlValidateName(X(utf8), 0) != 0)
        throw EXmlError(QStringLiteral("\"%1\" is not a valid XML name").arg(name));
    return utf8;
}

// XML 1.0 cannot carry most control characters, not even as references; refusing them keeps
// every written document readable.
void CheckXmlText(QStringView text) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        const char16_t u = c.unicode();
        // Allowed are tab, LF, CR and U+0020 to U+FFFD; a surrogate on its own is refused, so
        // U+0001 or a lone U+D800 fails.
        bool ok = u == 0x9 || u == 0xA || u == 0xD || (u >= 0x20 && u <= 0xFFFD && !c.isSurrogate());
        // A high surrogate followed by a low one is a character beyond U+FFFF; it is accepted and
        // the low half is skipped.
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            ok = true;
            ++i;
        }
        if (!ok) NotXmlCharacter(text, i);
    }
}

QByteArray CheckedText(const QString& text) {
    CheckXmlText(text);
    return text.toUtf8();
}

bool IsElement(xmlNodePtr n, const QByteArray& name) {
    // An empty name matches any element; text, comments and other node kinds never match.
    return n->type == XML_ELEMENT_NODE && (name.isEmpty() || xmlStrEqual(n->name, X(name)));
}

xmlNodePtr FirstElement(xmlNodePtr from, const QByteArray& name) {
    for (xmlNodePtr n = from; n; n = n->next)
        if (IsElement(n, name)) return n;
    return nullptr;
}

}  // namespace

void CheckXmlName(const QString& name) {
    // The ASCII check spares the UTF-8 conversion and the libxml2 call for the usual names.
    if (!IsAsciiXmlName(name)) CheckedName(name);
}

void NotXmlCharacter(QStringView text, qsizetype index) {
    // Example: U+0001 at index 4 reads "Character U+0001 at position 5"; the position is 1-based
    // and counts UTF-16 units.
    throw EXmlError(QStringLiteral("Character U+%1 at position %2 cannot be stored in XML")
                        .arg(text[index].unicode(), 4, 16, QLatin1Char('0'))
                        .arg(index + 1));
}

// ---- nodes ----

QString TXmlNode::Name() const { return node_ ? FromXml(N(node_)->name) : QString(); }

namespace {

bool SameName(const xmlChar* utf8, const QString& name) {
    // ASCII characters are compared byte by byte without converting the name; the first non-ASCII
    // one falls back to a full UTF-8 comparison. For "idx" against stored "id", the terminator at
    // index 2 differs from 'x', so the loop stops before reading past the stored name.
    qsizetype i = 0;
    for (; i < name.size(); ++i) {
        const char16_t u = name[i].unicode();
        if (u >= 0x80) return xmlStrEqual(utf8, X(name.toUtf8()));
        if (utf8[i] != u) return false;
    }
    return utf8[i] == 0;
}

// The element's first attribute of that name in any namespace, as xmlHasProp finds it, without
// converting the name; nullptr when the element has none of that name.
xmlAttrPtr OwnAttribute(xmlNodePtr node, const QString& name) {
    for (xmlAttrPtr a = node->properties; a; a = a->next)
        if (SameName(a->name, name)) return a;
    return nullptr;
}

}  // namespace

// Attributes the document's DTD declares with a default are looked up by libxml2.
bool TXmlNode::HasAttribute(const QString& name) const {
    if (!node_) return false;
    // The own attributes are searched first, the cheap common case; xmlHasProp also finds defaults
    // the DTD declares.
    return OwnAttribute(N(node_), name) || xmlHasProp(N(node_), X(name.toUtf8())) != nullptr;
}

// A parsed attribute's value is one text node, read in place; libxml2 puts other values
// together.
QString TXmlNode::Attribute(const QString& name) const {
    if (!node_) return {};
    if (const xmlAttrPtr a = OwnAttribute(N(node_), name)) {
        const xmlNodePtr value = a->children;
        // Only a value that is one text or CDATA node is read in place; anything else, and a
        // missing attribute, goes through xmlGetProp.
        if (value && !value->next && (value->type == XML_TEXT_NODE || value->type == XML_CDATA_SECTION_NODE))
            return FromXml(value->content);
    }
    return TakeXml(xmlGetProp(N(node_), X(name.toUtf8())));
}

void TXmlNode::SetAttribute(const QString& name, const QString& value) {
    if (!node_) throw EXmlError(QStringLiteral("Attribute %1 set on no element").arg(name));
    // Both the name and the value are checked before anything changes, so a refused one leaves the
    // element as it was.
    const QByteArray n = CheckedName(name);
    const QByteArray v = CheckedText(value);
    if (!xmlSetProp(N(node_), X(n), X(v))) throw EXmlError(QStringLiteral("Attribute %1 cannot be set").arg(name));
}

QStringList TXmlNode::AttributeNames() const {
    QStringList names;
    if (!node_) return names;
    for (xmlAttrPtr a = N(node_)->properties; a; a = a->next) names.append(FromXml(a->name));
    return names;
}

TXmlNode TXmlNode::AddChild(const QString& name) {
    if (!node_) throw EXmlError(QStringLiteral("Element %1 added to no element").arg(name));
    // The new element is appended after the existing children.
    xmlNodePtr child = xmlNewChild(N(node_), nullptr, X(CheckedName(name)), nullptr);
    if (!child) throw EXmlError(QStringLiteral("Element %1 cannot be added").arg(name));
    return TXmlNode(child);
}

TXmlNode TXmlNode::FirstChild(const QString& name) const {
    return node_ ? TXmlNode(FirstElement(N(node_)->children, name.toUtf8())) : TXmlNode();
}

TXmlNode TXmlNode::NextSibling(const QString& name) const {
    return node_ ? TXmlNode(FirstElement(N(node_)->next, name.toUtf8())) : TXmlNode();
}

std::vector<TXmlNode> TXmlNode::Children(const QString& name) const {
    std::vector<TXmlNode> children;
    // Each step goes through NextSibling with the same name, so the filter applies to every child.
    for (TXmlNode c = FirstChild(name); c; c = c.NextSibling(name)) children.push_back(c);
    return children;
}

QString TXmlNode::Text() const { return node_ ? TakeXml(xmlNodeGetContent(N(node_))) : QString(); }

void TXmlNode::SetText(const QString& text) {
    if (!node_) throw EXmlError(QStringLiteral("Text set on no element"));
    const QByteArray utf8 = CheckedText(text);
    // The old children are removed first; xmlNodeAddContent then appends the text as a single text
    // node.
    xmlNodeSetContent(N(node_), nullptr);
    xmlNodeAddContent(N(node_), X(utf8));
}

// ---- documents ----

TXmlDocument::TXmlDocument() { Clear(); }

TXmlDocument::~TXmlDocument() { xmlFreeDoc(D(doc_)); }

void TXmlDocument::Clear() {
    // Clear is also called by the constructor, while doc_ is still null.
    xmlFreeDoc(D(doc_));
    doc_ = xmlNewDoc(reinterpret_cast<const xmlChar*>("1.0"));
}

// Large text is allowed (what the writer saves, the reader takes back); entities are not.
void TXmlDocument::Parse(const std::function<void*(void* context, int options)>& read, const TXmlFileSource* source) {
    // The state collects errors and is reached by the parser callbacks through ctxt->_private.
    TXmlParseState state;
    xmlParserCtxtPtr ctxt = xmlNewParserCtxt();
    if (!ctxt) throw EXmlError(QStringLiteral("Out of memory for the XML parser"));
    ctxt->_private = &state;
    // Entity declarations are refused on the context's own handler before anything is read.
    RefuseEntityDeclarations(ctxt->sax);
    auto parsed = static_cast<xmlDocPtr>(read(ctxt, kXmlParseOptions));
    // The context is freed before the checks; the parsed document is separate from it.
    xmlFreeParserCtxt(ctxt);
    // A missing document, no root element, refused input or a file error all reject the load; doc_
    // is replaced only after all pass, so a failed load keeps the previous content.
    if (!parsed || !xmlDocGetRootElement(parsed) || state.errors.Refused() || (source && source->error)) {
        xmlFreeDoc(parsed);
        RaiseParseError(state, source);
    }
    xmlFreeDoc(D(doc_));
    doc_ = parsed;
}

void TXmlDocument::LoadFromBytes(const QByteArray& bytes) {
    // xmlCtxtReadMemory takes an int length, so anything past that limit is refused before the
    // cast below.
    if (bytes.size() > kMaxBytes) throw EXmlError(QStringLiteral("Invalid XML: the document is larger than 2 GB"));
    Parse(
        [&bytes](void* ctxt, int options) {
            return xmlCtxtReadMemory(static_cast<xmlParserCtxtPtr>(ctxt), bytes.constData(),
                                     static_cast<int>(bytes.size()), nullptr, nullptr, options);
        },
        nullptr);
}

// Read as it is parsed, the file is never held whole.
void TXmlDocument::LoadFromFile(const QString& fileName) {
    // The reader is limited to kMaxDocumentFileBytes; source is passed to Parse so that a read
    // error it records is raised.
    TFileReader reader(fileName, kMaxDocumentFileBytes);
    TXmlFileSource source{reader, nullptr};
    Parse(
        [&source](void* ctxt, int options) {
            return xmlCtxtReadIO(static_cast<xmlParserCtxtPtr>(ctxt), &TXmlFileSource::Read, nullptr, &source, nullptr,
                                 nullptr, options);
        },
        &source);
}

QByteArray TXmlDocument::SaveToBytes() const {
    TXmlErrorCapture errors;
    xmlChar* memory = nullptr;
    int size = 0;
    // The last argument asks for indented output; errors during the dump are collected by the
    // capture.
    xmlDocDumpFormatMemoryEnc(D(doc_), &memory, &size, kXmlSavedEncoding, 1);
    // A null buffer means the dump failed.
    if (!memory) throw EXmlError(QStringLiteral("The XML document cannot be written: %1").arg(errors.Text(QString())));
    const QByteArray bytes(reinterpret_cast<const char*>(memory), size);
    xmlFree(memory);
    return bytes;
}

// The bytes are built whole first, so a failing dump never touches the file.
void TXmlDocument::SaveToFile(const QString& fileName) const { WriteWholeFile(fileName, SaveToBytes()); }

TXmlNode TXmlDocument::DocumentElement() const { return TXmlNode(xmlDocGetRootElement(D(doc_))); }

TXmlNode TXmlDocument::SetDocumentElement(const QString& name) {
    // The new root is created and its name checked before the old content is dropped, so a failure
    // leaves the document as it was.
    xmlNodePtr root = xmlNewDocNode(D(doc_), nullptr, X(CheckedName(name)), nullptr);
    if (!root) throw EXmlError(QStringLiteral("Element %1 cannot be created").arg(name));
    // Comments, processing instructions and the DTD go along with the old root.
    for (xmlNodePtr n = D(doc_)->children; n;) {  // drop everything the old content had
        xmlNodePtr next = n->next;
        xmlUnlinkNode(n);
        xmlFreeNode(n);
        n = next;
    }
    xmlDocSetRootElement(D(doc_), root);
    return TXmlNode(root);
}

QString PluralOf(const QString& name) {
    // Example: "Node" gives "Nodes" and "Class" gives "Classes"; only a lowercase final "s"
    // counts.
    return name + (name.endsWith(QLatin1Char('s')) ? QStringLiteral("es") : QStringLiteral("s"));
}
