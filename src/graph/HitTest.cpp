#include "graph/HitTest.h"

#include "graph/CaptionMetrics.h"
#include "graph/Graph.h"
#include "graph/GraphCoords.h"
#include "graph/GraphLink.h"
#include "graph/Picture.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

namespace {

constexpr double kFarAway = 1.7e38;

QRect Around(const QPoint& c, int dx, int dy) { return QRect(QPoint(c.x() - dx, c.y() - dy), QPoint(c.x() + dx, c.y() + dy)); }

double Distance(const QPoint& a, const QPoint& b) {
    const double dx = a.x() - b.x();
    const double dy = a.y() - b.y();
    return std::sqrt(dx * dx + dy * dy);
}

bool IsNodal(const TkvGECustomObj* object) { return !object->IsLink(); }

// A caption reaches no farther than about three times its size per line up from its anchor and
// per character right of it.
double CaptionReach(const TkvGECustomObj& object, const TGEViewState& view) {
    return 3.0 * std::max(1, object.CaptionFont()->Size()) * view.ScaleFont() * std::max(view.ScaleByX(), view.ScaleByY()) +
           8;
}

// Where a point may lie on a caption anchored anywhere in `anchors`: right of and above the
// anchor, within the caption's reach per line and per character.
QRect CaptionZone(const TkvGECustomObj& object, const TGEViewState& view, const QRect& anchors) {
    const double reach = CaptionReach(object, view);
    return QRect(QPoint(anchors.left(), anchors.top() - static_cast<int>(std::floor(reach))),
                 QPoint(anchors.right() + static_cast<int>(std::floor(reach * object.Caption().size())), anchors.bottom()));
}

// The nearest candidate so far and the last caption under the point.
class TSearch {
public:
    TSearch(const TkvCustomGE& graph, const QPoint& point)
        : graph_(graph), view_(graph.ViewState()), point_(point),
          captions_(view_.HasJobMode(gejmViewObjectsCaptions)) {}

    void Offer(int index, double distance, int knee = -1) {
        if (distance >= bestDistance_) return;
        bestDistance_ = distance;
        best_ = index;
        bestKnee_ = knee;
    }

    void CheckCaption(int index, const TkvGECustomObj& object, const QPoint& centre) {
        if (!captions_ || object.Caption().isEmpty()) return;
        // Most objects are ruled out without measuring their text.
        const QPoint anchor = centre + QPoint(object.CaptionDX(), object.CaptionDY());
        if (!CaptionZone(object, view_, QRect(anchor, anchor)).contains(point_)) return;
        if (CaptionRect(object, view_).contains(point_)) caption_ = index;
    }

    TGEHit Hit(int index, bool onCaption = false, int knee = -1) const {
        return {index, graph_.ObjectByIndex(index), onCaption, knee};
    }
    bool NodeHolds(int index) const { return NodeHitRect(*graph_.ObjectByIndex(index), view_).contains(point_); }

