/*
 * Maps the stored ordinal pen and brush styles and the pen modes onto Qt's painter settings, and
 * declares the two style enumerations under Types. The style functions translate ordinals, falling
 * back to solid for anything unknown. ApplyPenMode sets a pen colour for pmBlack and pmWhite and
 * picks a raster composition mode only when the paint engine supports raster operations.
 */
#include "graph/PenModes.h"

#include "kernel/TypeInfo.h"

#include <QPaintEngine>
#include <QPainter>

#include <array>

namespace Types {
const TTypeInfo* PenStyle() {
    // Built once, on the first call, and shared by every later caller.
    static const TTypeInfo* type = MakeEnumType(
        QStringLiteral("TPenStyle"), {"psSolid", "psDash", "psDot", "psDashDot", "psDashDotDot", "psClear", "psInsideFrame"});
    return type;
}
const TTypeInfo* BrushStyle() {
    static const TTypeInfo* type =
        MakeEnumType(QStringLiteral("TBrushStyle"), {"bsSolid", "bsClear", "bsHorizontal", "bsVertical", "bsFDiagonal",
                                                     "bsBDiagonal", "bsCross", "bsDiagCross"});
    return type;
}
}  // namespace Types

// Ordinal 6 (inside frame) and any unknown value draw solid; 5 draws nothing.
Qt::PenStyle QtPenStyle(int style) {
    switch (style) {
        case 1: return Qt::DashLine;
        case 2: return Qt::DotLine;
        case 3: return Qt::DashDotLine;
        case 4: return Qt::DashDotDotLine;
        case 5: return Qt::NoPen;
        default: return Qt::SolidLine;
    }
}

Qt::BrushStyle QtBrushStyle(int style) {
    // The table follows the order of the TBrushStyle names, so index 1 (bsClear) is NoBrush.
    static constexpr std::array<Qt::BrushStyle, 8> styles = {
        Qt::SolidPattern, Qt::NoBrush,      Qt::HorPattern,   Qt::VerPattern,
        Qt::FDiagPattern, Qt::BDiagPattern, Qt::CrossPattern, Qt::DiagCrossPattern,
    };
    return style >= 0 && style < static_cast<int>(styles.size()) ? styles[static_cast<size_t>(style)] : Qt::SolidPattern;
}

namespace {

// Modes without a raster operation here, such as pmBlack and pmWhite, draw with ordinary
// source-over.
QPainter::CompositionMode RasterOperation(TPenMode mode) {
    switch (mode) {
        case pmNot: return QPainter::RasterOp_NotDestination;
        case pmNotCopy: return QPainter::RasterOp_NotSource;
        case pmMergePenNot: return QPainter::RasterOp_SourceOrNotDestination;
        case pmMaskPenNot: return QPainter::RasterOp_SourceAndNotDestination;
        case pmMergeNotPen: return QPainter::RasterOp_NotSourceOrDestination;
        case pmMaskNotPen: return QPainter::RasterOp_NotSourceAndDestination;
        case pmMerge: return QPainter::RasterOp_SourceOrDestination;
        case pmNotMerge: return QPainter::RasterOp_NotSourceAndNotDestination;
        case pmMask: return QPainter::RasterOp_SourceAndDestination;
        case pmNotMask: return QPainter::RasterOp_NotSourceOrNotDestination;
        case pmXor: return QPainter::RasterOp_SourceXorDestination;
        case pmNotXor: return QPainter::RasterOp_NotSourceXorDestination;
        default: return QPainter::CompositionMode_SourceOver;
    }
}

}  // namespace

bool ApplyPenMode(QPainter& painter, TPenMode mode, QPen& pen) {
    if (mode == pmNop) return false;
    // The colour is set whatever the device, so pmBlack and pmWhite keep their colour on vector
    // pictures too.
    if (mode == pmBlack) pen.setColor(Qt::black);
    if (mode == pmWhite) pen.setColor(Qt::white);
    // A painter with no paint engine, or one without raster operations, falls back to source-over.
    const bool raster = painter.paintEngine() && painter.paintEngine()->hasFeature(QPaintEngine::RasterOpModes);
    painter.setCompositionMode(raster ? RasterOperation(mode) : QPainter::CompositionMode_SourceOver);
    return true;
}
