#include "graph/DotFile.h"

#include "graph/GraphvizLayout.h"
#include "graph/GraphvizSession.h"
#include "graph/HtmlLabel.h"
#include "kernel/WholeFile.h"

#include <QHash>
#include <QStringDecoder>

#include <graphviz/cgraph.h>

#include <algorithm>
#include <cmath>

// Exported by cgraph beside its public interface: empties the lexer's buffer.
extern "C" void aglexbad(void);

namespace {

// Decodes Graphviz's strings: UTF-8 unless the graph's charset names Latin-1, and Latin-1 for a
// string that is not UTF-8, as Graphviz itself falls back.
class TDotDecoder {
public:
    explicit TDotDecoder(const char* charset) {
        const QByteArray name = QByteArray(charset ? charset : "").toLower();
        latin1_ = name == "latin1" || name == "latin-1" || name == "l1" || name == "iso-8859-1" ||
                  name == "iso_8859-1" || name == "iso8859-1" || name == "iso-ir-100";
    }

    QString operator()(const char* text) const {
        if (!text) return {};
        if (latin1_) return QString::fromLatin1(text);
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        const QString decoded = utf8.decode(QByteArrayView(text));
        return utf8.hasError() ? QString::fromLatin1(text) : decoded;
    }

private:
    bool latin1_ = false;
};

// The names a label's escapes stand for.
struct TEscapeNames {
    QString graph;
    QString object;
    QString tail;
    QString head;
};

// Resolves the escapes of Graphviz's escString: \N, \G, \E, \T, \H by the names, \n and \l as
// line feeds, \r as a carriage return (the line end of hints), \\ as a backslash; any other
// escaped character stands for itself.
QString ResolveEscapes(const QString& text, const TEscapeNames& names) {
    QString result;
    result.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c != QLatin1Char('\\') || i + 1 == text.size()) {
            result += c;
            continue;
        }
        switch (text.at(++i).unicode()) {
        case 'N': result += names.object; break;
        case 'E': result += names.object; break;
        case 'G': result += names.graph; break;
        case 'T': result += names.tail; break;
        case 'H': result += names.head; break;
        case 'n':
        case 'l': result += QLatin1Char('\n'); break;
        case 'r': result += QLatin1Char('\r'); break;
        default: result += text.at(i); break;
        }
    }
    return result;
}

QString EscapeText(const QString& text) {
    QString escaped = text;
    escaped.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    escaped.replace(QLatin1Char('\r'), QStringLiteral("\\r")).replace(QLatin1Char('\n'), QStringLiteral("\\n"));
    return escaped;
}

bool IsEscString(const QString& name) { return name == QLatin1String("label") || name == QLatin1String("tooltip"); }

std::optional<QPointF> PointOf(const QString& text) {
    const QStringList parts = text.split(QLatin1Char(','));
    if (parts.size() < 2) return std::nullopt;
    bool okX = false;
    bool okY = false;
    const double x = parts.at(0).trimmed().toDouble(&okX);
    const double y = QString(parts.at(1)).remove(QLatin1Char('!')).trimmed().toDouble(&okY);
    if (!okX || !okY || !std::isfinite(x) || !std::isfinite(y)) return std::nullopt;
    return QPointF(x, -y);
}

// The joints of an edge's first spline ("e,x,y s,x,y p1 p2 ..."); none when it does not read.
std::optional<std::vector<QPointF>> RouteOf(const QString& pos) {
    std::vector<QPointF> controls;
    for (const QString& token : pos.section(QLatin1Char(';'), 0, 0).split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (token.startsWith(QLatin1String("e,")) || token.startsWith(QLatin1String("s,"))) continue;
        const std::optional<QPointF> point = PointOf(token);
        if (!point) return std::nullopt;
        controls.push_back(*point);
    }
    if (controls.size() < 4 || controls.size() % 3 != 1) return std::nullopt;
    return SplineJoints(controls);
}

class TDotReader {
public:
    TDotReader(Agraph_t* graph) : graph_(graph), decode_(agget(graph, const_cast<char*>("charset"))) {}

