/*
 * Draws a progress gauge as a horizontal or vertical bar, a pie, a needle or text only, and
 * registers it with its properties. The setters repaint only when a value actually changes.
 * Picture builds the whole image off screen. The shape layer, and an optional white percentage
 * layer, are each drawn on black and XORed into a black image, so the text inverts whatever lies
 * beneath it. A single border is drawn last, and paintEvent only copies the image.
 */
#include "controls/KvGauge.h"

#include "kernel/ClassInfo.h"
#include "kernel/Exceptions.h"
#include "kernel/TypeInfo.h"

#include <QPainter>

#include <cmath>

namespace {

QColor Paintable(TColor color) {
    const QColor resolved = ResolveColor(color);
    return resolved.isValid() ? resolved : QColor(Qt::black);
}

// trunc(extent * percent * 0.01)
int Scaled(int extent, int percent) { return static_cast<int>(std::trunc(extent * percent * 0.01)); }

// An image of the gauge's size for one layer: the window-frame colour, then cleared to black.
QImage Layer(const QSize& size) {
    QImage layer(size, QImage::Format_RGB32);
    layer.fill(Paintable(clWindowFrame));
    layer.fill(Qt::black);
    return layer;
}

// Combines `layer` into `image` by XOR of the pixel values.
void XorInto(QImage& image, const QImage& layer) {
    for (int y = 0; y < image.height(); ++y) {
        auto* to = reinterpret_cast<QRgb*>(image.scanLine(y));
        const auto* from = reinterpret_cast<const QRgb*>(layer.constScanLine(y));
        // Black layer pixels leave the image unchanged and white ones invert it, so white text
        // over a black pixel shows white and over a white pixel shows black; alpha is forced
        // opaque.
        for (int x = 0; x < image.width(); ++x) to[x] = 0xFF000000u | ((to[x] ^ from[x]) & 0xFFFFFFu);
    }
}

}  // namespace

TkvGauge::TkvGauge(TComponent* owner) : TWidgetControl<QWidget>(owner) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    SetBounds(0, 0, 100, 100);
}

template <class T>
void TkvGauge::Change(T& field, T value) {
    // An equal value causes no repaint.
    if (value == field) return;
    field = value;
    update();
}

void TkvGauge::SetKind(TGaugeKind kind) {
    CheckEnumValue(Types::GaugeKind(), kind);
    Change(kind_, kind);
}

void TkvGauge::SetShowText(bool show) { Change(showText_, show); }

void TkvGauge::SetBorderStyle(int style) {
    CheckEnumValue(Types::BorderStyle(), style);
    Change(borderStyle_, style);
}

void TkvGauge::SetForeColor(TColor color) { Change(foreColor_, color); }

void TkvGauge::SetBackColor(TColor color) { Change(backColor_, color); }

void TkvGauge::SetMinValue(int value) { Change(minValue_, value); }

void TkvGauge::SetMaxValue(int value) { Change(maxValue_, value); }

void TkvGauge::SetProgress(int value) {
    // Values outside MinValue..MaxValue are ignored without an error.
    if (value == progress_ || value < minValue_ || value > maxValue_) return;
    const int before = PercentDone();
    progress_ = value;
    // Repaints only when the whole-number percentage moves: in 0..1000, going from 500 to 504
    // stays at 50 and draws nothing.
    if (PercentDone() != before) update();
}

int TkvGauge::PercentDone() const {
    // Equal bounds would divide by zero, so the gauge then reads 0.
    if (maxValue_ == minValue_) return 0;
    // Computed in double so max minus min cannot overflow int; 15 in 10..30 gives 25.
    return static_cast<int>(std::trunc((static_cast<double>(progress_) - minValue_) * 100.0 /
                                       (static_cast<double>(maxValue_) - minValue_)));
}

