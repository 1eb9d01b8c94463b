/*
 * Draws one-pixel lines by writing pixels straight into the painter's QImage when Direct finds a
 * painter state whose result this code can reproduce, and hands every other case to the painter.
 * SetLine is an integer midpoint stepper: it works out in closed form which steps land on the
 * image, using the along-axis bounds and StepsWithin for the cross axis, starts the error term at
 * the first such step, and touches only those pixels.
 */
#include "graph/ThinLines.h"

#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace {

// Beyond this, the products of the stepping arithmetic could leave 64 bits.
constexpr int kMaxSpan = 1 << 28;

// One quint32 is one pixel in these formats, and a device pixel ratio of 1 makes logical
// coordinates pixel coordinates.
bool RawImage(const QImage& image) {
    switch (image.format()) {
    case QImage::Format_RGB32:
    case QImage::Format_ARGB32:
    case QImage::Format_ARGB32_Premultiplied:
        return image.devicePixelRatio() == 1.0;
    default:
        return false;
    }
}

// The first and last steps whose cross-axis offset floor((2 i across + along) / (2 along))
// lies within [low, high]; `along` > 0, `across` >= 0.
std::pair<long long, long long> StepsWithin(long long along, long long across, long long low, long long high) {
    // With no cross movement every offset is floor(along / (2 along)) = 0, so all steps count when
    // 0 lies in [low, high] and none otherwise, returned as first > last.
    if (across == 0) return low <= 0 && 0 <= high ? std::pair{0LL, along} : std::pair{1LL, 0LL};
    // Rounds up for a positive divisor whatever the sign of the dividend.
    const auto ceilDiv = [](long long a, long long b) { return a >= 0 ? (a + b - 1) / b : -((-a) / b); };
    // offset >= k  <=>  2 i across + along >= 2 along k
    const long long first = std::max(0LL, ceilDiv(2 * along * low - along, 2 * across));
    // The last step is one before the first whose offset reaches high + 1. Example: along 4,
    // across 1, low 0, high 0 gives first 0 and last ceil(4 / 2) - 1 = 1; the offsets floor((2 i +
    // 4) / 8) are 0, 0, 1 for i = 0, 1, 2.
    const long long last = std::min(along, ceilDiv(2 * along * (high + 1) - along, 2 * across) - 1);
    return {first, last};
}

}  // namespace

TThinLines::TThinLines(QPainter& painter) : painter_(painter) {
    // The device type is checked first, so the static_cast is taken only for a QImage.
    if (painter.device() && painter.device()->devType() == QInternal::Image) {
        auto* image = static_cast<QImage*>(painter.device());
        if (RawImage(*image)) image_ = image;
    }
}

bool TThinLines::Direct(quint32& pixel, QPoint& shift) const {
    if (!image_) return false;
    const QPen& pen = painter_.pen();
    // Only a solid, at most one-pixel, non-flat-capped pen is drawn here, matching the
    // both-ends-included rule.
    if (pen.style() != Qt::SolidLine || pen.widthF() > 1.0 || pen.capStyle() == Qt::FlatCap) return false;
    if (pen.brush().style() != Qt::SolidPattern || !pen.color().isValid() || pen.color().alpha() != 255) return false;
    const auto mode = painter_.compositionMode();
    // With an opaque colour SourceOver gives the same pixel as Source, so overwriting matches
    // either mode.
    if (mode != QPainter::CompositionMode_SourceOver && mode != QPainter::CompositionMode_Source) return false;
    if (painter_.hasClipping() || painter_.opacity() != 1.0 || painter_.testRenderHint(QPainter::Antialiasing))
        return false;
    // Whole-pixel shifts keep every pixel; anything else is the painter's.
    const QTransform transform = painter_.combinedTransform();
    if (transform.type() > QTransform::TxTranslate) return false;
    shift = QPoint(static_cast<int>(transform.dx()), static_cast<int>(transform.dy()));
    // A shift of 3.5 truncates to 3 and fails this comparison, so the line goes to the painter.
    if (shift.x() != transform.dx() || shift.y() != transform.dy()) return false;
    // For an opaque colour the premultiplied and plain ARGB values are equal, so one value serves
    // all three formats.
    pixel = pen.color().rgba();
    return true;
}

