#pragma once

#include "controls/ControlTypes.h"

#include <QRect>

#include <vector>

// One child as the docking layout sees it, in the parent's child order (creation order).
struct TAlignItem {
    TAlign Align = alNone;
    bool Visible = true;
    QRect Bounds;
};

// Docks the visible aligned items inside `client`: first every alTop item, then alBottom, alLeft,
// alRight, and last alClient, each taking its strip from what the earlier ones left. Items of one
// alignment go outermost first by their current position (top, bottom edge, left, right edge)
// and, on equal positions, in child order. Answers each item's new bounds; alNone and hidden
// items keep theirs and take no room.
std::vector<QRect> AlignRects(const QRect& client, const std::vector<TAlignItem>& items);