    TInterchangeGraph Read() {
        result_.name = decode_(agnameof(graph_));
        result_.directed = agisdirected(graph_);
        for (Agnode_t* node = agfstnode(graph_); node; node = agnxtnode(graph_, node)) ReadNode(node);
        ReadGroups(graph_);
        std::vector<Agedge_t*> edges;
        for (Agnode_t* node = agfstnode(graph_); node; node = agnxtnode(graph_, node))
            for (Agedge_t* edge = agfstout(graph_, node); edge; edge = agnxtout(graph_, edge)) edges.push_back(edge);
        std::sort(edges.begin(), edges.end(), [](Agedge_t* a, Agedge_t* b) { return AGSEQ(a) < AGSEQ(b); });
        for (Agedge_t* edge : edges) ReadEdge(edge);
        return std::move(result_);
    }

private:
    void ReadNode(Agnode_t* node) {
        TInterchangeNode item;
        item.key = decode_(agnameof(node));
        const TEscapeNames names{result_.name, item.key, {}, {}};
        for (Agsym_t* sym = agnxtattr(graph_, AGNODE, nullptr); sym; sym = agnxtattr(graph_, AGNODE, sym)) {
            const char* raw = agxget(node, sym);
            const QString name = decode_(sym->name);
            if (name == QLatin1String("pos")) {
                item.position = PointOf(decode_(raw));
                continue;
            }
            // An empty label shows nothing, as in Graphviz; other empty values are unset ones.
            if (raw && (*raw || name == QLatin1String("label")))
                item.attributes.emplace_back(name, Value(name, raw, names));
        }
        indexes_.insert(node, static_cast<int>(result_.nodes.size()));
        result_.nodes.push_back(std::move(item));
    }

    void ReadEdge(Agedge_t* edge) {
        TInterchangeEdge item;
        item.source = decode_(agnameof(agtail(edge)));
        item.target = decode_(agnameof(aghead(edge)));
        const QString arrow = result_.directed ? QStringLiteral("->") : QStringLiteral("--");
        const TEscapeNames names{result_.name, item.source + arrow + item.target, item.source, item.target};
        for (Agsym_t* sym = agnxtattr(graph_, AGEDGE, nullptr); sym; sym = agnxtattr(graph_, AGEDGE, sym)) {
            const char* raw = agxget(edge, sym);
            const QString name = decode_(sym->name);
            if (name == QLatin1String("pos")) {
                item.route = RouteOf(decode_(raw));
                continue;
            }
            // The edge's key tells parallel edges apart in the file; our links have ids.
            if (raw && *raw && name != QLatin1String("key")) item.attributes.emplace_back(name, Value(name, raw, names));
        }
        result_.edges.push_back(std::move(item));
    }

    QString Value(const QString& name, const char* raw, const TEscapeNames& names) const {
        if (aghtmlstr(const_cast<char*>(raw))) return FlattenHtmlLabel(QByteArray(raw));
        const QString value = decode_(raw);
        return IsEscString(name) ? ResolveEscapes(value, names) : value;
    }

    // Every subgraph with a name of its own (not an anonymous one) is a group of its nodes.
    void ReadGroups(Agraph_t* parent) {
        for (Agraph_t* sub = agfstsubg(parent); sub; sub = agnxtsubg(sub)) {
            const char* name = agnameof(sub);
            if (name && name[0] != '%')
                for (Agnode_t* node = agfstnode(sub); node; node = agnxtnode(sub, node))
                    result_.nodes[static_cast<size_t>(indexes_.value(agsubnode(graph_, node, 0)))].groups
                        << decode_(name);
            ReadGroups(sub);
        }
    }

    Agraph_t* graph_;
    TDotDecoder decode_;
    TInterchangeGraph result_;
    QHash<Agnode_t*, int> indexes_;
};

// Graphviz's writer puts its text through this discipline into a byte array.
int PutText(void* channel, const char* text) {
    static_cast<QByteArray*>(channel)->append(text);
    return 0;
}

int Flush(void*) { return 0; }