void TThinLines::Polyline(const QPoint* points, int count) {
    quint32 pixel = 0;
    QPoint shift;
    if (!Direct(pixel, shift)) {
        painter_.drawPolyline(points, count);
        return;
    }
    // A single point draws one pixel.
    if (count == 1) SetLine(points[0] + shift, points[0] + shift, pixel);
    for (int i = 1; i < count; ++i) SetLine(points[i - 1] + shift, points[i] + shift, pixel);
}

void TThinLines::Line(const QPoint& from, const QPoint& to) {
    quint32 pixel = 0;
    QPoint shift;
    if (Direct(pixel, shift))
        SetLine(from + shift, to + shift, pixel);
    else
        painter_.drawLine(from, to);
}

void TThinLines::SetLine(QPoint from, QPoint to, quint32 pixel) {
    long long dx = to.x() - from.x(), dy = to.y() - from.y();
    // Longer spans go to the painter.
    if (std::llabs(dx) > kMaxSpan || std::llabs(dy) > kMaxSpan) {
        painter_.drawLine(from, to);
        return;
    }
    const bool steep = std::llabs(dy) > std::llabs(dx);
    // Step along the longer axis from its lower end; `along`/`across` name the two axes.
    if (steep ? dy < 0 : dx < 0) {
        std::swap(from, to);
        dx = -dx;
        dy = -dy;
    }
    const long long along = steep ? dy : dx;
    const long long across = std::llabs(steep ? dx : dy);
    const int direction = (steep ? dx : dy) < 0 ? -1 : 1;
    const long long startAlong = steep ? from.y() : from.x();
    const long long startAcross = steep ? from.x() : from.y();
    const long long alongSize = steep ? image_->height() : image_->width();
    const long long acrossSize = steep ? image_->width() : image_->height();

    // Steps whose pixel lies on the image along both axes.
    long long first = std::max(0LL, -startAlong);
    // Along-axis clipping: steps before the image's first row or column and after its last are
    // skipped.
    long long last = std::min(along, alongSize - 1 - startAlong);
    // Cross-axis bounds expressed as offsets in the line's direction. With direction -1,
    // startAcross 10 and acrossSize 20 they are -9 and 10, keeping c = 10 - offset within 0 to 19.
    const long long low = direction > 0 ? -startAcross : startAcross - (acrossSize - 1);
    const long long high = direction > 0 ? acrossSize - 1 - startAcross : startAcross;
    // A zero-length line is stepped as along 1, whose only visible step 0 has offset floor(1 / 2)
    // = 0.
    const auto [acrossFirst, acrossLast] = StepsWithin(std::max(along, 1LL), across, low, high);
    first = std::max(first, acrossFirst);
    last = std::min(last, acrossLast);
    if (first > last) return;

    const long long twoAlong = 2 * std::max(along, 1LL);
    // Starts the error term at the first visible step with the same value the closed form gives.
    // Example: along 4, across 1, first 2: start 8, offset 1, error 0.
    const long long start = 2 * first * across + std::max(along, 1LL);
    long long offset = start / twoAlong;
    long long error = start % twoAlong;
    // Row length in 32-bit pixels rather than bytes.
    const qsizetype stride = image_->bytesPerLine() / 4;
    auto* bits = reinterpret_cast<quint32*>(image_->bits());
    for (long long i = first; i <= last; ++i) {
        const long long a = startAlong + i;
        const long long c = startAcross + direction * offset;
        // For a steep line the along axis is the row, otherwise the column.
        const qsizetype index = steep ? a * stride + c : c * stride + a;
        bits[index] = pixel;
        error += 2 * across;
        if (error >= twoAlong) {
            error -= twoAlong;
            ++offset;
        }
    }
}
