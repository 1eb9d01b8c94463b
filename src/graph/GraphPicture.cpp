/*
 * Turns a graph into picture files and paints it onto other devices. GraphPictureFrame measures
 * what the renderer and the surface components cover with the view's window at 0,0, adds a margin,
 * and lets a given origin or size replace what it found. PaintGraphPicture moves the window to the
 * frame's origin, renders the graph, then paints the component widgets over it. GraphPictureBytes
 * picks one encoder, which paints into an in-memory device and returns its bytes. Both functions
 * that move the window put it back through a scope guard, even when painting raises.
 */
#include "graph/GraphPicture.h"

#include "controls/Control.h"

#include "graph/Graph.h"
#include "graph/GraphRenderer.h"
#include "kernel/Exceptions.h"
#include "kernel/TextEscape.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QScopeGuard>
#ifdef VELMORA_HAVE_QT_SVG
#include <QSvgGenerator>
#endif

#include <cstdlib>

namespace {

// Room left around the objects when the picture covers them all.
constexpr int kMargin = 20;
// Larger pictures would need more memory than an image may take.
constexpr int kMaxSide = 32767;

// The pixel count is checked before any memory is taken. For example, 20000 x 20000 is 400 million
// pixels, more than 256 megapixels, so it raises with a message that names 256 as the limit.
QByteArray PngBytes(TkvCustomGE& graph, const TGEPictureFrame& frame) {
    // The product is taken in 64 bits, so sides up to kMaxSide (32767 x 32767 is about 1.07
    // billion) cannot overflow int.
    if (static_cast<qint64>(frame.size.width()) * frame.size.height() > kMaxPngPixels)
        throw Exception(QStringLiteral("a PNG picture of %1 x %2 pixels is larger than %3 megapixels")
                            .arg(frame.size.width())
                            .arg(frame.size.height())
                            .arg(kMaxPngPixels / (1024 * 1024)));
    // The pixels are allocated here, so that a failure is told once, by this message alone.
    const qsizetype bytesPerLine = static_cast<qsizetype>(frame.size.width()) * 4;
    // The buffer comes from malloc, so a failure shows up as a null pointer that this function
    // reports, not as an exception from inside QImage.
    auto* pixels = static_cast<uchar*>(std::malloc(static_cast<size_t>(bytesPerLine) * frame.size.height()));
    if (!pixels)
        throw Exception(QStringLiteral("there is not enough memory for a PNG picture of %1 x %2 pixels")
                            .arg(frame.size.width())
                            .arg(frame.size.height()));
    // The QImage wraps the buffer without copying it, and the lambda frees the buffer when the
    // image lets it go. RGB32 has no alpha, and the renderer's background fills every pixel before
    // anything else is drawn.
    QImage image(pixels, frame.size.width(), frame.size.height(), bytesPerLine, QImage::Format_RGB32,
                 [](void* data) { std::free(data); }, pixels);
    PaintGraphPicture(graph, frame, image);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // A failed encode raises, so a partial or empty byte array is never returned as a picture.
    if (!image.save(&buffer, "PNG")) throw Exception(QStringLiteral("the PNG image could not be encoded"));
    return bytes;
}

// The resolution is 96, so one device pixel is one surface pixel. The page is the frame's size in
// points: 960 x 480 pixels x 72 / 96 gives 720 x 360 pt. ExactMatch keeps that custom size instead
// of snapping to a standard one, and the margins are zero so the frame's top-left is the page's.
QByteArray PdfBytes(TkvCustomGE& graph, const TGEPictureFrame& frame) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setResolution(kGEPicturePixelsPerInch);
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    writer.setPageSize(
        QPageSize(QSizeF(frame.size) * 72.0 / kGEPicturePixelsPerInch, QPageSize::Point, QString(), QPageSize::ExactMatch));
    PaintGraphPicture(graph, frame, writer);
    return bytes;
}

// The size and the view box are both the frame's size, so one SVG user unit is one surface pixel.
// The graph's name becomes the drawing's title.
QByteArray SvgBytes(TkvCustomGE& graph, const TGEPictureFrame& frame) {
#ifdef VELMORA_HAVE_QT_SVG
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator generator;
    generator.setOutputDevice(&buffer);
    generator.setSize(frame.size);
    generator.setViewBox(QRect(QPoint(0, 0), frame.size));
    generator.setResolution(kGEPicturePixelsPerInch);
    generator.setTitle(graph.Name());
    PaintGraphPicture(graph, frame, generator);
    return bytes;
#else
    (void)graph;
    (void)frame;
    throw Exception(QStringLiteral("SVG pictures need Qt SVG, which this build lacks"));
#endif
}

// The rectangle the components standing on the surface cover, in scaled units.
QRect ComponentsBounds(const TkvCustomGE& graph) {
    // Starts as a null rectangle, which |= ignores, so a graph with no components on the surface
    // gives a null box. Positions are scaled but not offset by the window, which GraphPictureFrame
    // has set to 0,0.
    QRect bounds;
    const double sx = graph.ViewState().ScaleByX();
    const double sy = graph.ViewState().ScaleByY();
    for (const auto& monitor : graph.Components().Monitors()) {
        const TControl* control = monitor->Control();
        if (!control || control->StoredParent()) continue;
        bounds |= QRect(qRound(monitor->X * sx), qRound(monitor->Y * sy), qRound(control->Width() * sx),
                        qRound(control->Height() * sy));
    }
    return bounds;
}

