#include "graph/HitTest.h"

#include "graph/CaptionMetrics.h"
#include "graph/Graph.h"
#include "graph/GraphCoords.h"
#include "graph/GraphLink.h"
#include "graph/Picture.h"

#include <algorithm>
#include <cmath>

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
        // The caption lies right of and above its anchor, within about three times its size
        // per character and per line; most objects are ruled out without measuring their text.
        const int right = point_.x() - (centre.x() + object.CaptionDX());
        const int up = centre.y() + object.CaptionDY() - point_.y();
        if (right < 0 || up < 0) return;
        const double reach = CaptionReach(object, view_);
        if (up > reach || right > reach * object.Caption().size()) return;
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

// Whether the point may be on the link or its caption: near the box of its ends and knees, which
// holds its centre and every knee.
bool NearLink(const TkvGELink& link, const TGEViewState& view, const QPoint& point, bool captions) {
    if (!link.OutObj() || !link.InpObj()) return false;
    const QPoint out = link.OutObj()->GetCentre(view.ScaleByX(), view.ScaleByY());
    const QPoint in = link.InpObj()->GetCentre(view.ScaleByX(), view.ScaleByY());
    QRect box = QRect(out, in).normalized();
    const TGELinkCoords& knees = *link.Coords();
    for (int i = 0; i < knees.Count(); ++i) {
        const QPoint knee = view.ToScaled(knees.Point(i));
        box |= QRect(knee, knee);
    }
    if (Around(box, std::abs(link.FrameDX()), std::abs(link.FrameDY())).contains(point)) return true;
    if (!captions || link.Caption().isEmpty()) return false;
    // The caption's anchor lies in the box moved by the caption offsets.
    box.translate(link.CaptionDX(), link.CaptionDY());
    if (point.x() < box.left() || point.y() > box.bottom()) return false;
    const double reach = CaptionReach(link, view);
    return point.y() >= box.top() - reach && point.x() <= box.right() + reach * link.Caption().size();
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
    const auto& objects = graph.Objects();
    const int count = objects.Count();
    const bool captions = view.HasJobMode(gejmViewObjectsCaptions);
    // Nodes are weighed before links: one walk keeps the two apart, and a link wins only when
    // strictly nearer than every node; a link caption under the point comes after node captions.
    TSearch nodes(graph, scaled);
    TSearch links(graph, scaled);
    for (int i = 0; i < count; ++i) {
        const TkvGECustomObj* object = objects.At(i);
        if (IsNodal(object)) {
            if (object->Background()) continue;
            const QPoint centre = object->GetCentre(view.ScaleByX(), view.ScaleByY());
            nodes.Offer(i, Distance(scaled, centre));
            nodes.CheckCaption(i, *object, centre);
            continue;
        }
        const auto* link = static_cast<const TkvGELink*>(object);
        if (!NearLink(*link, view, scaled, captions)) continue;
        QPoint reference;
        int knee = -1;
        if (LinkHit(*link, view, scaled, reference, knee)) links.Offer(i, Distance(scaled, reference), knee);
        if (captions && !link->Caption().isEmpty())
            links.CheckCaption(i, *link, link->GetCentre(view.ScaleByX(), view.ScaleByY()));
    }
    if (links.best_ >= 0 && links.bestDistance_ < nodes.bestDistance_) return links.Hit(links.best_, false, links.bestKnee_);
    if (nodes.best_ >= 0 && nodes.NodeHolds(nodes.best_)) return nodes.Hit(nodes.best_);
    int caption = links.caption_ >= 0 ? links.caption_ : nodes.caption_;
    if (caption < 0) {
        TSearch background(graph, scaled);
        for (int i = 0; i < count; ++i) {
            const TkvGECustomObj* object = objects.At(i);
            if (!IsNodal(object) || !object->Background()) continue;
            const QPoint centre = object->GetCentre(view.ScaleByX(), view.ScaleByY());
            background.Offer(i, Distance(scaled, centre));
            background.CheckCaption(i, *object, centre);
        }
        if (background.best_ >= 0 && background.NodeHolds(background.best_)) return background.Hit(background.best_);
        caption = background.caption_;
    }
    if (caption >= 0) return nodes.Hit(caption, true);
    return {};
}
