#pragma once

#include "graph/ArrowPolygon.h"
#include "graph/GraphTypes.h"
#include "graph/LinkCoords.h"

#include <QPoint>
#include <QString>

#include <array>
#include <functional>
#include <memory>

// How one graph is seen and edited: the window origin, scales and zoom steps, the grid and
// background, the look of links being drawn, the job mode, the editor state word with the
// knees of the link being drawn, the last pointer position and the paint figures.
class TGEViewState {
public:
    TGEViewState();
    ~TGEViewState();
    TGEViewState(const TGEViewState&) = delete;
    TGEViewState& operator=(const TGEViewState&) = delete;

    // --- Editor state word
    quint32 State() const { return state_; }
    // Leaving link drawing empties the drawing knees; a state with the Modified bit raises
    // OnModified unless a link was being drawn; panning and zooming hide and show the embedded
    // components through OnShowComponents.
    void SetState(quint32 state);
    bool InState(TGEStateFlag flag) const { return (state_ & flag) != 0; }
    void SetModified() { SetState(state_ | gesModified); }
    // Knees of the link being drawn; emptied when link drawing ends.
    TGELinkCoords* DrawingKnees() const { return drawingKnees_.get(); }
    // Filled by the graph: the state word took the Modified bit.
    std::function<void()> OnModified;
    // Filled by the graph: the state word changed, after the side effects above.
    std::function<void()> OnStateChange;
    // Filled by the graph: the embedded components are to be hidden (false) as panning starts
    // or the view becomes zoomed, shown again (true) as panning ends unzoomed or the zoom ends.
    std::function<void(bool)> OnShowComponents;

    // --- Job mode
    TGEJobModesSet JobMode() const { return jobMode_; }
    void SetJobMode(TGEJobModesSet mode) { jobMode_ = mode; }
    bool HasJobMode(TGEJobModeEnm mode) const { return (jobMode_ & JobModeBit(mode)) != 0; }

    // --- Window and scales; the Zoomed bit follows the scales
    qint32 WinX() const { return winX_; }
    void SetWinX(qint32 x) { winX_ = x; }
    qint32 WinY() const { return winY_; }
    void SetWinY(qint32 y) { winY_ = y; }
    double ScaleByX() const { return scaleByX_; }
    void SetScaleByX(double scale);
    double ScaleByY() const { return scaleByY_; }
    void SetScaleByY(double scale);
    double ScaleFont() const { return scaleFont_; }
    void SetScaleFont(double v) { scaleFont_ = v; }
    double DScaleByX_Hard() const { return dScaleByXHard_; }
    void SetDScaleByX_Hard(double v) { dScaleByXHard_ = v; }
    double DScaleByY_Hard() const { return dScaleByYHard_; }
    void SetDScaleByY_Hard(double v) { dScaleByYHard_ = v; }
    double DScaleByX_Soft() const { return dScaleByXSoft_; }
    void SetDScaleByX_Soft(double v) { dScaleByXSoft_ = v; }
    double DScaleByY_Soft() const { return dScaleByYSoft_; }
    void SetDScaleByY_Soft(double v) { dScaleByYSoft_ = v; }
    QPoint ToScaled(const QPoint& absolute) const;
    QPoint FromScaled(const QPoint& scaled) const;
    // Absolute point under a surface point.
    QPoint SurfaceToAbsolute(int x, int y) const;
    // Moves an absolute point to the nearest corner of the finest grid cell at the current scale.
    void SnapPoint(int& x, int& y) const;
    // Smallest scale a zoom step may reach: below it the conversions lose the picture.
    static constexpr double kMinZoomScale = 0.001;
    // One zoom step around the pointer (direction +1 or -1, fine with the soft steps): the graph
    // point under the pointer at its last move stays in place. Refused (false) while an in-place
    // editor is open, when the job mode does not allow zooming, or when a scale would fall below
    // kMinZoomScale.
    bool ZoomStep(int direction, bool fine);

    // --- Surface, grid and background image
    TColor BackColor() const { return backColor_; }
    void SetBackColor(TColor c) { backColor_ = c; }
    // Grid levels 1..3 by index 0..2.
    TColor BackLineColor(int level) const { return backLineColors_.at(static_cast<size_t>(level)); }
    void SetBackLineColor(int level, TColor c) { backLineColors_.at(static_cast<size_t>(level)) = c; }
    quint8 BackLineWidth(int level) const { return backLineWidths_.at(static_cast<size_t>(level)); }
    void SetBackLineWidth(int level, int w) { backLineWidths_.at(static_cast<size_t>(level)) = static_cast<quint8>(w); }
    qint32 BackSquareWidth(int level) const { return backSquareWidths_.at(static_cast<size_t>(level)); }
    void SetBackSquareWidth(int level, qint32 w) { backSquareWidths_.at(static_cast<size_t>(level)) = w; }
    qint32 BackSquareHeight(int level) const { return backSquareHeights_.at(static_cast<size_t>(level)); }
    void SetBackSquareHeight(int level, qint32 h) { backSquareHeights_.at(static_cast<size_t>(level)) = h; }
    quint32 BackPenStyle() const { return backPenStyle_; }
    void SetBackPenStyle(quint32 style) { backPenStyle_ = style; }
    quint8 BackSquareLinesDrawMask() const { return backSquareLinesDrawMask_; }
    void SetBackSquareLinesDrawMask(int mask) { backSquareLinesDrawMask_ = static_cast<quint8>(mask); }
    const QString& BackImageURL() const { return backImageURL_; }
    void SetBackImageURL(const QString& url) { backImageURL_ = url; }
    TGEBackImageViewStyleEnm BackImageViewStyle() const { return backImageViewStyle_; }
    void SetBackImageViewStyle(TGEBackImageViewStyleEnm s) { backImageViewStyle_ = s; }

