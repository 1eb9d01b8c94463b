/*
 * Paints a graph onto any QPainter. TGERenderer takes the view's window origin, scales and focused
 * object once at construction. Render then draws the background, grid, links, nodes, captions,
 * caption images and component outlines in a fixed order that leaves the focused node and its
 * links on top. Objects come from the graph's paint grid, keyed by the view, job mode and arrow
 * reach. Each drawing step tests a generous box against the surface before it measures or paints.
 * Boxes are in scaled units, and subtracting the window origin gives surface pixels. PaintGraph
 * runs one screen paint into an offscreen image, adds the rubber link while one is being drawn,
 * records timing, and refuses nested paints through a file-wide flag.
 */
#include "graph/GraphRenderer.h"

#include "controls/Control.h"

#include "graph/ArrowPolygon.h"
#include "graph/CaptionMetrics.h"
#include "graph/FrameGeometry.h"
#include "graph/Graph.h"
#include "graph/GraphCoords.h"
#include "graph/GraphDefaults.h"
#include "graph/GraphGrid.h"
#include "graph/GraphLink.h"
#include "graph/GraphNode.h"
#include "graph/LinkGeometry.h"
#include "graph/PenModes.h"
#include "graph/Picture.h"

#include <QElapsedTimer>
#include <QHash>
#include <QPainter>
#include <QScopedValueRollback>

#include <cmath>
#include <cstdlib>

namespace {

// Hint marks are 9 x 5 pixels at scale 1 and shrink with the view, never grow.
constexpr int kHintMarkWidth = 9;
constexpr int kHintMarkHeight = 5;
// The width and height a block of caption lines is laid out in.
constexpr int kUnbounded = 1 << 20;

// Pictures stretched to the size drawn, transparent colour left out, per picture and size: a
// graph shows the same few pictures many times.
constexpr qsizetype kMaxCachedImages = 512;

// The key of the stretched-image cache: the source image's cacheKey plus the drawn size, so one
// picture at two sizes gets two entries.
struct TImageKey {
    qint64 image;
    int width;
    int height;
    bool operator==(const TImageKey&) const = default;
};

// Hashes all three fields, matching the defaulted equality.
size_t qHash(const TImageKey& key, size_t seed = 0) { return qHashMulti(seed, key.image, key.width, key.height); }

// A repeat of the last key returns the last image without a hash lookup. Otherwise the hash is
// searched, and on a miss the picture is converted, its transparent colour keyed out, scaled and
// inserted. The returned reference points into the hash, so callers use it at once: a later insert
// may move entries.
const QImage& StretchedImage(const TPicture& picture, const QSize& size) {
    // Kept to the end of the process, as images must not outlive the GUI module.
    static auto* cache = new QHash<TImageKey, QImage>;
    static TImageKey lastKey{};
    static const QImage* last = nullptr;
    const TImageKey key{picture.Image().cacheKey(), size.width(), size.height()};
    // last is null only before the first insert.
    if (last && key == lastKey) return *last;
    if (const auto it = cache->constFind(key); it != cache->cend()) {
        lastKey = key;
        last = &*it;
        return *last;
    }
    QImage image = picture.Image().convertToFormat(QImage::Format_ARGB32);
    // A bitmap leaves out the colour of its bottom-left pixel.
    if (picture.Kind() == TPicture::kBitmap && !picture.Image().hasAlphaChannel() && image.height() > 0) {
        const QRgb transparent = image.pixel(0, image.height() - 1);
        for (int y = 0; y < image.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < image.width(); ++x)
                if (line[x] == transparent) line[x] = 0;
        }
    }
    // IgnoreAspectRatio fills the target exactly. FastTransformation copies whole pixels, so keyed
    // pixels stay fully transparent with no blended edges.
    if (image.size() != size) image = image.scaled(size, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    // At 512 entries the whole cache is dropped rather than one entry. This also drops the entry
    // last points to, which is why last is set from the insert straight after.
    if (cache->size() >= kMaxCachedImages) cache->clear();
    lastKey = key;
    last = &*cache->insert(key, image);
    return *last;
}

// Rounds a drawn image side: half and more goes up.
int DrawnSide(double side) {
    // 25.5 gives 26 and 25.4 gives 25.
    const double whole = std::trunc(side);
    return static_cast<int>(whole) + (side - whole >= 0.5 ? 1 : 0);
}

// A colour that does not resolve is drawn black.
QColor Colour(TColor color) {
    const QColor c = ResolveColor(color);
    return c.isValid() ? c : QColor(Qt::black);
}

// a must not be empty, because its first point seeds the box; b may be empty. The result includes
// both extreme points.
QRect Bounds(const std::vector<QPoint>& a, const std::vector<QPoint>& b) {
    int l = a.front().x(), r = l, t = a.front().y(), bt = t;
    for (const auto* points : {&a, &b})
        for (const QPoint& p : *points) {
            l = std::min(l, p.x());
            r = std::max(r, p.x());
            t = std::min(t, p.y());
            bt = std::max(bt, p.y());
        }
    return QRect(QPoint(l, t), QPoint(r, bt));
}

// Set for the length of PaintGraph, so a paint started from inside another returns false.
bool PaintInProgress = false;

}  // namespace

