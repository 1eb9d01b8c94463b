#pragma once

#include "kernel/Component.h"

#include <QPoint>
#include <QRect>

#include <functional>
#include <vector>

// Which corner coordinate stays while the band is stretched.
enum TkvRubberBandConstraint { rbcNone, rbcVerti, rbcHoriz };
enum TkvRubberBandJobMode { rbjmStretch, rbjmDrag };

// The selection rectangle shared by the graphs of one host. It holds no widget: it keeps the
// rectangles that are on the host's overlay, where drawing a rectangle a second time erases it,
// and tells the overlay through OnChange to show them anew.
class TkvRubberBand : public TComponent {
    VELMORA_CLASS(TkvRubberBand)
public:
    explicit TkvRubberBand(TComponent* owner = nullptr) : TComponent(owner) {}

    // Nested rectangles drawn, each one pixel inside the previous.
    int Thickness() const { return thickness_; }
    void SetThickness(int thickness) { thickness_ = qMax(1, thickness); }
    TkvRubberBandConstraint Constraint() const { return constraint_; }
    void SetConstraint(TkvRubberBandConstraint constraint) { constraint_ = constraint; }
    TkvRubberBandJobMode JobMode() const { return jobMode_; }
    void SetJobMode(TkvRubberBandJobMode mode) { jobMode_ = mode; }

    bool Active() const { return active_; }
    // Fixes the corner (x, y), puts the moving corner at (x + width, y + height) and draws.
    void Begin(int x, int y, int width, int height);
    // Erases, moves the moving corner (kept on its axis by the constraint) and draws.
    void Stretch(int x, int y);
    // Erases, takes the last moving corner, ends the band and raises OnAfterStretch.
    void End(int x, int y);
    // Between the two corners, edges included, whichever way the band was pulled.
    QRect Rect() const;
    // What is on the overlay now.
    const std::vector<QRect>& Drawn() const { return drawn_; }

    std::function<void(const QRect&)> OnAfterStretch;
    // The rectangles on the overlay changed.
    std::function<void()> OnChange;

private:
    void MoveCorner(int x, int y);
    // Draws the band's rectangles; a rectangle already on the overlay goes away instead.
    void Draw();

    int thickness_ = 1;
    TkvRubberBandConstraint constraint_ = rbcNone;
    TkvRubberBandJobMode jobMode_ = rbjmStretch;
    bool active_ = false;
    QPoint fixed_;
    QPoint moving_;
    std::vector<QRect> drawn_;
};

void RegisterRubberBandClass();
