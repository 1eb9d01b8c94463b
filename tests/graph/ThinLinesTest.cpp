/*
 * Tests for TThinLines, which draws one-pixel lines through a QPainter. With a plain solid
 * one-pixel pen on RGB32, lines are checked three ways: against expected midpoint pixels, against
 * the same line drawn in a larger image (clipping), and under whole-pixel translation. With any
 * other pen, painter state, image format or recording device, the output must equal
 * QPainter::drawLine. A polyline must equal its segments drawn one by one.
 */
#include "graph/ThinLines.h"

#include <QImage>
#include <QPainter>
#include <QPicture>
#include <QRandomGenerator>

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <utility>

namespace {

// White background, so any pixel not equal to it counts as inked.
const QRgb kWhite = qRgb(255, 255, 255);
const QColor kInk(200, 30, 10);

using TPixels = std::set<std::pair<int, int>>;

QImage Blank(const QSize& size, QImage::Format format = QImage::Format_RGB32) {
    QImage image(size, format);
    image.fill(kWhite);
    return image;
}

// The painter ends when this function returns, so the image is complete before the caller reads
// it.
void DrawThin(QImage& image, const QPoint& from, const QPoint& to, const QPen& pen = QPen(kInk, 1)) {
    QPainter painter(&image);
    painter.setPen(pen);
    TThinLines(painter).Line(from, to);
}

// An ordered set of (x, y) pairs, so comparisons ignore drawing order.
TPixels Inked(const QImage& image) {
    TPixels pixels;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != kWhite) pixels.emplace(x, y);
    return pixels;
}

struct TLineCase {
    QPoint from, to;
    TPixels pixels;
};

TEST(ThinLinesTest, SetsTheMidpointPixelsWithBothEnds) {
    // Each case is drawn in both directions and must give the same pixels. Two traces: at x = 2
    // the slope-0.3 line is at y = 0.6, past half a pixel, so it takes row 1. On the steep line, y
    // = 1 gives x = 0.5, so it takes column 1.
    const TLineCase cases[] = {
        {{2, 5}, {6, 5}, {{2, 5}, {3, 5}, {4, 5}, {5, 5}, {6, 5}}},
        {{4, 6}, {4, 3}, {{4, 3}, {4, 4}, {4, 5}, {4, 6}}},
        {{1, 1}, {4, 4}, {{1, 1}, {2, 2}, {3, 3}, {4, 4}}},
        {{4, 1}, {1, 4}, {{4, 1}, {3, 2}, {2, 3}, {1, 4}}},
        // Slope 0.3: the row changes where the line passes half a pixel.
        {{0, 0}, {10, 3}, {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 1}, {5, 2}, {6, 2}, {7, 2}, {8, 2}, {9, 3}, {10, 3}}},
        {{0, 3}, {10, 0}, {{0, 3}, {1, 3}, {2, 2}, {3, 2}, {4, 2}, {5, 1}, {6, 1}, {7, 1}, {8, 1}, {9, 0}, {10, 0}}},
        // Steep: columns change along y.
        {{0, 0}, {2, 4}, {{0, 0}, {1, 1}, {1, 2}, {2, 3}, {2, 4}}},
        {{3, 3}, {3, 3}, {{3, 3}}},
    };
    for (const TLineCase& c : cases) {
        for (const auto& [from, to] : {std::pair{c.from, c.to}, std::pair{c.to, c.from}}) {
            QImage image = Blank({12, 8});
            DrawThin(image, from, to);
            EXPECT_EQ(Inked(image), c.pixels) << from.x() << "," << from.y() << " -> " << to.x() << "," << to.y();
            // The first pixel must carry the ink colour exactly, not a blend.
            EXPECT_EQ(image.pixel(c.pixels.begin()->first, c.pixels.begin()->second), kInk.rgb());
        }
    }
}

// A line reaching far past the image sets exactly the pixels the same line sets inside a
// larger image around it, and nothing outside the image's memory.
TEST(ThinLinesTest, ClipsFarLinesToTheImageExactly) {
    const QSize size(37, 23);
    const QPoint margin(400, 400);
    // A fixed seed, so a failing case repeats on every run.
    QRandomGenerator random(11);
    for (int i = 0; i < 2000; ++i) {
        // Points lie at most 380 pixels before and 416 or 402 pixels past the origin. With the 400
        // margin they map into 20..816 and 20..802, inside the 837 x 823 large image, so that
        // image holds every line whole.
        const auto point = [&] { return QPoint(random.bounded(-380, 417), random.bounded(-380, 403)); };
        const QPoint from = point(), to = point();
        QImage small = Blank(size), large = Blank(size + QSize(2 * margin.x(), 2 * margin.y()));
        DrawThin(small, from, to);
        DrawThin(large, from + margin, to + margin);
        // The small image must equal the matching window of the large one; any difference means
        // clipping moved or dropped pixels.
        ASSERT_EQ(small, large.copy(QRect(margin, size))) << from.x() << "," << from.y() << " -> " << to.x() << ","
                                                           << to.y();
    }
}

