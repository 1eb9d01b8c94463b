/*
 * Tests the splash form: progress lines in RchEdt_Progress that are finished later with an
 * outcome, the version label showing major and minor parts, and the gauge along the bottom edge
 * drawn from its position.
 */
#include "app/ProgramEntry.h"
#include "app/SplashForm.h"
#include "controls/Label.h"
#include "controls/Panel.h"
#include "controls/RichEdit.h"
#include "MessageTestSupport.h"

#include <gtest/gtest.h>

namespace {

TEST(SplashFormTest, ProgressLinesEndWithTheirOutcome) {
    StartMainUnit();
    TFrm_Logo splash;
    // AddLine returns the new line's index; FinishLine appends the outcome to an earlier line, not
    // only to the last one.
    const int first = splash.AddLine("Initialization of internal variables...");
    const int second = splash.AddLine("Loading application congiguration...");
    splash.FinishLine(first, "OK");
    EXPECT_EQ(second, 1);
    EXPECT_EQ(PaneLines(*splash.RchEdt_Progress),
              QStringList({"Initialization of internal variables...OK", "Loading application congiguration..."}));
    EXPECT_EQ(splash.Lbl_AppVerNo->Caption(), MajorMinorVersion(VELMORA_VERSION));
    // Only the first two dot-separated parts are kept.
    EXPECT_EQ(MajorMinorVersion("2.7.13.401"), "2.7");
    EXPECT_EQ(splash.Caption(), "Logo");
}

TEST(SplashFormTest, TheGaugeFillsFromTheLeftWithItsPosition) {
    StartMainUnit();
    TFrm_Logo splash;
    splash.Show();
    splash.SetGaugeRange(0, 100);
    // Position 33 of 0 to 100: the pixel at 30% of the width must be filled and the one at 36%
    // must not, bracketing the edge of the fill.
    splash.SetGaugePosition(33);
    const QImage shot = splash.grab().toImage();
    const QRect gauge = splash.Gauge_c1->BoundsRect();
    ASSERT_EQ(gauge.height(), 4);
    EXPECT_EQ(gauge.bottom(), splash.ClientHeight() - 1);
    const int y = gauge.center().y();
    const QColor fore(0x30, 0x94, 0xA5);  // 10851376
    const QColor back(0x76, 0xED, 0xAE);  // 11464054
    EXPECT_EQ(shot.pixelColor(gauge.left() + gauge.width() * 30 / 100, y), fore);
    EXPECT_EQ(shot.pixelColor(gauge.left() + gauge.width() * 36 / 100, y), back);

    // A position past the range is clamped to the maximum, 100, so the fill reaches the gauge's
    // right edge.
    splash.SetGaugePosition(150);
    EXPECT_EQ(splash.GaugePosition(), 100);
    EXPECT_EQ(splash.grab().toImage().pixelColor(gauge.right(), y), fore);
}

}  // namespace
