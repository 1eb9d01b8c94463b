/*
 * Answers which objects meet a rectangle with a uniform grid of buckets over the objects' reach
 * rectangles. Refresh rebuilds the grid only when the key or the object count changes. A rebuild
 * stores each normalised reach, sizes the buckets from their union, and lays the bucket members
 * out in one array indexed by prefix-summed starts. Objects that span too many buckets go into a
 * separate wide list. Query visits the buckets under the area plus the wide list, uses per-object
 * stamps to take each object once, and returns sorted indices.
 */
#include "graph/ObjectGrid.h"

#include "graph/Graph.h"
#include "graph/Picture.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace {

// Buckets are never narrower than this: a smaller one only adds work per query.
constexpr double kMinCell = 16;

// QRect's own tests take sizes in int, which fail for rectangles that span more than half the
// int range; these compare edges only. Rectangles here are normalised.
bool IsNowhere(const QRect& r) {
    // A default QRect (left 0, right -1, top 0, bottom -1) counts as nowhere. The sizes are
    // computed in 64 bits so huge spans do not overflow.
    return qint64(r.right()) - r.left() + 1 == 0 && qint64(r.bottom()) - r.top() + 1 == 0;
}

bool Meet(const QRect& a, const QRect& b) {
    return a.left() <= b.right() && b.left() <= a.right() && a.top() <= b.bottom() && b.top() <= a.bottom();
}

bool Covers(const QRect& outer, const QRect& inner) {
    return outer.left() <= inner.left() && inner.right() <= outer.right() && outer.top() <= inner.top() &&
           inner.bottom() <= outer.bottom();
}

QRect Unite(const QRect& a, const QRect& b) {
    // The bounds start as a default QRect; this branch keeps that rectangle's corner at 0,0 out of
    // the union.
    if (IsNowhere(a)) return b;
    return QRect(QPoint(std::min(a.left(), b.left()), std::min(a.top(), b.top())),
                 QPoint(std::max(a.right(), b.right()), std::max(a.bottom(), b.bottom())));
}

// Callers pass rectangles that meet b, so the result is never inverted: reaches always lie within
// the bounds, and Query checks Meet first.
QRect Clip(const QRect& a, const QRect& b) {
    return QRect(QPoint(std::max(a.left(), b.left()), std::max(a.top(), b.top())),
                 QPoint(std::min(a.right(), b.right()), std::min(a.bottom(), b.bottom())));
}

}  // namespace

TGEObjectGrid::TKey TGEObjectGrid::ViewKey(const TkvCustomGE& graph) {
    const TGEViewState& view = graph.ViewState();
    const TPicture* defaultPicture = graph.DefaultNodePicture();
    // Every field is a double, so the revision and the default picture's size are converted; -1
    // marks a graph with no default picture.
    return {static_cast<double>(graph.Model().Revision()),
            view.ScaleByX(),
            view.ScaleByY(),
            view.ScaleFont(),
            static_cast<double>(view.LinkCenterPriority()),
            defaultPicture ? static_cast<double>(defaultPicture->Width()) : -1.0,
            defaultPicture ? static_cast<double>(defaultPicture->Height()) : -1.0};
}

void TGEObjectGrid::Refresh(const TKey& key, int count, const TReach& reach) {
    // The rebuild is skipped when the key and the object count are unchanged.
    if (built_ && key == key_ && static_cast<int>(reach_.size()) == count) return;
    key_ = key;
    built_ = true;
    // Every slot is reset, so objects whose reach is nowhere stay nowhere and are never found.
    reach_.assign(static_cast<size_t>(count), QRect());
    bounds_ = QRect();
    for (int i = 0; i < count; ++i) {
        const QRect r = reach(i);
        if (IsNowhere(r)) continue;
        reach_[static_cast<size_t>(i)] = r.normalized();
        bounds_ = Unite(bounds_, reach_[static_cast<size_t>(i)]);
    }
    PlaceBuckets(count);
    // Counting-sort layout: starts_[b + 1] first counts the members of bucket b, and the partial
    // sum then makes starts_[b] the first slot of bucket b. For example, counts 2, 0, 1 become 0,
    // 2, 2, 3.
    starts_.assign(static_cast<size_t>(columns_) * rows_ + 1, 0);
    wide_.clear();
    const auto eachBucket = [this](const QRect& cells, const auto& visit) {
        for (int row = cells.top(); row <= cells.bottom(); ++row)
            for (int column = cells.left(); column <= cells.right(); ++column)
                visit(static_cast<size_t>(row) * columns_ + column);
    };
    // Cells holds bucket indices, so its width times height is the number of buckets the object
    // touches.
    const auto isWide = [](const QRect& cells) { return cells.width() * cells.height() > kMaxBucketsPerObject; };
    for (const QRect& r : reach_) {
        if (IsNowhere(r)) continue;
        const QRect cells = CellsOf(r);
        if (!isWide(cells)) eachBucket(cells, [this](size_t b) { ++starts_[b + 1]; });
    }
    std::partial_sum(starts_.begin(), starts_.end(), starts_.begin());
    members_.assign(static_cast<size_t>(starts_.back()), 0);
    // A write cursor per bucket, starting at that bucket's first slot.
    std::vector<int> fill(starts_.begin(), starts_.end() - 1);
    for (int i = 0; i < count; ++i) {
        const QRect& r = reach_[static_cast<size_t>(i)];
        if (IsNowhere(r)) continue;
        const QRect cells = CellsOf(r);
        if (isWide(cells))
            wide_.push_back(i);
        else
            eachBucket(cells, [&](size_t b) { members_[static_cast<size_t>(fill[b]++)] = i; });
    }
    // Stamps restart for the new object count.
    seen_.assign(static_cast<size_t>(count), 0);
    stamp_ = 0;
}