// The origin and scales are copied now, so a view change while rendering does not shift objects
// already placed. focused_ is null when the focused selection is not a graph object.
TGERenderer::TGERenderer(TkvCustomGE& graph, QPainter& painter, const QSize& surface)
    : graph_(graph),
      painter_(painter),
      lines_(painter),
      surfaceRect_(QPoint(0, 0), surface),
      origin_(graph.ViewState().WinX(), graph.ViewState().WinY()),
      scaleX_(graph.ViewState().ScaleByX()),
      scaleY_(graph.ViewState().ScaleByY()),
      focused_(dynamic_cast<TkvGECustomObj*>(graph.Selection().Focused())) {
    // arrowReach_ is the largest radius of either arrow polygon plus one; radii up to 8.4 give 8 +
    // 1 = 9. It grows link boxes and is part of the paint grid's key.
    for (const TGEArrowKind kind : {geakSmall, geakLarge})
        for (const TGEPolarPoint& point : graph.ViewState().ArrowPolygon(kind))
            arrowReach_ = std::max(arrowReach_, static_cast<int>(point.radius) + 1);
}

void TGERenderer::Render() {
    // Saving and restoring gives the caller's painter state back. Antialiasing stays off for
    // pixel-exact lines and pictures.
    painter_.save();
    painter_.setRenderHint(QPainter::Antialiasing, false);
    painter_.setRenderHint(QPainter::TextAntialiasing, false);
    painter_.setRenderHint(QPainter::SmoothPixmapTransform, false);
    DrawBackground();
    const TGEViewState& view = graph_.ViewState();
    if (view.HasJobMode(gejmViewGrid)) DrawGrid();

    // Objects that are neither links nor nodals get no body pass, but they still take part in the
    // caption-image pass.
    const std::vector<TkvGECustomObj*> objects = ObjectsOnSurface();
    std::vector<TkvGECustomNodal*> nodes;
    std::vector<TkvGELink*> links;
    nodes.reserve(objects.size());
    links.reserve(objects.size());
    for (TkvGECustomObj* object : objects) {
        if (object->IsLink())
            links.push_back(static_cast<TkvGELink*>(object));
        else if (auto* node = dynamic_cast<TkvGECustomNodal*>(object))
            nodes.push_back(node);
    }
    auto* focusedNode = dynamic_cast<TkvGECustomNodal*>(focused_);
    // A focused background node gets no raised redraw; it is drawn with the other background
    // nodes.
    if (focusedNode && focusedNode->Background()) focusedNode = nullptr;
    const auto linkOfFocused = [](const TkvGELink& link) {
        return link.HasStateFlag(geosOutEndFocused) || link.HasStateFlag(geosInEndFocused);
    };
    // Background nodes, then links not tied to the focused node, then caption images, then the
    // other nodes with their captions.
    for (TkvGECustomNodal* node : nodes)
        if (node->Background()) DrawNode(*node, true);
    for (TkvGELink* link : links)
        if (!linkOfFocused(*link)) DrawLink(*link, true);
    if (view.HasJobMode(gejmViewObjectsImages)) {
        const bool dragging = view.InState(gesDragging);
        for (TkvGECustomObj* object : objects)
            if (object->CaptionPicture() && !(dragging && object == focused_)) DrawCaptionImage(*object);
        // While dragging, the focused object's caption image is held back and drawn last, above
        // the others.
        if (dragging && focused_ && focused_->CaptionPicture()) DrawCaptionImage(*focused_);
    }
    for (TkvGECustomNodal* node : nodes)
        if (!node->Background()) DrawNode(*node, true);
    // The focused node's caption, already drawn in the node pass, is drawn again above the other
    // nodes' captions. Its links and then its body without a caption follow, so the node ends up
    // above its own links.
    if (focusedNode && view.HasJobMode(gejmViewObjectsCaptions))
        DrawCaption(*focusedNode, focusedNode->GetCentre(scaleX_, scaleY_));
    for (TkvGELink* link : links)
        if (linkOfFocused(*link)) DrawLink(*link, true);
    if (focusedNode) DrawNode(*focusedNode, false);
    DrawComponentOutlines();
    painter_.restore();
}

