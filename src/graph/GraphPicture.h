#pragma once

#include <QByteArray>
#include <QPoint>
#include <QSize>
#include <QString>

#include <optional>

class QPaintDevice;
class QPainter;
class TkvCustomGE;

// Pictures of a graph as its view paints it: PNG images, SVG drawings and PDF pages, and any
// other paint device such as a printer.
enum class TGEPictureFormat { Png, Svg, Pdf };

// Pictures are laid out at the surface's pixels per inch.
constexpr int kGEPicturePixelsPerInch = 96;
// A PNG picture is painted into an image of four bytes a pixel: at most 1 GB.
constexpr qint64 kMaxPngPixels = 256LL * 1024 * 1024;

// The format a file name's extension asks for; raises for any other extension.
TGEPictureFormat PictureFormatOf(const QString& fileName);

// The part of the graph's picture that a picture shows: its window origin and size in surface
// pixels at the graph's present scales.
struct TGEPictureFrame {
    QPoint origin;
    QSize size;
};

// The frame that covers every object with a margin around, at the graph's scales; an origin or
// a size given replaces the one found. Raises when the size is empty or larger than a picture
// may be.
TGEPictureFrame GraphPictureFrame(TkvCustomGE& graph, std::optional<QPoint> origin = {},
                                  std::optional<QSize> size = {});

// Paints the frame of the graph onto the device from its top-left corner; the graph's window
// is back where it was afterwards.
void PaintGraphPicture(TkvCustomGE& graph, const TGEPictureFrame& frame, QPaintDevice& device);
// The same through a painter whose transformation places and scales the picture.
void PaintGraphPicture(TkvCustomGE& graph, const TGEPictureFrame& frame, QPainter& painter);

// The picture file's bytes; SVG raises when the build has no SVG support, PNG when the picture
// is larger than kMaxPngPixels or its image cannot be allocated.
QByteArray GraphPictureBytes(TkvCustomGE& graph, const TGEPictureFrame& frame, TGEPictureFormat format);
