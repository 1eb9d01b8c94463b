#include "GraphFixture.h"

#include "graph/CaptionMetrics.h"
#include "graph/GraphRenderer.h"
#include "graph/HitTest.h"
#include "graph/ObjectGrid.h"

#include <QPainter>

#include <cmath>
#include <functional>
#include <limits>
#include <stdexcept>

namespace {

TEST(ObjectGrid, AnswersTheObjectsMeetingAnAreaInListOrder) {
    const std::vector<QRect> reach = {
        {0, 0, 10, 10}, {}, {500, 500, 20, 20}, {-300, 5, 2000, 3}, {8, 8, 1, 1}, {490, 490, 11, 11},
    };
    TGEObjectGrid grid;
    grid.Refresh({1}, static_cast<int>(reach.size()), [&](int i) { return reach[static_cast<size_t>(i)]; });
    const struct {
        QRect area;
        std::vector<int> found;
    } cases[] = {
        {{9, 9, 1, 1}, {0}},             // a corner pixel
        {{8, 6, 1, 1}, {0, 3}},          // on the long one too
        {{8, 8, 3, 3}, {0, 4}},          // the point object
        {{10, 10, 480, 480}, {}},        // between them
        {{-1000, -1000, 3000, 3000}, {0, 2, 3, 4, 5}},
        {{495, 495, 10, 10}, {2, 5}},    // two that overlap
        {{1699, 7, 1, 1}, {3}},          // far out on the long one
    };
    for (const auto& c : cases) EXPECT_EQ(grid.Query(c.area), c.found) << c.area.x() << "," << c.area.y();

    // The same key keeps what was built; a new one rebuilds.
    grid.Refresh({1}, static_cast<int>(reach.size()), [](int) { return QRect(0, 0, 1, 1); });
    EXPECT_EQ(grid.Query({500, 500, 1, 1}), (std::vector<int>{2, 5}));
    grid.Refresh({2}, static_cast<int>(reach.size()), [](int) { return QRect(0, 0, 1, 1); });
    EXPECT_EQ(grid.Query({495, 495, 1, 1}), std::vector<int>{});
    EXPECT_EQ(grid.Query({0, 0, 1, 1}).size(), reach.size());
}

// Rectangles at the far ends of the int range: sizes over them do not fit in 32 bits.
TEST(ObjectGrid, RectanglesAtTheEndsOfTheIntRangeAreFound) {
    constexpr int kMin = std::numeric_limits<int>::min();
    constexpr int kMax = std::numeric_limits<int>::max();
    const std::vector<QRect> reach = {
        QRect(QPoint(kMin, kMin), QPoint(kMin + 20, kMin + 20)),
        {0, 0, 21, 21},
        QRect(QPoint(kMin + 10, kMin + 10), QPoint(10, 10)),  // a link from the far corner
        QRect(QPoint(kMax - 5, 0), QPoint(kMax, 3)),
        QRect(QPoint(kMin, 40), QPoint(kMax, 40)),  // the whole width, one row high
    };
    TGEObjectGrid grid;
    grid.Refresh({1}, static_cast<int>(reach.size()), [&](int i) { return reach[static_cast<size_t>(i)]; });
    const struct {
        QRect area;
        std::vector<int> found;
    } cases[] = {
        {{kMin, kMin, 1, 1}, {0}},
        {{15, 15, 1, 1}, {1}},
        {{5, 5, 1, 1}, {1, 2}},
        {{kMax - 1, 1, 1, 1}, {3}},
        {{-1000000, 40, 1, 1}, {4}},
        {{1000, 1000, 10, 10}, {}},
        {{-1000, -1000, 3000, 3000}, {1, 2, 4}},
    };
    for (const auto& c : cases) EXPECT_EQ(grid.Query(c.area), c.found) << c.area.x() << "," << c.area.y();
}

// The hit rule walked over every object, as the reference the indexed hit test must match.
TGEHit HitByFullWalk(const TkvCustomGE& graph, const QPoint& p) {
    const TGEViewState& view = graph.ViewState();
    const bool captions = view.HasJobMode(gejmViewObjectsCaptions);
    const auto distance = [&](const QPoint& a) { return std::hypot(double(a.x() - p.x()), double(a.y() - p.y())); };
    const auto centre = [&](const TkvGECustomObj* o) { return o->GetCentre(view.ScaleByX(), view.ScaleByY()); };
    const auto onCaption = [&](const TkvGECustomObj* o) {
        return captions && !o->Caption().isEmpty() && CaptionRect(*o, view).contains(p);
    };
    struct TBest {
        int index = -1;
        double distance = 1e300;
        int knee = -1;
        void Offer(int i, double d, int k = -1) {
            if (d < distance) *this = {i, d, k};
        }
    } node, link, background;
    int nodeCaption = -1, linkCaption = -1, backgroundCaption = -1;
    for (int i = 0; i < graph.Objects().Count(); ++i) {
        const TkvGECustomObj* o = graph.ObjectByIndex(i);
        if (o->IsLink()) {
            const auto* l = static_cast<const TkvGELink*>(o);
            if (!l->OutObj() || !l->InpObj()) continue;
            QPoint reference;
            int knee = -1;
            if (LinkHit(*l, view, p, reference, knee)) link.Offer(i, distance(reference), knee);
            if (onCaption(o)) linkCaption = i;
        } else {
            (o->Background() ? background : node).Offer(i, distance(centre(o)));
            if (onCaption(o)) (o->Background() ? backgroundCaption : nodeCaption) = i;
        }
    }
    const auto hit = [&](int i, bool caption = false, int knee = -1) {
        return TGEHit{i, graph.ObjectByIndex(i), caption, knee};
    };
    const auto holds = [&](int i) { return NodeHitRect(*graph.ObjectByIndex(i), view).contains(p); };
    if (link.index >= 0 && link.distance < node.distance) return hit(link.index, false, link.knee);
    if (node.index >= 0 && holds(node.index)) return hit(node.index);
    int caption = linkCaption >= 0 ? linkCaption : nodeCaption;
    if (caption < 0) {
        if (background.index >= 0 && holds(background.index)) return hit(background.index);
        caption = backgroundCaption;
    }
    return caption >= 0 ? hit(caption, true) : TGEHit{};
}

// A graph with what can be drawn and hit: captions of one and more lines, hint marks, a
// background node, nodes in the same place and at equal distances, links with knees and
// captions, a focused node and a selected link.
class ObjectGridTest : public GraphTest {
protected:
    ObjectGridTest() {
        graph.SetVisible(true);
        graph.SetJobMode(kInitialJobMode & ~JobModeBit(gejmViewGrid));
        graph.SetBackColor(clWhite);
        for (int i = 0; i < 24; ++i) {
            auto* node = Node(i + 1, 30 + (i % 6) * 70, 30 + (i / 6) * 60);
            node->SetCaption(i % 5 == 0 ? QStringLiteral("two\nlines") : QStringLiteral("node %1").arg(i + 1));
            if (i % 4 == 1) node->SetHint(QStringLiteral("hint"));
            if (i % 7 == 3) node->SetFrameKind(geofkRect);
            if (i % 3 == 2) node->CaptionFont()->SetSize(12);
        }
        Node(25, 100, 30);                        // exactly on node 2: ties go to the first
        Node(26, 65, 60)->SetBackground(true);    // between nodes 1, 2, 7 and 8
        Node(27, 135, 60)->SetCaption(QStringLiteral("equidistant"));
        for (int i = 0; i < 30; ++i) {
            auto* link = Link(1 + i % 24, 1 + (i * 7 + 5) % 24);
            if (i % 3 == 0) link->AddKnee(QPoint(40 + i * 13, 20 + (i * 37) % 230));
            if (i % 4 == 0) link->SetCaption(QStringLiteral("link %1").arg(i));
        }
        graph.Selection().AddStateBits(graph.ObjectByIndex(8), geosFocused);
        graph.Selection().AddStateBits(graph.ObjectByIndex(40), geosSelected);
    }

