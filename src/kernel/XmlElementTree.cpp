/*
 * Reads an XML file through libxml2's SAX2 callbacks into flat arrays instead of a node tree.
 * TXmlTreeBuilder receives element starts and ends and attribute declarations through the parser
 * state in ctxt->_private. It appends each element to elements_ and links it under its parent
 * using a stack of open indexes, while names are interned and attribute values copied into blocks
 * that never move. TXmlElement is a tree-and-index handle that reads those arrays, matching names
 * and DTD defaults as TXmlNode does. LoadFromFile clears the tree before parsing and again on any
 * failure, so a failed load leaves it empty.
 */
#include "kernel/XmlElementTree.h"

#include "kernel/XmlDocument.h"
#include "kernel/XmlParsing.h"

#include <libxml/parserInternals.h>
#include <libxml/tree.h>

#include <cstring>

namespace {

// Values are packed into 1 MiB blocks; a value over a quarter of that gets a block of its own.
constexpr qsizetype kBlockBytes = 1 << 20;

const char* C(const xmlChar* text) { return reinterpret_cast<const char*>(text); }

}  // namespace

// Receives libxml2's elements and attributes and adds them to the tree.
class TXmlTreeBuilder {
public:
    explicit TXmlTreeBuilder(TXmlElementTree& tree) : tree_(tree) {}

    static TXmlTreeBuilder& Of(void* context) {
        auto* ctxt = static_cast<xmlParserCtxtPtr>(context);
        // The builder is reached through the parse state's reader field, which LoadFromFile sets
        // before parsing.
        return *static_cast<TXmlTreeBuilder*>(static_cast<TXmlParseState*>(ctxt->_private)->reader);
    }

    // An error of ours stops the parser; it is raised once libxml2 has returned.
    template <class Action>
    static void Guarded(void* context, const Action& action) {
        // An exception must not cross libxml2's C frames: it is kept in the state's failure field
        // and the parser is stopped, and LoadFromFile checks failure once parsing has returned.
        try {
            action(Of(context));
        } catch (...) {
            auto* ctxt = static_cast<xmlParserCtxtPtr>(context);
            static_cast<TXmlParseState*>(ctxt->_private)->failure = std::current_exception();
            xmlStopParser(ctxt);
        }
    }

    // Attributes come as five pointers each: name, prefix, namespace, value and its end. Those
    // a DTD adds by default come last and are left out, as the document tree leaves them out.
    static void StartElement(void* context, const xmlChar* name, const xmlChar*, const xmlChar*, int, const xmlChar**,
                             int attributeCount, int defaulted, const xmlChar** attributes) {
        Guarded(context, [&](TXmlTreeBuilder& builder) {
            // The defaulted attributes come last in the array, so passing the count less them
            // keeps only those written in the file.
            builder.Start(name, attributeCount - defaulted, attributes);
        });
    }

    static void EndElement(void* context, const xmlChar*, const xmlChar*, const xmlChar*) {
        Guarded(context, [](TXmlTreeBuilder& builder) { builder.open_.pop_back(); });
    }

    static void AttributeDecl(void* context, const xmlChar* element, const xmlChar* name, int, int,
                              const xmlChar* defaultValue, xmlEnumerationPtr values) {
        // The enumeration is freed first, also when the declaration has no default.
        xmlFreeEnumeration(values);
        if (!defaultValue) return;
        Guarded(context, [&](TXmlTreeBuilder& builder) {
            QHash<QString, QString>& defaults = builder.tree_.declaredDefaults_[QString::fromUtf8(C(element))];
            const QString attribute = QString::fromUtf8(C(name));
            // The first declaration of an attribute wins; a later one for the same element and
            // attribute is ignored.
            if (!defaults.contains(attribute)) defaults.insert(attribute, QString::fromUtf8(C(defaultValue)));
        });
    }

private:
    void Start(const xmlChar* name, int attributeCount, const xmlChar** attributes) {
        TXmlElementTree& t = tree_;
        // An element's index is its position in elements_, taken before it is pushed; the first
        // element read, the root, is index 0.
        const int index = static_cast<int>(t.elements_.size());
        TXmlElementTree::TElement element{};
        element.name = t.NameIndex(C(name));
        // An element's attributes lie next to each other from firstAttribute, attributeCount of
        // them.
        element.firstAttribute = static_cast<int>(t.attributes_.size());
        element.attributeCount = attributeCount;
        for (int i = 0; i < attributeCount; ++i) {
            const xmlChar* const* a = attributes + 5 * i;
            // a[3] is the value's start and a[4] its end; the value is not NUL-terminated, so its
            // length is their difference.
            const auto [value, length] = t.StoreValue(C(a[3]), static_cast<int>(a[4] - a[3]));
            t.attributes_.push_back({t.NameIndex(C(a[0])), value, length});
        }
        // The parent keeps its last child, so appending costs one step: with children 3 and 7, a
        // new child 9 sets element 7's next to 9 and lastChild to 9.
        if (!open_.empty()) {
            TXmlElementTree::TElement& parent = t.elements_[static_cast<size_t>(open_.back())];
            if (parent.lastChild >= 0)
                t.elements_[static_cast<size_t>(parent.lastChild)].next = index;
            else
                parent.firstChild = index;
            parent.lastChild = index;
        }
        // The push comes after the parent is linked, because `parent` refers into elements_ and a
        // push may move its storage.
        t.elements_.push_back(element);
        open_.push_back(index);
    }

