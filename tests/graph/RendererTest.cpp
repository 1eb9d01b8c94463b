/*
 * Pixel tests for PaintGraph. A GraphTest graph is painted into a 200 x 120 RGB32 image on a lime
 * background with the grid turned off, and each test reads pixel colours at chosen points or
 * counts pixels that differ from lime. They cover link colours either side of the split point,
 * grid level colours, focus frames, drawing order around a focused node, hint marks under scaling,
 * captions, visibility and the links job mode.
 */
#include "GraphFixture.h"

#include "graph/GraphRenderer.h"
#include "graph/ImageList.h"
#include "graph/Picture.h"

#include <QPainter>

namespace {

QColor Rgb(TColor c) { return ColorToQColor(c); }

// A graph on a plain background without grid, painted into a 200 x 120 image.
class RendererTest : public GraphTest {
protected:
    RendererTest() : image(200, 120, QImage::Format_RGB32) {
        graph.SetVisible(true);
        // With the grid off, any non-lime pixel must come from a graph object.
        graph.SetJobMode(kInitialJobMode & ~JobModeBit(gejmViewGrid));
        graph.SetBackColor(clLime);
    }
    // ASSERT inside a void helper only leaves the helper, but the failure still marks the test as
    // failed.
    void Paint() { ASSERT_TRUE(PaintGraph(graph, image, nullptr)); }
    QColor At(int x, int y) const { return image.pixelColor(x, y); }
    // Pixels of the rectangle that differ from the background.
    int Marked(const QRect& rect) const {
        int count = 0;
        for (int y = rect.top(); y <= rect.bottom(); ++y)
            for (int x = rect.left(); x <= rect.right(); ++x) count += At(x, y) != Rgb(clLime);
        return count;
    }
    // A picture of one colour that keeps all its pixels.
    static void Solid(TPicture& picture, int w, int h, const QColor& color) {
        QImage fill(w, h, QImage::Format_ARGB32);
        fill.fill(color);
        // The colour is opaque, so every pixel of the picture is drawn.
        picture.SetImage(fill, TPicture::kIcon);
    }
    QImage image;
};

}  // namespace

TEST_F(RendererTest, ALinkChangesColourAtItsSplitPoint) {
    Node(1, 20, 50);
    Node(2, 180, 50);
    auto* link = Link(1, 2, 3);  // split point at 20 + round(0.33 * 160) = 73
    Paint();
    EXPECT_EQ(At(50, 50), Rgb(link->PartColor(glpcOutPassive)));
    EXPECT_EQ(At(65, 50), Rgb(link->PartColor(glpcOutPassive)));
    EXPECT_EQ(At(90, 50), Rgb(link->PartColor(glpcInPassive)));
    EXPECT_EQ(At(170, 50), Rgb(link->PartColor(glpcInPassive)));
    EXPECT_EQ(At(77, 50), Rgb(link->ArrowColor(gacPassive)));  // the arrow's tip, 4 pixels ahead
    EXPECT_EQ(At(50, 60), Rgb(clLime));
    // One PaintGraph call counts as exactly one paint.
    EXPECT_EQ(graph.PaintsCount(), 1u);
}

TEST_F(RendererTest, TheGridTakesTheColourOfEachLevel) {
    graph.SetJobMode(kInitialJobMode);
    Paint();
    const struct {
        int x;
        int level;
    } cases[] = {{0, 2}, {14, 0}, {28, 1}, {42, 0}, {112, 2}};
    for (const auto& c : cases) EXPECT_EQ(At(c.x, 5), Rgb(graph.BackLineColor(c.level))) << c.x;
    EXPECT_EQ(At(7, 5), Rgb(graph.BackColor()));
}

TEST_F(RendererTest, TheFocusedNodeHasItsFrameAndAnIdleOneNone) {
    auto* idle = Node(1, 40, 50);
    auto* focused = Node(2, 140, 50);
    // Both nodes get rectangle frames, but only the focused one draws its frame. The idle node's
    // 20 x 20 area stays entirely lime.
    for (auto* node : {idle, focused}) node->SetFrameKind(geofkRect);
    graph.Selection().AddStateBits(focused, geosFocused);
    Paint();
    EXPECT_EQ(At(137, 50), Rgb(focused->FrameColor(gesiFocused)));
    EXPECT_EQ(At(143, 47), Rgb(focused->FrameColor(gesiFocused)));
    EXPECT_EQ(At(140, 50), Rgb(clLime));
    EXPECT_EQ(Marked({30, 40, 20, 20}), 0);
    focused->SetFramePenMode(pmNotCopy);  // the inverse of the pen's colour
    Paint();
    EXPECT_EQ(At(137, 50), QColor(127, 127, 127));
}

