#include "cli/CliRender.h"

#include "cli/CliCommands.h"
#include "cli/CliGraphFile.h"
#include "cli/CliOutputFile.h"
#include "graph/Graph.h"
#include "graph/GraphRenderer.h"
#include "graph/LinkCoords.h"
#include "kernel/Exceptions.h"
#include "kernel/WholeFile.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#ifdef VELMORA_HAVE_QT_SVG
#include <QSvgGenerator>
#endif

#include <optional>

namespace {

const QString kSynopsis = QStringLiteral("render GRAPH.vgr OUT [--size WxH] [--origin X:Y] [--scale S]");
// Room left around the objects when the picture covers them all.
constexpr int kMargin = 20;
// Pictures are laid out at the surface's 96 pixels per inch.
constexpr int kPixelsPerInch = 96;
// Larger pictures would need more memory than an image may take.
constexpr int kMaxSide = 32767;

enum class TFormat { Png, Svg, Pdf };

struct TOptions {
    QString graph;
    QString out;
    TFormat format = TFormat::Png;
    std::optional<QSize> size;
    std::optional<QPoint> origin;
    double scale = 1.0;
};

TFormat FormatOf(const QString& fileName) {
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    if (suffix == QLatin1String("png")) return TFormat::Png;
    if (suffix == QLatin1String("svg")) return TFormat::Svg;
    if (suffix == QLatin1String("pdf")) return TFormat::Pdf;
    throw Exception(QStringLiteral("%1: unknown picture format \"%2\" (use .png, .svg or .pdf)").arg(fileName, suffix));
}

QSize ParseSize(const QString& text) {
    const QStringList parts = text.split(QLatin1Char('x'));
    bool okW = false, okH = false;
    const int w = parts.size() == 2 ? parts[0].toInt(&okW) : 0;
    const int h = parts.size() == 2 ? parts[1].toInt(&okH) : 0;
    if (!okW || !okH || w < 1 || h < 1 || w > kMaxSide || h > kMaxSide)
        throw Exception(QStringLiteral("--size takes WIDTHxHEIGHT in pixels from 1 to %1: \"%2\"").arg(kMaxSide).arg(text));
    return {w, h};
}

double ParseScale(const QString& text) {
    bool ok = false;
    const double scale = text.toDouble(&ok);
    if (!ok || !(scale > 0) || scale > 1000) throw Exception(QStringLiteral("--scale takes a number above 0 up to 1000: \"%1\"").arg(text));
    return scale;
}

TOptions ParseOptions(const QStringList& args) {
    TOptions options;
    QStringList positional;
    for (int i = 0; i < args.size(); ++i) {
        const QString& arg = args[i];
        if (!arg.startsWith(QLatin1String("--"))) {
            positional << arg;
            continue;
        }
        if (i + 1 >= args.size()) throw Exception(QStringLiteral("%1 needs a value").arg(arg));
        const QString value = args[++i];
        if (arg == QLatin1String("--size"))
            options.size = ParseSize(value);
        else if (arg == QLatin1String("--origin"))
            options.origin = Str2Point(value);
        else if (arg == QLatin1String("--scale"))
            options.scale = ParseScale(value);
        else
            throw Exception(QStringLiteral("unknown option \"%1\"; usage: velmora-cli %2").arg(arg, kSynopsis));
    }
    if (positional.size() != 2) throw Exception(QStringLiteral("usage: velmora-cli %1").arg(kSynopsis));
    options.graph = positional[0];
    options.out = positional[1];
    options.format = FormatOf(options.out);
    return options;
}

// Paints the graph at its window origin over a surface of `size`.
void PaintOn(QPaintDevice& device, TkvGE& graph, const QSize& size) {
    QPainter painter(&device);
    TGERenderer(graph, painter, size).Render();
}

QByteArray PngBytes(TkvGE& graph, const QSize& size) {
    QImage image(size, QImage::Format_RGB32);
    PaintOn(image, graph, size);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG")) throw Exception(QStringLiteral("the PNG image could not be encoded"));
    return bytes;
}

QByteArray PdfBytes(TkvGE& graph, const QSize& size) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setResolution(kPixelsPerInch);
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    writer.setPageSize(QPageSize(QSizeF(size) * 72.0 / kPixelsPerInch, QPageSize::Point, QString(), QPageSize::ExactMatch));
    PaintOn(writer, graph, size);
    return bytes;
}

QByteArray SvgBytes(TkvGE& graph, const QSize& size) {
#ifdef VELMORA_HAVE_QT_SVG
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator generator;
    generator.setOutputDevice(&buffer);
    generator.setSize(size);
    generator.setViewBox(QRect(QPoint(0, 0), size));
    generator.setResolution(kPixelsPerInch);
    generator.setTitle(graph.Name());
    PaintOn(generator, graph, size);
    return bytes;
#else
    (void)graph;
    (void)size;
    throw Exception(QStringLiteral("SVG pictures need Qt SVG, which this build of velmora-cli lacks"));
#endif
}

}  // namespace

int CliRender(const QStringList& args, QTextStream&, QTextStream& err) {
    const TOptions options = ParseOptions(args);
    RequireOutputIsNotInput(options.graph, options.out);
    TkvGE graph;
    LoadGraph(options.graph, graph, err);
    graph.SetScaleByX(options.scale);
    graph.SetScaleByY(options.scale);

    // The picture's window starts at the origin asked for, else at the objects' top-left corner
    // less the margin; it reaches their bottom-right corner and the margin unless a size is given.
    graph.SetWinX(0);
    graph.SetWinY(0);
    QImage scratch(1, 1, QImage::Format_RGB32);
    QPainter measuring(&scratch);
    const QRect objects = TGERenderer(graph, measuring, scratch.size()).ObjectsBounds();
    measuring.end();
    const QRect covered = objects.isNull() ? QRect(0, 0, 0, 0) : objects.adjusted(-kMargin, -kMargin, kMargin, kMargin);
    const QPoint origin = options.origin.value_or(covered.topLeft());
    const QSize size = options.size.value_or(QSize(covered.right() + 1 - origin.x(), covered.bottom() + 1 - origin.y()));
    if (size.width() < 1 || size.height() < 1 || size.width() > kMaxSide || size.height() > kMaxSide)
        throw Exception(QStringLiteral("the picture would be %1 x %2 pixels; give --size and --origin within 1 to %3")
                            .arg(size.width())
                            .arg(size.height())
                            .arg(kMaxSide));
    graph.SetWinX(origin.x());
    graph.SetWinY(origin.y());

    switch (options.format) {
        case TFormat::Png: WriteWholeFile(options.out, PngBytes(graph, size)); break;
        case TFormat::Pdf: WriteWholeFile(options.out, PdfBytes(graph, size)); break;
        case TFormat::Svg: WriteWholeFile(options.out, SvgBytes(graph, size)); break;
    }
    return 0;
}