    TXmlElementTree& tree_;
    std::vector<int> open_;
};

TXmlElementTree::TXmlElementTree() = default;
TXmlElementTree::~TXmlElementTree() = default;

void TXmlElementTree::Clear() {
    names_.clear();
    utf8Names_.clear();
    nameIndexes_.clear();
    elements_.clear();
    attributes_.clear();
    blocks_.clear();
    blockFree_ = 0;
    declaredDefaults_.clear();
}

int TXmlElementTree::NameIndex(const char* utf8) {
    const auto it = nameIndexes_.constFind(utf8);
    // The keys are the addresses libxml2 hands names at; comparing the stored bytes guards against
    // an address reused for another name. A name met at a new address gets another index, which
    // lookups tolerate since they compare the QStrings.
    if (it != nameIndexes_.cend() && utf8Names_[static_cast<size_t>(it.value())] == utf8) return it.value();
    const int index = static_cast<int>(names_.size());
    utf8Names_.emplace_back(utf8);
    names_.push_back(QString::fromUtf8(utf8));
    nameIndexes_.insert(utf8, index);
    return index;
}

// libxml2 hands every "&" of a value over as "&#38;", for the document tree to take apart.
std::pair<const char*, int> TXmlElementTree::StoreValue(const char* utf8, int length) {
    // A value without "&" is stored as it comes.
    if (!std::memchr(utf8, '&', static_cast<size_t>(length))) return {Store(utf8, length), length};
    // Example: "a&#38;b", 7 bytes, becomes "a&b", 3 bytes.
    const QByteArray value = QByteArray(utf8, length).replace("&#38;", "&");
    return {Store(value.constData(), static_cast<int>(value.size())), static_cast<int>(value.size())};
}

const char* TXmlElementTree::Store(const char* utf8, int length) {
    // A large value's own block is put at the front, so back() stays the block being filled.
    if (length > kBlockBytes / 4) {
        blocks_.insert(blocks_.begin(), std::make_unique<char[]>(static_cast<size_t>(length)));
        std::memcpy(blocks_.front().get(), utf8, static_cast<size_t>(length));
        return blocks_.front().get();
    }
    // When a value does not fit, a fresh block is started and the rest of the old one stays
    // unused.
    if (blocks_.empty() || length > blockFree_) {
        blocks_.push_back(std::make_unique<char[]>(kBlockBytes));
        blockFree_ = kBlockBytes;
    }
    // The used part of the current block is kBlockBytes less blockFree_, so the value goes right
    // after it.
    char* at = blocks_.back().get() + (kBlockBytes - blockFree_);
    std::memcpy(at, utf8, static_cast<size_t>(length));
    blockFree_ -= length;
    return at;
}

