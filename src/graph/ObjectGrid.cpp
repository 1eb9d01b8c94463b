#include "graph/ObjectGrid.h"

#include "graph/Graph.h"
#include "graph/Picture.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace {

// Buckets are never narrower than this: a smaller one only adds work per query.
constexpr double kMinCell = 16;

}  // namespace

TGEObjectGrid::TKey TGEObjectGrid::ViewKey(const TkvCustomGE& graph) {
    const TGEViewState& view = graph.ViewState();
    const TPicture* defaultPicture = graph.DefaultNodePicture();
    return {static_cast<double>(graph.Model().Revision()),
            view.ScaleByX(),
            view.ScaleByY(),
            view.ScaleFont(),
            static_cast<double>(view.LinkCenterPriority()),
            defaultPicture ? static_cast<double>(defaultPicture->Width()) : -1.0,
            defaultPicture ? static_cast<double>(defaultPicture->Height()) : -1.0};
}

void TGEObjectGrid::Refresh(const TKey& key, int count, const TReach& reach) {
    if (built_ && key == key_ && static_cast<int>(reach_.size()) == count) return;
    key_ = key;
    built_ = true;
    reach_.assign(static_cast<size_t>(count), QRect());
    bounds_ = QRect();
    for (int i = 0; i < count; ++i) {
        const QRect r = reach(i);
        if (r.isNull()) continue;
        reach_[static_cast<size_t>(i)] = r.normalized();
        bounds_ |= reach_[static_cast<size_t>(i)];
    }
    // About one bucket per object.
    const double area = static_cast<double>(bounds_.width()) * bounds_.height();
    const double cell = std::max(kMinCell, std::ceil(std::sqrt(area / std::max(count, 1))));
    cellWidth_ = cellHeight_ = static_cast<int>(cell);
    columns_ = bounds_.isNull() ? 0 : (bounds_.width() + cellWidth_ - 1) / cellWidth_;
    rows_ = bounds_.isNull() ? 0 : (bounds_.height() + cellHeight_ - 1) / cellHeight_;

    starts_.assign(static_cast<size_t>(columns_) * rows_ + 1, 0);
    wide_.clear();
    const auto eachBucket = [this](const QRect& cells, const auto& visit) {
        for (int row = cells.top(); row <= cells.bottom(); ++row)
            for (int column = cells.left(); column <= cells.right(); ++column)
                visit(static_cast<size_t>(row) * columns_ + column);
    };
    const auto isWide = [](const QRect& cells) { return cells.width() * cells.height() > kMaxBucketsPerObject; };
    for (const QRect& r : reach_) {
        if (r.isNull()) continue;
        const QRect cells = CellsOf(r);
        if (!isWide(cells)) eachBucket(cells, [this](size_t b) { ++starts_[b + 1]; });
    }
    std::partial_sum(starts_.begin(), starts_.end(), starts_.begin());
    members_.assign(static_cast<size_t>(starts_.back()), 0);
    std::vector<int> fill(starts_.begin(), starts_.end() - 1);
    for (int i = 0; i < count; ++i) {
        const QRect& r = reach_[static_cast<size_t>(i)];
        if (r.isNull()) continue;
        const QRect cells = CellsOf(r);
        if (isWide(cells))
            wide_.push_back(i);
        else
            eachBucket(cells, [&](size_t b) { members_[static_cast<size_t>(fill[b]++)] = i; });
    }
    seen_.assign(static_cast<size_t>(count), 0);
    stamp_ = 0;
}

QRect TGEObjectGrid::CellsOf(const QRect& rect) const {
    const QRect clipped = rect & bounds_;
    return QRect(QPoint((clipped.left() - bounds_.left()) / cellWidth_, (clipped.top() - bounds_.top()) / cellHeight_),
                 QPoint((clipped.right() - bounds_.left()) / cellWidth_, (clipped.bottom() - bounds_.top()) / cellHeight_));
}

std::vector<int> TGEObjectGrid::Query(const QRect& area) const {
    std::vector<int> found;
    const QRect wanted = area.normalized();
    if (!built_ || bounds_.isNull() || !wanted.intersects(bounds_)) return found;
    const auto meets = [&](int i) { return reach_[static_cast<size_t>(i)].intersects(wanted); };
    if (wanted.contains(bounds_)) {
        for (int i = 0; i < static_cast<int>(reach_.size()); ++i)
            if (!reach_[static_cast<size_t>(i)].isNull()) found.push_back(i);
        return found;
    }
    if (++stamp_ == 0) {
        std::fill(seen_.begin(), seen_.end(), 0);
        stamp_ = 1;
    }
    const auto take = [&](int i) {
        unsigned& seen = seen_[static_cast<size_t>(i)];
        if (seen == stamp_) return;
        seen = stamp_;
        if (meets(i)) found.push_back(i);
    };
    const QRect cells = CellsOf(wanted);
    for (int row = cells.top(); row <= cells.bottom(); ++row)
        for (int column = cells.left(); column <= cells.right(); ++column) {
            const size_t b = static_cast<size_t>(row) * columns_ + column;
            for (int m = starts_[b]; m < starts_[b + 1]; ++m) take(members_[static_cast<size_t>(m)]);
        }
    for (const int i : wide_) take(i);
    std::sort(found.begin(), found.end());
    return found;
}