// Components that are not seen where they stand show as dotted rectangles: all those on the
// surface while the view is zoomed or panned (they are hidden then), otherwise the hidden and
// the dragged ones.
void TGERenderer::DrawComponentOutlines() {
    const TGEViewState& view = graph_.ViewState();
    // While zoomed or panning, every component standing on the surface is outlined whatever its
    // visibility.
    const bool moved = view.InState(gesZoomed) || view.InState(gesPanning);
    QPen pen(Colour(clBlack), 1, Qt::DotLine);
    painter_.setPen(pen);
    painter_.setBrush(Qt::NoBrush);
    for (const auto& monitor : graph_.Components().Monitors()) {
        const TControl* control = monitor->Control();
        if (!control) continue;
        // Standing on the surface: not placed on another of the graph's controls.
        const bool outlined = moved ? !control->StoredParent() : !control->Visible() || monitor->HasState(geosDragged);
        if (!outlined) continue;
        const QRect outline(static_cast<int>(std::lround(monitor->X * scaleX_)) - origin_.x(),
                            static_cast<int>(std::lround(monitor->Y * scaleY_)) - origin_.y(),
                            static_cast<int>(std::lround(control->Width() * scaleX_)),
                            static_cast<int>(std::lround(control->Height() * scaleY_)));
        // The rectangle is shrunk by one because a one-pixel pen outline covers width + 1 pixels.
        if (OnSurface(outline)) painter_.drawRect(outline.adjusted(0, 0, -1, -1));
    }
}

std::vector<TkvGECustomObj*> TGERenderer::ObjectsOnSurface() {
    const auto& objects = graph_.Objects();
    // Job mode and arrow reach are appended because both change each object's reach, so a change
    // in either gives a different key.
    TGEObjectGrid::TKey key = TGEObjectGrid::ViewKey(graph_);
    key.push_back(graph_.ViewState().JobMode());
    key.push_back(arrowReach_);
    TGEObjectGrid& grid = graph_.PaintGrid();
    // Refresh gets the key, the object count and a function giving each index's reach in scaled
    // units.
    grid.Refresh(key, objects.Count(), [&](int i) { return Reach(*objects.At(i)); });
    std::vector<TkvGECustomObj*> shown;
    // The surface is moved into scaled units for the query. Window (200,100) with an 800 x 600
    // surface asks for (200,100)-(999,699).
    for (const int i : grid.Query(surfaceRect_.translated(origin_))) shown.push_back(objects.At(i));
    return shown;
}

// Everything the object may draw, in scaled units: the boxes that decide whether its body, its
// caption and its caption image are drawn.
QRect TGERenderer::Reach(TkvGECustomObj& object) const {
    // The centre is not offset by the window, so the reach matches the scaled units the grid is
    // queried in.
    const QPoint centre = object.GetCentre(scaleX_, scaleY_);
    QRect reach = CaptionBox(object, centre);
    if (object.CaptionPicture()) reach |= CaptionImageArea(object);
    if (object.IsLink())
        reach |= LinkReach(static_cast<const TkvGELink&>(object));
    else if (auto* node = dynamic_cast<TkvGECustomNodal*>(&object))
        reach |= NodeBody(*node, centre, DrawnImageSize(*node));
    return reach;
}

void TGERenderer::DrawBackground() {
    const TGEViewState& view = graph_.ViewState();
    if (view.HasJobMode(gejmViewBackImage) && !graph_.PreparedBackground().isNull()) {
        // Source mode copies the prepared image's pixels, alpha included, over whatever is there.
        // The mode goes back to SourceOver for everything drawn after.
        painter_.setCompositionMode(QPainter::CompositionMode_Source);
        painter_.drawImage(0, 0, graph_.PreparedBackground());
        painter_.setCompositionMode(QPainter::CompositionMode_SourceOver);
        return;
    }
    painter_.fillRect(surfaceRect_, Colour(view.BackColor()));
}

void TGERenderer::DrawGrid() {
    const TGEViewState& view = graph_.ViewState();
    // One pen style serves every level; each line's own colour and width come from GridLines.
    const Qt::PenStyle style = QtPenStyle(static_cast<int>(view.BackPenStyle()));
    for (const bool horizontal : {true, false}) {
        const int extent = horizontal ? surfaceRect_.height() : surfaceRect_.width();
        // extent is the length along which line positions run: the height for horizontal lines and
        // the width for vertical ones.
        for (const TGEGridLine& line : GridLines(view, extent, horizontal)) {
            painter_.setPen(QPen(Colour(line.color), line.width, style, Qt::FlatCap));
            if (horizontal)
                painter_.drawLine(0, line.at, surfaceRect_.width(), line.at);
            else
                painter_.drawLine(line.at, 0, line.at, surfaceRect_.height());
        }
    }
}

// No picture gives nullopt, which NodeBody and DrawFrame take as "no image". A 32 x 20 picture
// with node scales 1 and view scale 0.75 (gejmScaleObjectImage on) gives 24 x 15.
std::optional<QSize> TGERenderer::DrawnImageSize(const TkvGECustomNodal& node) const {
    const TPicture* picture = node.GetObjectImage();
    if (!picture) return std::nullopt;
    double fx = node.ScaleByX();
    double fy = node.ScaleByY();
    const auto* asNode = dynamic_cast<const TkvGECustomNode*>(&node);
    if ((asNode && asNode->ScaleAlwaysByGE()) || graph_.ViewState().HasJobMode(gejmScaleObjectImage)) {
        fx *= scaleX_;
        fy *= scaleY_;
    }
    return QSize(DrawnSide(picture->Width() * fx), DrawnSide(picture->Height() * fy));
}

