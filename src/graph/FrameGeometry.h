#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

#include <optional>

class TkvGECustomObj;

// Outline shapes of object frames.
enum class TGEFrameShape { Ellipse, Rectangle, RoundedRectangle };

// A frame: its shape inscribed in `box` (surface coordinates, edges included).
struct TGEFrame {
    TGEFrameShape shape;
    QRect box;
};

// Images smaller than this are framed as if they had this size.
constexpr int kMinFramedImageSide = 9;

// The frame of the object's kind around the surface centre, around the drawn image size when
// the object shows an image. A circle frame raises the object's FrameDX to its FrameDY when it is
// smaller.
TGEFrame ObjectFrame(TkvGECustomObj& object, const QPoint& centre, std::optional<QSize> image);
