#pragma once

#include "controls/WidgetControl.h"

#include <QPushButton>
#include <QToolButton>

#include <utility>

// A push button that paints its own face: Color as the face, ForeColor for the caption, and
// HoverColor as the face while the mouse is over it.
class TkvBtn : public TWidgetControl<QPushButton> {
    VELMORA_CLASS(TkvBtn)
public:
    explicit TkvBtn(TComponent* owner = nullptr);

    QString Caption() const { return text(); }
    void SetCaption(const QString& caption);
    TColor ForeColor() const { return foreColor_; }
    void SetForeColor(TColor color);
    TColor HoverColor() const { return hoverColor_; }
    void SetHoverColor(TColor color);
    bool Default() const { return isDefault(); }
    void SetDefault(bool isDefaultButton);

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void AppearanceChanged() override { update(); }

private:
    // The focused button, or the window's default button while no other button has the focus.
    bool IsActive() const;

    TColor foreColor_ = clBtnText;
    TColor hoverColor_ = clBtnFace;
    bool hovering_ = false;
    TColor colorBeforeHover_ = clBtnFace;
    bool parentColorBeforeHover_ = true;
};

enum TButtonStyle { bsAutoDetect, bsWin31, bsNew, bsPretty };

// The light and dark bevel colours of a speed button face of colour `face` (RGB).
std::pair<QColor, QColor> SpeedBtnBevelColors(const QColor& face);

// A flat tool button with a bevelled face in its own colour. Buttons of one parent that share a
// GroupIndex above 0 act as a group: one of them at most is down.
class TkvSpeedBtn : public TWidgetControl<QToolButton> {
    VELMORA_CLASS(TkvSpeedBtn)
public:
    explicit TkvSpeedBtn(TComponent* owner = nullptr);

    QString Caption() const { return text(); }
    void SetCaption(const QString& caption);
    int BevelWidth() const { return bevelWidth_; }
    void SetBevelWidth(int width);
    TButtonStyle Style() const { return style_; }
    void SetStyle(TButtonStyle style);
    int GroupIndex() const { return groupIndex_; }
    void SetGroupIndex(int index);
    bool Down() const { return down_; }
    void SetDown(bool down);
    bool AllowAllUp() const { return allowAllUp_; }
    void SetAllowAllUp(bool allow);

    void Click() override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void AppearanceChanged() override { update(); }

private:
    // Draws the face over `area` and answers the area left for glyph and caption.
    QRect DrawFace(QPainter& painter, QRect area, bool pressed) const;
    void DrawOldFace(QPainter& painter, QRect& area, bool pressed, const QColor& light, const QColor& dark) const;
    bool NewLook() const;

    int bevelWidth_ = 1;
    TButtonStyle style_ = bsAutoDetect;
    int groupIndex_ = 0;
    bool down_ = false;
    bool allowAllUp_ = false;
};

namespace Types {
const TTypeInfo* ButtonStyle();
}

void RegisterKvButtonClasses();
