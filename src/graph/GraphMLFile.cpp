/*
 * Reads and writes GraphML for the interchange graph. Reading feeds libxml2's SAX2 parser from
 * memory or a file, and TGraphMLReader builds nodes and edges as elements open and close. It
 * resolves data keys to their names, adds declared defaults the element did not give, takes node
 * positions from x/y data or yFiles geometry, and takes edge routes from a route key or yFiles
 * points. Exceptions thrown inside callbacks are stored in the parse state and checked once
 * parsing ends. Writing gathers each element's data first so every key can be declared before the
 * graph, then emits everything through libxml2's text writer.
 */
#include "graph/GraphMLFile.h"

#include "graph/GraphInterchange.h"
#include "graph/LinkCoords.h"
#include "kernel/XmlDocument.h"
#include "kernel/XmlParsing.h"

#include <QHash>
#include <QSet>

#include <libxml/SAX2.h>
#include <libxml/xmlwriter.h>

#include <cmath>
#include <cstring>
#include <memory>

namespace {

const QString kPositionX = QStringLiteral("x");
const QString kPositionY = QStringLiteral("y");
const QString kRoute = QStringLiteral("route");

// The scope comes from the key's "for" attribute and is "all" when that is missing; the default is
// the text of a nested default element.
struct TGraphMLKey {
    QString scope;  // "node", "edge", "graph" or "all"
    QString name;
    std::optional<QString> defaultValue;
};

QString Utf8(const xmlChar* text) { return QString::fromUtf8(reinterpret_cast<const char*>(text)); }

// The value of a SAX2 attribute (its bytes run from value to end, without a terminating NUL).
QString AttributeValue(const xmlChar** attributes, int count, const char* name) {
    // SAX2 hands over five pointers per attribute (local name, prefix, URI, value start, value
    // end); only the local name is compared, so a prefixed attribute matches too.
    for (int i = 0; i < count; ++i) {
        const xmlChar** a = attributes + i * 5;
        if (xmlStrEqual(a[0], BAD_CAST name))
            return QString::fromUtf8(reinterpret_cast<const char*>(a[3]), static_cast<qsizetype>(a[4] - a[3]));
    }
    // A missing attribute gives an empty string, which every caller treats as absent.
    return {};
}

std::optional<double> Number(const QString& text) {
    bool ok = false;
    // Surrounding spaces are allowed, and non-finite results count as no number so positions stay
    // finite.
    const double value = text.trimmed().toDouble(&ok);
    return ok && std::isfinite(value) ? std::optional(value) : std::nullopt;
}

// Points are separated by spaces, as RouteText writes them; one unreadable point makes the whole
// result empty, and the caller then keeps the text as a plain attribute. Text with no points gives
// an empty route, not a missing one.
std::optional<std::vector<QPointF>> RouteOf(const QString& text) {
    std::vector<QPointF> route;
    for (const QString& point : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        try {
            route.emplace_back(Str2Point(point));
        } catch (const Exception&) {
            return std::nullopt;
        }
    }
    return route;
}

// Builds the interchange graph as libxml2 hands over the document.
class TGraphMLReader {
public:
    static void Start(void* context, const xmlChar* localName, const xmlChar*, const xmlChar*, int, const xmlChar**,
                      int attributeCount, int, const xmlChar** attributes) {
        Guarded(context, [&](TGraphMLReader& reader) { reader.StartElement(localName, attributes, attributeCount); });
    }
    static void End(void* context, const xmlChar* localName, const xmlChar*, const xmlChar*) {
        Guarded(context, [&](TGraphMLReader& reader) { reader.EndElement(localName); });
    }
    // Text may arrive in several chunks, so it is appended, and only while Collect has switched
    // collecting on.
    static void Characters(void* context, const xmlChar* text, int length) {
        Guarded(context, [&](TGraphMLReader& reader) {
            if (reader.collecting_) reader.text_ += QString::fromUtf8(reinterpret_cast<const char*>(text), length);
        });
    }

    // The result is moved out, so it can be taken only once.
    TInterchangeGraph Take() {
        if (!seenGraph_) throw EInterchangeError(QStringLiteral("Invalid GraphML: the document holds no graph"));
        return std::move(result_);
    }

private:
    template <typename Action>
    static void Guarded(void* context, Action action) {
        auto* ctxt = static_cast<xmlParserCtxtPtr>(context);
        auto* state = static_cast<TXmlParseState*>(ctxt->_private);
        auto* reader = static_cast<TGraphMLReader*>(state->reader);
        if (state->failure) return;
        try {
            reader->line_ = xmlSAX2GetLineNumber(ctxt);
            action(*reader);
        } catch (...) {
            state->failure = std::current_exception();
            xmlStopParser(ctxt);
        }
    }

