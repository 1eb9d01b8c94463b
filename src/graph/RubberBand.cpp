/*
 * Tracks a band as a fixed and a moving corner and keeps the list of rectangles on the overlay.
 * Begin draws; each Stretch draws the old band again, which erases it, moves the corner and draws
 * the new one; End erases without drawing again and reports the final rectangle.
 */
#include "graph/RubberBand.h"

#include "kernel/ClassInfo.h"

#include <algorithm>

void TkvRubberBand::Begin(int x, int y, int width, int height) {
    active_ = true;
    fixed_ = {x, y};
    moving_ = {x + width, y + height};
    Draw();
}

void TkvRubberBand::Stretch(int x, int y) {
    if (!active_) return;
    Draw();
    MoveCorner(x, y);
    Draw();
}

void TkvRubberBand::End(int x, int y) {
    if (!active_) return;
    // No Draw follows, so the band leaves nothing on the overlay.
    Draw();
    MoveCorner(x, y);
    active_ = false;
    if (OnAfterStretch) OnAfterStretch(Rect());
}

void TkvRubberBand::MoveCorner(int x, int y) {
    // rbcVerti keeps x and rbcHoriz keeps y.
    if (constraint_ != rbcVerti) moving_.setX(x);
    if (constraint_ != rbcHoriz) moving_.setY(y);
}

QRect TkvRubberBand::Rect() const {
    return {QPoint(std::min(fixed_.x(), moving_.x()), std::min(fixed_.y(), moving_.y())),
            QPoint(std::max(fixed_.x(), moving_.x()), std::max(fixed_.y(), moving_.y()))};
}

void TkvRubberBand::Draw() {
    QRect rect = Rect();
    // With thickness 2 and a band from (0, 0) to (10, 10), the second rectangle is (1, 1) to (9,
    // 9); the loop stops early once shrinking makes a rectangle invalid.
    for (int i = 0; i < thickness_ && rect.isValid(); ++i, rect.adjust(1, 1, -1, -1)) {
        const auto found = std::find(drawn_.begin(), drawn_.end(), rect);
        if (found != drawn_.end())
            drawn_.erase(found);
        else
            drawn_.push_back(rect);
    }
    if (OnChange) OnChange();
}

void RegisterRubberBandClass() {
    RegisterClass<TkvRubberBand, TComponent>(QStringLiteral("TkvRubberBand"))
        .Property(QStringLiteral("Thickness"), Types::Integer(), &TkvRubberBand::Thickness, &TkvRubberBand::SetThickness)
        .Default(1);
}