void SetAttribute(void* object, int kind, const QString& name, const QString& value) {
    Agraph_t* graph = agraphof(object);
    QByteArray utf8Name = name.toUtf8();
    Agsym_t* sym = agattr(graph, kind, utf8Name.data(), nullptr);
    // A node's label stands for its name unless it is set, so an empty one is written.
    const bool nodeLabel = kind == AGNODE && name == QLatin1String("label");
    if (!sym) sym = agattr(graph, kind, utf8Name.data(), const_cast<char*>(nodeLabel ? "\\N" : ""));
    QByteArray utf8 = (IsEscString(name) ? EscapeText(value) : value).toUtf8();
    agxset(object, sym, utf8.data());
}

QString PointText(const QPointF& point) {
    return QString::number(point.x(), 'g', 15) + QLatin1Char(',') + QString::number(-point.y(), 'g', 15);
}

// A spline of straight pieces through the ends and the points: each piece's control points lie
// on its own ends.
QString RouteText(const QPointF& from, const std::vector<QPointF>& route, const QPointF& to) {
    std::vector<QPointF> points{from};
    points.insert(points.end(), route.begin(), route.end());
    points.push_back(to);
    QStringList controls{PointText(points.front())};
    for (size_t i = 1; i < points.size(); ++i)
        controls << PointText(points[i - 1]) << PointText(points[i]) << PointText(points[i]);
    return controls.join(QLatin1Char(' '));
}

}  // namespace

TInterchangeGraph ParseDot(QByteArrayView text) {
    if (text.contains('\0')) throw EGraphvizError(QStringLiteral("Invalid DOT: the text holds a NUL byte"));
    const QByteArray terminated(text.data(), text.size());
    TGraphvizSession session;
    // The parser's lexer keeps what it buffered past the first graph and its line count from one
    // text to the next: both are dropped, so that each text is read alone.
    aglexbad();
    agsetfile(nullptr);
    TGraphvizGraph graph(agmemread(terminated.constData()));
    aglexbad();
    if (!graph.Get()) session.Fail(QStringLiteral("Invalid DOT"));
    return TDotReader(graph.Get()).Read();
}

TInterchangeGraph ReadDotFile(const QString& fileName) { return ParseDot(ReadWholeFile(fileName, kMaxInterchangeFileBytes)); }

QByteArray WriteDot(const TInterchangeGraph& source) {
    QByteArray text;
    TGraphvizSession session;
    Agiodisc_t io{AgIoDisc.afread, &PutText, &Flush};
    Agdisc_t disc{&AgMemDisc, &AgIdDisc, &io};
    QByteArray name = (source.name.isEmpty() ? QStringLiteral("graph") : source.name).toUtf8();
    TGraphvizGraph graph(agopen(name.data(), source.directed ? Agdirected : Agundirected, &disc));
    Agraph_t* g = graph.Get();
    QHash<QString, Agnode_t*> nodes;
    QHash<QString, QPointF> positions;
    for (const TInterchangeNode& item : source.nodes) {
        QByteArray key = item.key.toUtf8();
        Agnode_t* node = agnode(g, key.data(), 1);
        nodes.insert(item.key, node);
        for (const auto& [attribute, value] : item.attributes) SetAttribute(node, AGNODE, attribute, value);
        if (item.position) {
            SetAttribute(node, AGNODE, QStringLiteral("pos"), PointText(*item.position));
            positions.insert(item.key, *item.position);
        }
    }
    for (const TInterchangeEdge& item : source.edges) {
        Agedge_t* edge = agedge(g, nodes.value(item.source), nodes.value(item.target), nullptr, 1);
        for (const auto& [attribute, value] : item.attributes) SetAttribute(edge, AGEDGE, attribute, value);
        if (item.route && positions.contains(item.source) && positions.contains(item.target))
            SetAttribute(edge, AGEDGE, QStringLiteral("pos"),
                         RouteText(positions.value(item.source), *item.route, positions.value(item.target)));
    }
    if (agwrite(g, &text) == EOF) session.Fail(QStringLiteral("The DOT text could not be written"));
    return text;
}
