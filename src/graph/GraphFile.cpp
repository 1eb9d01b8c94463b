/*
 * Reads a graph from its XML form and writes it back in the same layout. TGraphElementReader, a
 * template over document-tree and element-tree elements, reads the graph's properties, then
 * images, then components, then appends nodes and links to the model in one batch while names
 * resolve through a TNameLookupScope, resolving forward references at the end. Structural errors
 * throw EGraphFileError naming the element; objects the graph refuses and coordinates out of range
 * only raise warnings through onWarning, and reading goes on. TGraphFileRead loads the file into
 * an element tree once, and Fill builds the graph from it. SaveGraphFile writes properties,
 * images, components, nodes and links through a TAtomicFileWriter that is committed last.
 */
#include "graph/GraphFile.h"

#include "graph/Graph.h"
#include "graph/GraphCoords.h"
#include "graph/GraphLink.h"
#include "graph/GraphNode.h"
#include "graph/ImageList.h"
#include "graph/LinkCoords.h"
#include "graph/Picture.h"
#include "kernel/ComponentFinder.h"
#include "kernel/DeferredReferences.h"
#include "kernel/FileNames.h"
#include "kernel/Format.h"
#include "kernel/RTTIPrcssr.h"
#include "kernel/RTTIPrcssrStreaming.h"
#include "kernel/TextEscape.h"
#include "kernel/WholeFile.h"
#include "kernel/XmlDocument.h"
#include "kernel/XmlFrame.h"
#include "kernel/XmlElementTree.h"
#include "kernel/XmlWriter.h"

#include <QScopeGuard>

#include <memory>
#include <vector>

namespace {

// Names shared by reading and writing; the container elements' names come from PluralOf of the
// singular ones.
const QString kGraphElement = QStringLiteral("graph");
const QString kPropsAttr = QStringLiteral("props");
const QString kIdAttr = QStringLiteral("Id");
const QString kOutNodeIdAttr = QStringLiteral("OutNodeId");
const QString kInNodeIdAttr = QStringLiteral("InNodeId");
const QString kCountAttr = QStringLiteral("count");
const QString kImage = QStringLiteral("image");
const QString kNode = QStringLiteral("node");
const QString kLink = QStringLiteral("link");
const QString kCmpnnt = QStringLiteral("cmpnnt");

// The element an error was met in, named only when one is: "nodes, element 3", or "graph".
struct TWhere {
    // Only a reference is held, so a TWhere must not outlive the string it names.
    const QString& container;
    int position = 0;