// Everything but the caption of a node lies within its frame box grown by the frame pen, or
// within its hint mark.
QRect TGERenderer::NodeBody(TkvGECustomNodal& node, const QPoint& at, std::optional<QSize> drawn) const {
    // The widest of the four states' frame pens, so the box covers the frame in any state.
    const int pen = std::max({node.FramePenWidth(gesiPassive), node.FramePenWidth(gesiFocused),
                              node.FramePenWidth(gesiSelected), node.FramePenWidth(gesiDragged)});
    QRect body = ObjectFrame(node, at, drawn).box.adjusted(-pen, -pen, pen, pen);
    // The image is centred by integer halves: a width of 25 starts 12 left of at.
    if (drawn) body |= QRect(QPoint(at.x() - drawn->width() / 2, at.y() - drawn->height() / 2), *drawn);
    if (!node.Hint().isEmpty()) {
        const TPicture* defaultPicture = graph_.DefaultNodePicture();
        const int d = defaultPicture->HasGraphic() ? defaultPicture->Width() : 0;
        // The hint mark counts at its full 9 x 5 even though DrawHintMark may shrink it, so the
        // box is never too small.
        body |= QRect(at.x() - RoundHalfEven(d / 2.0) + 2, at.y() + 2, kHintMarkWidth, kHintMarkHeight);
    }
    return body;
}

void TGERenderer::DrawNode(TkvGECustomNodal& node, bool withCaption) {
    const TGEViewState& view = graph_.ViewState();
    const QPoint centre = node.GetCentre(scaleX_, scaleY_);
    const QPoint at = centre - origin_;
    const std::optional<QSize> drawn = DrawnImageSize(node);
    // Only the body is tested here; the caption makes its own surface test, so it can show while
    // the body is off the surface.
    const bool bodyShown = OnSurface(NodeBody(node, at, drawn));
    if (bodyShown && drawn)
        DrawPicture(*node.GetObjectImage(), QRect(centre.x() - drawn->width() / 2 - origin_.x(),
                                                  centre.y() - drawn->height() / 2 - origin_.y(), drawn->width(),
                                                  drawn->height()));
    if (bodyShown && !node.Hint().isEmpty()) DrawHintMark(centre);
    if (withCaption && view.HasJobMode(gejmViewObjectsCaptions)) DrawCaption(node, centre);
    // Nodes marked as a link source get no frame.
    if (!bodyShown || node.HasStateFlag(geosLinkSource)) return;
    struct TRow {
        quint8 state, suppressedBy;
        int width;
        TColor color;
    };
    // The first row whose state the node has decides the frame. If that row's bit is set in
    // FrameDrawMask nothing is drawn, and the search still ends. A node both selected and focused
    // with mask 0x04 matches the selected row first and so gets no frame at all.
    const TRow rows[] = {
        {geosDragged, 0x10, node.FramePenWidth(gesiDragged), node.FrameColor(gesiDragged)},
        {geosSelected, 0x04, node.FramePenWidth(gesiSelected), node.FrameColor(gesiSelected)},
        {geosFocused, 0x02, node.FramePenWidth(gesiFocused), node.FrameColor(gesiFocused)},
        {geosLinkTarget, 0x20, 1, node.FrameColor_In()},
        {0, 0x01, node.FramePenWidth(gesiPassive), node.FrameColor(gesiPassive)},
    };
    for (const TRow& row : rows) {
        // The passive row's state is 0, so it always matches and ends the search.
        if (row.state != 0 && !node.HasStateFlag(static_cast<TGEObjStateFlag>(row.state))) continue;
        if (!(node.FrameDrawMask() & row.suppressedBy)) DrawFrame(node, at, drawn, row.width, row.color);
        return;
    }
}

void TGERenderer::DrawLink(TkvGELink& link, bool withCaption) {
    const TGEViewState& view = graph_.ViewState();
    if (!view.HasJobMode(gejmViewLinks)) return;
    if (LinkMayShow(link)) DrawLinkBody(link);
    if (withCaption && view.HasJobMode(gejmViewObjectsCaptions)) DrawCaption(link, link.GetCentre(scaleX_, scaleY_));
}

