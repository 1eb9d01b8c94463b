/*
 * Checks the painting and state of TkvBtn and TkvSpeedBtn: the hover colour swap, the caption
 * colour, the bevel colours derived from the face, the frame pixels in both styles, and the
 * grouping of speed buttons. The helpers read a painted pixel as plain RGB and resolve a TColor to
 * RGB. They also send enter and leave events straight to a widget instead of moving the real
 * cursor.
 */
#include "controls/Form.h"
#include "controls/KvButtons.h"
#include "controls/Panel.h"

#include <QApplication>
#include <QEnterEvent>
#include <QImage>

#include <gtest/gtest.h>

namespace {

// Masking with 0xFFFFFF drops alpha so a pixel compares as plain RGB.
QRgb PixelAt(QWidget& widget, int x, int y) { return widget.grab().toImage().pixel(x, y) & 0xFFFFFF; }

QRgb Rgb(TColor color) { return ResolveColor(color).rgb() & 0xFFFFFF; }

// Sending QEnterEvent directly simulates the pointer arriving without moving the system cursor.
void Enter(QWidget& widget) {
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QApplication::sendEvent(&widget, &enter);
}

void Leave(QWidget& widget) {
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&widget, &leave);
}

}  // namespace

TEST(KvBtn, TheFaceTakesTheHoverColourWhileTheMouseIsOverIt) {
    TForm form;
    form.SetColor(clAqua);
    auto* button = new TkvBtn(&form);
    button->SetParent(&form);
    button->SetBounds(10, 10, 80, 30);
    button->SetHoverColor(clRed);
    form.Widget()->show();
    // The button was given no colour of its own, so it reports the form's aqua.
    ASSERT_EQ(button->Color(), clAqua);  // from the parent
    EXPECT_EQ(PixelAt(*button, 8, 15), Rgb(clAqua));

    Enter(*button);
    EXPECT_EQ(button->Color(), clRed);
    EXPECT_EQ(PixelAt(*button, 8, 15), Rgb(clRed));

    Leave(*button);
    EXPECT_EQ(button->Color(), clAqua);
    EXPECT_TRUE(button->ParentColor());
    EXPECT_EQ(PixelAt(*button, 8, 15), Rgb(clAqua));
    // The colour it had came back: it still follows its parent.
    form.SetColor(clLime);
    EXPECT_EQ(button->Color(), clLime);
}

TEST(KvBtn, TheCaptionIsDrawnInForeColor) {
    TForm form;
    auto* button = new TkvBtn(&form);
    button->SetParent(&form);
    button->SetBounds(0, 0, 60, 30);
    button->SetColor(clWhite);
    button->SetForeColor(clBlue);
    button->SetCaption(QStringLiteral("\u2588\u2588\u2588"));  // full blocks: solid caption pixels
    form.Widget()->show();
    const QImage image = button->grab().toImage();
    bool blue = false;
    // Row 15 is the vertical middle of the 30-pixel button, and any blue pixel along it counts,
    // whatever x the caption lands at. Pixel (4, 4) near the corner is plain face.
    for (int x = 0; x < image.width(); ++x) blue = blue || (image.pixel(x, 15) & 0xFFFFFF) == Rgb(clBlue);
    EXPECT_TRUE(blue);
    EXPECT_EQ(image.pixel(4, 4) & 0xFFFFFF, Rgb(clWhite));
}

// Each row gives a face colour and the light and dark bevel colours SpeedBtnBevelColors must
// return for it. For example, face 0xFF0000 must give 0xFFFFFF light and 0x800000 dark.
TEST(KvSpeedBtn, BevelColoursFollowTheFaceColour) {
    const struct {
        QRgb face, light, dark;
    } rows[] = {
        {0x000000, 0x808080, 0x000000}, {0xFF0000, 0xFFFFFF, 0x800000}, {0xC0C0C0, 0xFFFFFF, 0x808080},
        {0x008080, 0x00FFFF, 0x000000}, {0x808080, 0xFFFFFF, 0x000000}, {0x123456, 0xFFFFFF, 0xC0C0C0},
        {0xFFFFFF, 0xFFFFFF, 0xC0C0C0},
    };
    for (const auto& row : rows) {
        const auto [light, dark] = SpeedBtnBevelColors(QColor(row.face));
        EXPECT_EQ(light.rgb() & 0xFFFFFF, row.light) << std::hex << row.face;
        EXPECT_EQ(dark.rgb() & 0xFFFFFF, row.dark) << std::hex << row.face;
    }
}

TEST(KvSpeedBtn, TheRaisedFaceShowsItsBevelColours) {
    TForm form;
    auto* button = new TkvSpeedBtn(&form);
    button->SetParent(&form);
    button->SetBounds(0, 0, 30, 30);
    button->SetColor(static_cast<TColor>(0x0000FF));  // red, as 0x00BBGGRR
    form.Widget()->show();
    // Outer frame dark at the top and left, light just inside it, the face in the middle.
    EXPECT_EQ(PixelAt(*button, 0, 15), 0x800000u);
    EXPECT_EQ(PixelAt(*button, 1, 15), 0xFFFFFFu);
    EXPECT_EQ(PixelAt(*button, 15, 5), 0xFF0000u);

    button->SetStyle(bsWin31);  // the old look: a frame in the window-frame colour, then the bevel
    EXPECT_EQ(PixelAt(*button, 0, 15), Rgb(clWindowFrame));
    EXPECT_EQ(PixelAt(*button, 0, 0), 0xFF0000u);  // rounded corner
    EXPECT_EQ(PixelAt(*button, 1, 15), 0xFFFFFFu);
    // Column 28 of the 30-wide button is the dark side of the bevel, just inside the outer frame.
    EXPECT_EQ(PixelAt(*button, 28, 15), 0x800000u);
}

// Buttons sharing GroupIndex 1 behave like radio buttons: clicking one raises the other. The loose
// button has no group index set, and a click does not latch it down.
TEST(KvSpeedBtn, OneButtonOfAGroupIsDown) {
    TPanel panel;
    auto* first = new TkvSpeedBtn(&panel);
    auto* second = new TkvSpeedBtn(&panel);
    auto* loose = new TkvSpeedBtn(&panel);
    for (TkvSpeedBtn* b : {first, second, loose}) b->SetParent(&panel);
    first->SetGroupIndex(1);
    second->SetGroupIndex(1);
    first->Click();
    EXPECT_TRUE(first->Down());
    second->Click();
    EXPECT_FALSE(first->Down());
    EXPECT_TRUE(second->Down());
    second->Click();  // without AllowAllUp the button stays down
    EXPECT_TRUE(second->Down());
    // Once AllowAllUp is set, clicking the button that is down raises it and leaves the group with
    // none down.
    second->SetAllowAllUp(true);
    second->Click();
    EXPECT_FALSE(second->Down());
    loose->Click();
    EXPECT_FALSE(loose->Down());
}