    QString Text() const {
        // A position of 0, the default, names only the container, as for the graph's own
        // attributes.
        return position > 0 ? QStringLiteral("%1, element %2").arg(container).arg(position) : container;
    }
};

// The reading below takes elements of a document tree (TXmlNode) or of an element tree
// (TXmlElement), which answer alike.

template <class TElement>
qint32 IntAttribute(const TElement& element, const QString& name, const TWhere& where) {
    // A missing attribute and one that is not an integer both throw; no default value is used.
    if (!element.HasAttribute(name))
        throw EGraphFileError(QStringLiteral("%1: attribute %2 is missing").arg(where.Text(), name));
    const QString text = element.Attribute(name);
    bool ok = false;
    // Empty text or a number outside qint32 leaves ok false and throws, with control characters
    // escaped in the message.
    const qint32 value = text.toInt(&ok);
    if (!ok)
        throw EGraphFileError(
            QStringLiteral("%1: attribute %2 is not an integer: \"%3\"").arg(where.Text(), name, EscapeControls(text)));
    return value;
}

// Reads one attribute's property text into an existing component; errors name where it was.
template <class TElement>
void ReadPropsAttribute(const TElement& element, const QString& name, TComponent* target, const TWhere& where) {
    if (!element.HasAttribute(name))
        throw EGraphFileError(QStringLiteral("%1: attribute %2 is missing").arg(where.Text(), name));
    try {
        // Any Exception from ComponentFromText is rethrown as EGraphFileError prefixed with the
        // place, as in "links, element 2: ...".
        ComponentFromText(element.Attribute(name), target);
    } catch (const Exception& e) {
        throw EGraphFileError(QStringLiteral("%1: %2").arg(where.Text(), e.Message()));
    }
}

// For example, 7 gives "(Id=7)".
QString IdText(qint32 id) { return QStringLiteral("(Id=%1)").arg(id); }

// Names read from now on resolve through the graph's objects and components: through the main
// finder when it runs, otherwise through a finder of this read's own.
class TNameLookupScope {
public:
    explicit TNameLookupScope(TkvCustomGE& graph) {
        // With a main finder running, only its current graph is switched; no finder is registered.
        if ((main_ = MainFinder())) {
            main_->SetCurrentGraph(&graph);
            return;
        }
        // Otherwise a finder of this scope's own answers names through FindObjectByName and stays
        // registered for the scope's life.
        own_ = std::make_unique<TkvComponentFinder>(
            [&graph](const TkvComponentFinder&, const QString& name) { return graph.FindObjectByName(name); });
        RegisterFinder(own_.get());
    }
    ~TNameLookupScope() {
        // The current graph is cleared only if the same main finder is still the main one.
        if (main_ && main_ == MainFinder()) main_->SetCurrentGraph(nullptr);
        if (own_) UnregisterFinder(own_.get());
    }
    TNameLookupScope(const TNameLookupScope&) = delete;
    TNameLookupScope& operator=(const TNameLookupScope&) = delete;

private:
    TkvComponentFinder* main_ = nullptr;
    std::unique_ptr<TkvComponentFinder> own_;
};

template <class TElement>
void ReadImagesInto(const TElement& images, TkvImageList& pack) {
    const QString container = PluralOf(kImage);
    const TWhere where{container};
    const qint32 count = IntAttribute(images, kCountAttr, where);
    // New images are added after those already in the pack, and then the old ones are deleted from
    // the front: with 2 old and 3 read, the pack holds 5, and two deletions at 0 leave the 3 read.
    // A count of 0 leaves the pack as it was.
    const int before = pack.Count();
    pack.BeginUpdate();
    // EndUpdate runs even when reading an image throws.
    const auto endUpdate = qScopeGuard([&] { pack.EndUpdate(); });
    for (qint32 i = 0; i < count; ++i) {
        auto image = std::make_unique<TkvGEImage>();
        // The images are attributes of one element, numbered from 0 by appending the index to the
        // image name.
        ReadPropsAttribute(images, kImage + QString::number(i), image.get(), where);
        pack.Add(std::move(image));
    }
    if (count > 0)
        for (int i = 0; i < before; ++i) pack.Delete(0);
}

template <class TElement>
class TGraphElementReader {
public:
    TGraphElementReader(TkvCustomGE& graph, const TGraphFileWarningEvent& onWarning, const TGraphFileTexts& texts)
        : graph_(graph), onWarning_(onWarning), texts_(texts) {}

