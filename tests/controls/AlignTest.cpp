/*
 * Tests docking. AlignRects takes a parent rectangle and the items in child order (align, visible,
 * bounds) and returns each item's new bounds. Live TPanel children of a TForm must follow the same
 * rules. Top and bottom items take the full width, left and right items fill the height between
 * those strips, and the alClient item gets what is left. Hidden items and alNone items keep the
 * bounds they had.
 */
#include "controls/AlignLayout.h"
#include "controls/Form.h"
#include "controls/Panel.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// A table row: the items in child order and the rectangle expected for each item, in the same
// order.
struct AlignCase {
    const char* name;
    std::vector<TAlignItem> items;
    std::vector<QRect> expected;
};

class AlignRectsTest : public ::testing::TestWithParam<AlignCase> {};

TEST_P(AlignRectsTest, DocksInClassicOrder) {
    const AlignCase& c = GetParam();
    // Every case is laid out in a 200x100 parent at the origin.
    EXPECT_EQ(AlignRects(QRect(0, 0, 200, 100), c.items), c.expected);
}

// Side-docking trace: the top strip takes y 0 to 10 and the bottom strip y 85 to 100, so the side
// items get y 10 and height 75. The left item takes x 0 to 40, the right item x 170 to 200, and
// the client gets the 130 between them. In the overfull case the 40-high bottom strip starts at y
// 60, inside the 80-high top strip, and the client's height stops at 0 rather than going negative.
INSTANTIATE_TEST_SUITE_P(
    Layouts, AlignRectsTest,
    ::testing::Values(
        AlignCase{"TopsStackInChildOrderAndClientTakesTheRest",
                  {{alTop, true, {0, 0, 50, 10}}, {alTop, true, {0, 0, 50, 20}}, {alClient, true, {5, 5, 1, 1}}},
                  {{0, 0, 200, 10}, {0, 10, 200, 20}, {0, 30, 200, 70}}},
        AlignCase{"HiddenItemTakesNoRoomAndKeepsItsBounds",
                  {{alTop, false, {0, 0, 50, 10}}, {alTop, true, {0, 0, 50, 20}}, {alClient, true, {}}},
                  {{0, 0, 50, 10}, {0, 0, 200, 20}, {0, 20, 200, 80}}},
        AlignCase{"SidesDockBetweenTopAndBottomStrips",
                  {{alClient, true, {}},
                   {alRight, true, {0, 0, 30, 5}},
                   {alLeft, true, {0, 0, 40, 5}},
                   {alBottom, true, {0, 0, 9, 15}},
                   {alTop, true, {0, 0, 9, 10}}},
                  {{40, 10, 130, 75}, {170, 10, 30, 75}, {0, 10, 40, 75}, {0, 85, 200, 15}, {0, 0, 200, 10}}},
        AlignCase{"PositionDecidesOverChildOrder",
                  {{alTop, true, {0, 50, 10, 10}}, {alTop, true, {0, 0, 10, 20}}},
                  {{0, 20, 200, 10}, {0, 0, 200, 20}}},
        AlignCase{"EqualBottomsKeepChildOrderFromTheEdge",
                  {{alBottom, true, {0, 0, 10, 10}}, {alBottom, true, {0, 0, 10, 10}}},
                  {{0, 90, 200, 10}, {0, 80, 200, 10}}},
        AlignCase{"RightItemsGoOutermostByRightEdge",
                  {{alRight, true, {100, 0, 10, 1}}, {alRight, true, {150, 0, 20, 1}}},
                  {{170, 0, 10, 100}, {180, 0, 20, 100}}},
        AlignCase{"UnalignedItemsStay",
                  {{alNone, true, {3, 4, 5, 6}}, {alClient, true, {}}},
                  {{3, 4, 5, 6}, {0, 0, 200, 100}}},
        AlignCase{"OverfullClientShrinksToNothing",
                  {{alTop, true, {0, 0, 1, 80}}, {alBottom, true, {0, 0, 1, 40}}, {alClient, true, {}}},
                  {{0, 0, 200, 80}, {0, 60, 200, 40}, {0, 80, 200, 0}}}),
    [](const ::testing::TestParamInfo<AlignCase>& info) { return std::string(info.param.name); });

