/*
 * Implements a container framed by an outer bevel, a border gap and an inner bevel, with an
 * optional caption drawn inside. FrameWidth adds up the widths that take space, and ClientRect
 * insets the widget by that amount so that children dock inside the frame. Each frame setter
 * checks its value, ignores an equal one and calls FrameChanged, which repaints and realigns the
 * children; caption and alignment changes only repaint.
 */
#include "controls/Panel.h"

#include "controls/Bevels.h"
#include "kernel/ClassInfo.h"
#include "kernel/Exceptions.h"

#include <QPainter>

TPanel::TPanel(TComponent* owner) : TWidgetControl<QWidget>(owner) { SetBounds(0, 0, 185, 41); }

int TPanel::FrameWidth() const {
    // Example: BorderWidth 2 with both bevels on and BevelWidth 3 gives 2+3+3 = 8 pixels per side;
    // a bvNone bevel adds nothing.
    int width = borderWidth_;
    if (bevelOuter_ != bvNone) width += bevelWidth_;
    if (bevelInner_ != bvNone) width += bevelWidth_;
    return width;
}

QRect TPanel::ClientRect() const {
    const int frame = FrameWidth();
    // The same inset applies on all four sides.
    return rect().adjusted(frame, frame, -frame, -frame);
}

void TPanel::FrameChanged() {
    // Realigning is needed because a new frame width moves ClientRect, and docked children have to
    // follow it.
    update();
    Realign();
}

void TPanel::SetCaption(const QString& caption) {
    if (caption == caption_) return;
    caption_ = caption;
    update();
}

void TPanel::SetAlignment(TAlignment alignment) {
    CheckEnumValue(Types::Alignment(), alignment);
    if (alignment == alignment_) return;
    alignment_ = alignment;
    update();
}

void TPanel::SetBevelInner(TBevelCut bevel) {
    CheckEnumValue(Types::BevelCut(), bevel);
    if (bevel == bevelInner_) return;
    bevelInner_ = bevel;
    FrameChanged();
}

void TPanel::SetBevelOuter(TBevelCut bevel) {
    CheckEnumValue(Types::BevelCut(), bevel);
    if (bevel == bevelOuter_) return;
    bevelOuter_ = bevel;
    FrameChanged();
}

void TPanel::SetBevelWidth(int width) {
    // At least 1, even when both bevels are bvNone and the width takes no space.
    if (width < 1) throw EPropertyError(QStringLiteral("BevelWidth must be at least 1"));
    if (width == bevelWidth_) return;
    bevelWidth_ = width;
    FrameChanged();
}

void TPanel::SetBorderWidth(int width) {
    // Zero is allowed; the inner bevel is then drawn on the same rectangle as the outer one.
    if (width < 0) throw EPropertyError(QStringLiteral("BorderWidth cannot be negative"));
    if (width == borderWidth_) return;
    borderWidth_ = width;
    FrameChanged();
}

void TPanel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // Shrinking by one on the right and bottom keeps the last pixel of the outer bevel inside the
    // widget.
    QRect area = rect().adjusted(0, 0, -1, -1);
    DrawBevel(painter, area, bevelOuter_, bevelWidth_, palette());
    area.adjust(borderWidth_, borderWidth_, -borderWidth_, -borderWidth_);
    DrawBevel(painter, area, bevelInner_, bevelWidth_, palette());
    // The caption is centred vertically in the rectangle inside the border; Alignment sets only
    // its horizontal placement.
    if (caption_.isEmpty()) return;
    // Any value other than left or right justification centres, the same mapping as TLabel.
    const Qt::Alignment horizontal = alignment_ == taLeftJustify    ? Qt::AlignLeft
                                     : alignment_ == taRightJustify ? Qt::AlignRight
                                                                    : Qt::AlignHCenter;
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(area, static_cast<int>(horizontal | Qt::AlignVCenter), caption_);
}

void RegisterPanelClass() {
    // These defaults mirror the field initialisers; Caption has none.
    RegisterClass<TPanel, TControl>(QStringLiteral("TPanel"))
        .Property(QStringLiteral("Alignment"), Types::Alignment(), &TPanel::Alignment, &TPanel::SetAlignment)
        .Default(taCenter)
        .Property(QStringLiteral("BevelInner"), Types::BevelCut(), &TPanel::BevelInner, &TPanel::SetBevelInner)
        .Default(bvNone)
        .Property(QStringLiteral("BevelOuter"), Types::BevelCut(), &TPanel::BevelOuter, &TPanel::SetBevelOuter)
        .Default(bvRaised)
        .Property(QStringLiteral("BevelWidth"), Types::Integer(), &TPanel::BevelWidth, &TPanel::SetBevelWidth)
        .Default(1)
        .Property(QStringLiteral("BorderWidth"), Types::Integer(), &TPanel::BorderWidth, &TPanel::SetBorderWidth)
        .Default(0)
        .Property(QStringLiteral("Caption"), Types::Caption(), &TPanel::Caption, &TPanel::SetCaption);
}