    void Read(const TElement& element) {
        // Pictures loaded during this read are bounded by kGraphPictureMemory for as long as Read
        // runs.
        TPictureMemoryBound pictures(kGraphPictureMemory, QStringLiteral("The graph's pictures"));
        if (element.HasAttribute(kPropsAttr)) ReadPropsAttribute(element, kPropsAttr, &graph_, {kGraphElement});
        if (const TElement images = element.FirstChild(PluralOf(kImage))) ReadImages(images);
        if (const TElement cmpnnts = element.FirstChild(PluralOf(kCmpnnt))) ReadComponents(cmpnnts);
        TNameLookupScope lookup(graph_);
        const TElement nodes = element.FirstChild(PluralOf(kNode));
        const TElement links = element.FirstChild(PluralOf(kLink));
        // Room is reserved for the objects already there plus every child of both containers.
        graph_.Model().Reserve(graph_.Model().Count() + ChildCount(nodes) + ChildCount(links));
        graph_.Model().BeginAppending();
        // EndAppending runs even when a node or link throws.
        const auto endAppending = qScopeGuard([this] { graph_.Model().EndAppending(); });
        // An object may name one that the file holds after it.
        TDeferredReferences laterObjects;
        // Nodes are read before links, so a link's ends can be found by id.
        if (nodes) ReadNodes(nodes);
        if (links) ReadLinks(links);
        try {
            // References still open are resolved after both lists; a failure is rethrown without a
            // place.
            laterObjects.Resolve();
        } catch (const Exception& e) {
            throw EGraphFileError(e.Message());
        }
    }

private:
    static int ChildCount(const TElement& element) {
        int count = 0;
        // Every child is counted, whatever its name.
        for (TElement child = element.FirstChild(); child; child = child.NextSibling()) ++count;
        return count;
    }

    void ReadImages(const TElement& images) {
        TkvImageList* pack = graph_.ImagesPackL();
        // When the pack's StoreDataToStream answers true, the file's images are skipped.
        if (!pack->StoreDataToStream()) ReadImagesInto(images, *pack);
    }

    // New components enter design state when the graph is in design mode.
    void ReadComponents(const TElement& cmpnnts) {
        // A components element without properties loads nothing.
        if (!cmpnnts.HasAttribute(kPropsAttr)) return;
        TkvRTTIPrcssr* processor = graph_.PropProcessor();
        // The processor's options are restored on both the failing and the succeeding path.
        const quint8 options = processor->Options();
        processor->Attach(graph_.Components().Container());
        processor->SetOptions(graph_.ViewState().HasJobMode(gejmDesignMode) ? (options | rpoDesignOnRead)
                                                                : (options & ~rpoDesignOnRead));
        try {
            processor->LoadFromText(cmpnnts.Attribute(kPropsAttr));
        } catch (const Exception& e) {
            processor->SetOptions(options);
            // Loaded components are taken by the graph even when loading fails partway.
            graph_.Components().TakeLoadedComponents();
            throw EGraphFileError(QStringLiteral("%1: %2").arg(PluralOf(kCmpnnt), e.Message()));
        }
        processor->SetOptions(options);
        graph_.Components().TakeLoadedComponents();
    }

    // Calls `read` with each child element and where it is.
    template <class Read>
    void ReadChildren(const TElement& container, Read read) {
        // Positions start at 1, so each child's TWhere names its element.
        const QString name = container.Name();
        int position = 0;
        for (TElement child = container.FirstChild(); child; child = child.NextSibling())
            read(child, TWhere{name, ++position});
    }

    void ReadNodes(const TElement& nodes) {
        ReadChildren(nodes, [this](const TElement& child, const TWhere& where) {
            // Id is required; the properties are optional and keep the new node's defaults when
            // absent.
            const qint32 id = IntAttribute(child, kIdAttr, where);
            auto node = std::make_unique<TkvGENode>(&graph_);
            if (child.HasAttribute(kPropsAttr)) ReadPropsAttribute(child, kPropsAttr, node.get(), where);
            // The caption read from the file is kept here and set again once the node is in the
            // graph.
            const QString caption = node->Caption();
            const QPoint position(node->AbsX(), node->AbsY());
            if (const QPoint kept = KeptInRange(position, id, QStringLiteral("position")); kept != position) {
                node->SetAbsX(kept.x());
                node->SetAbsY(kept.y());
            }
            // On refusal the unique_ptr still owns the node and frees it; only a warning is raised
            // and the next node is read.
            if (graph_.AddNode(node->AbsX(), node->AbsY(), node.get(), id) < 0) {
                Warn(Format(texts_.ObjectAdditionError, {IdText(id)}));
                return;
            }
            // Ownership passes to the graph only after AddNode succeeds.
            node.release()->SetCaption(caption);
        });
    }

