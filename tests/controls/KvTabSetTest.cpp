/*
 * Tests how TkvTabSet colours its selected and unselected tabs, and how it takes per-tab hints
 * from MultiHint with the plain Hint as fallback. It also checks that TkvXPColorMap keeps some
 * explicitly set colours across a system palette change and recomputes others from its base Color.
 * The fixture shows a 300-wide tab set with three tabs.
 */
#include "controls/Form.h"
#include "controls/KvTabSet.h"
#include "controls/KvXPColorMap.h"
#include "kernel/Exceptions.h"

#include <QApplication>
#include <QImage>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class KvTabSetTest : public ::testing::Test {
protected:
    void SetUp() override {
        tabs = new TkvTabSet(&form);
        tabs->SetParent(&form);
        tabs->SetBounds(0, 0, 300, 24);
        tabs->Tabs()->SetText(QStringLiteral("One\nTwo\nThree"));
        form.Widget()->show();
    }
    TForm form;
    TkvTabSet* tabs = nullptr;
};

}  // namespace

TEST_F(KvTabSetTest, TheSelectedTabAndTheOthersTakeTheirColours) {
    tabs->SetTabIndex(1);
    tabs->SetSelectedColor(clRed);
    tabs->SetUnselectedColor(clBlue);
    const QImage image = tabs->grab().toImage();
    // Each sample is taken 3 pixels in from a tab's top-left corner, inside its face and clear of
    // its edge.
    const auto inside = [&](int tab) { return image.pixel(tabs->tabRect(tab).topLeft() + QPoint(3, 3)) & 0xFFFFFF; };
    EXPECT_EQ(inside(1), 0xFF0000u);
    EXPECT_EQ(inside(0), 0x0000FFu);
    EXPECT_EQ(inside(2), 0x0000FFu);
    // Index 3 is past the last of three tabs and throws.
    EXPECT_THROW(tabs->SetTabIndex(3), EPropertyError);
}

TEST_F(KvTabSetTest, EachTabShowsItsFieldOfMultiHintAndEmptyFieldsDoNotCount) {
    tabs->SetHint(QStringLiteral("Pages"));
    // The string holds "  First\\Second\Third  ". It splits on backslashes, the empty field
    // between the doubled backslash is dropped, and the outer spaces are trimmed, so tabs 0 to 2
    // get First, Second and Third. Indexes outside the tabs fall back to Hint.
    tabs->SetMultiHint(QStringLiteral("  First\\\\Second\\Third  "));
    EXPECT_EQ(tabs->HintForTab(0), QStringLiteral("First"));
    EXPECT_EQ(tabs->HintForTab(1), QStringLiteral("Second"));
    EXPECT_EQ(tabs->HintForTab(2), QStringLiteral("Third"));
    EXPECT_EQ(tabs->HintForTab(3), QStringLiteral("Pages"));
    EXPECT_EQ(tabs->HintForTab(-1), QStringLiteral("Pages"));

    tabs->SetShowHint(true);
    QTest::mouseMove(tabs, tabs->tabRect(1).center());
    EXPECT_EQ(tabs->ShownHint(), QStringLiteral("Second"));
    // This makes sure x=295 really lies past the last tab before hovering there.
    ASSERT_LT(tabs->tabRect(2).right(), 290);
    QTest::mouseMove(tabs, QPoint(295, 12));  // beyond the last tab
    EXPECT_EQ(tabs->ShownHint(), QStringLiteral("Pages"));
    // Showing a per-tab hint leaves the Hint property itself unchanged.
    EXPECT_EQ(tabs->Hint(), QStringLiteral("Pages"));
}

TEST(KvXPColorMap, ASystemColourChangeKeepsTheSetColoursAndDerivesTheRestFromTheBase) {
    TkvXPColorMap map;
    map.SetHighlightColor(clRed);
    map.SetColor(clYellow);
    map.SetDisabledColor(clFuchsia);
    QApplication::setPalette(QApplication::palette());  // what the desktop does when its colours change
    QEvent change(QEvent::ApplicationPaletteChange);
    QApplication::sendEvent(qApp, &change);
    EXPECT_EQ(map.HighlightColor(), clRed);
    EXPECT_EQ(map.Color(), clYellow);
    // Unlike HighlightColor and Color, the fuchsia DisabledColor does not survive. It becomes a 50
    // percent blend of the base yellow with clGrayText.
    EXPECT_EQ(map.DisabledColor(), BlendColors(clYellow, clGrayText, 50));
    EXPECT_EQ(map.UnusedColor(), BlendColors(clYellow, clWindow, 50));
    // Blending black and white at 50 gives 0x7F7F7F, so half of 255 rounds down.
    EXPECT_EQ(BlendColors(clBlack, clWhite, 50), static_cast<TColor>(0x7F7F7F));
}
