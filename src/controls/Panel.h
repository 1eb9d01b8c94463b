#pragma once

#include "controls/WidgetControl.h"

#include <QWidget>

// A container with an optional caption, framed by an outer and an inner bevel.
class TPanel : public TWidgetControl<QWidget> {
    VELMORA_CLASS(TPanel)
public:
    explicit TPanel(TComponent* owner = nullptr);

    bool CanHoldControls() const override { return true; }
    // Children dock inside the bevels and the border.
    QRect ClientRect() const override;

    QString Caption() const { return caption_; }
    void SetCaption(const QString& caption);
    TAlignment Alignment() const { return alignment_; }
    void SetAlignment(TAlignment alignment);
    TBevelCut BevelInner() const { return bevelInner_; }
    void SetBevelInner(TBevelCut bevel);
    TBevelCut BevelOuter() const { return bevelOuter_; }
    void SetBevelOuter(TBevelCut bevel);
    int BevelWidth() const { return bevelWidth_; }
    void SetBevelWidth(int width);
    int BorderWidth() const { return borderWidth_; }
    void SetBorderWidth(int width);

protected:
    void paintEvent(QPaintEvent* event) override;
    void AppearanceChanged() override { update(); }

private:
    // Width of the frame that bevels and border take on each side.
    int FrameWidth() const;
    void FrameChanged();

    QString caption_;
    TAlignment alignment_ = taCenter;
    TBevelCut bevelInner_ = bvNone;
    TBevelCut bevelOuter_ = bvRaised;
    int bevelWidth_ = 1;
    int borderWidth_ = 0;
};

void RegisterPanelClass();
