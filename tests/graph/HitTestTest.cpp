/*
 * Tests ObjectAt hit testing on nodes, links, knees and captions, and the geometry helpers behind
 * it: caption rectangles and frame shapes and sizes. The HitTestTest fixture turns caption display
 * off, so captions take part only in cases that turn it back on. MakePicture provides a blank
 * bitmap of a chosen size to serve as a node image.
 */
#include "GraphFixture.h"

#include "graph/CaptionMetrics.h"
#include "graph/FrameGeometry.h"
#include "graph/HitTest.h"
#include "graph/Picture.h"

namespace {

void MakePicture(TPicture& picture, int w, int h) {
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::white);
    picture.SetImage(image, TPicture::kBitmap);
}

class HitTestTest : public GraphTest {
protected:
    HitTestTest() {
        // Captions stay out of the way unless a case asks for them.
        graph.SetJobMode(kInitialJobMode & ~JobModeBit(gejmViewObjectsCaptions));
    }
    TGEHit At(int x, int y) const { return ObjectAt(graph, {x, y}); }
};

}  // namespace

// A 20 x 10 image with frame offsets of 3 gives half-extents of 13 and 8 around (100,100). So
// (113,108) is inside while (114,100) and (100,109) are outside. At scale 2 the box is 40 x 20
// around (200,200), with the same offsets.
TEST_F(HitTestTest, ANodeIsFoundInsideItsImageGrownByItsFrameOffsets) {
    TPicture picture;
    MakePicture(picture, 20, 10);
    graph.SetDefaultNodePicture(&picture);
    auto* node = Node(1, 100, 100);
    const struct {
        QPoint at;
        double scale;
        bool found;
    } cases[] = {
        {{100, 100}, 1, true}, {{113, 108}, 1, true}, {{87, 92}, 1, true}, {{114, 100}, 1, false},
        {{100, 109}, 1, false}, {{223, 213}, 2, true}, {{224, 200}, 2, false},  // 40 x 20 around (200, 200)
    };
    for (const auto& c : cases) {
        graph.SetScaleByX(c.scale);
        graph.SetScaleByY(c.scale);
        const TGEHit hit = At(c.at.x(), c.at.y());
        EXPECT_EQ(hit.object, c.found ? node : nullptr) << c.at.x() << "," << c.at.y() << " at " << c.scale;
        EXPECT_EQ(hit.index, c.found ? 0 : -1);
        EXPECT_FALSE(hit.onCaption);
    }
}

// Only the node nearest the point is tested. At (0,0), nearSmall is at distance 10 with no frame,
// so the point misses even though farLarge's frame would cover it. A background node is tried once
// nothing else holds the point.
TEST_F(HitTestTest, OnlyTheNearestNodeIsTestedForContainment) {
    auto* nearSmall = Node(1, 10, 0);
    auto* farLarge = Node(2, -12, 0);
    nearSmall->SetFrameDX(0);
    nearSmall->SetFrameDY(0);
    farLarge->SetFrameDX(20);
    farLarge->SetFrameDY(20);
    EXPECT_EQ(At(0, 0).index, -1);
    EXPECT_EQ(At(-2, 0).object, farLarge);  // now the large one is nearer
    farLarge->SetBackground(true);           // a background node is tried when nothing else holds the point
    EXPECT_EQ(At(0, 0).object, farLarge);
}

// In a hit, index 0 and 1 are the nodes, 2 is the link and -1 is nothing; knee is set only when
// the point is on a knee. With a knee, the 33% centre of (0,0) to (60,80) rounds to (20,26), and
// frame offsets of 9 put (29,35) inside and (30,36) outside.
TEST_F(HitTestTest, ALinkIsFoundAtItsCentreOrAKneeAndBeatsFartherNodes) {
    Node(1, 0, 0);
    Node(2, 100, 0);
    auto* link = Link(1, 2, 3);  // centre (33, 0), FrameDX and FrameDY 9
    link->AddKnee({60, 80});     // centre now (20, 26) on the first segment
    const struct {
        QPoint at;
        int index;
        int knee;
    } cases[] = {
        {{20, 26}, 2, -1}, {{29, 35}, 2, -1}, {{51, 71}, 2, 0}, {{69, 89}, 2, 0},
        {{1, 1}, 0, -1},   {{30, 36}, -1, -1}, {{100, 2}, 1, -1},
    };
    for (const auto& c : cases) {
        const TGEHit hit = At(c.at.x(), c.at.y());
        EXPECT_EQ(hit.index, c.index) << c.at.x() << "," << c.at.y();
        EXPECT_EQ(hit.knee, c.knee) << c.at.x() << "," << c.at.y();
    }
    EXPECT_EQ(At(20, 26).object, link);
}