// About one bucket per object. Each axis has at most as many buckets as there are objects, so
// that a long thin spread of objects cannot ask for more buckets than about three per object.
void TGEObjectGrid::PlaceBuckets(int count) {
    columns_ = rows_ = 0;
    cellWidth_ = cellHeight_ = 1;
    if (IsNowhere(bounds_)) return;
    const qint64 width = qint64(bounds_.right()) - bounds_.left() + 1;
    const qint64 height = qint64(bounds_.bottom()) - bounds_.top() + 1;
    const qint64 objects = std::max(count, 1);
    // The side makes each square bucket's area about the bounds' area divided by the object count,
    // and never less than kMinCell. For example, 1000 by 400 with 25 objects gives side 127, 8
    // columns and 4 rows, with cells 125 by 100.
    const double side = std::max(kMinCell, std::ceil(std::sqrt(double(width) * double(height) / double(objects))));
    const auto bucketsAlong = [&](qint64 length) {
        return static_cast<int>(std::clamp<qint64>(static_cast<qint64>(std::ceil(double(length) / side)), 1, objects));
    };
    columns_ = bucketsAlong(width);
    rows_ = bucketsAlong(height);
    // Ceiling division makes columns_ times cellWidth_ reach the full width, so the last edge
    // still maps to a valid column.
    cellWidth_ = (width + columns_ - 1) / columns_;
    cellHeight_ = (height + rows_ - 1) / rows_;
}

QRect TGEObjectGrid::CellsOf(const QRect& rect) const {
    const QRect clipped = Clip(rect, bounds_);
    // The rectangle is clipped to the bounds first, so every index falls between 0 and the last
    // column or row.
    const auto cell = [](int at, int origin, qint64 size) { return static_cast<int>((qint64(at) - origin) / size); };
    return QRect(QPoint(cell(clipped.left(), bounds_.left(), cellWidth_), cell(clipped.top(), bounds_.top(), cellHeight_)),
                 QPoint(cell(clipped.right(), bounds_.left(), cellWidth_),
                        cell(clipped.bottom(), bounds_.top(), cellHeight_)));
}

std::vector<int> TGEObjectGrid::Query(const QRect& area) const {
    std::vector<int> found;
    const QRect wanted = area.normalized();
    // Returns nothing before the first Refresh, for an empty grid or area, or when the area misses
    // the bounds.
    if (!built_ || IsNowhere(bounds_) || IsNowhere(wanted) || !Meet(wanted, bounds_)) return found;
    const auto meets = [&](int i) { return Meet(reach_[static_cast<size_t>(i)], wanted); };
    // An area that covers all the bounds returns every placed object directly, already in index
    // order.
    if (Covers(wanted, bounds_)) {
        for (int i = 0; i < static_cast<int>(reach_.size()); ++i)
            if (!IsNowhere(reach_[static_cast<size_t>(i)])) found.push_back(i);
        return found;
    }
    // When the unsigned stamp wraps to 0, every mark is cleared so that stale stamps cannot match.
    if (++stamp_ == 0) {
        std::fill(seen_.begin(), seen_.end(), 0);
        stamp_ = 1;
    }
    const auto take = [&](int i) {
        unsigned& seen = seen_[static_cast<size_t>(i)];
        // An object listed in several buckets, or in a bucket and the wide list, is tested only
        // once.
        if (seen == stamp_) return;
        seen = stamp_;
        // Bucket membership is coarse, so the exact edge test decides.
        if (meets(i)) found.push_back(i);
    };
    const QRect cells = CellsOf(wanted);
    for (int row = cells.top(); row <= cells.bottom(); ++row)
        for (int column = cells.left(); column <= cells.right(); ++column) {
            const size_t b = static_cast<size_t>(row) * columns_ + column;
            for (int m = starts_[b]; m < starts_[b + 1]; ++m) take(members_[static_cast<size_t>(m)]);
        }
    for (const int i : wide_) take(i);
    // Sorted so the result is in index order, as in the covering case.
    std::sort(found.begin(), found.end());
    return found;
}