// The path, the arrow, the link's frame and the focused knee's frame, in the state's colours.
void TGERenderer::DrawLinkBody(TkvGELink& link) {
    const TGEViewState& view = graph_.ViewState();
    // A member path is refilled for each link instead of a new local path.
    TGELinkPath& path = path_;
    // No surface path means neither lines, arrow nor frames are drawn.
    if (!LinkSurfacePath(link, view, path)) return;
    struct TRow {
        quint8 state;
        TColor out, in, arrow;
        int width;
        TGEArrowKind polygon;
        int frameWidth;
    };
    const TRow rows[] = {
        {geosOutEndFocused, link.PartColor(glpcOutOutFocusedNode), link.PartColor(glpcInOutFocusedNode),
         link.PartColor(glpcOutOutFocusedNode), link.PenWidth_Out(), geakSmall, link.FramePenWidth(gesiFocused)},
        {geosInEndFocused, link.PartColor(glpcOutInFocusedNode), link.PartColor(glpcInInFocusedNode),
         link.PartColor(glpcInInFocusedNode), link.PenWidth_In(), geakSmall, link.FramePenWidth(gesiFocused)},
        {geosFocused, link.PartColor(glpcOutFocused), link.PartColor(glpcInFocused), link.ArrowColor(gacFocused),
         link.PenWidth(gesiFocused), geakLarge, link.FramePenWidth(gesiFocused)},
        {geosSelected, link.PartColor(glpcOutFocused), link.PartColor(glpcInFocused), link.ArrowColor(gacSelected),
         link.PenWidth(gesiSelected), geakSmall, link.FramePenWidth(gesiSelected)},
        {geosOutEndSelected, link.PartColor(glpcOutOutSelectedNode), link.PartColor(glpcInOutSelectedNode),
         link.PartColor(glpcOutOutFocusedNode), link.PenWidth_Out(), geakSmall, 1},
        {geosInEndSelected, link.PartColor(glpcOutInSelectedNode), link.PartColor(glpcInInSelectedNode),
         link.PartColor(glpcInInFocusedNode), link.PenWidth_In(), geakSmall, 1},
        {0, link.PartColor(glpcOutPassive), link.PartColor(glpcInPassive), link.ArrowColor(gacPassive),
         link.PenWidth(gesiPassive), geakSmall, link.FramePenWidth(gesiPassive)},
    };
    // The last row's state must stay 0, because that is what stops the scan. A link that is
    // selected and whose out end is also selected matches the selected row, which comes first.
    const TRow* row = rows;
    while (row->state != 0 && !link.HasStateFlag(static_cast<TGEObjStateFlag>(row->state))) ++row;

    if (OnSurface(LinkExtent(link, path))) {
        // Wide lines end round; thin ones keep the painter's fast path.
        const Qt::PenCapStyle cap = row->width > 1 ? Qt::RoundCap : Qt::SquareCap;
        const Qt::PenJoinStyle join = row->width > 1 ? Qt::RoundJoin : Qt::BevelJoin;
        painter_.setPen(QPen(Colour(row->out), row->width, Qt::SolidLine, cap, join));
        DrawPolyline(path.outPart);
        painter_.setPen(QPen(Colour(row->in), row->width, Qt::SolidLine, cap, join));
        DrawPolyline(path.inPart);
        // The arrow goes on the split segment only when that segment can carry it, in the row's
        // arrow colour and polygon size.
        if (SegmentCarriesArrow(path.splitStart, path.splitEnd)) {
            const auto arrow =
                PlaceArrow(view.ArrowPolygon(row->polygon), path.splitStart, path.splitEnd, path.splitPoint);
            painter_.setPen(QPen(Colour(row->arrow), 1));
            lines_.Polyline(arrow.data(), static_cast<int>(arrow.size()));
        }
        // A focused knee counts only when its index lies in 0 to Count - 1.
        const bool kneeFocused = link.FocusedKnee() >= 0 && link.FocusedKnee() < link.Coords()->Count();
        // The link gets one frame at its split point: focused unless a knee is focused, else
        // selected, else passive. Each one is skipped when its bit is set in FrameDrawMask.
        if (link.HasStateFlag(geosFocused) && !kneeFocused) {
            if (!(link.FrameDrawMask() & 0x02))
                DrawFrame(link, path.splitPoint, std::nullopt, row->frameWidth, link.FrameColor(gesiFocused));
        } else if (link.HasStateFlag(geosSelected)) {
            if (!(link.FrameDrawMask() & 0x04))
                DrawFrame(link, path.splitPoint, std::nullopt, row->frameWidth, link.FrameColor(gesiSelected));
        } else if (!(link.FrameDrawMask() & 0x01)) {
            DrawFrame(link, path.splitPoint, std::nullopt, row->frameWidth, link.FrameColor(gesiPassive));
        }
        // A focused knee gets a frame of its own in the focused colour, at the knee moved into
        // surface pixels.
        if (kneeFocused)
            DrawFrame(link, view.ToScaled(link.Coords()->Point(link.FocusedKnee())) - origin_, std::nullopt,
                      row->frameWidth, link.FrameColor(gesiFocused));
    }
}

void TGERenderer::DrawPolyline(const std::vector<QPoint>& points) {
    lines_.Polyline(points.data(), static_cast<int>(points.size()));
}