// With captions off, the caption's centre hits nothing. With the full JobMode it hits the node
// with onCaption set, while the node's own point still hits without onCaption.
TEST_F(HitTestTest, ACaptionIsFoundWhenNoObjectHoldsThePoint) {
    auto* node = Node(1, 100, 100);
    node->SetCaption(QStringLiteral("Pump\nsecond line"));
    auto* other = Node(2, 300, 100);
    other->SetCaption(QStringLiteral("Tank"));
    const QRect rect = CaptionRect(*node, graph.ViewState());
    EXPECT_EQ(At(rect.center().x(), rect.center().y()).index, -1);  // captions are off
    graph.SetJobMode(kInitialJobMode);
    const TGEHit hit = At(rect.center().x(), rect.center().y());
    EXPECT_EQ(hit.object, node);
    EXPECT_TRUE(hit.onCaption);
    EXPECT_EQ(At(100, 100).object, node);
    EXPECT_FALSE(At(100, 100).onCaption);
}

// The rectangle starts 9 right of the node centre and ends 7 below it. It is one line high and
// only as wide as the first caption line. At scale 0.5 the centre moves to (50,25) but the
// rectangle keeps the same offsets and size.
TEST(CaptionRect, MeasuresTheFirstLineAndFollowsTheScales) {
    TkvGE graph;
    auto* node = new TkvGENode(&graph, 100, 50);
    graph.AddNode(0, 0, node, 1);
    node->SetCaption(QStringLiteral("Pump\nwith a much longer second line"));
    const QFont font = CaptionQFont(*node->CaptionFont(), node->CaptionFont()->Size());
    const int h = CaptionLineHeight(font);
    const int w = CaptionFirstLineWidth(font, QStringLiteral("Pump"));
    EXPECT_EQ(CaptionRect(*node, graph.ViewState()), QRect(QPoint(109, 57 - h), QPoint(109 + w, 57)));
    graph.SetScaleFont(2);
    graph.SetScaleByX(0.5);
    graph.SetScaleByY(0.5);  // centre (50, 25); the offsets do not scale
    EXPECT_EQ(CaptionRect(*node, graph.ViewState()), QRect(QPoint(59, 32 - h), QPoint(59 + w, 32)));
}

// dx and dy are the expected half-extents of the frame box around (100,100). A circle forces equal
// offsets and writes the larger one, 5, back into FrameDX. A rectangle around an image becomes a
// rounded rectangle.
TEST(ObjectFrame, ShapesAndSizesByKind) {
    const struct {
        TGEObjFrameKindEnm kind;
        std::optional<QSize> image;
        TGEFrameShape shape;
        int dx, dy;
    } cases[] = {
        {geofkEllipse, std::nullopt, TGEFrameShape::Ellipse, 3, 5},
        {geofkRect, std::nullopt, TGEFrameShape::Rectangle, 3, 5},
        {geofkCircle, std::nullopt, TGEFrameShape::Ellipse, 5, 5},
        {geofkEllipse, QSize(54, 27), TGEFrameShape::Ellipse, 38 + 3, 19 + 5},
        {geofkRect, QSize(21, 4), TGEFrameShape::RoundedRectangle, 10 + 3, 4 + 5},  // 10.5 to even, 4 raised to 9
        {geofkCircle, QSize(30, 40), TGEFrameShape::Ellipse, 25 + 5, 25 + 5},
    };
    for (const auto& c : cases) {
        TkvGENode node;
        node.SetFrameKind(c.kind);
        node.SetFrameDX(3);
        node.SetFrameDY(5);
        const TGEFrame frame = ObjectFrame(node, {100, 100}, c.image);
        EXPECT_EQ(frame.shape, c.shape) << c.kind;
        EXPECT_EQ(frame.box, QRect(QPoint(100 - c.dx, 100 - c.dy), QPoint(100 + c.dx, 100 + c.dy))) << c.kind;
        EXPECT_EQ(node.FrameDX(), c.kind == geofkCircle ? 5 : 3);
    }
}
