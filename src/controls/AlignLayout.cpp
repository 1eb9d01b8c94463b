/*
 * Computes docked child bounds the way a form aligns its controls: the free area starts as the
 * whole client rectangle and shrinks from one edge as each top, bottom, left or right item takes
 * its strip, and client items fill what remains. OuterKey gives the order within one alignment,
 * and stable sorting keeps child order on ties.
 */
#include "controls/AlignLayout.h"

#include <algorithm>
#include <array>

namespace {

// Sort key of an item among those of its alignment: smaller goes nearer the edge.
int OuterKey(const TAlignItem& item) {
    // Bottom and right keys are negated far edges, so the larger edge sorts first. Bottom edges
    // 100 and 80 give keys -100 and -80, so the item reaching 100 docks outermost.
    const QRect& b = item.Bounds;
    switch (item.Align) {
    case alTop: return b.top();
    case alBottom: return -(b.top() + b.height());
    case alLeft: return b.left();
    case alRight: return -(b.left() + b.width());
    // Items that are none or client share one key, so their child order stands.
    default: return 0;
    }
}

}  // namespace

std::vector<QRect> AlignRects(const QRect& client, const std::vector<TAlignItem>& items) {
    std::vector<QRect> result;
    result.reserve(items.size());
    // Starting from the current bounds is what lets hidden and unaligned items keep theirs.
    for (const TAlignItem& item : items) result.push_back(item.Bounds);

    int left = client.left();
    int top = client.top();
    // Right and bottom are exclusive edges, one past the last pixel.
    int right = client.left() + client.width();
    int bottom = client.top() + client.height();

    constexpr std::array<TAlign, 5> kOrder = {alTop, alBottom, alLeft, alRight, alClient};
    for (TAlign align : kOrder) {
        std::vector<size_t> group;
        for (size_t i = 0; i < items.size(); ++i)
            if (items[i].Visible && items[i].Align == align) group.push_back(i);
        std::stable_sort(group.begin(), group.end(),
                         [&](size_t a, size_t b) { return OuterKey(items[a]) < OuterKey(items[b]); });
        for (size_t i : group) {
            const int w = items[i].Bounds.width();
            const int h = items[i].Bounds.height();
            // Once the strips have used up the client area the free span is 0, never negative, and
            // later items get zero-width or zero-height rectangles.
            const int spanW = std::max(0, right - left);
            const int spanH = std::max(0, bottom - top);
            switch (align) {
            case alTop:
                result[i] = QRect(left, top, spanW, h);
                top += h;
                break;
            case alBottom:
                result[i] = QRect(left, bottom - h, spanW, h);
                bottom -= h;
                break;
            case alLeft:
                result[i] = QRect(left, top, w, spanH);
                left += w;
                break;
            case alRight:
                result[i] = QRect(right - w, top, w, spanH);
                right -= w;
                break;
            // Client items each get the whole remaining area, so two of them overlap.
            default:
                result[i] = QRect(left, top, spanW, spanH);
                break;
            }
        }
    }
    return result;
}