    [[noreturn]] void Fail(const QString& what) const {
        throw EInterchangeError(QStringLiteral("Invalid GraphML on line %1: %2").arg(line_).arg(what));
    }

    void StartElement(const xmlChar* localName, const xmlChar** attributes, int count) {
        const QString name = Utf8(localName);
        // Inside a data element the children are yFiles graphics, never graph structure.
        if (data_) {
            StartInData(name, attributes, count);
        } else if (name == QLatin1String("key")) {
            const QString id = AttributeValue(attributes, count, "id");
            if (id.isEmpty()) Fail(QStringLiteral("a key has no id"));
            QString scope = AttributeValue(attributes, count, "for");
            // A later key with the same id replaces the earlier one; key_ marks which key a nested
            // default belongs to.
            keys_.insert(id, {scope.isEmpty() ? QStringLiteral("all") : scope,
                              AttributeValue(attributes, count, "attr.name"), std::nullopt});
            key_ = id;
        } else if (name == QLatin1String("default") && !key_.isEmpty()) {
            Collect();
        } else if (name == QLatin1String("graph")) {
            // Only the first graph decides directedness, and a missing edgedefault means directed.
            if (!seenGraph_) result_.directed = AttributeValue(attributes, count, "edgedefault") != QLatin1String("undirected");
            seenGraph_ = true;
            // Each graph pushes the key of the node that encloses it, empty for the top graph. For
            // graph > node A > graph > node B, groups_ is ["", "A"] and B gets the group "A".
            groups_ << (openNodes_.empty() ? QString() : result_.nodes[openNodes_.back()].key);
        } else if (name == QLatin1String("node")) {
            if (!seenGraph_) Fail(QStringLiteral("a node lies outside a graph"));
            TInterchangeNode node;
            node.key = AttributeValue(attributes, count, "id");
            if (node.key.isEmpty()) Fail(QStringLiteral("a node has no id"));
            for (const QString& group : groups_)
                if (!group.isEmpty()) node.groups << group;
            // Indices rather than references are kept, since push_back may move the nodes.
            openNodes_.push_back(result_.nodes.size());
            result_.nodes.push_back(std::move(node));
            given_.clear();
        } else if (name == QLatin1String("edge")) {
            if (!seenGraph_) Fail(QStringLiteral("an edge lies outside a graph"));
            TInterchangeEdge edge;
            edge.source = AttributeValue(attributes, count, "source");
            edge.target = AttributeValue(attributes, count, "target");
            if (edge.source.isEmpty() || edge.target.isEmpty()) Fail(QStringLiteral("an edge lacks its source or target"));
            result_.edges.push_back(std::move(edge));
            // A single flag is enough because an edge is closed before another edge starts.
            inEdge_ = true;
            given_.clear();
        } else if (name == QLatin1String("data") && (inEdge_ || !openNodes_.empty())) {
            data_ = AttributeValue(attributes, count, "key");
            // data_ holds the key id while the element's text is collected.
            if (data_->isEmpty()) Fail(QStringLiteral("a data element has no key"));
            Collect();
        }
    }

    // yFiles' node and edge graphics carry the geometry, the labels and the path.
    void StartInData(const QString& name, const xmlChar** attributes, int count) {
        // Geometry gives the top-left corner and the size, and the centre becomes the position:
        // x=10, y=20, width=30, height=40 gives (25, 40). All four must be numbers.
        if (name == QLatin1String("Geometry") && !inEdge_) {
            const auto x = Number(AttributeValue(attributes, count, "x"));
            const auto y = Number(AttributeValue(attributes, count, "y"));
            const auto w = Number(AttributeValue(attributes, count, "width"));
            const auto h = Number(AttributeValue(attributes, count, "height"));
            if (x && y && w && h) CurrentNode().position = QPointF(*x + *w / 2, *y + *h / 2);
        } else if (name == QLatin1String("Point") && inEdge_) {
            const auto x = Number(AttributeValue(attributes, count, "x"));
            const auto y = Number(AttributeValue(attributes, count, "y"));
            if (!x || !y) return;
            auto& route = result_.edges.back().route;
            if (!route) route.emplace();
            route->emplace_back(*x, *y);
        } else if (name == QLatin1String("NodeLabel") || name == QLatin1String("EdgeLabel")) {
            text_.clear();
            inLabel_ = true;
        } else if (name == QLatin1String("Shape") && !inEdge_) {
            Add(QStringLiteral("shape"), AttributeValue(attributes, count, "type"));
        }
    }