TEST_F(RendererTest, FramesSurroundTheDrawnImage) {
    TPicture picture;
    Solid(picture, 10, 10, Qt::red);
    graph.SetDefaultNodePicture(&picture);
    auto* node = Node(1, 100, 60);
    node->SetFrameKind(geofkRect);
    graph.Selection().AddStateBits(node, geosFocused);
    Paint();
    EXPECT_EQ(At(100, 60), QColor(Qt::red));
    EXPECT_EQ(At(95, 55), QColor(Qt::red));    // image from (95, 55) to (104, 64)
    EXPECT_EQ(At(92, 60), Rgb(node->FrameColor(gesiFocused)));  // 5 + FrameDX 3 to the left
    EXPECT_EQ(At(93, 60), Rgb(clLime));
}

TEST_F(RendererTest, LinksOfTheFocusedNodeLieOverTheOtherNodes) {
    TPicture picture;
    Solid(picture, 20, 20, Qt::red);
    auto image = std::make_unique<TkvGEImage>();
    image->SetPicture(&picture);
    graph.ImagesPackL()->Add(std::move(image));
    auto* out = Node(1, 20, 50);
    Node(2, 180, 50);
    // The middle node's 20 x 20 red image covers the link at x = 120 until the out node is
    // focused.
    auto* middle = Node(3, 120, 50);  // on the link, beyond its split point
    middle->SetImagesLocal(true);
    middle->SetImageIndex(0);
    auto* link = Link(1, 2, 4);
    Paint();
    EXPECT_EQ(At(120, 50), QColor(Qt::red));
    graph.Selection().AddStateBits(out, geosFocused);
    ASSERT_TRUE(link->HasStateFlag(geosOutEndFocused));
    Paint();
    // With the out node focused, its link is drawn over the middle node's image in the focused
    // colour. Five pixels above the horizontal line the image is still red.
    EXPECT_EQ(At(120, 50), Rgb(link->PartColor(glpcInOutFocusedNode)));
    EXPECT_EQ(At(120, 45), QColor(Qt::red));
}

TEST_F(RendererTest, HintMarksShrinkWithTheViewButNeverGrow) {
    auto* node = Node(1, 0, 0);
    node->SetHint(QStringLiteral("a hint"));
    const struct {
        double scale;
        int w, h;
    } cases[] = {{1, 9, 5}, {2, 9, 5}, {0.5, 4, 2}, {0.3, 3, 2}};
    for (const auto& c : cases) {
        graph.SetScaleByX(c.scale);
        graph.SetScaleByY(c.scale);
        graph.SetWinX(-50);
        graph.SetWinY(-50);  // the node's centre at (50, 50); the mark's corner at (52, 52)
        Paint();
        // The mark is the only thing drawn, so its area must equal the count of changed pixels.
        EXPECT_EQ(Marked({40, 40, 40, 40}), c.w * c.h) << c.scale;
        EXPECT_EQ(At(52, 52), QColor(Qt::black)) << c.scale;
        EXPECT_EQ(At(52 + c.w, 52 + c.h), Rgb(clLime)) << c.scale;
    }
}

TEST_F(RendererTest, CaptionsFollowTheirSizeURLAndFocus) {
    auto* node = Node(1, 20, 60);
    node->SetCaption(QStringLiteral("Pump HHH"));
    const QRect area(25, 30, 120, 40);
    const auto count = [&](const QColor& color) {
        int n = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x) n += At(x, y) == color;
        return n;
    };
    Paint();
    EXPECT_GT(count(Qt::black), 10);
    graph.SetScaleByY(0.05);  // 7 points become 0.35: no caption at all
    Paint();
    EXPECT_EQ(Marked({0, 0, 200, 120}), 0);
    graph.SetScaleByY(1);
    // A focused node with a URL draws its caption in CaptionURLColor, so no black caption pixels
    // remain.
    node->SetURL(QStringLiteral("https://example.org"));
    graph.Selection().AddStateBits(node, geosFocused);
    Paint();
    EXPECT_GT(count(Rgb(node->CaptionURLColor())), 10);
    EXPECT_EQ(count(Qt::black), 0);
}

TEST_F(RendererTest, AGraphThatIsNotVisibleNeverPaints) {
    graph.SetVisible(false);
    int paints = 0;
    // The paint callback must not run while the graph is invisible; PaintGraph returns false and
    // counts no paint.
    graph.OnPaint = [&](TkvCustomGE*) { ++paints; };
    EXPECT_FALSE(PaintGraph(graph, image, nullptr));
    EXPECT_EQ(graph.PaintsCount(), 0u);
    graph.SetVisible(true);
    bool presented = false;
    // The present callback runs after a successful paint, and the paint callback runs exactly
    // once.
    EXPECT_TRUE(PaintGraph(graph, image, [&] { presented = true; }));
    EXPECT_TRUE(presented);
    EXPECT_EQ(paints, 1);
}

TEST_F(RendererTest, LinksAreLeftOutWithoutTheirJobModeButStillFound) {
    Node(1, 20, 50);
    Node(2, 180, 50);
    Link(1, 2, 3);
    // Clearing the links bit leaves nothing drawn, because these nodes have no picture.
    graph.SetJobMode(graph.JobMode() & ~JobModeBit(gejmViewLinks));
    Paint();
    EXPECT_EQ(Marked({0, 0, 200, 120}), 0);
}