// What cannot be set directly is drawn by the painter itself.
TEST(ThinLinesTest, LeavesOtherPensAndStatesToThePainter) {
    const QPoint from(1, 2), to(30, 17);
    const auto painted = [&](QImage::Format format, const std::function<void(QPainter&)>& setUp,
                             const std::function<void(QPainter&)>& draw) {
        QImage image = Blank({32, 20}, format);
        QPainter painter(&image);
        setUp(painter);
        draw(painter);
        painter.end();
        return image;
    };
    // A dashed pen, a 3-pixel pen, a translucent pen, a flat cap, XOR composition, a clip
    // rectangle and a scale each must give the same image as drawLine.
    const std::function<void(QPainter&)> setUps[] = {
        [](QPainter& p) { p.setPen(QPen(kInk, 1, Qt::DashLine)); },
        [](QPainter& p) { p.setPen(QPen(kInk, 3)); },
        [](QPainter& p) { p.setPen(QPen(QColor(200, 30, 10, 100), 1)); },
        [](QPainter& p) { p.setPen(QPen(kInk, 1, Qt::SolidLine, Qt::FlatCap)); },
        [](QPainter& p) {
            p.setPen(QPen(kInk, 1));
            p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
        },
        [](QPainter& p) {
            p.setPen(QPen(kInk, 1));
            p.setClipRect(3, 3, 10, 10);
        },
        [](QPainter& p) {
            p.setPen(QPen(kInk, 1));
            p.scale(2, 1);
        },
    };
    for (const auto& setUp : setUps) {
        const QImage ours = painted(QImage::Format_RGB32, setUp, [&](QPainter& p) { TThinLines(p).Line(from, to); });
        const QImage theirs = painted(QImage::Format_RGB32, setUp, [&](QPainter& p) { p.drawLine(from, to); });
        EXPECT_EQ(ours, theirs);
    }
    const auto plain = [](QPainter& p) { p.setPen(QPen(kInk, 1)); };
    // A 16-bit image format must also match drawLine exactly.
    EXPECT_EQ(painted(QImage::Format_RGB16, plain, [&](QPainter& p) { TThinLines(p).Line(from, to); }),
              painted(QImage::Format_RGB16, plain, [&](QPainter& p) { p.drawLine(from, to); }));

    // A recorded picture keeps the line for whatever device plays it back.
    QPicture picture;
    // A QPicture records painter commands rather than pixels; played back, it must match drawLine.
    QPainter recorder(&picture);
    recorder.setPen(QPen(kInk, 1));
    TThinLines(recorder).Line(from, to);
    recorder.end();
    EXPECT_EQ(painted(QImage::Format_RGB32, plain, [&](QPainter& p) { p.drawPicture(0, 0, picture); }),
              painted(QImage::Format_RGB32, plain, [&](QPainter& p) { p.drawLine(from, to); }));
}

TEST(ThinLinesTest, AWholePixelShiftMovesTheSamePixels) {
    const QPoint from(1, 2), to(20, 9);
    QImage shifted = Blank({32, 20});
    QPainter painter(&shifted);
    painter.setPen(QPen(kInk, 1));
    // A whole-pixel translation must set the same pixels as moving both ends by (5, 3).
    painter.translate(5, 3);
    TThinLines(painter).Line(from, to);
    painter.end();
    QImage moved = Blank({32, 20});
    DrawThin(moved, from + QPoint(5, 3), to + QPoint(5, 3));
    EXPECT_EQ(shifted, moved);
}

TEST(ThinLinesTest, PolylineJoinsItsPieces) {
    QImage image = Blank({10, 10});
    const QPoint points[] = {{1, 1}, {5, 1}, {5, 6}, {2, 8}};
    QPainter painter(&image);
    painter.setPen(QPen(kInk, 1));
    TThinLines(painter).Polyline(points, 4);
    painter.end();
    QImage pieces = Blank({10, 10});
    for (int i = 1; i < 4; ++i) DrawThin(pieces, points[i - 1], points[i]);
    EXPECT_EQ(image, pieces);
    // The shared corner (5, 1) and the last point (2, 8) are both inked.
    EXPECT_EQ(image.pixel(5, 1), kInk.rgb());
    EXPECT_EQ(image.pixel(2, 8), kInk.rgb());
}

}  // namespace