std::optional<TGERenderer::TCaptionLayout> TGERenderer::LayoutCaption(const TkvGECustomObj& object,
                                                                      const QPoint& centre) const {
    if (object.Caption().isEmpty()) return std::nullopt;
    const TGEViewState& view = graph_.ViewState();
    const TGEObjCaptionFont& captionFont = *object.CaptionFont();
    // The point size is the font size times ScaleFont, and also times scaleY when captions scale:
    // 10 x 1.2 x 0.5 gives 6.0. A size that rounds to zero or below gives no caption.
    double size = captionFont.Size() * view.ScaleFont();
    if (view.HasJobMode(gejmScaleObjectCaption)) size *= scaleY_;
    const int pointSize = RoundHalfEven(size);
    if (pointSize <= 0) return std::nullopt;
    TCaptionLayout layout;
    layout.font = CaptionFontAt(captionFont, pointSize);
    // A caption with a URL is underlined.
    if (!object.URL().isEmpty()) layout.font.setUnderline(true);
    const int lineHeight = CaptionLineHeight(layout.font);
    // The first line sits one line height above the anchor. Centre (100,50), DX 5, DY 0, line
    // height 13 and origin (0,0) give (105,37).
    layout.at = QPoint(centre.x() + object.CaptionDX() - origin_.x(),
                       centre.y() + object.CaptionDY() - lineHeight - origin_.y());
    layout.multiLine = object.Caption().contains(QLatin1Char('\n'));
    // Multi-line text is measured as a block aligned top-left; a single line uses its own width
    // and one line height.
    layout.size = layout.multiLine
                      ? QFontMetrics(layout.font).boundingRect(QRect(0, 0, kUnbounded, kUnbounded),
                                                               Qt::AlignLeft | Qt::AlignTop, object.Caption()).size()
                      : QSize(CaptionFirstLineWidth(layout.font, object.Caption()), lineHeight);
    return layout;
}

// Captions start at their anchor and run to the right; one whose generous box misses the
// surface is not measured.
bool TGERenderer::CaptionMayShow(const TkvGECustomObj& object, const QPoint& centre) const {
    // Captions run rightwards from their anchor, so an anchor past the surface's right edge
    // rejects the caption before any box is built.
    if (centre.x() + object.CaptionDX() - origin_.x() > surfaceRect_.right()) return false;
    return CaptionBox(object, centre).translated(-origin_).intersects(surfaceRect_);
}

// A caption fits in a box of about one and a half times its size in pixels per line and its
// size per character.
QRect TGERenderer::CaptionBox(const TkvGECustomObj& object, const QPoint& centre) const {
    const QPoint anchor(centre.x() + object.CaptionDX(), centre.y() + object.CaptionDY());
    const QString& text = object.Caption();
    // Font size 8, ScaleFont 1 and scaleY 0.5 give ceil(1 x 1) = 1, so size 8. For "Pump" that is
    // height 3 x 8 + 8 = 32 and width 3 x 8 x 4 + 8 = 104, a 104 x 64 box from (ax - 1, ay - 32).
    // A scale below 1 never shrinks the box.
    const int size = std::max(1, object.CaptionFont()->Size()) *
                     std::max(1, static_cast<int>(std::ceil(graph_.ViewState().ScaleFont() * std::max(scaleY_, 1.0))));
    const int lines = static_cast<int>(text.count(QLatin1Char('\n'))) + 1;
    const int height = 3 * size * lines + 8;
    const int width = 3 * size * static_cast<int>(text.size()) + 8;
    return QRect(anchor.x() - 1, anchor.y() - height, width, 2 * height);
}

// A one-entry cache in members: the font is rebuilt only when the base font or the size differs
// from the last call.
QFont TGERenderer::CaptionFontAt(const TGEObjCaptionFont& font, int size) const {
    const QFont base = font.ToQFont();
    if (!(base == fontBase_) || size != fontSize_) {
        fontBase_ = base;
        fontSize_ = size;
        fontAtSize_ = CaptionQFont(font, size);
    }
    return fontAtSize_;
}

void TGERenderer::DrawCaption(TkvGECustomObj& object, const QPoint& centre) {
    if (object.Caption().isEmpty() || !CaptionMayShow(object, centre)) return;
    const std::optional<TCaptionLayout> layout = LayoutCaption(object, centre);
    if (!layout || !OnSurface(QRect(layout->at, layout->size).adjusted(-1, -1, 1, 1))) return;
    const TGEObjCaptionFont& captionFont = *object.CaptionFont();
    painter_.setFont(layout->font);
    // The URL colour is used only for the focused object's caption.
    const bool urlColour = !object.URL().isEmpty() && &object == focused_;
    painter_.setPen(Colour(urlColour ? object.CaptionURLColor() : captionFont.Color()));
    // An opaque caption fills behind its text with its back colour.
    if (captionFont.Transparent()) {
        painter_.setBackgroundMode(Qt::TransparentMode);
    } else {
        painter_.setBackgroundMode(Qt::OpaqueMode);
        painter_.setBackground(Colour(captionFont.BackColor()));
    }
    if (layout->multiLine)
        painter_.drawText(QRect(layout->at, QSize(kUnbounded, kUnbounded)), Qt::AlignLeft | Qt::AlignTop,
                          object.Caption());
    else
        painter_.drawText(layout->at.x(), layout->at.y() + CaptionAscent(layout->font), object.Caption());
    // Reset so that later text and shapes drawn with this painter get no background fill.
    painter_.setBackgroundMode(Qt::TransparentMode);
}

