#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>

#include <memory>
#include <utility>
#include <vector>

class TXmlElementTree;

// An element of a TXmlElementTree; a light handle that the tree owns. It answers what a
// TXmlNode of the same element answers; a null element answers empty values and null children.
class TXmlElement {
public:
    TXmlElement() = default;

    explicit operator bool() const { return tree_ != nullptr; }

    QString Name() const;
    bool HasAttribute(const QString& name) const;
    // The attribute's value; empty when it is missing.
    QString Attribute(const QString& name) const;
    // The first child element (of that name, when given).
    TXmlElement FirstChild(const QString& name = {}) const;
    // The next sibling element (of that name, when given).
    TXmlElement NextSibling(const QString& name = {}) const;

private:
    friend class TXmlElementTree;
    TXmlElement(const TXmlElementTree* tree, int index) : tree_(index >= 0 ? tree : nullptr), index_(index) {}
    TXmlElement Matching(int index, const QString& name) const;

    const TXmlElementTree* tree_ = nullptr;
    int index_ = -1;
};

// The elements and attributes of an XML file and nothing else, taken from libxml2's parser as
// the file is read, without building its document tree: for large files that are read once,
// such as graph files. A file reads as TXmlDocument::LoadFromFile reads it: the encoding its
// declaration names, entity declarations refused, the same errors.
class TXmlElementTree {
public:
    TXmlElementTree();
    ~TXmlElementTree();
    TXmlElementTree(const TXmlElementTree&) = delete;
    TXmlElementTree& operator=(const TXmlElementTree&) = delete;

    void LoadFromFile(const QString& fileName);
    TXmlElement Root() const { return TXmlElement(this, elements_.empty() ? -1 : 0); }

private:
    friend class TXmlElement;
    friend class TXmlTreeBuilder;

    struct TElement {
        int name = 0;
        int firstChild = -1;
        int lastChild = -1;
        int next = -1;
        int firstAttribute = 0;
        int attributeCount = 0;
    };
    struct TAttribute {
        int name;
        const char* value;  // UTF-8, in the tree's own storage
        int length;
    };

    void Clear();
    int NameIndex(const char* utf8);
    const char* Store(const char* utf8, int length);
    std::pair<const char*, int> StoreValue(const char* utf8, int length);
    // The first attribute of that name in any namespace.
    const TAttribute* OwnAttribute(const TElement& element, const QString& name) const;
    // A default the document's DTD declares for an attribute of that element.
    const QString* DeclaredDefault(const TElement& element, const QString& name) const;

    std::vector<QString> names_;
    std::vector<QByteArray> utf8Names_;
    // The names' indexes by the address libxml2 hands them at, while a file is read.
    QHash<const char*, int> nameIndexes_;
    std::vector<TElement> elements_;
    std::vector<TAttribute> attributes_;
    // Attribute values, in blocks that never move.
    std::vector<std::unique_ptr<char[]>> blocks_;
    qsizetype blockFree_ = 0;
    QHash<QString, QHash<QString, QString>> declaredDefaults_;
};

