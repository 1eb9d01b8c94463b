/*
 * Converts between an interchange graph and a live graph in both directions. FillFromInterchange
 * hands the source to a TInterchangeFiller, which first gives every node key an id, then adds the
 * nodes, then the edges that look those ids up, and maps each attribute onto a caption, hint, URL,
 * frame kind, colour or semantic text, folding the rest into AProps as Prolog terms. While it
 * fills, the job-mode bit that adjusts inserted objects to the grid is off, and a scope guard
 * restores it even when an EInterchangeError is thrown midway. DescribeForInterchange walks the
 * objects the other way, keying nodes and link ends by their ids.
 */
#include "graph/GraphInterchange.h"

#include "graph/Graph.h"
#include "graph/GraphArrange.h"
#include "graph/GraphCoords.h"
#include "graph/GraphLink.h"
#include "graph/GraphNode.h"
#include "kernel/Colors.h"

#include <QColor>
#include <QHash>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSet>

namespace {

// Prefix of a stored URL; export strips it through URLOfCommand and import puts it back.
const QString kURLCommand = QStringLiteral("open ");
// Where nodes wait before an arrange places them.
constexpr int kFirstNodeCentre = 40;

// Frame kinds by the shapes that draw as they do.
std::optional<TGEObjFrameKindEnm> FrameKindOfShape(const QString& shape) {
    // Several names share one kind, so export through ShapeOfFrameKind gives back only one of
    // them: oval returns as ellipse, square and rect as box.
    static const QHash<QString, TGEObjFrameKindEnm> kinds = {
        {QStringLiteral("ellipse"), geofkEllipse}, {QStringLiteral("oval"), geofkEllipse},
        {QStringLiteral("box"), geofkRect},        {QStringLiteral("rect"), geofkRect},
        {QStringLiteral("rectangle"), geofkRect},  {QStringLiteral("square"), geofkRect},
        {QStringLiteral("circle"), geofkCircle},
    };
    // The shape is trimmed and lower-cased first, so " Oval " is found; an unknown shape gives
    // none and the caller leaves it to AProps.
    const auto it = kinds.constFind(shape.trimmed().toLower());
    return it == kinds.cend() ? std::nullopt : std::optional(it.value());
}

// Gives the name FrameKindOfShape reads back; ellipse and any value the switch does not list end
// as ellipse.
QString ShapeOfFrameKind(TGEObjFrameKindEnm kind) {
    switch (kind) {
    case geofkRect: return QStringLiteral("box");
    case geofkCircle: return QStringLiteral("circle");
    case geofkEllipse: break;
    }
    return QStringLiteral("ellipse");
}

// A colour name or "#rrggbb[aa]"; none for colour lists, schemes and other forms.
std::optional<TColor> ColorOfText(const QString& text) {
    QString value = text.trimmed();
    // Graphviz puts the alpha last, Qt first; ours has none.
    if (value.startsWith(QLatin1Char('#')) && value.size() == 9) value.truncate(7);
    // QColor::fromString reads names and "#rrggbb"; with the alpha pair cut, "#ff000080" reads as
    // "#ff0000". Anything it rejects gives none, so the attribute goes to AProps.
    const QColor color = QColor::fromString(value);
    if (!color.isValid()) return std::nullopt;
    return ColorFromQColor(color);
}

QString TextOfColor(TColor color) {
    // An invalid colour gives an empty string, which AddText skips, so no color attribute is
    // written.
    const QColor qcolor = ColorToQColor(color);
    return qcolor.isValid() ? qcolor.name(QColor::HexRgb) : QString();
}

// An atom as Prolog reads it: bare when it is a plain lower-case name, quoted otherwise.
QString PrologAtom(const QString& name) {
    // A lower-case first letter, then letters, digits or underscores: fontsize and fontSize stay
    // bare, Label and font-size are quoted.
    static const QRegularExpression plain(QStringLiteral("^[a-z][A-Za-z0-9_]*$"));
    if (plain.match(name).hasMatch()) return name;
    QString quoted = name;
    // Backslashes are escaped before quotes so the backslash added for a quote is not doubled
    // again: it's becomes 'it\'s'.
    quoted.replace(QLatin1Char('\\'), QStringLiteral("\\\\")).replace(QLatin1Char('\''), QStringLiteral("\\'"));
    quoted.replace(QLatin1Char('\n'), QStringLiteral("\\n")).replace(QLatin1Char('\r'), QStringLiteral("\\r"));
    return QLatin1Char('\'') + quoted + QLatin1Char('\'');
}

// The same escaping in double quotes; groups and unmatched attribute values go into AProps through
// it, e.g. a "b" becomes "a \"b\"".
QString PrologString(const QString& text) {
    QString quoted = text;
    quoted.replace(QLatin1Char('\\'), QStringLiteral("\\\\")).replace(QLatin1Char('"'), QStringLiteral("\\\""));
    quoted.replace(QLatin1Char('\n'), QStringLiteral("\\n")).replace(QLatin1Char('\r'), QStringLiteral("\\r"));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

// Both "open x" and "x" give x; an empty or blank command gives an empty string.
QString URLOfCommand(const QString& command) {
    const QString trimmed = command.trimmed();
    return trimmed.startsWith(kURLCommand) ? trimmed.mid(kURLCommand.size()).trimmed() : trimmed;
}

// Fills one graph from one source. ids_ maps each node key to the id chosen by AssignIds and is
// read by AddNode and AddLink, so AssignIds must run before either.
class TInterchangeFiller {
public:
    explicit TInterchangeFiller(TkvCustomGE& graph) : graph_(graph) {}

    // Nodes go in before edges because AddLink needs both ends already in the graph.
    void Fill(const TInterchangeGraph& source) {
        TGEViewState& view = graph_.ViewState();
        const TGEJobModesSet jobMode = view.JobMode();
        // Nodes go where the file puts them, not to the grid's corners.
        view.SetJobMode(jobMode & ~JobModeBit(gejmAdjustObjInsrtnToGrid));
        // The guard restores the caller's job mode on every exit, including an EInterchangeError
        // from AddNode or AddLink.
        const auto keepJobMode = qScopeGuard([&] { view.SetJobMode(jobMode); });
        // placed is true only when there is at least one node and every node has a position; with
        // no nodes it is false, but the arrange below is skipped.
        bool placed = !source.nodes.empty();
        for (const TInterchangeNode& node : source.nodes) placed = placed && node.position.has_value();
        AssignIds(source);
        for (const TInterchangeNode& node : source.nodes) AddNode(node, placed);
        for (const TInterchangeEdge& edge : source.edges) AddLink(edge, placed);
        // Without positions every node sits at kFirstNodeCentre; the caller's job mode is restored
        // before the layered arrange moves them.
        if (!placed && !source.nodes.empty()) {
            view.SetJobMode(jobMode);
            ArrangeGraph(graph_, TLayoutEngine::Dot);
        }
    }

private:
    // Keys that are free positive numbers keep them as ids; the others take the smallest free ones.
    void AssignIds(const TInterchangeGraph& source) {
        // Two passes: the first reserves each positive numeric key, the second hands the smallest
        // unused numbers to the rest. Keys "3", "a", "3x", "1" give 3, 2, 4, 1: "1" is reserved in
        // pass one, so "a" gets 2 and "3x" skips 3 to get 4.
        QSet<qint32> used;
        for (const TInterchangeNode& node : source.nodes) {
            // A repeated key throws whether or not it is numeric.
            if (ids_.contains(node.key))
                throw EInterchangeError(QStringLiteral("node %1 is given twice").arg(node.key));
            bool ok = false;
            const qint32 id = node.key.toInt(&ok);
            // A number already taken by an earlier node gets 0 here; since equal keys throw above,
            // this only happens for keys like "07" and "7" that read as the same number.
            ids_.insert(node.key, ok && id > 0 && !used.contains(id) ? id : 0);
            if (ok && id > 0) used.insert(id);
        }
        qint32 next = 1;
        for (const TInterchangeNode& node : source.nodes) {
            // 0 marks the keys still waiting; those that kept their own number are skipped.
            if (ids_.value(node.key) != 0) continue;
            while (used.contains(next)) ++next;
            ids_[node.key] = next;
            used.insert(next);
        }
    }

    void AddNode(const TInterchangeNode& source, bool placed) {
        // Positions are rounded and clamped to the coordinate range; without placement every node
        // starts on the same point.
        const QPoint at = placed ? ClampToAbsRange(QPoint(qRound64(source.position->x()), qRound64(source.position->y())))
                                 : QPoint(kFirstNodeCentre, kFirstNodeCentre);
        auto* node = new TkvGENode(&graph_, at.x(), at.y());
        // A negative index means the graph did not take the node, so it is deleted here before the
        // fill stops with an error.
        const int index = graph_.AddNode(at.x(), at.y(), node, ids_.value(source.key));
        if (index < 0) {
            delete node;
            throw EInterchangeError(QStringLiteral("node %1 cannot be added").arg(source.key));
        }
        // The key becomes the caption first; a label attribute applied below overwrites it.
        node->SetCaption(source.key);
        QStringList extras;
        // Groups go to AProps as one term: groups a and b give group=["a","b"].
        if (!source.groups.isEmpty()) {
            QStringList groups;
            for (const QString& group : source.groups) groups << PrologString(group);
            extras << QStringLiteral("group=[%1]").arg(groups.join(QLatin1Char(',')));
        }
        ApplyAttributes(*node, source.attributes, extras);
    }

    void AddLink(const TInterchangeEdge& source, bool placed) {
        // Both ends are looked up by key, so an edge naming an unknown key throws before any link
        // object is made.
        const auto from = ids_.constFind(source.source);
        const auto to = ids_.constFind(source.target);
        if (from == ids_.cend() || to == ids_.cend())
            throw EInterchangeError(QStringLiteral("the edge from %1 to %2 names a node the file does not have")
                                        .arg(source.source, source.target));
        auto* link = new TkvGELink(&graph_);
        // A negative answer means the graph refused the link; it is deleted and the fill stops.
        if (graph_.AddLink(from.value(), to.value(), link, -1) < 0) {
            delete link;
            throw EInterchangeError(
                QStringLiteral("the edge from %1 to %2 cannot be added").arg(source.source, source.target));
        }
        // Route points become knees only when the nodes kept the file's positions; otherwise the
        // route is dropped.
        if (placed && source.route)
            for (const QPointF& point : *source.route)
                link->AddKnee(ClampToAbsRange(QPoint(qRound64(point.x()), qRound64(point.y()))));
        QStringList extras;
        ApplyAttributes(*link, source.attributes, extras);
    }

    void ApplyAttributes(TkvGECustomObj& object, const TInterchangeAttributes& attributes, QStringList& extras) {
        // Attributes apply in file order, so a later label or URL overwrites an earlier one. An
        // AProps from the file is kept and unmatched attributes are appended after it.
        QString aProps;
        for (const auto& [name, value] : attributes) {
            if (name == QLatin1String("label")) {
                object.SetCaption(value);
            } else if (name == QLatin1String("tooltip")) {
                object.SetHint(value);
            } else if (name == QLatin1String("URL") || name == QLatin1String("href")) {
                // An empty URL clears it; otherwise the value is brought to the open command, so
                // "open x" and "x" both become "open x".
                object.SetURL(value.isEmpty() ? QString() : kURLCommand + URLOfCommand(value));
            } else if (name == QLatin1String("AType")) {
                object.SetAType(value);
            } else if (name == QLatin1String("AValue")) {
                object.SetAValue(value);
            } else if (name == QLatin1String("AProps")) {
                aProps = value;
            } else if (!ApplyLook(object, name, value)) {
                // Anything else, including a shape on a link or an unreadable colour, is kept as a
                // term: fontsize=12 gives fontsize="12".
                extras << PrologAtom(name) + QLatin1Char('=') + PrologString(value);
            }
        }
        // AProps "x" with the extra group=["a"] gives x, group=["a"]; with no extras AProps is set
        // as read, or emptied when the file had none.
        if (!extras.isEmpty())
            aProps = ((aProps.isEmpty() ? QStringList() : QStringList{aProps}) + extras).join(QStringLiteral(", "));
        object.SetAProps(aProps);
    }

    // Shapes and colours that ours match; false leaves the attribute to AProps.
    static bool ApplyLook(TkvGECustomObj& object, const QString& name, const QString& value) {
        // Shapes apply only to nodes; a link's shape returns false and lands in AProps.
        if (name == QLatin1String("shape") && !object.IsLink()) {
            const std::optional<TGEObjFrameKindEnm> kind = FrameKindOfShape(value);
            if (kind) object.SetFrameKind(*kind);
            return kind.has_value();
        }
        if (name != QLatin1String("color")) return false;
        const std::optional<TColor> color = ColorOfText(value);
        if (!color) return false;
        // A link's colour sets both passive parts, and DescribeForInterchange writes a link colour
        // only when those two agree, so it survives a round trip.
        if (object.IsLink()) {
            auto& link = static_cast<TkvGELink&>(object);
            link.SetPartColor(glpcOutPassive, *color);
            link.SetPartColor(glpcInPassive, *color);
        } else {
            // A node of a colour shows its frame.
            object.SetFrameColor(gesiPassive, *color);
            // The export writes a node's frame colour only when this bit is clear.
            object.SetFrameDrawMask(object.FrameDrawMask() & ~1);
        }
        return true;
    }

    TkvCustomGE& graph_;
    // Node key to graph id, filled by AssignIds; AddLink throws for any key missing here.
    QHash<QString, qint32> ids_;
};

// Empty values are skipped, so absent texts leave no attribute; a node's label and shape are added
// directly and so always appear.
void AddText(TInterchangeAttributes& attributes, const char* name, const QString& value) {
    if (!value.isEmpty()) attributes.emplace_back(QString::fromLatin1(name), value);
}

// The URL goes out without its open prefix; AProps goes out whole, including terms an import
// folded in, so a re-import appends new extras after them.
void AddCommonAttributes(const TkvGECustomObj& object, TInterchangeAttributes& attributes) {
    AddText(attributes, "tooltip", object.Hint());
    AddText(attributes, "URL", URLOfCommand(object.URL()));
    AddText(attributes, "AType", object.AType());
    AddText(attributes, "AValue", object.AValue());
    AddText(attributes, "AProps", object.AProps());
}

}  // namespace

// A fresh filler per call, so ids from an earlier fill never carry over.
void FillFromInterchange(const TInterchangeGraph& source, TkvCustomGE& graph) { TInterchangeFiller(graph).Fill(source); }

// Objects are walked once in graph order; nodes and edges keep that relative order in their lists.
TInterchangeGraph DescribeForInterchange(const TkvCustomGE& graph) {
    TInterchangeGraph result;
    result.name = graph.Name();
    for (const TkvGECustomObj* object : graph.Objects()) {
        if (object->IsLink()) {
            const auto* link = static_cast<const TkvGELink*>(object);
            // Edge ends are the link's stored ids as text, which match the node keys below since
            // nodes are keyed by Id().
            TInterchangeEdge edge{QString::number(link->OutId()), QString::number(link->InpId()), {}, {}};
            AddText(edge.attributes, "label", link->Caption());
            // A colour is written only when both passive parts agree, since the import sets both
            // from one value.
            if (link->PartColor(glpcOutPassive) == link->PartColor(glpcInPassive))
                AddText(edge.attributes, "color", TextOfColor(link->PartColor(glpcOutPassive)));
            AddCommonAttributes(*link, edge.attributes);
            std::vector<QPointF> route;
            // Every knee becomes a route point; the route is set even when the link has none.
            for (int i = 0; i < link->Coords()->Count(); ++i) route.emplace_back(link->Coords()->Point(i));
            edge.route = std::move(route);
            result.edges.push_back(std::move(edge));
            continue;
        }
        // The key is the id in decimal, so a re-import gives the same id when it is free.
        TInterchangeNode node{QString::number(object->Id()), {}, {}, QPointF(object->GetPosition())};
        node.attributes.emplace_back(QStringLiteral("label"), object->Caption());
        node.attributes.emplace_back(QStringLiteral("shape"), ShapeOfFrameKind(object->FrameKind()));
        // Only nodes whose FrameDrawMask bit 0 is clear export a colour, the state ApplyLook sets
        // on import.
        if (!(object->FrameDrawMask() & 1)) AddText(node.attributes, "color", TextOfColor(object->FrameColor(gesiPassive)));
        AddCommonAttributes(*object, node.attributes);
        result.nodes.push_back(std::move(node));
    }
    return result;
}
