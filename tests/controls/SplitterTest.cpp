/*
 * Tests a splitter that resizes the control docked beside it. Build lays out a 400x300 form with a
 * 100-pixel panel on the chosen side, a 3-pixel splitter against it and a client panel filling the
 * rest, and counts OnMoved calls in moved. Tests drive the splitter by mouse or through DragTo and
 * check the neighbour's size along the axis NeighbourSize picks from its alignment.
 */
#include "controls/Form.h"
#include "controls/Panel.h"
#include "controls/Splitter.h"

#include <QTest>

#include <gtest/gtest.h>

namespace {

// A 400x300 form with a 100-pixel panel docked on `side`, a splitter next to it and a client panel.
class SplitterTest : public ::testing::Test {
protected:
    void Build(TAlign side) {
        form.SetBounds(0, 0, 400, 300);
        neighbour = new TPanel(&form);
        neighbour->SetBounds(side == alRight ? 300 : 0, side == alBottom ? 200 : 0, 100, 100);
        neighbour->SetAlign(side);
        neighbour->SetParent(&form);
        splitter = new TSplitter(&form);
        const bool vertical = side == alLeft || side == alRight;
        // The splitter starts flush with the panel: at 100 beside a left or top panel, at 297 or
        // 197 beside a right or bottom one.
        splitter->SetBounds(side == alRight ? 297 : 100, side == alBottom ? 197 : 100, vertical ? 3 : 400,
                            vertical ? 300 : 3);
        splitter->SetAlign(side);
        splitter->SetParent(&form);
        client = new TPanel(&form);
        client->SetAlign(alClient);
        client->SetParent(&form);
        splitter->OnMoved.Code = [this](const QVariantList&) {
            ++moved;
            return QVariant();
        };
    }
    int NeighbourSize() const {
        return neighbour->Align() == alLeft || neighbour->Align() == alRight ? neighbour->Width()
                                                                             : neighbour->Height();
    }
    TForm form;
    TPanel* neighbour = nullptr;
    TSplitter* splitter = nullptr;
    TPanel* client = nullptr;
    int moved = 0;
};

TEST_F(SplitterTest, DraggingResizesTheNeighbourOnEachSide) {
    struct Case {
        TAlign side;
        QPoint drag;
        int expected;
    };
    const Case cases[] = {
        {alLeft, {40, 0}, 140},
        {alRight, {-40, 0}, 140},
        {alTop, {0, 25}, 125},
        {alBottom, {0, -25}, 125},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.side));
        Build(c.side);
        form.Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
        const QPoint grip(1, 1);
        QTest::mousePress(splitter, Qt::LeftButton, {}, grip);
        QTest::mouseMove(splitter, grip + c.drag);
        EXPECT_EQ(NeighbourSize(), c.expected);
        QTest::mouseRelease(splitter, Qt::LeftButton, {}, grip + c.drag);
        EXPECT_EQ(moved, 1);
        // The splitter stays next to its neighbour and the client fills the rest.
        EXPECT_FALSE(splitter->BoundsRect().intersects(neighbour->BoundsRect()));
        EXPECT_FALSE(client->BoundsRect().intersects(neighbour->BoundsRect()));
        form.Hide();
        // Build creates new components for the next case, so this case's components are freed and
        // the counter reset while the form is reused.
        delete neighbour;
        delete splitter;
        delete client;
        moved = 0;
    }
}

TEST_F(SplitterTest, DragToActsAsADragAndKeepsMinimumSizes) {
    Build(alLeft);
    splitter->DragTo(150);
    EXPECT_EQ(neighbour->Width(), 150);
    EXPECT_EQ(splitter->Left(), 150);
    EXPECT_EQ(moved, 1);
    splitter->DragTo(5);
    // Dragging to 5 stops at 30, the least size allowed by default; dragging to 1000 likewise
    // leaves the client panel 30 wide.
    EXPECT_EQ(neighbour->Width(), 30);
    splitter->DragTo(1000);
    EXPECT_EQ(client->Width(), 30);
    splitter->SetMinSize(0);
    splitter->DragTo(0);
    EXPECT_EQ(neighbour->Width(), 0);
    // A neighbour squeezed to nothing is still found.
    splitter->DragTo(60);
    EXPECT_EQ(neighbour->Width(), 60);
    // All five DragTo calls fired OnMoved, the clamped ones included.
    EXPECT_EQ(moved, 5);
}

TEST_F(SplitterTest, WithoutNeighbourNothingMoves) {
    Build(alLeft);
    neighbour->SetVisible(false);
    splitter->DragTo(200);
    // With the neighbour hidden, DragTo finds nothing to resize, the event stays silent and the
    // splitter stays at the form's left edge.
    EXPECT_EQ(moved, 0);
    EXPECT_EQ(splitter->Left(), 0);
    splitter->SetAlign(alTop);
    // The cursor follows the alignment: a splitter docked at the top gets the vertical-split
    // cursor.
    EXPECT_EQ(splitter->Cursor(), crVSplit);
}

}  // namespace