// The same rules on live controls: they re-dock when the parent resizes and when a child is
// shown, hidden or freed.
class ControlAlignTest : public ::testing::Test {
protected:
    void SetUp() override {
        form = std::make_unique<TForm>();
        form->SetBounds(0, 0, 300, 200);
    }
    // The height is set before the align and the parent, so the docked strip keeps that height
    // when it is laid out.
    TPanel* AddPanel(TAlign align, int height = 30) {
        auto* panel = new TPanel(form.get());
        panel->SetHeight(height);
        panel->SetAlign(align);
        panel->SetParent(form.get());
        return panel;
    }
    std::unique_ptr<TForm> form;
};

TEST_F(ControlAlignTest, TwoTopPanelsStackInCreationOrderAndClientTakesTheRest) {
    TPanel* first = AddPanel(alTop, 30);
    TPanel* second = AddPanel(alTop, 40);
    TPanel* client = AddPanel(alClient);
    EXPECT_EQ(first->BoundsRect(), QRect(0, 0, 300, 30));
    EXPECT_EQ(second->BoundsRect(), QRect(0, 30, 300, 40));
    // The client starts at y 30 + 40 = 70 and is 200 - 70 = 130 high.
    EXPECT_EQ(client->BoundsRect(), QRect(0, 70, 300, 130));
}

TEST_F(ControlAlignTest, HiddenPanelTakesNoRoomAndComesBackInPlace) {
    TPanel* first = AddPanel(alTop, 30);
    TPanel* second = AddPanel(alTop, 40);
    TPanel* client = AddPanel(alClient);
    first->SetVisible(false);
    EXPECT_EQ(second->BoundsRect(), QRect(0, 0, 300, 40));
    EXPECT_EQ(client->BoundsRect(), QRect(0, 40, 300, 160));
    first->SetVisible(true);
    EXPECT_EQ(first->BoundsRect(), QRect(0, 0, 300, 30));
    EXPECT_EQ(second->BoundsRect(), QRect(0, 30, 300, 40));
}

TEST_F(ControlAlignTest, RedocksOnResizeSizeChangeAndFreedChild) {
    TPanel* top = AddPanel(alTop, 30);
    TPanel* client = AddPanel(alClient);
    // Only the client stretches when the form grows: 400 - 30 = 370 high.
    form->SetClientHeight(400);
    EXPECT_EQ(client->BoundsRect(), QRect(0, 30, 300, 370));
    top->SetHeight(50);
    EXPECT_EQ(client->BoundsRect(), QRect(0, 50, 300, 350));
    // Freeing a child must re-dock the others, so the client moves up to y 0 and takes all 400.
    delete top;
    EXPECT_EQ(client->BoundsRect(), QRect(0, 0, 300, 400));
}

TEST_F(ControlAlignTest, NestedPanelsDockInsideTheBevel) {
    TPanel* outer = AddPanel(alClient);
    outer->SetBevelWidth(2);
    outer->SetBorderWidth(3);
    auto* inner = new TPanel(form.get());
    inner->SetAlign(alClient);
    inner->SetParent(outer);
    // The inner client is inset on each side by bevel 2 plus border 3 = 5, giving 300 - 10 = 290
    // by 200 - 10 = 190. With no outer bevel only the border's 3 remains.
    EXPECT_EQ(inner->BoundsRect(), QRect(5, 5, 290, 190));
    outer->SetBevelOuter(bvNone);
    EXPECT_EQ(inner->BoundsRect(), QRect(3, 3, 294, 194));
}

}  // namespace