    int best_ = -1;
    int bestKnee_ = -1;
    double bestDistance_ = kFarAway;
    int caption_ = -1;

private:
    const TkvCustomGE& graph_;
    const TGEViewState& view_;
    QPoint point_;
    bool captions_;
};

QRect Around(const QRect& r, int dx, int dy) { return r.adjusted(-dx, -dy, dx, dy); }

// The box of a link's ends and knees, which holds its centre and every knee; null without both ends.
QRect LinkBox(const TkvGELink& link, const TGEViewState& view) {
    if (!link.OutObj() || !link.InpObj()) return {};
    const QPoint out = link.OutObj()->GetCentre(view.ScaleByX(), view.ScaleByY());
    const QPoint in = link.InpObj()->GetCentre(view.ScaleByX(), view.ScaleByY());
    QRect box = QRect(out, in).normalized();
    const TGELinkCoords& knees = *link.Coords();
    for (int i = 0; i < knees.Count(); ++i) {
        const QPoint knee = view.ToScaled(knees.Point(i));
        box |= QRect(knee, knee);
    }
    return box;
}

QRect LinkCaptionZone(const TkvGELink& link, const TGEViewState& view, const QRect& box) {
    if (link.Caption().isEmpty()) return {};
    // The caption's anchor lies in the box moved by the caption offsets.
    return CaptionZone(link, view, box.translated(link.CaptionDX(), link.CaptionDY()));
}

// Whether the point may be on the link or its caption: near the box of its ends and knees.
bool NearLink(const TkvGELink& link, const TGEViewState& view, const QPoint& point, bool captions) {
    const QRect box = LinkBox(link, view);
    if (box.isNull()) return false;
    if (Around(box, std::abs(link.FrameDX()), std::abs(link.FrameDY())).contains(point)) return true;
    return captions && LinkCaptionZone(link, view, box).contains(point);
}

// Where a point may lie on the object's caption, anchored at its centre; null without a caption.
QRect CaptionZoneAtCentre(const TkvGECustomObj& object, const TGEViewState& view) {
    if (object.Caption().isEmpty()) return {};
    const QPoint anchor =
        object.GetCentre(view.ScaleByX(), view.ScaleByY()) + QPoint(object.CaptionDX(), object.CaptionDY());
    return CaptionZone(object, view, QRect(anchor, anchor));
}

// Everywhere the object may be hit: a node's centre, hit rectangle and caption zone; a link's
// centre and knees grown by its frame offsets and its caption zone.
QRect HitReach(const TkvGECustomObj& object, const TGEViewState& view) {
    if (object.IsLink()) {
        const auto& link = static_cast<const TkvGELink&>(object);
        if (!link.OutObj() || !link.InpObj()) return {};
        const int dx = std::abs(link.FrameDX());
        const int dy = std::abs(link.FrameDY());
        QRect reach = Around(link.GetCentre(view.ScaleByX(), view.ScaleByY()), dx, dy) | CaptionZoneAtCentre(link, view);
        const TGELinkCoords& knees = *link.Coords();
        for (int i = 0; i < knees.Count(); ++i) reach |= Around(view.ToScaled(knees.Point(i)), dx, dy);
        return reach;
    }
    const QPoint centre = object.GetCentre(view.ScaleByX(), view.ScaleByY());
    return QRect(centre, centre) | NodeHitRect(object, view).normalized() | CaptionZoneAtCentre(object, view);
}

// The objects whose hit reach holds the area, ascending; the grid is brought up to date first.
std::vector<int> ObjectsMeeting(const TkvCustomGE& graph, const QRect& area) {
    const TGEViewState& view = graph.ViewState();
    const auto& objects = graph.Objects();
    graph.HitGrid().Refresh(TGEObjectGrid::ViewKey(graph), objects.Count(),
                            [&](int i) { return HitReach(*objects.At(i), view); });
    return graph.HitGrid().Query(area);
}

// Offers every object the filter takes whose centre lies within `radius` of the point, in list
// order: the nearest of them is the nearest of all that are no farther than the radius.
void OfferNearest(const TkvCustomGE& graph, const QPoint& point, double radius, TSearch& search,
                  const std::function<bool(const TkvGECustomObj&)>& takes) {
    if (radius < 0) return;
    const TGEViewState& view = graph.ViewState();
    const int r = static_cast<int>(std::ceil(radius));
    for (const int i : ObjectsMeeting(graph, QRect(point - QPoint(r, r), point + QPoint(r, r)))) {
        const TkvGECustomObj* object = graph.ObjectByIndex(i);
        if (takes(*object)) search.Offer(i, Distance(point, object->GetCentre(view.ScaleByX(), view.ScaleByY())));
    }
}

}  // namespace

