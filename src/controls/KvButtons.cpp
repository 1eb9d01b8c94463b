/*
 * Paints two self-drawn buttons, a push button and a grouped speed button, and registers both with
 * their published properties and defaults. TkvBtn swaps its face colour for HoverColor between
 * enterEvent and leaveEvent, and paints frame, bevel, face and caption in paintEvent. TkvSpeedBtn
 * keeps its own down state: SetDown releases the other buttons of its parent that share its
 * GroupIndex, and Click toggles it. Its paintEvent draws into an RGB32 image through DrawFace,
 * which picks the two-ring look or the older bevel; SpeedBtnBevelColors supplies the light and
 * dark shades for the face colour.
 */
#include "controls/KvButtons.h"

#include "controls/Bevels.h"
#include "kernel/ClassInfo.h"
#include "kernel/Exceptions.h"
#include "kernel/TypeInfo.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QStyleOptionFocusRect>
#include <qdrawutil.h>

namespace {

// Falls back to black when ResolveColor gives an invalid colour, so painting always has a usable
// pen or brush.
QColor Resolved(TColor color) {
    const QColor resolved = ResolveColor(color);
    return resolved.isValid() ? resolved : QColor(Qt::black);
}

// Setters call this before storing, so a rejected colour raises EPropertyError and the old value
// stays.
void CheckPaintable(TColor color, const char* what) {
    if (!ResolveColor(color).isValid())
        throw EPropertyError(QStringLiteral("%1 must be a colour that can be painted").arg(QLatin1String(what)));
}

}  // namespace

TkvBtn::TkvBtn(TComponent* owner) : TWidgetControl<QPushButton>(owner) {
    SetBounds(0, 0, 75, 25);
    // Makes Qt send hover events and repaint when the mouse enters or leaves.
    setAttribute(Qt::WA_Hover);
}

void TkvBtn::SetCaption(const QString& caption) {
    if (caption == text()) return;
    setText(caption);
}

void TkvBtn::SetForeColor(TColor color) {
    if (color == foreColor_) return;
    CheckPaintable(color, "ForeColor");
    foreColor_ = color;
    update();
}

void TkvBtn::SetHoverColor(TColor color) {
    if (color == hoverColor_) return;
    CheckPaintable(color, "HoverColor");
    hoverColor_ = color;
    // While the mouse is over the button, the new hover colour shows at once rather than at the
    // next enter.
    if (hovering_) TControl::SetColor(color);
    update();
}

void TkvBtn::SetDefault(bool isDefaultButton) {
    setDefault(isDefaultButton);
    update();
}

void TkvBtn::enterEvent(QEnterEvent* event) {
    QPushButton::enterEvent(event);
    // A repeated enter without a leave must not save the hover colour as the colour to restore.
    if (hovering_) return;
    hovering_ = true;
    // Saves both the colour and the ParentColor flag, so leaveEvent returns the button to exactly
    // what the program had set.
    colorBeforeHover_ = Color();
    parentColorBeforeHover_ = ParentColor();
    TControl::SetColor(hoverColor_);
    update();
}

void TkvBtn::leaveEvent(QEvent* event) {
    QPushButton::leaveEvent(event);
    if (!hovering_) return;
    hovering_ = false;
    TControl::SetColor(colorBeforeHover_);
    SetParentColor(parentColorBeforeHover_);
    update();
}

void TkvBtn::changeEvent(QEvent* event) {
    QPushButton::changeEvent(event);
    // Font and enabled state change how the caption is drawn, and this class paints the caption
    // itself.
    if (event->type() == QEvent::EnabledChange || event->type() == QEvent::FontChange) update();
}

bool TkvBtn::IsActive() const {
    if (hasFocus()) return true;
    if (!isDefault()) return false;
    const QWidget* focused = QApplication::focusWidget();
    // With the focus in a line edit of the same window, or with no focused widget, the default
    // button counts as active; with the focus on another push button in its window it does not.
    return !qobject_cast<const QPushButton*>(focused) || window() != focused->window();
}

