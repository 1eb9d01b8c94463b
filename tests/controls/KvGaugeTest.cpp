/*
 * Tests the range handling of TkvGauge and how each Kind paints, by reading grabbed pixels. The
 * fixture turns off the border and text and sets three distinct colours: blue fore, white back and
 * yellow surround. Each pixel then shows which part of the gauge painted it, and kFore, kBack and
 * kSurround are those colours as RGB.
 */
#include "controls/Form.h"
#include "controls/KvGauge.h"

#include <QImage>

#include <gtest/gtest.h>

namespace {

class GaugeTest : public ::testing::Test {
protected:
    void SetUp() override {
        gauge = new TkvGauge(&form);
        gauge->SetParent(&form);
        gauge->SetBorderStyle(bsNone);
        gauge->SetShowText(false);
        gauge->SetForeColor(clBlue);
        gauge->SetBackColor(clWhite);
        gauge->SetColor(clYellow);
        form.Widget()->show();
    }
    // Each call grabs a fresh image, so it reflects the latest property change.
    QRgb At(int x, int y) const { return gauge->grab().toImage().pixel(x, y) & 0xFFFFFF; }

    static constexpr QRgb kFore = 0x0000FF;
    static constexpr QRgb kBack = 0xFFFFFF;
    static constexpr QRgb kSurround = 0xFFFF00;
    TForm form;
    TkvGauge* gauge = nullptr;
};

}  // namespace

TEST_F(GaugeTest, ProgressOutsideTheRangeIsIgnored) {
    gauge->SetProgress(40);
    // 150 and -1 both fall outside the range and leave Progress at 40.
    for (int bad : {150, -1}) {
        gauge->SetProgress(bad);
        EXPECT_EQ(gauge->Progress(), 40) << bad;
    }
    gauge->SetMinValue(10);
    // With min equal to max the range is empty, and PercentDone reports 0.
    gauge->SetMaxValue(10);
    EXPECT_EQ(gauge->PercentDone(), 0);
    gauge->SetMaxValue(20);
    // (15 - 10) / (20 - 10) gives 50 percent; below, (17 - 10) / 10 gives 70.
    gauge->SetProgress(15);
    EXPECT_EQ(gauge->PercentDone(), 50);
    gauge->SetProgress(17);  // 70 %, truncated
    EXPECT_EQ(gauge->PercentDone(), 70);
}

TEST_F(GaugeTest, BarsFillTheirShareFromTheLeftOrTheBottom) {
    gauge->SetProgress(50);
    // At 50 percent the fill ends between columns 49 and 50.
    EXPECT_EQ(At(10, 50), kFore);
    EXPECT_EQ(At(49, 50), kFore);
    EXPECT_EQ(At(50, 50), kBack);
    EXPECT_EQ(At(90, 50), kBack);

    gauge->SetKind(gkVerticalBar);
    gauge->SetProgress(25);
    EXPECT_EQ(At(50, 99), kFore);
    EXPECT_EQ(At(50, 75), kFore);
    EXPECT_EQ(At(50, 74), kBack);
    gauge->SetProgress(100);  // a full vertical bar leaves the top row
    EXPECT_EQ(At(50, 0), kBack);
    EXPECT_EQ(At(50, 1), kFore);

    gauge->SetKind(gkText);
    EXPECT_EQ(At(50, 50), kBack);
}

TEST_F(GaugeTest, PieAndNeedleTurnClockwiseFromTheirStart) {
    gauge->SetKind(gkPie);
    gauge->SetProgress(25);  // the top right quarter
    // The corner lies outside the round face, so it shows the surround colour Color.
    EXPECT_EQ(At(1, 1), kSurround);
    EXPECT_EQ(At(70, 30), kFore);
    EXPECT_EQ(At(30, 30), kBack);
    EXPECT_EQ(At(70, 70), kBack);

    gauge->SetKind(gkNeedle);
    gauge->SetProgress(50);  // straight up from the middle of the bottom edge
    EXPECT_EQ(At(1, 1), kSurround);
    EXPECT_EQ(At(49, 40), kFore);
    EXPECT_EQ(At(25, 80), kBack);
    gauge->SetProgress(0);  // no needle at 0
    EXPECT_EQ(At(49, 40), kBack);
}

TEST_F(GaugeTest, ThePercentageShowsInvertedAndASingleBorderTakesAPixel) {
    gauge->SetProgress(100);
    gauge->SetShowText(true);
    const QImage image = gauge->grab().toImage();
    bool inverted = false;  // the white text over the blue bar shows yellowish: the bar's colour inverted
    for (int y = 30; y < 70; ++y)
        for (int x = 10; x < 90; ++x) {
            const QColor c = image.pixelColor(x, y);
            inverted = inverted || (c.red() > 0x80 && c.green() > 0x80 && c.blue() < 0x80);
        }
    EXPECT_TRUE(inverted);
    gauge->SetShowText(false);
    // With a single border, column 1 is already bar, so the border takes only column 0.
    gauge->SetBorderStyle(bsSingle);
    EXPECT_EQ(At(1, 50), kFore);
}