QRect TGERenderer::CaptionImageArea(const TkvGECustomObj& object) const {
    const TPicture& picture = *object.CaptionPicture();
    QPoint size(picture.Width(), picture.Height());
    // Scaled only under gejmScaleObjectsCaptionsImages; otherwise the picture keeps its own size
    // at every zoom.
    if (graph_.ViewState().HasJobMode(gejmScaleObjectsCaptionsImages)) size = graph_.ViewState().ToScaled(size);
    const QPoint centre = object.GetCentre(scaleX_, scaleY_);
    // The image's bottom edge lies at the centre's y plus CaptionImageDY, and its left edge at x
    // plus CaptionImageDX, in scaled units.
    return QRect(centre.x() + object.CaptionImageDX(), centre.y() - size.y() + object.CaptionImageDY(), size.x(),
                 size.y());
}

void TGERenderer::DrawCaptionImage(const TkvGECustomObj& object) {
    if (!object.CaptionPicture()->HasGraphic()) return;
    const QRect target = CaptionImageArea(object).translated(-origin_);
    if (OnSurface(target)) DrawPicture(*object.CaptionPicture(), target);
}

void TGERenderer::DrawHintMark(const QPoint& centre) {
    // min caps the scale at 1, so the mark shrinks below scale 1 but never grows past 9 x 5. A
    // side that rounds to zero skips the mark.
    const int w = RoundHalfEven(std::min(scaleX_, 1.0) * kHintMarkWidth);
    const int h = RoundHalfEven(std::min(scaleY_, 1.0) * kHintMarkHeight);
    const TPicture* defaultPicture = graph_.DefaultNodePicture();
    const int d = defaultPicture->HasGraphic() ? defaultPicture->Width() : 0;
    if (w <= 0 || h <= 0) return;
    const QRect mark(centre.x() - RoundHalfEven(d / 2.0) + 2 - origin_.x(), centre.y() + 2 - origin_.y(), w, h);
    painter_.setPen(QPen(Qt::black, 1));
    painter_.setBrush(Qt::white);
    // Shrunk by one so the one-pixel outline covers exactly w x h pixels.
    painter_.drawRect(mark.adjusted(0, 0, -1, -1));
    painter_.setBrush(Qt::NoBrush);
}

void TGERenderer::DrawFrame(TkvGECustomObj& object, const QPoint& centre, std::optional<QSize> image, int width,
                            TColor color) {
    const TGEFrame frame = ObjectFrame(object, centre, image);
    QPen pen(Colour(color), width, QtPenStyle(object.FramePenStyle()));
    // A NoPen style, or a pen mode that ApplyPenMode turns down, draws no frame.
    if (pen.style() == Qt::NoPen || !ApplyPenMode(painter_, object.FramePenMode(), pen)) return;
    painter_.setPen(pen);
    painter_.setBrush(Qt::NoBrush);
    // One pixel smaller on each side, for the same reason as the hint mark.
    const QRect box(frame.box.topLeft(), QSize(frame.box.width() - 1, frame.box.height() - 1));
    switch (frame.shape) {
        case TGEFrameShape::Ellipse: painter_.drawEllipse(box); break;
        case TGEFrameShape::Rectangle: painter_.drawRect(box); break;
        case TGEFrameShape::RoundedRectangle: painter_.drawRoundedRect(box, 3, 3); break;
    }
    // ApplyPenMode receives the painter, so the composition mode is set back to SourceOver for
    // whatever is drawn next.
    painter_.setCompositionMode(QPainter::CompositionMode_SourceOver);
}

void TGERenderer::DrawPicture(const TPicture& picture, const QRect& target) {
    // An empty target or a picture without a graphic draws nothing.
    if (target.width() <= 0 || target.height() <= 0 || !picture.HasGraphic()) return;
    painter_.drawImage(target.topLeft(), StretchedImage(picture, target.size()));
}

// Whether any of the link may show.
bool TGERenderer::LinkMayShow(const TkvGELink& link) const {
    const QRect reach = LinkReach(link);
    return !reach.isNull() && reach.translated(-origin_).intersects(surfaceRect_);
}

// The link's ends and knees in scaled units, grown by what is drawn around them; null without
// both ends.
QRect TGERenderer::LinkReach(const TkvGELink& link) const {
    // Without both ends the box is null, and LinkMayShow treats a null box as never showing.
    if (!link.OutObj() || !link.InpObj()) return {};
    const QPoint out = link.OutObj()->GetCentre(scaleX_, scaleY_);
    const QPoint in = link.InpObj()->GetCentre(scaleX_, scaleY_);
    QRect extent = QRect(out, in).normalized();
    const TGELinkCoords& knees = *link.Coords();
    for (int i = 0; i < knees.Count(); ++i) {
        const QPoint knee = graph_.ViewState().ToScaled(knees.Point(i));
        extent |= QRect(knee, knee);
    }
    // The box is grown by the farthest thing drawn around a point plus the widest pen. Arrow reach
    // 9, FrameDX 4, FrameDY 4 and pen 2 grow it by 11 on each side.
    const int reach = std::max({arrowReach_, link.FrameDX(), link.FrameDY()}) + LinkPenWidth(link);
    return extent.adjusted(-reach, -reach, reach, reach);
}