void TXmlElementTree::LoadFromFile(const QString& fileName) {
    // Clearing first keeps two files from mixing in one tree.
    Clear();
    TFileReader reader(fileName, kMaxDocumentFileBytes);
    TXmlFileSource source{reader, nullptr};
    TXmlTreeBuilder builder(*this);
    TXmlParseState state;
    state.reader = &builder;
    // Only three callbacks are set, so text, comments and the rest are never delivered; the magic
    // value selects the namespace form of startElementNs.
    xmlSAXHandler sax{};
    sax.initialized = XML_SAX2_MAGIC;
    sax.startElementNs = &TXmlTreeBuilder::StartElement;
    sax.endElementNs = &TXmlTreeBuilder::EndElement;
    sax.attributeDecl = &TXmlTreeBuilder::AttributeDecl;
    RefuseEntityDeclarations(&sax);
    xmlParserCtxtPtr ctxt =
        xmlCreateIOParserCtxt(&sax, nullptr, &TXmlFileSource::Read, nullptr, &source, XML_CHAR_ENCODING_NONE);
    if (!ctxt) throw EXmlError(QStringLiteral("Out of memory for the XML parser"));
    // The state is set before parsing so that every callback finds the builder and the error
    // collection.
    ctxt->_private = &state;
    xmlCtxtUseOptions(ctxt, kXmlParseOptions);
    xmlParseDocument(ctxt);
    const bool wellFormed = ctxt->wellFormed;
    xmlFreeDoc(ctxt->myDoc);  // libxml2 keeps the entities it meets in a document of its own
    xmlFreeParserCtxt(ctxt);
    // The keys are libxml2's addresses, which mean nothing once the context is freed; later
    // lookups use names_ only.
    nameIndexes_.clear();
    // A malformed file, one with no element, refused input, an error raised in a callback, or a
    // read error all empty the tree before the error is raised.
    if (!wellFormed || elements_.empty() || state.errors.Refused() || state.failure || source.error) {
        Clear();
        RaiseParseError(state, &source);
    }
}

const TXmlElementTree::TAttribute* TXmlElementTree::OwnAttribute(const TElement& element, const QString& name) const {
    for (int i = 0; i < element.attributeCount; ++i) {
        const TAttribute& a = attributes_[static_cast<size_t>(element.firstAttribute + i)];
        // Names are compared as strings, so several indexes of one name still match.
        if (names_[static_cast<size_t>(a.name)] == name) return &a;
    }
    return nullptr;
}

const QString* TXmlElementTree::DeclaredDefault(const TElement& element, const QString& name) const {
    // Defaults are kept by element name, so every element of that name shares them.
    const auto forElement = declaredDefaults_.constFind(names_[static_cast<size_t>(element.name)]);
    if (forElement == declaredDefaults_.cend()) return nullptr;
    const auto it = forElement->constFind(name);
    return it == forElement->cend() ? nullptr : &it.value();
}

// ---- elements ----

QString TXmlElement::Name() const {
    // index_ is valid here, since the constructor nulls tree_ for a negative index.
    return tree_ ? tree_->names_[static_cast<size_t>(tree_->elements_[static_cast<size_t>(index_)].name)] : QString();
}

// As libxml2's xmlHasProp and xmlGetProp: an attribute in any namespace, or a default the DTD
// declares.
bool TXmlElement::HasAttribute(const QString& name) const {
    if (!tree_) return false;
    const auto& element = tree_->elements_[static_cast<size_t>(index_)];
    // Own attributes are searched first; only a missing one falls back to a declared default.
    return tree_->OwnAttribute(element, name) || tree_->DeclaredDefault(element, name);
}

QString TXmlElement::Attribute(const QString& name) const {
    if (!tree_) return {};
    const auto& element = tree_->elements_[static_cast<size_t>(index_)];
    if (const auto* a = tree_->OwnAttribute(element, name)) return QString::fromUtf8(a->value, a->length);
    const QString* declared = tree_->DeclaredDefault(element, name);
    return declared ? *declared : QString();
}

TXmlElement TXmlElement::Matching(int index, const QString& name) const {
    // The walk follows next links from the given index until -1, which ends a sibling chain.
    while (index >= 0) {
        const auto& element = tree_->elements_[static_cast<size_t>(index)];
        if (name.isEmpty() || tree_->names_[static_cast<size_t>(element.name)] == name) return TXmlElement(tree_, index);
        index = element.next;
    }
    return {};
}

TXmlElement TXmlElement::FirstChild(const QString& name) const {
    // An element without children has firstChild -1, which gives a null element.
    return tree_ ? Matching(tree_->elements_[static_cast<size_t>(index_)].firstChild, name) : TXmlElement();
}

TXmlElement TXmlElement::NextSibling(const QString& name) const {
    return tree_ ? Matching(tree_->elements_[static_cast<size_t>(index_)].next, name) : TXmlElement();
}