    void ReadLinks(const TElement& links) {
        ReadChildren(links, [this](const TElement& child, const TWhere& where) {
            const qint32 id = IntAttribute(child, kIdAttr, where);
            const qint32 outId = IntAttribute(child, kOutNodeIdAttr, where);
            const qint32 inId = IntAttribute(child, kInNodeIdAttr, where);
            auto link = std::make_unique<TkvGELink>(&graph_);
            if (child.HasAttribute(kPropsAttr)) ReadPropsAttribute(child, kPropsAttr, link.get(), where);
            TGELinkCoords& knees = *link->Coords();
            // Each knee is clamped on its own; the warning numbers knees from 1.
            for (int i = 0; i < knees.Count(); ++i) {
                const QPoint knee = knees.Point(i);
                const QPoint kept = KeptInRange(knee, id, QStringLiteral("knee %1").arg(i + 1));
                if (kept != knee) knees.SetPoint(i, kept);
            }
            const QString caption = link->Caption();
            const int result = graph_.AddLink(outId, inId, link.get(), id);
            if (result < 0) {
                QString text = Format(texts_.ObjectAdditionError, {IdText(id)});
                // -2 and -3 add which end's id was not found; any other negative answer gets only
                // the general text.
                if (result == -2 || result == -3)
                    text += QStringLiteral(": ") + Format(texts_.ObjectNotFound, {IdText(result == -2 ? outId : inId)});
                Warn(text);
                return;
            }
            // A link's caption is trimmed, unlike a node's.
            link.release()->SetCaption(caption.trimmed());
        });
    }

    // A point outside the range that drawing is sized for is moved into it, with a warning.
    QPoint KeptInRange(const QPoint& point, qint32 id, const QString& what) {
        // Points are clamped into -kMaxAbsCoordinate..kMaxAbsCoordinate.
        const QPoint kept = ClampToAbsRange(point);
        if (kept != point)
            Warn(QStringLiteral("Object %1: %2 %3 lies outside %4..%5 and is moved to %6")
                     .arg(IdText(id), what, Point2Str(point))
                     .arg(-kMaxAbsCoordinate)
                     .arg(kMaxAbsCoordinate)
                     .arg(Point2Str(kept)));
        return kept;
    }

    void Warn(const QString& text) {
        // Without a handler, warnings are dropped.
        if (onWarning_) onWarning_(text);
    }

    TkvCustomGE& graph_;
    const TGraphFileWarningEvent& onWarning_;
    const TGraphFileTexts& texts_;
};

}  // namespace

// The same readers, over document-tree elements.
void ReadImagesElement(const TXmlNode& images, TkvImageList& pack) { ReadImagesInto(images, pack); }

void ReadGraphElement(const TXmlNode& element, TkvCustomGE& graph, const TGraphFileWarningEvent& onWarning,
                      const TGraphFileTexts& texts) {
    TGraphElementReader<TXmlNode>(graph, onWarning, texts).Read(element);
}

// The file is read into an element tree: the document tree would take several times the
// memory and time.
TGraphFileRead::TGraphFileRead(const QString& fileName) : fileName_(fileName) {
    // A device or a pipe goes on to the reader, which refuses it with its reason.
    if (const TFileKind kind = FileKindOf(fileName); kind == TFileKind::Missing || kind == TFileKind::Folder) return;
    // For a missing path or a folder, tree_ stays null and Fill answers gfrNotGraphFile.
    tree_ = std::make_unique<TXmlElementTree>();
    tree_->LoadFromFile(fileName);
}

TGraphFileRead::~TGraphFileRead() = default;

