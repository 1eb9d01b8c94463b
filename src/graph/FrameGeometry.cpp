/*
 * Computes an object's frame: a shape and its bounding box around a centre. The box is sized from
 * the frame kind and margins alone, or from the drawn image's size plus the margins.
 */
#include "graph/FrameGeometry.h"

#include "graph/GraphCoords.h"
#include "graph/GraphObject.h"

#include <algorithm>
#include <cmath>

namespace {

// Both corners are included, so the box is 2 dx + 1 wide.
QRect Around(const QPoint& c, int dx, int dy) { return QRect(QPoint(c.x() - dx, c.y() - dy), QPoint(c.x() + dx, c.y() + dy)); }

}  // namespace

TGEFrame ObjectFrame(TkvGECustomObj& object, const QPoint& centre, std::optional<QSize> image) {
    // This writes back to the object, so after the call a circle frame's FrameDX is at least its
    // FrameDY.
    if (object.FrameKind() == geofkCircle && object.FrameDX() < object.FrameDY()) object.SetFrameDX(object.FrameDY());
    const int fdx = object.FrameDX();
    const int fdy = object.FrameDY();
    if (!image) {
        switch (object.FrameKind()) {
            case geofkRect:
                return {TGEFrameShape::Rectangle, Around(centre, fdx, fdy)};
            case geofkCircle: {
                const int r = std::max(fdx, fdy);
                return {TGEFrameShape::Ellipse, Around(centre, r, r)};
            }
            default:
                return {TGEFrameShape::Ellipse, Around(centre, fdx, fdy)};
        }
    }
    const int w = std::max(image->width(), kMinFramedImageSide);
    const int h = std::max(image->height(), kMinFramedImageSide);
    switch (object.FrameKind()) {
        case geofkRect:
            return {TGEFrameShape::RoundedRectangle,
                    Around(centre, RoundHalfEven(w / 2.0) + fdx, RoundHalfEven(h / 2.0) + fdy)};
        case geofkCircle: {
            // The radius is half the image diagonal; for example, a 30 by 40 image gives r = 25
            // before the margins.
            const int r = RoundHalfEven(std::sqrt(double(w) * w + double(h) * h) / 2);
            return {TGEFrameShape::Ellipse, Around(centre, r + fdx, r + fdy)};
        }
        // A 54 by 27 image gives half sides of 38 and 19 before the margins.
        default:
            // 38/54 makes the ellipse pass near the corners of the image.
            return {TGEFrameShape::Ellipse,
                    Around(centre, RoundHalfEven(w * 38.0 / 54) + fdx, RoundHalfEven(h * 38.0 / 54) + fdy)};
    }
}