QRect NodeHitRect(const TkvGECustomObj& node, const TGEViewState& view) {
    const QPoint centre = node.GetCentre(view.ScaleByX(), view.ScaleByY());
    const TPicture* image = node.GetObjectImage();
    if (!image) return Around(centre, node.FrameDX(), node.FrameDY());
    const int w = RoundHalfEven(image->Width() * view.ScaleByX());
    const int h = RoundHalfEven(image->Height() * view.ScaleByY());
    return Around(centre, RoundHalfEven(w / 2.0) + node.FrameDX(), RoundHalfEven(h / 2.0) + node.FrameDY());
}

bool LinkHit(const TkvGELink& link, const TGEViewState& view, const QPoint& scaled, QPoint& reference, int& knee) {
    const QPoint centre = link.GetCentre(view.ScaleByX(), view.ScaleByY());
    if (Around(centre, link.FrameDX(), link.FrameDY()).contains(scaled)) {
        reference = centre;
        knee = -1;
        return true;
    }
    const TGELinkCoords& knees = *link.Coords();
    for (int i = 0; i < knees.Count(); ++i) {
        const QPoint at = view.ToScaled(knees.Point(i));
        if (Around(at, link.FrameDX(), link.FrameDY()).contains(scaled)) {
            reference = at;
            knee = i;
            return true;
        }
    }
    return false;
}

TGEHit ObjectAt(const TkvCustomGE& graph, const QPoint& scaled) {
    const TGEViewState& view = graph.ViewState();
    const bool captions = view.HasJobMode(gejmViewObjectsCaptions);
    // Nodes are weighed before links: a link wins only when strictly nearer than every node; a
    // link caption under the point comes after node captions. Only the objects that reach the
    // point can hold it; the nearest node matters only when it is no farther than a node that
    // holds the point or a link that is hit, so it is looked for within that distance.
    TSearch nodes(graph, scaled);
    TSearch links(graph, scaled);
    TSearch background(graph, scaled);
    double nodeRadius = -1;
    double backgroundRadius = -1;
    for (const int i : ObjectsMeeting(graph, QRect(scaled, scaled))) {
        const TkvGECustomObj* object = graph.ObjectByIndex(i);
        if (IsNodal(object)) {
            const QPoint centre = object->GetCentre(view.ScaleByX(), view.ScaleByY());
            const double distance = NodeHitRect(*object, view).contains(scaled) ? Distance(scaled, centre) : -1;
            double& radius = object->Background() ? backgroundRadius : nodeRadius;
            radius = std::max(radius, distance);
            (object->Background() ? background : nodes).CheckCaption(i, *object, centre);
            continue;
        }
        const auto* link = static_cast<const TkvGELink*>(object);
        if (!NearLink(*link, view, scaled, captions)) continue;
        QPoint reference;
        int knee = -1;
        if (LinkHit(*link, view, scaled, reference, knee)) {
            const double distance = Distance(scaled, reference);
            links.Offer(i, distance, knee);
            nodeRadius = std::max(nodeRadius, distance);
        }
        if (captions && !link->Caption().isEmpty())
            links.CheckCaption(i, *link, link->GetCentre(view.ScaleByX(), view.ScaleByY()));
    }
    OfferNearest(graph, scaled, nodeRadius, nodes, [](const TkvGECustomObj& o) { return IsNodal(&o) && !o.Background(); });
    if (links.best_ >= 0 && links.bestDistance_ < nodes.bestDistance_) return links.Hit(links.best_, false, links.bestKnee_);
    if (nodes.best_ >= 0 && nodes.NodeHolds(nodes.best_)) return nodes.Hit(nodes.best_);
    int caption = links.caption_ >= 0 ? links.caption_ : nodes.caption_;
    if (caption < 0) {
        OfferNearest(graph, scaled, backgroundRadius, background,
                     [](const TkvGECustomObj& o) { return IsNodal(&o) && o.Background(); });
        if (background.best_ >= 0 && background.NodeHolds(background.best_)) return background.Hit(background.best_);
        caption = background.caption_;
    }
    if (caption >= 0) return nodes.Hit(caption, true);
    return {};
}
