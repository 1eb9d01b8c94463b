#pragma once

#include "kernel/Exceptions.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <limits>
#include <vector>

struct TXmlFileSource;

// Malformed XML, an unreadable file, or a name or text that XML cannot carry.
VELMORA_DECLARE_EXCEPTION(EXmlError, Exception)

// An element of a TXmlDocument; a light handle that the document owns. A null node answers
// empty values and null children.
class TXmlNode {
public:
    TXmlNode() = default;

    bool IsNull() const { return node_ == nullptr; }
    explicit operator bool() const { return node_ != nullptr; }
    bool operator==(const TXmlNode& other) const { return node_ == other.node_; }

    QString Name() const;

    bool HasAttribute(const QString& name) const;
    // The attribute's value; empty when it is missing.
    QString Attribute(const QString& name) const;
    void SetAttribute(const QString& name, const QString& value);
    // Attribute names in document order.
    QStringList AttributeNames() const;

    // Appends a child element.
    TXmlNode AddChild(const QString& name);
    // The first child element (of that name, when given).
    TXmlNode FirstChild(const QString& name = {}) const;
    // The next sibling element (of that name, when given).
    TXmlNode NextSibling(const QString& name = {}) const;
    // Child elements in document order (of that name, when given).
    std::vector<TXmlNode> Children(const QString& name = {}) const;

    // The text content of the element and everything below it.
    QString Text() const;
    void SetText(const QString& text);

private:
    friend class TXmlDocument;
    explicit TXmlNode(void* node) : node_(node) {}
    void* node_ = nullptr;
};

// An XML document in memory. Files are read in the encoding their declaration names and
// written as WINDOWS-1251 with the declaration line; characters outside Windows-1251 are
// written as character references. Text of any length reads back; a document that declares
// entities is refused. Errors are one line each; libxml2 prints nothing.
class TXmlDocument {
public:
    TXmlDocument();
    ~TXmlDocument();
    TXmlDocument(const TXmlDocument&) = delete;
    TXmlDocument& operator=(const TXmlDocument&) = delete;

    void Clear();
    bool IsEmpty() const { return DocumentElement().IsNull(); }

    void LoadFromBytes(const QByteArray& bytes);
    void LoadFromFile(const QString& fileName);
    QByteArray SaveToBytes() const;
    void SaveToFile(const QString& fileName) const;

    TXmlNode DocumentElement() const;
    // Replaces the document's content by an empty root element of that name.
    TXmlNode SetDocumentElement(const QString& name);

private:
    // What libxml2 parses from memory in one piece.
    static constexpr qint64 kMaxBytes = std::numeric_limits<int>::max();

    // Runs libxml2's read on a parser context set up for our documents (handed over as a
    // pointer, with the parse options) and takes the document it answers; `source` is the file
    // it reads, if any.
    void Parse(const std::function<void*(void* context, int options)>& read, const TXmlFileSource* source);

    void* doc_ = nullptr;
};

// Raises EXmlError unless the name is an XML name.
void CheckXmlName(const QString& name);
// The error for the character at `index` of the text, which XML 1.0 cannot carry (most control
// characters, not even as references).
[[noreturn]] void NotXmlCharacter(QStringView text, qsizetype index);

// The container element's name for elements of `name`: name + "s", or + "es" after an "s".
QString PluralOf(const QString& name);
