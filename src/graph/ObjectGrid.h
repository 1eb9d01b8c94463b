#pragma once

#include <QRect>

#include <functional>
#include <vector>

class TkvCustomGE;

// A uniform grid of buckets over the rectangles the objects of a graph reach, by list index, so
// that painting and hit testing look only at the objects near a rectangle or a point instead
// of walking them all. It is rebuilt when the key it was built for (the graph's revision and
// whatever view values the rectangles depend on) changes.
class TGEObjectGrid {
public:
    using TKey = std::vector<double>;
    // The rectangle object `index` reaches; a null rectangle for one that reaches nowhere.
    using TReach = std::function<QRect(int index)>;

    // The graph's revision and the view values where objects lie and how large they are drawn
    // depend on: the scales, the font scale, the link centre priority, the default picture's size.
    static TKey ViewKey(const TkvCustomGE& graph);

    // Rebuilds over `count` objects unless it was built for this key.
    void Refresh(const TKey& key, int count, const TReach& reach);
    // The list indexes, ascending, of the objects whose rectangles meet the area.
    std::vector<int> Query(const QRect& area) const;

private:
    // A rectangle that spans more buckets than this is kept aside and met by every query.
    static constexpr int kMaxBucketsPerObject = 64;

    // Chooses the buckets' size over bounds_ for `count` objects.
    void PlaceBuckets(int count);
    QRect CellsOf(const QRect& rect) const;

    TKey key_;
    bool built_ = false;
    // Rectangles may reach from one end of the int range to the other, so that sizes over them
    // are taken in 64 bits.
    QRect bounds_;
    qint64 cellWidth_ = 1;
    qint64 cellHeight_ = 1;
    int columns_ = 0;
    int rows_ = 0;
    std::vector<QRect> reach_;
    // Objects of each bucket, ascending, bucket after bucket: bucket b holds
    // members_[starts_[b]] up to members_[starts_[b + 1]].
    std::vector<int> starts_;
    std::vector<int> members_;
    std::vector<int> wide_;
    // Marks which objects a query already took, one stamp per query.
    mutable std::vector<unsigned> seen_;
    mutable unsigned stamp_ = 0;
};