// The widgets of the components standing on the surface, with what they hold, where the view
// shows them; while the view is zoomed they are hidden there and the renderer outlines them.
void PaintComponents(const TkvCustomGE& graph, QPainter& painter) {
    const TGEViewState& view = graph.ViewState();
    // While zoomed the widgets are left out; the renderer's dotted outlines stand in for them.
    if (view.InState(gesZoomed)) return;
    for (const auto& monitor : graph.Components().Monitors()) {
        TControl* control = monitor->Control();
        if (!control || control->StoredParent() || !control->Visible()) continue;
        // Each widget renders at its monitor position minus the window, so it lines up with the
        // frame that PaintGraphPicture set.
        control->Widget()->render(&painter, QPoint(monitor->X - view.WinX(), monitor->Y - view.WinY()));
    }
}

}  // namespace

// Only the last suffix counts, and case does not matter: "plan.PNG" gives Png. A name with no
// extension has an empty suffix and raises. Both the file name and the suffix are escaped before
// they go into the message.
TGEPictureFormat PictureFormatOf(const QString& fileName) {
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    if (suffix == QLatin1String("png")) return TGEPictureFormat::Png;
    if (suffix == QLatin1String("svg")) return TGEPictureFormat::Svg;
    if (suffix == QLatin1String("pdf")) return TGEPictureFormat::Pdf;
    throw Exception(QStringLiteral("%1: unknown picture format \"%2\" (use .png, .svg or .pdf)")
                        .arg(EscapeControls(fileName), EscapeControls(suffix)));
}

// The window is moved to 0,0 first, so the measured boxes are in scaled units. The 1 x 1 scratch
// image only gives the renderer a painter; its size does not affect ObjectsBounds.
TGEPictureFrame GraphPictureFrame(TkvCustomGE& graph, std::optional<QPoint> origin, std::optional<QSize> size) {
    TGEViewState& view = graph.ViewState();
    const QPoint window(view.WinX(), view.WinY());
    const auto restore = qScopeGuard([&] {
        view.SetWinX(window.x());
        view.SetWinY(window.y());
    });
    view.SetWinX(0);
    view.SetWinY(0);
    QImage scratch(1, 1, QImage::Format_RGB32);
    QPainter measuring(&scratch);
    const QRect objects = TGERenderer(graph, measuring, scratch.size()).ObjectsBounds() | ComponentsBounds(graph);
    measuring.end();
    // With nothing to cover, the box is 0 x 0 and right() is -1. Without a given size the frame
    // then comes out empty and raises below.
    const QRect covered = objects.isNull() ? QRect(0, 0, 0, 0) : objects.adjusted(-kMargin, -kMargin, kMargin, kMargin);
    TGEPictureFrame frame;
    frame.origin = origin.value_or(covered.topLeft());
    // The size runs from the origin to the covered box's far edges. Objects spanning
    // (100,50)-(399,249) give covered (80,30)-(419,269), origin (80,30) and size 340 x 240. A
    // given origin (0,0) alone gives 420 x 270.
    frame.size = size.value_or(QSize(covered.right() + 1 - frame.origin.x(), covered.bottom() + 1 - frame.origin.y()));
    // Both sides must be between 1 and kMaxSide. Either a given size or one that was derived can
    // fail here.
    if (frame.size.width() < 1 || frame.size.height() < 1 || frame.size.width() > kMaxSide ||
        frame.size.height() > kMaxSide)
        throw Exception(QStringLiteral("the picture would be %1 x %2 pixels; give a size and an origin within 1 to %3")
                            .arg(frame.size.width())
                            .arg(frame.size.height())
                            .arg(kMaxSide));
    return frame;
}

// The painter lives only for this call, so painting on the device has ended when the function
// returns.
void PaintGraphPicture(TkvCustomGE& graph, const TGEPictureFrame& frame, QPaintDevice& device) {
    QPainter painter(&device);
    PaintGraphPicture(graph, frame, painter);
}

// The window is set to the frame's origin, so the renderer draws the frame's top-left at the
// painter's origin. The components come after Render so that their widgets lie above the graph.
void PaintGraphPicture(TkvCustomGE& graph, const TGEPictureFrame& frame, QPainter& painter) {
    TGEViewState& view = graph.ViewState();
    const QPoint window(view.WinX(), view.WinY());
    const auto restore = qScopeGuard([&] {
        view.SetWinX(window.x());
        view.SetWinY(window.y());
    });
    view.SetWinX(frame.origin.x());
    view.SetWinY(frame.origin.y());
    TGERenderer(graph, painter, frame.size).Render();
    PaintComponents(graph, painter);
}

QByteArray GraphPictureBytes(TkvCustomGE& graph, const TGEPictureFrame& frame, TGEPictureFormat format) {
    switch (format) {
        case TGEPictureFormat::Png: return PngBytes(graph, frame);
        case TGEPictureFormat::Svg: return SvgBytes(graph, frame);
        case TGEPictureFormat::Pdf: return PdfBytes(graph, frame);
    }
    // Reached only for a value outside the three formats; it gives an empty array.
    return {};
}