    // The graph painted at the window origin into an image of the size. Through the index only
    // the objects near the image are drawn; when every object is asked for, the renderer is told
    // of a surface that holds the whole graph, shifted so that the image shows the same part.
    QImage Painted(const QPoint& origin, const QSize& size, bool everyObject = false) {
        const int margin = everyObject ? 2000 : 0;
        graph.SetWinX(origin.x() - margin);
        graph.SetWinY(origin.y() - margin);
        QImage image(size, QImage::Format_RGB32);
        QPainter painter(&image);
        painter.translate(-margin, -margin);
        TGERenderer(graph, painter, size + QSize(2 * margin, 2 * margin)).Render();
        return image;
    }

    // Every part of the graph painted through the index is the same picture as the one painted
    // with every object drawn.
    void ExpectPartsMatchTheWhole(const std::string& when) {
        const struct {
            QPoint origin;
            QSize size;
        } parts[] = {{{0, 0}, {120, 90}}, {{95, 25}, {60, 70}}, {{-40, 150}, {300, 40}}, {{300, 180}, {200, 130}},
                     {{140, -10}, {7, 300}}, {{-50, -50}, {600, 400}}};
        for (const auto& part : parts)
            EXPECT_TRUE(Painted(part.origin, part.size) == Painted(part.origin, part.size, true))
                << when << ": part at " << part.origin.x() << "," << part.origin.y();
    }

