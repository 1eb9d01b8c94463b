#pragma once

#include "controls/WidgetControl.h"

#include <QImage>
#include <QWidget>

enum TGaugeKind { gkText, gkHorizontalBar, gkVerticalBar, gkPie, gkNeedle };

// Shows where Progress stands between MinValue and MaxValue as a bar, a pie or a needle, with the
// percentage written over it in inverted colours.
class TkvGauge : public TWidgetControl<QWidget> {
    VELMORA_CLASS(TkvGauge)
public:
    explicit TkvGauge(TComponent* owner = nullptr);

    TGaugeKind Kind() const { return kind_; }
    void SetKind(TGaugeKind kind);
    bool ShowText() const { return showText_; }
    void SetShowText(bool show);
    // bsNone or bsSingle; a single border takes one pixel on each side.
    int BorderStyle() const { return borderStyle_; }
    void SetBorderStyle(int style);
    TColor ForeColor() const { return foreColor_; }
    void SetForeColor(TColor color);
    TColor BackColor() const { return backColor_; }
    void SetBackColor(TColor color);
    int MinValue() const { return minValue_; }
    void SetMinValue(int value);
    int MaxValue() const { return maxValue_; }
    void SetMaxValue(int value);
    int Progress() const { return progress_; }
    // A value outside MinValue..MaxValue is ignored, not clamped.
    void SetProgress(int value);

    // trunc((Progress - MinValue) * 100 / (MaxValue - MinValue)); 0 for an empty range.
    int PercentDone() const;
    // The gauge as painted.
    QImage Picture() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void AppearanceChanged() override { update(); }

private:
    void DrawKind(QPainter& painter, const QRect& area) const;
    template <class T>
    void Change(T& field, T value);

    TGaugeKind kind_ = gkHorizontalBar;
    bool showText_ = true;
    int borderStyle_ = 1;
    TColor foreColor_ = clBlack;
    TColor backColor_ = clWhite;
    int minValue_ = 0;
    int maxValue_ = 100;
    int progress_ = 0;
};

namespace Types {
const TTypeInfo* GaugeKind();
const TTypeInfo* BorderStyle();
}  // namespace Types

void RegisterGaugeClass();