    void EndElement(const xmlChar* localName) {
        const QString name = Utf8(localName);
        // Plain data becomes one attribute. Data with child elements adds nothing here, because
        // its children already added their parts.
        if (data_ && name == QLatin1String("data")) {
            if (!inLabel_ && !structured_) AddData(*data_, text_);
            data_.reset();
            structured_ = false;
            collecting_ = false;
        } else if (data_) {
            // Any closing child marks the data as structured, so its whole text is not added again
            // as a value.
            structured_ = true;
            if (inLabel_ && (name == QLatin1String("NodeLabel") || name == QLatin1String("EdgeLabel"))) {
                Add(QStringLiteral("label"), text_.trimmed());
                inLabel_ = false;
            }
        } else if (name == QLatin1String("default") && !key_.isEmpty()) {
            keys_[key_].defaultValue = text_;
            collecting_ = false;
        } else if (name == QLatin1String("key")) {
            key_.clear();
        } else if (name == QLatin1String("graph")) {
            if (!groups_.isEmpty()) groups_.removeLast();
        } else if (name == QLatin1String("node") && !openNodes_.empty()) {
            // Defaults are added before the position is taken, so a default x or y also counts,
            // and x/y data replaces a Geometry position.
            TakeDefaults(QStringLiteral("node"));
            FinishPosition(CurrentNode());
            openNodes_.pop_back();
            given_.clear();
        } else if (name == QLatin1String("edge") && inEdge_) {
            TakeDefaults(QStringLiteral("edge"));
            inEdge_ = false;
            given_.clear();
        }
    }

    void Collect() {
        text_.clear();
        collecting_ = true;
    }

    TInterchangeNode& CurrentNode() { return result_.nodes[openNodes_.back()]; }
    TInterchangeAttributes& CurrentAttributes() {
        // While an edge is open its data goes to the edge, even inside an open node.
        return inEdge_ ? result_.edges.back().attributes : CurrentNode().attributes;
    }

    void AddData(const QString& keyId, const QString& value) {
        const auto key = keys_.constFind(keyId);
        // Undeclared keys and keys without attr.name use the key id as the attribute name.
        const QString name = key == keys_.cend() || key->name.isEmpty() ? keyId : key->name;
        // The key counts as given even when its value becomes a route, so its default is not added
        // as well.
        given_.insert(keyId);
        if (inEdge_ && name == kRoute) {
            if (auto route = RouteOf(value)) {
                result_.edges.back().route = std::move(route);
                return;
            }
        }
        Add(name, value);
    }

    void Add(const QString& name, const QString& value) { CurrentAttributes().emplace_back(name, value); }

    // Keys with a default that the element did not give.
    void TakeDefaults(const QString& scope) {
        // QHash has no fixed order, so defaults are added in no particular order.
        for (auto it = keys_.cbegin(); it != keys_.cend(); ++it)
            if (it->defaultValue && (it->scope == scope || it->scope == QLatin1String("all")) && !given_.contains(it.key()))
                Add(it->name.isEmpty() ? it.key() : it->name, *it->defaultValue);
    }

    // "x" and "y" that are numbers are the node's position.
    static void FinishPosition(TInterchangeNode& node) {
        // The last x and the last y win. Only when both are numbers do they become the position
        // and get removed from the attributes; x="3", y="abc" leaves both as attributes.
        std::optional<double> x;
        std::optional<double> y;
        for (const auto& [name, value] : node.attributes) {
            if (name == kPositionX) x = Number(value);
            if (name == kPositionY) y = Number(value);
        }
        if (!x || !y) return;
        node.position = QPointF(*x, *y);
        std::erase_if(node.attributes, [](const auto& a) { return a.first == kPositionX || a.first == kPositionY; });
    }

    TInterchangeGraph result_;
    QHash<QString, TGraphMLKey> keys_;
    // Id of the key element being read, empty outside keys.
    QString key_;
    bool seenGraph_ = false;
    // The node each open graph lies in (empty for a top-level graph).
    QStringList groups_;
    // Indices into result_.nodes of the open nodes, innermost last.
    std::vector<size_t> openNodes_;
    bool inEdge_ = false;
    std::optional<QString> data_;
    // Set when the open data element has child elements.
    bool structured_ = false;
    bool inLabel_ = false;
    bool collecting_ = false;
    QString text_;
    // Key ids given by the current node or edge.
    QSet<QString> given_;
    int line_ = 0;
};

// Hands out consecutive chunks and returns 0 at the end: 10 bytes read 4 at a time give 4, 4, 2,
// 0.
struct TMemorySource {
    QByteArrayView bytes;
    qsizetype offset = 0;