void TkvBtn::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QRect area = rect();
    const bool active = IsActive();
    const bool focused = hasFocus();
    // An active button gets a one-pixel outer ring in the window-frame colour, and everything
    // inside moves in by one pixel.
    if (active || focused) {
        painter.setPen(Resolved(clWindowFrame));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(area.adjusted(0, 0, -1, -1));
        area.adjust(1, 1, -1, -1);
    }
    // Pressed: a flat shadow outline, and the face and caption shift one pixel right and down so
    // the button looks pushed in.
    if (isDown()) {
        painter.setPen(Resolved(clBtnShadow));
        painter.setBrush(Resolved(clBtnFace));
        painter.drawRect(area.adjusted(0, 0, -1, -1));
        area.adjust(1, 1, -1, -1);
        area.translate(1, 1);
    } else {
        // The raised bevel takes two pixels per side; an active, unpressed 75x25 button therefore
        // fills a 69x19 face from (3,3) with Color.
        qDrawWinButton(&painter, area, palette(), false, nullptr);
        area.adjust(2, 2, -2, -2);
    }
    painter.fillRect(area, Resolved(Color()));
    painter.setFont(font());
    if (isEnabled()) {
        painter.setPen(Resolved(foreColor_));
        painter.drawText(area, Qt::AlignCenter | Qt::TextSingleLine, text());
    } else {
        painter.setPen(Resolved(clBtnHighlight));
        painter.drawText(area.translated(1, 1), Qt::AlignCenter | Qt::TextSingleLine, text());
        painter.setPen(Resolved(clBtnShadow));
        painter.drawText(area, Qt::AlignCenter | Qt::TextSingleLine, text());
    }
    // hasFocus makes IsActive true, so this focus frame, inset four pixels, appears on the focused
    // button.
    if (active && focused) {
        QStyleOptionFocusRect option;
        option.initFrom(this);
        option.rect = rect().adjusted(4, 4, -4, -4);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
    }
}

// Looks up the face's exact RGB, with alpha masked off, among the rows below; a face that matches
// no row gets the fallback pair after the loop.
std::pair<QColor, QColor> SpeedBtnBevelColors(const QColor& face) {
    struct TRow {
        QRgb face, light, dark;
    };
    static const TRow kRows[] = {
        {0x000000, 0x808080, 0x000000}, {0x800000, 0xFF0000, 0x000000}, {0x008000, 0x00FF00, 0x000000},
        {0x808000, 0xFFFF00, 0x000000}, {0x000080, 0x0000FF, 0x000000}, {0x800080, 0xFF00FF, 0x000000},
        {0x008080, 0x00FFFF, 0x000000}, {0x808080, 0xFFFFFF, 0x000000}, {0xFF0000, 0xFFFFFF, 0x800000},
        {0x00FF00, 0xFFFFFF, 0x008000}, {0xFFFF00, 0xFFFFFF, 0x808000}, {0x0000FF, 0xFFFFFF, 0x000080},
        {0xFF00FF, 0xFFFFFF, 0x800080}, {0x00FFFF, 0xFFFFFF, 0x008080}, {0xC0C0C0, 0xFFFFFF, 0x808080},
    };
    const QRgb rgb = face.rgb() & 0xFFFFFF;
    for (const TRow& row : kRows)
        if (row.face == rgb) return {QColor(row.light), QColor(row.dark)};
    return {QColor(0xFFFFFF), QColor(0xC0C0C0)};
}

TkvSpeedBtn::TkvSpeedBtn(TComponent* owner) : TWidgetControl<QToolButton>(owner) {
    SetBounds(0, 0, 23, 22);
    ApplyDeclaredDefaults(this, StaticClass());
}

void TkvSpeedBtn::SetCaption(const QString& caption) {
    if (caption == text()) return;
    setText(caption);
}

void TkvSpeedBtn::SetBevelWidth(int width) {
    // The range matches the Byte type the property is registered with; it is checked before
    // equality, so an out-of-range value always throws.
    if (width < 0 || width > 255) throw EPropertyError(QStringLiteral("BevelWidth must be from 0 to 255"));
    if (width == bevelWidth_) return;
    bevelWidth_ = width;
    update();
}

void TkvSpeedBtn::SetStyle(TButtonStyle style) {
    CheckEnumValue(Types::ButtonStyle(), style);
    if (style == style_) return;
    style_ = style;
    update();
}

void TkvSpeedBtn::SetGroupIndex(int index) {
    if (index < 0) throw EPropertyError(QStringLiteral("GroupIndex cannot be negative"));
    if (index == groupIndex_) return;
    groupIndex_ = index;
    // A button leaving every group cannot stay down, because SetDown keeps only buttons with a
    // GroupIndex above 0 down.
    if (groupIndex_ == 0) SetDown(false);
}

void TkvSpeedBtn::SetAllowAllUp(bool allow) { allowAllUp_ = allow; }

void TkvSpeedBtn::SetDown(bool down) {
    if (down == down_) return;
    if (down && groupIndex_ == 0) return;  // only a button of a group stays down
    down_ = down;
    // Only going down affects siblings, and only siblings under the same parent. They are released
    // through their fields, not through SetDown, so no further sibling scan runs for them.
    if (down_ && Parent())
        for (int i = 0; i < Parent()->ControlCount(); ++i) {
            auto* other = dynamic_cast<TkvSpeedBtn*>(Parent()->Controls(i));
            if (other && other != this && other->groupIndex_ == groupIndex_) {
                other->down_ = false;
                other->update();
            }
        }
    update();
}