    // The indexed hit test answers as the walk over every object, at every third point.
    void ExpectHitsMatchTheFullWalk(const std::string& when) {
        int mismatches = 0;
        for (int y = -30; y < 300; y += 3)
            for (int x = -30; x < 480; x += 3) {
                const TGEHit hit = ObjectAt(graph, {x, y});
                const TGEHit expected = HitByFullWalk(graph, {x, y});
                const bool same = hit.index == expected.index && hit.object == expected.object &&
                                  hit.onCaption == expected.onCaption && hit.knee == expected.knee;
                if (!same && ++mismatches <= 5)
                    ADD_FAILURE() << when << ": at " << x << "," << y << " found " << hit.index << " instead of "
                                  << expected.index;
            }
        EXPECT_EQ(mismatches, 0) << when;
    }

    void ExpectTheIndexAnswersAsTheWalk(const std::string& when) {
        ExpectPartsMatchTheWhole(when);
        ExpectHitsMatchTheFullWalk(when);
    }
};

}  // namespace

TEST_F(ObjectGridTest, PaintingAndHitTestingOverTheIndexAnswerAsTheWalkAtEveryScale) {
    for (const double scale : {1.0, 0.5, 1.75}) {
        graph.SetScaleByX(scale);
        graph.SetScaleByY(scale);
        ExpectTheIndexAnswersAsTheWalk("at scale " + std::to_string(scale));
    }
    graph.SetScaleFont(2);
    ExpectTheIndexAnswersAsTheWalk("with large fonts");
}

TEST_F(ObjectGridTest, TheIndexFollowsEveryChangeOfTheObjects) {
    const auto node = [this](int index) { return graph.ObjectByIndex(index); };
    // The first link with a knee, the first without.
    const auto link = [this](bool withKnee) {
        for (TkvGECustomObj* o : graph.Objects())
            if (o->IsLink() && (static_cast<TkvGELink*>(o)->Coords()->Count() > 0) == withKnee)
                return static_cast<TkvGELink*>(o);
        throw std::logic_error("no such link");
    };
    const struct {
        const char* change;
        std::function<void()> apply;
    } changes[] = {
        {"moving a node", [&] { node(3)->SetPosition(400, 260); }},
        {"moving a node by an offset", [&] { node(10)->MoveBy(-90, 35); }},
        {"adding a node", [&] { Node(40, 250, 250)->SetCaption(QStringLiteral("newcomer")); }},
        {"adding a link", [&] { Link(40, 1); }},
        {"deleting a node and its links", [&] { graph.DeleteObject(node(4)); }},
        {"moving a knee", [&] { link(true)->Coords()->SetPoint(0, QPoint(300, 10)); }},
        {"adding a knee", [&] { link(false)->AddKnee(QPoint(20, 280)); }},
        {"a longer caption", [&] { node(6)->SetCaption(QStringLiteral("a much longer caption than before")); }},
        {"a larger caption font", [&] { node(7)->CaptionFont()->SetSize(20); }},
        {"a caption moved away", [&] { node(8)->SetCaptionDY(80); }},
        {"wider frame offsets", [&] { node(9)->SetFrameDX(30); }},
        {"a hint", [&] { node(11)->SetHint(QStringLiteral("now with a hint")); }},
        {"wider link pens", [&] { link(false)->SetPenWidth(gesiPassive, 5); }},
        {"moving an arrow along its link", [&] { link(false)->SetArrowPosPercent(90); }},
        {"centring links on their in ends", [&] { graph.ViewState().SetLinkCenterPriority(gelcpInp); }},
        {"bringing a node to the front", [&] { node(0)->BringToFront(); }},
        {"renumbering", [&] { graph.RecalcObjectsIds(); }},
    };
    ExpectTheIndexAnswersAsTheWalk("before any change");
    for (const auto& c : changes) {
        c.apply();
        ExpectTheIndexAnswersAsTheWalk(c.change);
    }
}

TEST_F(ObjectGridTest, AMovedNodeIsFoundAndDrawnAtItsNewPlace) {
    auto* moved = graph.ObjectByIndex(0);
    ASSERT_EQ(ObjectAt(graph, {30, 30}).object, moved);
    const QRect newPlace(440, 280, 21, 21);
    const auto marked = [&](const QImage& image) {
        int count = 0;
        for (int y = newPlace.top(); y <= newPlace.bottom(); ++y)
            for (int x = newPlace.left(); x <= newPlace.right(); ++x) count += image.pixelColor(x, y) != Qt::white;
        return count;
    };
    EXPECT_EQ(marked(Painted({0, 0}, {480, 320})), 0);
    moved->SetPosition(450, 290);
    EXPECT_NE(ObjectAt(graph, {30, 30}).object, moved);
    EXPECT_EQ(ObjectAt(graph, {450, 290}).object, moved);
    EXPECT_GT(marked(Painted({0, 0}, {480, 320})), 0);
}
