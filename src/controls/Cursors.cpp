/*
 * Maps cursor numbers to Qt cursors. Negative numbers index a fixed table of standard shapes, and
 * positive numbers are looked up among cursors the application registered in a process-wide hash.
 * Registration refuses zero, so crDefault never maps to a cursor.
 */
#include "controls/Cursors.h"

#include "kernel/Exceptions.h"

#include <QHash>

#include <array>

namespace {

// Shapes of the standard cursors crNone (-1) down to crSizeAll (-22).
constexpr std::array<Qt::CursorShape, 22> kStandardShapes = {
    Qt::BlankCursor,     Qt::ArrowCursor,   Qt::CrossCursor,     Qt::IBeamCursor,    Qt::SizeAllCursor,
    Qt::SizeBDiagCursor, Qt::SizeVerCursor, Qt::SizeFDiagCursor, Qt::SizeHorCursor,  Qt::UpArrowCursor,
    Qt::WaitCursor,      Qt::DragMoveCursor, Qt::ForbiddenCursor, Qt::SplitHCursor,  Qt::SplitVCursor,
    Qt::DragCopyCursor,  Qt::WaitCursor,    Qt::ForbiddenCursor, Qt::BusyCursor,     Qt::WhatsThisCursor,
    Qt::PointingHandCursor, Qt::SizeAllCursor,
};

// A function-local static, created on first use, so it exists whenever RegisterCursor or QtCursor
// first runs.
QHash<TCursor, QCursor>& Registered() {
    static QHash<TCursor, QCursor> cursors;
    return cursors;
}

}  // namespace

void RegisterCursor(TCursor id, const QCursor& cursor) {
    // Zero and negative numbers are refused so that registered cursors can never shadow crDefault
    // or a standard shape.
    if (id <= 0) throw EPropertyError(QStringLiteral("Cursor number %1 is reserved for standard cursors").arg(id));
    Registered().insert(id, cursor);
}

std::optional<QCursor> QtCursor(TCursor cursor) {
    if (cursor < 0) {
        // crNone (-1) gives index 0 and crArrow (-2) index 1; numbers below crSizeAll (-22) fall
        // past the table and give no cursor.
        const int index = -cursor - 1;
        if (index >= static_cast<int>(kStandardShapes.size())) return std::nullopt;
        return QCursor(kStandardShapes[static_cast<size_t>(index)]);
    }
    const auto it = Registered().constFind(cursor);
    if (it == Registered().constEnd()) return std::nullopt;
    return *it;
}
