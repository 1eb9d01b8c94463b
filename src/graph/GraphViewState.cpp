/*
 * Holds one graph's view state: the state word with its side effects, the scales that keep the
 * Zoomed bit, pointer-anchored zoom steps, coordinate conversions and the arrow polygons. Scale
 * setters can call SetState, and through it the graph's callbacks. PointerMoved records the window
 * origin and scales that ZoomStep later works from.
 */
#include "graph/GraphViewState.h"

#include "graph/GraphCoords.h"

#include <algorithm>
#include <limits>

// The polygons are built here so that ArrowPolygon has them before any arrow scale is set.
TGEViewState::TGEViewState() : drawingKnees_(std::make_unique<TGELinkCoords>()) { BuildArrowPolygons(); }

TGEViewState::~TGEViewState() = default;

void TGEViewState::SetState(quint32 state) {
    const quint32 old = state_;
    state_ = state;
    if ((old & gesLinkDrawing) && !(state & gesLinkDrawing)) drawingKnees_->Clear();
    if ((state & gesModified) && !(old & gesLinkDrawing) && OnModified) OnModified();
    if (OnShowComponents) {
        // Bits are compared old against new. Going from Panning to Zoomed sets Zoomed, so the
        // components hide; it also clears Panning while zoomed, so they stay hidden.
        const quint32 set = state & ~old;
        const quint32 cleared = old & ~state;
        // Components stay hidden while the view pans or is zoomed: their widgets would not follow.
        if ((set & gesPanning) || (set & gesZoomed)) OnShowComponents(false);
        if (((cleared & gesPanning) && !(state & gesZoomed)) || (cleared & gesZoomed)) OnShowComponents(true);
    }
    if (state != old && OnStateChange) OnStateChange();
}

void TGEViewState::SetScaleByX(double scale) {
    scaleByX_ = scale;
    UpdateZoomedState();
}

void TGEViewState::SetScaleByY(double scale) {
    scaleByY_ = scale;
    UpdateZoomedState();
}

void TGEViewState::UpdateZoomedState() {
    const bool zoomed = scaleByX_ != 1.0 || scaleByY_ != 1.0;
    // SetState is called only when the bit flips, so setting an unchanged scale leaves the state
    // word alone.
    if (zoomed != InState(gesZoomed)) SetState(zoomed ? state_ | gesZoomed : state_ & ~quint32(gesZoomed));
}

QPoint TGEViewState::ToScaled(const QPoint& absolute) const { return ::ToScaled(absolute, scaleByX_, scaleByY_); }

QPoint TGEViewState::FromScaled(const QPoint& scaled) const { return ::FromScaled(scaled, scaleByX_, scaleByY_); }

QPoint TGEViewState::SurfaceToAbsolute(int x, int y) const {
    // The sum is taken in 64 bits and clamped to the qint32 range, so a window origin near the
    // limits cannot overflow int.
    constexpr qint64 kMin = std::numeric_limits<qint32>::min();
    constexpr qint64 kMax = std::numeric_limits<qint32>::max();
    return FromScaled({static_cast<int>(std::clamp<qint64>(qint64(x) + winX_, kMin, kMax)),
                       static_cast<int>(std::clamp<qint64>(qint64(y) + winY_, kMin, kMax))});
}

void TGEViewState::SnapPoint(int& x, int& y) const {
    const QPoint snapped = SnapToGridCell({x, y}, scaleByX_, scaleByY_, BackSquareWidth(0), BackSquareHeight(0));
    x = snapped.x();
    y = snapped.y();
}

bool TGEViewState::ZoomStep(int direction, bool fine) {
    if (InState(gesInPlaceEditing) || !HasJobMode(gejmScalable)) return false;
    const double newX = scaleByX_ + direction * (fine ? dScaleByXSoft_ : dScaleByXHard_);
    const double newY = scaleByY_ + direction * (fine ? dScaleByYSoft_ : dScaleByYHard_);
    if (newX < kMinZoomScale || newY < kMinZoomScale) return false;
    SetState(state_ | gesZooming);
    // p, c and q come from the anchor rather than the current window. Repeated steps without
    // pointer motion therefore zoom around the same point, and rounding does not add up.
    const QPoint p(mouseX_ + anchorWinX_, mouseY_ + anchorWinY_);
    const QPoint c = ::ToScaled(p, anchorScaleX_, anchorScaleY_);
    SetScaleByX(newX);
    SetScaleByY(newY);
    const QPoint q = ToScaled(p);
    // A zero anchor scale leaves that window coordinate as it is.
    if (anchorScaleX_ != 0) winX_ = anchorWinX_ - RoundHalfEven((c.x() - q.x()) / anchorScaleX_);
    if (anchorScaleY_ != 0) winY_ = anchorWinY_ - RoundHalfEven((c.y() - q.y()) / anchorScaleY_);
    SetState((state_ & ~quint32(gesZooming)) | gesModified);
    return true;
}

void TGEViewState::PointerMoved(int x, int y) {
    if (x == mouseX_ && y == mouseY_) return;
    mouseX_ = x;
    mouseY_ = y;
    anchorWinX_ = winX_;
    anchorWinY_ = winY_;
    anchorScaleX_ = scaleByX_;
    anchorScaleY_ = scaleByY_;
}

void TGEViewState::SetLinkArrowXScale(double s) {
    linkArrowXScale_ = s;
    BuildArrowPolygons();
}

void TGEViewState::SetLinkArrowYScale(double s) {
    linkArrowYScale_ = s;
    BuildArrowPolygons();
}

void TGEViewState::BuildArrowPolygons() {
    arrowPolygons_[geakSmall] = BuildArrowPolygon(geakSmall, linkArrowXScale_, linkArrowYScale_);
    arrowPolygons_[geakLarge] = BuildArrowPolygon(geakLarge, linkArrowXScale_, linkArrowYScale_);
}
