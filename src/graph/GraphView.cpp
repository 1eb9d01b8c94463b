/*
 * View operations of the graph editor: each changes the window origin, the scales or object
 * positions in view_, then asks for a repaint through OnRepaint. Scale changes go through
 * SetScale, which leaves repainting to its callers. SetWindow, and a scale of exactly 1.0,
 * reposition the embedded components through components_, and several of these changes mark the
 * view Modified.
 */
#include "graph/Graph.h"

#include "graph/GraphCoords.h"
#include "graph/GraphNode.h"

void TkvCustomGE::Repaint() {
    if (OnRepaint) OnRepaint(this);
}

void TkvCustomGE::SetScale(double scaleY, double scaleX) {
    view_.SetScaleByX(scaleX);
    view_.SetScaleByY(scaleY);
    // At other scales the Zoomed bit hides the components through OnShowComponents, so they are
    // placed again only when a scale is 1.0.
    if (scaleX == 1.0 || scaleY == 1.0) components_->RepositionComponents();
    view_.SetModified();
}

void TkvCustomGE::ScaleToUnity() {
    SetScale(1.0, 1.0);
    Repaint();
}

void TkvCustomGE::RecalcScale(double scaleY, double scaleX) {
    for (TkvGECustomObj* object : Objects()) {
        auto* nodal = dynamic_cast<TkvGECustomNodal*>(object);
        if (!nodal) continue;
        // This reads ScaleByX before SetScale changes it: AbsX 200, ScaleByX 1.0 and scaleX 2.0
        // give 100.
        nodal->SetPosition(RoundHalfEven(nodal->AbsX() / scaleX * view_.ScaleByX()),
                           RoundHalfEven(nodal->AbsY() / scaleY * view_.ScaleByY()));
    }
    SetScale(scaleY, scaleX);
}

void TkvCustomGE::ZoomStep(int direction, bool fine) {
    if (!view_.ZoomStep(direction, fine)) return;
    if (view_.ScaleByX() == 1.0 || view_.ScaleByY() == 1.0) components_->RepositionComponents();
    Repaint();
}

void TkvCustomGE::SetWindow(qint32 x, qint32 y) {
    if (x == view_.WinX() && y == view_.WinY()) return;
    view_.SetWinX(x);
    view_.SetWinY(y);
    components_->RepositionComponents();
    view_.SetModified();
    Repaint();
}

void TkvCustomGE::MoveOriginTo(qint32 x, qint32 y) {
    if (x == view_.WinX() && y == view_.WinY()) return;
    const int dx = x - view_.WinX();
    const int dy = y - view_.WinY();
    for (TkvGECustomObj* object : Objects()) object->MoveBy(dx, dy);
    view_.SetWinX(x);
    view_.SetWinY(y);
    view_.SetModified();
    Repaint();
}

void TkvCustomGE::ShowFirstObject() {
    if (Objects().Count() == 0) return;
    const QPoint first = ObjectByIndex(0)->GetPosition();
    view_.SetWinX(first.x());
    view_.SetWinY(first.y());
    Repaint();
}

void TkvCustomGE::AdjustToGrid() {
    for (TkvGECustomObj* object : Objects()) object->SnapToGrid();
    Repaint();
}