    static int Read(void* context, char* buffer, int size) {
        auto* source = static_cast<TMemorySource*>(context);
        const qsizetype n = std::min<qsizetype>(size, source->bytes.size() - source->offset);
        std::memcpy(buffer, source->bytes.data() + source->offset, static_cast<size_t>(n));
        source->offset += n;
        return static_cast<int>(n);
    }
};

TInterchangeGraph Parse(xmlInputReadCallback read, void* context, const TXmlFileSource* fileSource) {
    TGraphMLReader reader;
    TXmlParseState state;
    state.reader = &reader;
    xmlSAXHandler sax{};
    sax.initialized = XML_SAX2_MAGIC;
    sax.startElementNs = &TGraphMLReader::Start;
    sax.endElementNs = &TGraphMLReader::End;
    sax.characters = &TGraphMLReader::Characters;
    sax.cdataBlock = &TGraphMLReader::Characters;
    RefuseEntityDeclarations(&sax);
    // With no user data, libxml2 passes the parser context to the callbacks, which Guarded uses to
    // reach the state through _private.
    xmlParserCtxtPtr ctxt = xmlCreateIOParserCtxt(&sax, nullptr, read, nullptr, context, XML_CHAR_ENCODING_NONE);
    if (!ctxt) throw EXmlError(QStringLiteral("Out of memory for the XML parser"));
    // The state must be attached before parsing, since every callback reads it.
    ctxt->_private = &state;
    xmlCtxtUseOptions(ctxt, kXmlParseOptions);
    xmlParseDocument(ctxt);
    // Read before the context is freed, together with any document it built.
    const bool wellFormed = ctxt->wellFormed;
    xmlFreeDoc(ctxt->myDoc);
    xmlFreeParserCtxt(ctxt);
    // Malformed input, refused content, a stored callback exception and a file read error are all
    // reported through RaiseParseError before Take is reached.
    if (!wellFormed || state.errors.Refused() || state.failure || (fileSource && fileSource->error))
        RaiseParseError(state, fileSource);
    return reader.Take();
}

// libxml2's text writer into a byte array; each call's failure raises.
class TGraphMLWriter {
public:
    // buffer_ is declared before writer_, so it exists when the writer is created on it.
    TGraphMLWriter() : buffer_(xmlBufferCreate()), writer_(xmlNewTextWriterMemory(buffer_, 0)) {
        if (!buffer_ || !writer_) throw EXmlError(QStringLiteral("Out of memory for the XML writer"));
        xmlTextWriterSetIndent(writer_, 1);
        xmlTextWriterSetIndentString(writer_, BAD_CAST "  ");
    }
    // After Finish the writer is already freed and null; the buffer is always freed here.
    ~TGraphMLWriter() {
        if (writer_) xmlFreeTextWriter(writer_);
        xmlBufferFree(buffer_);
    }
    TGraphMLWriter(const TGraphMLWriter&) = delete;
    TGraphMLWriter& operator=(const TGraphMLWriter&) = delete;

    void StartDocument() { Check(xmlTextWriterStartDocument(writer_, "1.0", "UTF-8", nullptr)); }
    void Start(const char* name) { Check(xmlTextWriterStartElement(writer_, BAD_CAST name)); }
    void Attribute(const char* name, const QString& value) {
        Check(xmlTextWriterWriteAttribute(writer_, BAD_CAST name, BAD_CAST value.toUtf8().constData()));
    }
    void Text(const QString& value) { Check(xmlTextWriterWriteString(writer_, BAD_CAST value.toUtf8().constData())); }
    void End() { Check(xmlTextWriterEndElement(writer_)); }
    // The writer is freed before the buffer is read and set to null, so the destructor does not
    // free it again.
    QByteArray Finish() {
        Check(xmlTextWriterEndDocument(writer_));
        xmlFreeTextWriter(writer_);
        writer_ = nullptr;
        return QByteArray(reinterpret_cast<const char*>(xmlBufferContent(buffer_)), xmlBufferLength(buffer_));
    }

private:
    static void Check(int result) {
        if (result < 0) throw EXmlError(QStringLiteral("The GraphML document could not be written"));
    }