void TkvGauge::DrawKind(QPainter& painter, const QRect& area) const {
    const int percent = PercentDone();
    const QColor fore = Paintable(foreColor_);
    const QColor back = Paintable(backColor_);
    switch (kind_) {
    case gkText: painter.fillRect(area, back); break;
    case gkHorizontalBar: {
        painter.fillRect(area, back);
        const int width = std::min(Scaled(area.width(), percent), area.width());
        if (width >= 1) painter.fillRect(QRect(area.left(), area.top(), width, area.height()), fore);
        break;
    }
    case gkVerticalBar: {
        painter.fillRect(area, back);
        // At most one row less than the area's height, filled from the bottom up.
        const int height = std::min(Scaled(area.height(), percent), area.height() - 1);
        if (height >= 1) painter.fillRect(QRect(area.left(), area.bottom() - height + 1, area.width(), height), fore);
        break;
    }
    case gkPie: {
        painter.fillRect(area, Paintable(Color()));
        const QRect circle = area.adjusted(0, 0, -1, -1);
        painter.setPen(fore);
        painter.setBrush(back);
        painter.drawEllipse(circle);
        if (percent > 0) {
            painter.setBrush(fore);
            // Qt angles count sixteenths of a degree; the pie starts at 12 o'clock, and a negative
            // span runs clockwise, so 25 percent sweeps -1440, a quarter turn.
            painter.drawPie(circle, 90 * 16, -percent * 360 * 16 / 100);
        }
        break;
    }
    case gkNeedle: {
        painter.fillRect(area, Paintable(Color()));
        // The box is twice the area's height, so the upper half of its ellipse, the chord from 0
        // to 180 degrees, fills the area above the baseline.
        const QRect box(area.left(), area.top(), area.width() - 1, 2 * (area.height() - 1));
        painter.setPen(fore);
        painter.setBrush(back);
        painter.drawChord(box, 0, 180 * 16);
        const QPointF centre(box.center().x(), area.bottom());
        painter.drawLine(area.bottomLeft(), area.bottomRight());
        if (percent > 0) {
            // The angle falls from pi at 0 percent, pointing left, to 0 at 100 percent, pointing
            // right; at 50 percent the needle points straight up from the middle of the baseline.
            const double angle = M_PI * (1.0 - percent / 100.0);
            const QPointF tip(centre.x() + std::cos(angle) * box.width() / 2.0,
                              centre.y() - std::sin(angle) * box.height() / 2.0);
            painter.drawLine(centre, tip);
        }
        break;
    }
    }
}

QImage TkvGauge::Picture() const {
    QImage image(size(), QImage::Format_RGB32);
    // Starting from black makes the first XOR copy the shape layer unchanged.
    image.fill(Qt::black);
    QRect area = rect();
    // A single border leaves a one-pixel margin; the border is drawn after the XOR layers, so the
    // text cannot invert it.
    if (borderStyle_ == bsSingle) area.adjust(1, 1, -1, -1);
    QImage shape = Layer(size());
    {
        QPainter painter(&shape);
        DrawKind(painter, area);
    }
    XorInto(image, shape);
    if (showText_) {
        QImage text = Layer(size());
        QPainter painter(&text);
        painter.setFont(font());
        painter.setPen(Qt::white);
        painter.drawText(area, Qt::AlignCenter, QStringLiteral("%1%").arg(PercentDone()));
        painter.end();
        XorInto(image, text);
    }
    if (borderStyle_ == bsSingle) {
        QPainter painter(&image);
        painter.setPen(Paintable(foreColor_));
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
    return image;
}

// Picture covers every pixel, which is what the WA_OpaquePaintEvent attribute set in the
// constructor relies on.
void TkvGauge::paintEvent(QPaintEvent*) { QPainter(this).drawImage(0, 0, Picture()); }

namespace Types {
const TTypeInfo* GaugeKind() {
    static const TTypeInfo* t = MakeEnumType(QStringLiteral("TGaugeKind"),
                                             {"gkText", "gkHorizontalBar", "gkVerticalBar", "gkPie", "gkNeedle"});
    return t;
}
const TTypeInfo* BorderStyle() {
    static const TTypeInfo* t = MakeEnumType(QStringLiteral("TBorderStyle"), {"bsNone", "bsSingle"});
    return t;
}
}  // namespace Types

void RegisterGaugeClass() {
    RegisterClass<TkvGauge, TControl>(QStringLiteral("TkvGauge"))
        .Property(QStringLiteral("BackColor"), Types::Color(), &TkvGauge::BackColor, &TkvGauge::SetBackColor)
        .Default(clWhite)
        .Property(QStringLiteral("BorderStyle"), Types::BorderStyle(), &TkvGauge::BorderStyle, &TkvGauge::SetBorderStyle)
        .Default(bsSingle)
        .Property(QStringLiteral("ForeColor"), Types::Color(), &TkvGauge::ForeColor, &TkvGauge::SetForeColor)
        .Default(clBlack)
        .Property(QStringLiteral("Kind"), Types::GaugeKind(), &TkvGauge::Kind, &TkvGauge::SetKind)
        .Default(gkHorizontalBar)
        .Property(QStringLiteral("MaxValue"), Types::Integer(), &TkvGauge::MaxValue, &TkvGauge::SetMaxValue)
        .Default(100)
        .Property(QStringLiteral("MinValue"), Types::Integer(), &TkvGauge::MinValue, &TkvGauge::SetMinValue)
        .Default(0)
        .Property(QStringLiteral("Progress"), Types::Integer(), &TkvGauge::Progress, &TkvGauge::SetProgress)
        .Default(0)
        .Property(QStringLiteral("ShowText"), Types::Boolean(), &TkvGauge::ShowText, &TkvGauge::SetShowText)
        .Default(true);
}