void TkvSpeedBtn::Click() {
    // In a group, clicking an up button puts it down, and clicking a down button leaves it down
    // unless AllowAllUp is set. Outside a group, Down is left alone.
    if (groupIndex_ > 0) SetDown(!down_ || !allowAllUp_);
    TControl::Click();
}

// bsAutoDetect draws like bsNew; bsWin31 and bsPretty take the older face from DrawOldFace.
bool TkvSpeedBtn::NewLook() const { return style_ == bsNew || style_ == bsAutoDetect; }

namespace {

// Every second pixel from `from` towards `to` (one row or one column); the line starts with a set
// pixel unless its first pixel already has the colour.
void DottedLine(QImage& image, QPoint from, const QPoint& to, const QColor& color) {
    // Each step component is the sign of the difference, -1, 0 or 1. From (5,2) to (5,6) with an
    // unlit start, it lights rows 2, 4 and 6; pixels outside the image are skipped but still count
    // for the alternation.
    const QPoint step((to.x() > from.x()) - (to.x() < from.x()), (to.y() > from.y()) - (to.y() < from.y()));
    const QRgb rgb = color.rgb();
    bool set = !image.rect().contains(from) || image.pixel(from) != rgb;
    for (;; from += step) {
        if (set && image.rect().contains(from)) image.setPixel(from, rgb);
        set = !set;
        if (from == to) break;
    }
}

}  // namespace

// The painter must draw on a QImage, as paintEvent arranges, because the bsPretty branch writes
// pixels of painter.device() directly. `area` shrinks by the one-pixel outline for the caller.
void TkvSpeedBtn::DrawOldFace(QPainter& painter, QRect& area, bool pressed, const QColor& light,
                              const QColor& dark) const {
    const QColor face = Resolved(Color());
    painter.setPen(Resolved(clWindowFrame));
    painter.setBrush(face);
    painter.drawRect(area.adjusted(0, 0, -1, -1));
    // Painting the four corner pixels in the face colour rounds off the outline's corners.
    for (const QPoint& corner : {area.topLeft(), area.topRight(), area.bottomLeft(), area.bottomRight()}) {
        painter.setPen(face);
        painter.drawPoint(corner);
    }
    area.adjust(1, 1, -1, -1);
    // Pressed: only the top and left edges get the dark colour, and no rings or dots are drawn.
    if (pressed) {
        painter.setPen(dark);
        painter.drawLine(area.topLeft(), area.bottomLeft());
        painter.drawLine(area.topLeft(), area.topRight());
        return;
    }
    QRect bevel = area;
    // Each ring is one pixel wide; the rings stop early once the rectangle has no width or height
    // left.
    for (int i = 0; i < bevelWidth_ && bevel.width() > 0 && bevel.height() > 0; ++i) {
        DrawFrameRing(painter, bevel, light, dark);
        bevel.adjust(1, 1, -1, -1);
    }
    if (style_ != bsPretty) return;
    // The painter is ended so pixels can be written straight into the image, then restarted on it
    // at the end; the pen and brush set before this are not kept.
    painter.end();
    auto* image = static_cast<QImage*>(painter.device());
    const QRect inner = bevel;
    DottedLine(*image, QPoint(inner.right() + 1, inner.top() - 1), QPoint(inner.right() + 1, inner.bottom()), dark);
    DottedLine(*image, QPoint(inner.left() - 1, inner.bottom() + 1), QPoint(inner.right() + 1, inner.bottom() + 1),
               dark);
    // Giving the corner a colour one below `light` makes the next DottedLine find it unlit and
    // light it, so the left line starts at the corner. The top line then finds the corner already
    // lit and continues the alternation from it.
    if (image->rect().contains(inner.topLeft()))
        image->setPixel(inner.topLeft(), QColor::fromRgb(light.rgb() - 1).rgb());
    DottedLine(*image, inner.topLeft(), inner.bottomLeft(), light);
    DottedLine(*image, inner.topLeft(), inner.topRight(), light);
    DottedLine(*image, inner.topRight(), inner.bottomRight(), dark);
    DottedLine(*image, inner.bottomLeft(), inner.bottomRight(), dark);
    painter.begin(image);
}

QRect TkvSpeedBtn::DrawFace(QPainter& painter, QRect area, bool pressed) const {
    const QColor face = Resolved(Color());
    const auto [light, dark] = SpeedBtnBevelColors(face);
    const QColor frame = Resolved(clWindowFrame);
    // The new look draws two rings; pressing swaps their colours so the face looks sunken.
    if (NewLook()) {
        painter.fillRect(area, face);
        const QRect outer = area.adjusted(0, 0, -1, -1);
        const QRect inner = outer.adjusted(1, 1, -1, -1);
        if (pressed) {
            DrawFrameRing(painter, outer, dark, light);
            DrawFrameRing(painter, inner, frame, dark);
        } else {
            DrawFrameRing(painter, outer, dark, frame);
            DrawFrameRing(painter, inner, light, dark);
        }
    } else {
        DrawOldFace(painter, area, pressed, light, dark);
    }
    // The full rect inset by BevelWidth, whatever the face drawing used up: at 23x22 with width 1
    // it is 21x20 at (1,1), moved one pixel down-right when pressed.
    QRect content = rect().adjusted(bevelWidth_, bevelWidth_, -bevelWidth_, -bevelWidth_);
    if (pressed) content.translate(1, 1);
    return content;
}