    xmlBufferPtr buffer_;
    xmlTextWriterPtr writer_;
};

// Points are rounded to integers and joined with spaces, the form RouteOf reads back.
QString RouteText(const std::vector<QPointF>& route) {
    QStringList points;
    for (const QPointF& point : route) points << Point2Str(point.toPoint());
    return points.join(QLatin1Char(' '));
}

// One key per attribute name and scope, in the order the names first come.
class TKeyTable {
public:
    QString Id(const QString& scope, const QString& name) {
        // The id is the name with "n_" for nodes and "e_" for any other scope: a node's "label"
        // becomes "n_label". Its first use records the key in order.
        const QString id = (scope == QLatin1String("node") ? QStringLiteral("n_") : QStringLiteral("e_")) + name;
        if (!seen_.contains(id)) {
            seen_.insert(id);
            keys_.push_back({id, scope, name});
        }
        return id;
    }
    struct Key {
        QString id;
        QString scope;
        QString name;
    };
    const std::vector<Key>& Keys() const { return keys_; }

private:
    QSet<QString> seen_;
    std::vector<Key> keys_;
};

}  // namespace

TInterchangeGraph ParseGraphML(QByteArrayView bytes) {
    TMemorySource source{bytes};
    return Parse(&TMemorySource::Read, &source, nullptr);
}

TInterchangeGraph ReadGraphMLFile(const QString& fileName) {
    // The file is read with a size cap.
    TFileReader reader(fileName, kMaxInterchangeFileBytes);
    TXmlFileSource source{reader, nullptr};
    return Parse(&TXmlFileSource::Read, &source, &source);
}

QByteArray WriteGraphML(const TInterchangeGraph& graph) {
    TKeyTable keys;
    // The data of each element by key, gathered first: GraphML wants the keys before the graph.
    using TData = std::vector<std::pair<QString, QString>>;
    // nodeData[i] belongs to graph.nodes[i]; edges are paired the same way below.
    std::vector<TData> nodeData;
    for (const TInterchangeNode& node : graph.nodes) {
        TData data;
        for (const auto& [name, value] : node.attributes) data.emplace_back(keys.Id(QStringLiteral("node"), name), value);
        if (node.position) {
            // Up to 15 significant digits, so 12.5 is written as "12.5".
            data.emplace_back(keys.Id(QStringLiteral("node"), kPositionX), QString::number(node.position->x(), 'g', 15));
            data.emplace_back(keys.Id(QStringLiteral("node"), kPositionY), QString::number(node.position->y(), 'g', 15));
        }
        nodeData.push_back(std::move(data));
    }
    std::vector<TData> edgeData;
    for (const TInterchangeEdge& edge : graph.edges) {
        TData data;
        for (const auto& [name, value] : edge.attributes) data.emplace_back(keys.Id(QStringLiteral("edge"), name), value);
        // An empty route is not written, so it reads back as no route.
        if (edge.route && !edge.route->empty())
            data.emplace_back(keys.Id(QStringLiteral("edge"), kRoute), RouteText(*edge.route));
        edgeData.push_back(std::move(data));
    }
    TGraphMLWriter writer;
    writer.StartDocument();
    writer.Start("graphml");
    writer.Attribute("xmlns", QStringLiteral("http://graphml.graphdrawing.org/xmlns"));
    for (const TKeyTable::Key& key : keys.Keys()) {
        writer.Start("key");
        writer.Attribute("id", key.id);
        writer.Attribute("for", key.scope);
        writer.Attribute("attr.name", key.name);
        writer.Attribute("attr.type", QStringLiteral("string"));
        writer.End();
    }
    writer.Start("graph");
    // An unnamed graph gets the id "graph".
    writer.Attribute("id", graph.name.isEmpty() ? QStringLiteral("graph") : graph.name);
    writer.Attribute("edgedefault", graph.directed ? QStringLiteral("directed") : QStringLiteral("undirected"));
    auto writeData = [&writer](const TData& data) {
        for (const auto& [key, value] : data) {
            writer.Start("data");
            writer.Attribute("key", key);
            writer.Text(value);
            writer.End();
        }
    };
    for (size_t i = 0; i < graph.nodes.size(); ++i) {
        writer.Start("node");
        writer.Attribute("id", graph.nodes[i].key);
        writeData(nodeData[i]);
        writer.End();
    }
    for (size_t i = 0; i < graph.edges.size(); ++i) {
        writer.Start("edge");
        writer.Attribute("source", graph.edges[i].source);
        writer.Attribute("target", graph.edges[i].target);
        writeData(edgeData[i]);
        writer.End();
    }
    // Closes the graph and then the graphml element.
    writer.End();
    writer.End();
    return writer.Finish();
}
