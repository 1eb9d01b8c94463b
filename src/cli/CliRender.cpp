/*
 * Implements the render command: parses the arguments into options, refuses an output that is the
 * input, loads the graph, applies the scale and writes the picture bytes in the format that the
 * output name picks. Every bad argument raises an exception carrying the usage text or the
 * accepted range, before any file is read or written.
 */
#include "cli/CliRender.h"

#include "cli/CliCommands.h"
#include "cli/CliGraphFile.h"
#include "cli/CliOutputFile.h"
#include "graph/Graph.h"
#include "graph/GraphPicture.h"
#include "graph/LinkCoords.h"
#include "kernel/Exceptions.h"
#include "kernel/WholeFile.h"

#include <optional>

namespace {

// Shown in every usage error, so it must list the options that ParseOptions accepts.
const QString kSynopsis = QStringLiteral("render GRAPH.vgr OUT [--size WxH] [--origin X:Y] [--scale S]");
// Larger pictures would need more memory than an image may take.
constexpr int kMaxSide = 32767;

// The parsed command line; size and origin stay empty unless given, and the scale defaults to 1.
struct TOptions {
    QString graph;
    QString out;
    TGEPictureFormat format = TGEPictureFormat::Png;
    std::optional<QSize> size;
    std::optional<QPoint> origin;
    double scale = 1.0;
};

// "640x480" gives 640 by 480. "640" has one part, so both stay 0 with their flags false and it
// raises, as do "0x5" and anything above kMaxSide on either side.
QSize ParseSize(const QString& text) {
    const QStringList parts = text.split(QLatin1Char('x'));
    bool okW = false, okH = false;
    const int w = parts.size() == 2 ? parts[0].toInt(&okW) : 0;
    const int h = parts.size() == 2 ? parts[1].toInt(&okH) : 0;
    if (!okW || !okH || w < 1 || h < 1 || w > kMaxSide || h > kMaxSide)
        throw Exception(QStringLiteral("--size takes WIDTHxHEIGHT in pixels from 1 to %1: \"%2\"").arg(kMaxSide).arg(text));
    return {w, h};
}

// The negated comparison also rejects NaN, which compares false with everything; 0, negative
// numbers and numbers above 1000 raise too.
double ParseScale(const QString& text) {
    bool ok = false;
    const double scale = text.toDouble(&ok);
    if (!ok || !(scale > 0) || scale > 1000) throw Exception(QStringLiteral("--scale takes a number above 0 up to 1000: \"%1\"").arg(text));
    return scale;
}

// Every argument that begins with "--" takes the next argument as its value, even one that itself
// begins with "--". The other arguments must number exactly two: the graph, then the output.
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
    // Raised after every option has been checked, so an option with a bad value reports itself
    // before a wrong count does.
    if (positional.size() != 2) throw Exception(QStringLiteral("usage: velmora-cli %1").arg(kSynopsis));
    options.graph = positional[0];
    options.out = positional[1];
    // The output's extension picks PNG, SVG or PDF.
    options.format = PictureFormatOf(options.out);
    return options;
}

}  // namespace

int CliRender(const QStringList& args, QTextStream&, QTextStream& err) {
    const TOptions options = ParseOptions(args);
    // Checked before the graph loads, so no work is done for an output that would replace the
    // input.
    RequireOutputIsNotInput(options.graph, options.out);
    TkvGE graph;
    LoadGraph(options.graph, graph, err);
    // The scale is set on both axes before the frame is taken from the graph.
    graph.SetScaleByX(options.scale);
    graph.SetScaleByY(options.scale);
    // The picture's window starts at the origin asked for, else at the objects' top-left corner
    // less the margin; it reaches their bottom-right corner and the margin unless a size is given.
    const TGEPictureFrame frame = GraphPictureFrame(graph, options.origin, options.size);
    // The picture is built whole in memory and then written to the output in one call.
    WriteWholeFile(options.out, GraphPictureBytes(graph, frame, options.format));
    return 0;
}