// The widest pen a link may be drawn with, for its lines and its frames.
int TGERenderer::LinkPenWidth(const TkvGELink& link) {
    return std::max({link.PenWidth(gesiPassive), link.PenWidth(gesiFocused), link.PenWidth(gesiSelected),
                     link.PenWidth_Out(), link.PenWidth_In(), link.FramePenWidth(gesiPassive),
                     link.FramePenWidth(gesiFocused), link.FramePenWidth(gesiSelected)});
}

// The path with its pen, and the arrow and frames around the split point and the focused knee.
QRect TGERenderer::LinkExtent(const TkvGELink& link, const TGELinkPath& path) const {
    const TGEViewState& view = graph_.ViewState();
    const int pen = LinkPenWidth(link);
    const int reach = std::max({arrowReach_, link.FrameDX(), link.FrameDY()});
    const QPoint sp = path.splitPoint;
    // Bounds needs a non-empty out part. The box is in surface pixels, as the path is.
    QRect extent = Bounds(path.outPart, path.inPart) | QRect(sp - QPoint(reach, reach), sp + QPoint(reach, reach));
    if (link.FocusedKnee() >= 0 && link.FocusedKnee() < link.Coords()->Count()) {
        const QPoint knee = view.ToScaled(link.Coords()->Point(link.FocusedKnee())) - origin_;
        extent |= QRect(knee - QPoint(reach, reach), knee + QPoint(reach, reach));
    }
    return extent.adjusted(-pen, -pen, pen, pen);
}

// Returns the union in surface pixels with no surface test, so objects off the surface count too.
// Links count only when gejmViewLinks is on, and captions and caption images only when their job
// modes are on. GraphPictureFrame calls this with the window at 0,0.
QRect TGERenderer::ObjectsBounds() {
    const TGEViewState& view = graph_.ViewState();
    QRect bounds;
    for (TkvGECustomObj* object : graph_.Objects()) {
        const QPoint centre = object->GetCentre(scaleX_, scaleY_);
        if (auto* node = dynamic_cast<TkvGECustomNodal*>(object)) {
            bounds |= NodeBody(*node, centre - origin_, DrawnImageSize(*node));
        } else if (auto* link = dynamic_cast<TkvGELink*>(object); link && view.HasJobMode(gejmViewLinks)) {
            TGELinkPath path;
            if (LinkSurfacePath(*link, view, path)) bounds |= LinkExtent(*link, path);
        }
        if (view.HasJobMode(gejmViewObjectsCaptions))
            if (const std::optional<TCaptionLayout> layout = LayoutCaption(*object, centre))
                bounds |= QRect(layout->at, layout->size);
        if (view.HasJobMode(gejmViewObjectsImages) && object->CaptionPicture() && object->CaptionPicture()->HasGraphic())
            bounds |= CaptionImageArea(*object).translated(-origin_);
    }
    return bounds;
}

void DrawRubberLink(TkvCustomGE& graph, QPainter& painter) {
    const TGEViewState& view = graph.ViewState();
    const TGEInteraction& interaction = graph.Interaction();
    TGELinkPath path;
    // The rubber path starts at the link start in surface pixels, runs through the knees being
    // drawn to the rubber end, and splits at the link template's arrow percentage.
    KneePath(view.ToScaled(interaction.LinkStart()) - QPoint(view.WinX(), view.WinY()), *view.DrawingKnees(),
             interaction.RubberLinkEnd(), graph.Model().Templates()->Link()->ArrowPosPercent(), view, path);
    // Drawn with one-pixel pens in the passive out and in colours. The painter's state is saved
    // and restored around the drawing.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(Colour(view.LinkOutPartColor_Passive()), 1));
    painter.drawPolyline(path.outPart.data(), static_cast<int>(path.outPart.size()));
    painter.setPen(QPen(Colour(view.LinkInPartColor_Passive()), 1));
    painter.drawPolyline(path.inPart.data(), static_cast<int>(path.inPart.size()));
    painter.restore();
}

bool PaintGraph(TkvCustomGE& graph, QImage& offscreen, const std::function<void()>& present) {
    // Returns false, drawing nothing, while another paint runs or when the graph is hidden.
    if (PaintInProgress || !graph.Visible()) return false;
    // The flag resets when this scope ends, whether the function returns or raises.
    QScopedValueRollback inProgress(PaintInProgress, true);
    QElapsedTimer clock;
    clock.start();
    {
        // The painter ends at the closing brace, so the offscreen image is finished before present
        // is called.
        QPainter painter(&offscreen);
        TGERenderer(graph, painter, offscreen.size()).Render();
        if (graph.ViewState().InState(gesLinkDrawing)) DrawRubberLink(graph, painter);
    }
    if (present) present();
    TGEViewState& view = graph.ViewState();
    // The paint time is in milliseconds and includes the time present takes.
    view.SetPaintTime(static_cast<quint32>(clock.elapsed()));
    view.SetPaintsCount(view.PaintsCount() + 1);
    if (graph.OnPaint) graph.OnPaint(&graph);
    return true;
}