int TGraphFileRead::Fill(TkvCustomGE& graph, const TGraphFileWarningEvent& onWarning, const TGraphFileTexts& texts) const {
    if (!tree_) return gfrNotGraphFile;
    const TXmlElement root = FrameRoot(*tree_);
    // A file without a frame root is not a graph file; a frame without a graph element throws
    // instead.
    if (!root) return gfrNotGraphFile;
    const TXmlElement element = root.FirstChild(kGraphElement);
    if (!element) throw EGraphFileError(QStringLiteral("The file %1 holds no graph element").arg(fileName_));
    TGraphElementReader<TXmlElement>(graph, onWarning, texts).Read(element);
    // Image names and platform icons are set only after the whole graph is read.
    graph.ResolveImageNames();
    graph.AssignPlatformIcons();
    return gfrLoaded;
}

int LoadGraphFile(const QString& fileName, TkvCustomGE& graph, const TGraphFileWarningEvent& onWarning,
                  const TGraphFileTexts& texts) {
    return TGraphFileRead(fileName).Fill(graph, onWarning, texts);
}

void SaveGraphFile(const QString& fileName, TkvCustomGE& graph) {
    TAtomicFileWriter file(fileName);
    TXmlWriter xml([&file](QByteArrayView bytes) { file.Write(bytes); });
    StartXMLFrame(xml);
    xml.StartElement(kGraphElement);
    xml.Attribute(kPropsAttr, ComponentToText(&graph));

    const TkvImageList* pack = graph.ImagesPackL();
    // The images element is written only when the pack has images; on reading, its absence leaves
    // the pack as it is.
    if (pack->Count() > 0) {
        xml.StartElement(PluralOf(kImage));
        xml.Attribute(kCountAttr, QString::number(pack->Count()));
        for (int i = 0; i < pack->Count(); ++i) xml.Attribute(kImage + QString::number(i), ComponentToText(pack->ImageAt(i)));
        xml.EndElement();
    }

    TComponent* container = graph.Components().Container();
    // The components element is written only when the container holds components.
    if (container->ComponentCount() > 0) {
        xml.StartElement(PluralOf(kCmpnnt));
        xml.Attribute(kPropsAttr, ComponentToText(container));
        xml.EndElement();
    }

    // Nodes, then links, each in object-list order; references from objects to the graph's
    // components are named as the container sees them.
    std::vector<const TkvGECustomObj*> nodes;
    std::vector<const TkvGELink*> links;
    // Objects that are neither links nor TkvGECustomNodal are not written.
    for (const TkvGECustomObj* object : graph.Objects()) {
        if (const auto* link = dynamic_cast<const TkvGELink*>(object))
            links.push_back(link);
        else if (dynamic_cast<const TkvGECustomNodal*>(object))
            nodes.push_back(object);
    }
    // The nodes and links elements are always written, even when empty.
    xml.StartElement(PluralOf(kNode));
    for (const TkvGECustomObj* node : nodes) {
        xml.StartElement(kNode);
        xml.Attribute(kIdAttr, QString::number(node->Id()));
        xml.Attribute(kPropsAttr, ComponentToText(node, container));
        xml.EndElement();
    }
    xml.EndElement();
    xml.StartElement(PluralOf(kLink));
    for (const TkvGELink* link : links) {
        xml.StartElement(kLink);
        xml.Attribute(kIdAttr, QString::number(link->Id()));
        // When a link has no end object, its stored end id is written instead.
        xml.Attribute(kOutNodeIdAttr, QString::number(link->OutObj() ? link->OutObj()->Id() : link->OutId()));
        xml.Attribute(kInNodeIdAttr, QString::number(link->InpObj() ? link->InpObj()->Id() : link->InpId()));
        xml.Attribute(kPropsAttr, ComponentToText(link, container));
        xml.EndElement();
    }
    xml.EndElement();  // links
    xml.EndElement();  // graph
    // The third EndElement closes the element that StartXMLFrame opened.
    xml.EndElement();  // the frame
    xml.Finish();
    // Commit is the last step, after Finish has written everything.
    file.Commit();
}