void TkvSpeedBtn::paintEvent(QPaintEvent*) {
    // Drawing goes into an RGB32 image first because DrawOldFace needs direct pixel access; the
    // finished image is then copied to the widget.
    QImage image(size(), QImage::Format_RGB32);
    image.fill(Resolved(Color()));
    QPainter painter(&image);
    const bool pressed = isDown() || down_;
    const QRect content = DrawFace(painter, rect(), pressed);
    // A button that is Down but not held by the mouse gets a dithered fill of the light bevel
    // colour inside the bevel; at 23x22 with width 1 that is 18x17 at (2,2).
    if (down_ && !isDown()) {
        const QRect inside = rect().adjusted(bevelWidth_ + 1, bevelWidth_ + 1, -bevelWidth_ - 2, -bevelWidth_ - 2);
        painter.fillRect(inside, QBrush(SpeedBtnBevelColors(Resolved(Color())).first, Qt::Dense4Pattern));
    }
    painter.setFont(font());
    // The caption takes the font's own colour, or the gray-text colour while disabled.
    painter.setPen(isEnabled() ? Resolved(Font()->Color()) : Resolved(clGrayText));
    painter.drawText(content, Qt::AlignCenter | Qt::TextSingleLine, text());
    painter.end();
    QPainter(this).drawImage(0, 0, image);
}

namespace Types {
const TTypeInfo* ButtonStyle() {
    // Names follow the order of TButtonStyle, so each name's position is its enum value.
    static const TTypeInfo* t =
        MakeEnumType(QStringLiteral("TButtonStyle"), {"bsAutoDetect", "bsWin31", "bsNew", "bsPretty"});
    return t;
}
}  // namespace Types

void RegisterKvButtonClasses() {
    RegisterClass<TkvBtn, TControl>(QStringLiteral("TkvBtn"))
        .Property(QStringLiteral("Caption"), Types::Caption(), &TkvBtn::Caption, &TkvBtn::SetCaption)
        .Property(QStringLiteral("Default"), Types::Boolean(), &TkvBtn::Default, &TkvBtn::SetDefault)
        .Default(false)
        .Property(QStringLiteral("ForeColor"), Types::Color(), &TkvBtn::ForeColor, &TkvBtn::SetForeColor)
        .Default(clBtnText)
        .Property(QStringLiteral("HoverColor"), Types::Color(), &TkvBtn::HoverColor, &TkvBtn::SetHoverColor)
        .Default(clBtnFace)
        .Property(QStringLiteral("ParentColor"), Types::Boolean(), &TkvBtn::ParentColor, &TkvBtn::SetParentColor)
        .Default(true);
    RegisterClass<TkvSpeedBtn, TControl>(QStringLiteral("TkvSpeedBtn"))
        .Property(QStringLiteral("Color"), Types::Color(), &TkvSpeedBtn::Color, &TkvSpeedBtn::SetColor)
        .Default(clSilver)
        .Property(QStringLiteral("ParentColor"), Types::Boolean(), &TkvSpeedBtn::ParentColor,
                  &TkvSpeedBtn::SetParentColor)
        .Default(true)
        .Property(QStringLiteral("AllowAllUp"), Types::Boolean(), &TkvSpeedBtn::AllowAllUp, &TkvSpeedBtn::SetAllowAllUp)
        .Default(false)
        .Property(QStringLiteral("BevelWidth"), Types::Byte(), &TkvSpeedBtn::BevelWidth, &TkvSpeedBtn::SetBevelWidth)
        .Default(1)
        .Property(QStringLiteral("Caption"), Types::Caption(), &TkvSpeedBtn::Caption, &TkvSpeedBtn::SetCaption)
        .Property(QStringLiteral("Down"), Types::Boolean(), &TkvSpeedBtn::Down, &TkvSpeedBtn::SetDown)
        .Default(false)
        .Property(QStringLiteral("GroupIndex"), Types::Integer(), &TkvSpeedBtn::GroupIndex, &TkvSpeedBtn::SetGroupIndex)
        .Default(0)
        .Property(QStringLiteral("Style"), Types::ButtonStyle(), &TkvSpeedBtn::Style, &TkvSpeedBtn::SetStyle)
        .Default(bsAutoDetect);
}