    // --- Links and hints
    TGELinkCenterPriorityEnm LinkCenterPriority() const { return linkCenterPriority_; }
    void SetLinkCenterPriority(TGELinkCenterPriorityEnm p) { linkCenterPriority_ = p; }
    TColor LinkOutPartColor_Passive() const { return linkOutPartColorPassive_; }
    void SetLinkOutPartColor_Passive(TColor c) { linkOutPartColorPassive_ = c; }
    TColor LinkInPartColor_Passive() const { return linkInPartColorPassive_; }
    void SetLinkInPartColor_Passive(TColor c) { linkInPartColorPassive_ = c; }
    double LinkArrowXScale() const { return linkArrowXScale_; }
    void SetLinkArrowXScale(double s);
    double LinkArrowYScale() const { return linkArrowYScale_; }
    void SetLinkArrowYScale(double s);
    // The arrows of links at the current arrow scales.
    const TGEArrowPolygon& ArrowPolygon(TGEArrowKind kind) const { return arrowPolygons_.at(kind); }
    qint32 ObjHintDX() const { return objHintDX_; }
    void SetObjHintDX(qint32 v) { objHintDX_ = v; }
    qint32 ObjHintDY() const { return objHintDY_; }
    void SetObjHintDY(qint32 v) { objHintDY_ = v; }

    // --- Pointer and paint figures
    qint32 MouseX() const { return mouseX_; }
    void SetMouseX(qint32 x) { mouseX_ = x; }
    qint32 MouseY() const { return mouseY_; }
    void SetMouseY(qint32 y) { mouseY_ = y; }
    // A pointer move on the surface: a new position is remembered with the window origin and
    // scales of the moment, the anchor of the next zoom steps.
    void PointerMoved(int x, int y);
    qint32 AbsMouseX() const { return mouseX_ + winX_; }
    qint32 AbsMouseY() const { return mouseY_ + winY_; }
    quint32 PaintTime() const { return paintTime_; }
    void SetPaintTime(quint32 ms) { paintTime_ = ms; }
    quint32 PaintsCount() const { return paintsCount_; }
    void SetPaintsCount(quint32 count) { paintsCount_ = count; }

private:
    void UpdateZoomedState();
    void BuildArrowPolygons();

    quint32 state_ = 0;
    std::unique_ptr<TGELinkCoords> drawingKnees_;
    TGEJobModesSet jobMode_ = kInitialJobMode;

    qint32 winX_ = 0;
    qint32 winY_ = 0;
    double scaleByX_ = 1.0;
    double scaleByY_ = 1.0;
    double scaleFont_ = 1.0;
    double dScaleByXHard_ = 0.1;
    double dScaleByYHard_ = 0.1;
    double dScaleByXSoft_ = 0.005;
    double dScaleByYSoft_ = 0.005;

    TColor backColor_ = 0xFFFFFF;
    std::array<TColor, 3> backLineColors_{0xEEEEEE, 0xDADADA, 0xE7DB96};
    std::array<quint8, 3> backLineWidths_{1, 1, 1};
    std::array<qint32, 3> backSquareWidths_{14, 28, 112};
    std::array<qint32, 3> backSquareHeights_{14, 28, 112};
    quint32 backPenStyle_ = 0;
    quint8 backSquareLinesDrawMask_ = 0;
    QString backImageURL_;
    TGEBackImageViewStyleEnm backImageViewStyle_ = gebivsNormal;

    TGELinkCenterPriorityEnm linkCenterPriority_ = gelcpOut;
    TColor linkOutPartColorPassive_ = 0x800000;
    TColor linkInPartColorPassive_ = 0x800000;
    double linkArrowXScale_ = 1.0;
    double linkArrowYScale_ = 1.0;
    qint32 objHintDX_ = 0;
    qint32 objHintDY_ = 9;

    std::array<TGEArrowPolygon, 2> arrowPolygons_{};

    qint32 mouseX_ = 0;
    qint32 mouseY_ = 0;
    // Window origin and scales at the last pointer move.
    qint32 anchorWinX_ = 0;
    qint32 anchorWinY_ = 0;
    double anchorScaleX_ = 1.0;
    double anchorScaleY_ = 1.0;
    quint32 paintTime_ = 0;
    quint32 paintsCount_ = 0;
};
