/*
 * Tests hint-box placement and the object inspector's rich hints. A fixture puts an inspector and
 * a TkvRichHintEdit under one host widget. It registers descriptors that give Int a hint and give
 * Text the shown name Words, then shows the window. Tests move the mouse onto named cells so the
 * inspector shows, hides or saves the hint, and then read the descriptor back. A last test covers
 * how TkvRichHint finds or makes its edit box by name.
 */
#include "PropsTestObject.h"

#include "props/ObjectInspector.h"
#include "props/PropsDescrs.h"
#include "props/RichHintEdit.h"

#include <QApplication>
#include <QImage>
#include <QTest>

#include <gtest/gtest.h>

namespace {

TEST(HintBoxPlacement, StaysWithinItsBoundsBesideItsAnchor) {
    const THintBoxMargins margins;
    const QRect bounds(0, 0, 400, 300);
    const struct {
        const char* name;
        QSize size;
        QPoint anchor;
        QRect expected;
    } rows[] = {
        {"fits below the anchor", {100, 40}, {10, 50}, {10, 50, 100, 40}},
        {"moved left at the right edge", {100, 40}, {350, 50}, {298, 50, 100, 40}},
        {"never left of zero", {500, 40}, {350, 50}, {0, 50, 500, 40}},
        {"above the anchor when below is full", {100, 40}, {10, 280}, {10, 224, 100, 40}},
        {"at the top, as high as the space above", {100, 200}, {10, 180}, {10, 0, 100, 164}},
        {"shortened to the space below", {100, 200}, {10, 120}, {10, 120, 100, 180}},
    };
    // The expected rectangles follow from the 16 passed as the anchor gap. A box too low for the
    // 300-high bounds sits at anchor y minus 16 minus its height (280-16-40=224). If that would go
    // above zero, it starts at 0 with height anchor minus 16 (180-16=164). When more room is
    // below, it keeps the anchor y and is cut to the space left (300-120=180). At the right edge,
    // x 298 leaves the 100-wide box two pixels short of 400.
    for (const auto& row : rows)
        EXPECT_EQ(HintBoxPlacement(row.size, row.anchor, bounds, 16, margins), row.expected) << row.name;
}

// A shown inspector beside its hint box, with descriptors for the test object's class.
struct InspectorHints : ::testing::Test {
    // Descriptors are attached before SetObjects, so the rows built for the object already carry
    // the hint and the shown name Words that later tests read.
    InspectorHints() : oi(), hintBox() {
        host.resize(400, 500);
        oi.setParent(&host);
        oi.SetBounds(0, 0, 240, 400);
        hintBox.setParent(&host);
        oi.SetRichHintEdit(&hintBox);
        const int cls = descriptors.AddClass(QStringLiteral("TPropsTestObject"));
        descriptors.Record(cls, descriptors.AddProp(cls, QStringLiteral("Int"))).Hint = QStringLiteral("A whole number");
        descriptors.Record(cls, descriptors.AddProp(cls, QStringLiteral("Text"))).AlterName = QStringLiteral("Words");
        oi.Inspector().SetPropsDescrs(&descriptors);
        host.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&host));
        oi.Inspector().SetObjects({&object});
    }
    // Matches Caption, the property's own name, not its shown name, so "Text" still finds the row
    // shown as Words. Returns -1 when no row has it, which the hiding test relies on.
    int RowOf(const QString& caption) {
        for (int row = 0; row < oi.Model().RowCount(); ++row)
            if (oi.Model().RowItem(row)->Caption() == caption) return row;
        return -1;
    }
    // values picks the values column instead of the names column. Processing events lets the hover
    // handling run before the caller checks the box.
    void PointAt(const QString& caption, bool values = false) {
        QTest::mouseMove(&oi, oi.CellRect(RowOf(caption), values).center());
        QApplication::processEvents();
    }
    // The stored hint of Int, which is where text typed into the box is saved.
    QString Hint() const { return descriptors.FindDescr(QStringLiteral("TPropsTestObject"), QStringLiteral("Int"))->Hint; }

    QWidget host;
    TPropsTestObject object;
    TkvOI oi;
    TkvRichHintEdit hintBox;
    TkvPropsDescrs descriptors;
};

TEST_F(InspectorHints, RestingOnANameShowsItsHintUnderTheRowAndMovingOnHidesIt) {
    PointAt(QStringLiteral("Text"));
    // Text has a descriptor but no hint, so resting on it must leave the box hidden.
    EXPECT_FALSE(hintBox.isVisible()) << "a descriptor without a hint shows nothing";
    PointAt(QStringLiteral("Int"));
    ASSERT_TRUE(hintBox.isVisible());
    EXPECT_EQ(hintBox.toPlainText(), "A whole number");
    const QRect cell = oi.CellRect(RowOf(QStringLiteral("Int")), false);
    // The box is placed 3 pixels right of and 8 below the cell's bottom-left, mapped into host
    // coordinates.
    EXPECT_EQ(hintBox.pos(), oi.mapTo(&host, QPoint(cell.left() + 3, cell.bottom() + 8)));
    const QImage picture = hintBox.grab().toImage();
    EXPECT_EQ(picture.pixelColor(2, picture.height() - 3), QColor(255, 255, 198)) << "a pale yellow box";
    PointAt(QStringLiteral("Int"), true);
    EXPECT_FALSE(hintBox.isVisible()) << "the values column hides it";
}

TEST_F(InspectorHints, TextTypedIntoTheBoxBecomesTheHintUnlessTheHideKeyClosesIt) {
    PointAt(QStringLiteral("Int"));
    ASSERT_TRUE(hintBox.isVisible());
    hintBox.selectAll();
    QTest::keyClicks(&hintBox, "Counts things");
    // Escape hides the box and drops what was typed, so the descriptor keeps its old hint.
    QTest::keyClick(&hintBox, Qt::Key_Escape);
    EXPECT_FALSE(hintBox.isVisible());
    EXPECT_EQ(Hint(), "A whole number");

    PointAt(QStringLiteral("Text"));
    PointAt(QStringLiteral("Int"));
    ASSERT_TRUE(hintBox.isVisible());
    hintBox.selectAll();
    QTest::keyClicks(&hintBox, "Counts things");
    // Leaving the row for another one saves the typed text, and the box shows the saved text the
    // next time it appears.
    PointAt(QStringLiteral("Text"));
    EXPECT_FALSE(hintBox.isVisible());
    EXPECT_EQ(Hint(), "Counts things");
    PointAt(QStringLiteral("Int"));
    EXPECT_EQ(hintBox.toPlainText(), "Counts things");
}

TEST_F(InspectorHints, DescriptorsRenameAndHideRowsOfTheirClassOnly) {
    EXPECT_EQ(oi.Model().RowItem(RowOf(QStringLiteral("Text")))->ShownName(), "Words");
    // Class index 0 is the one class the fixture added. Hiding Int only takes effect on
    // RefreshValues.
    descriptors.Record(0, descriptors.FindProp(0, QStringLiteral("Int"))).Visible = false;
    oi.Inspector().RefreshValues();
    EXPECT_EQ(RowOf(QStringLiteral("Int")), -1);
}

TEST(RichHint, FindsTheBoxNamedAfterItWhileReadOrMakesOne) {
    TComponent form;
    TkvRichHintEdit* kept = new TkvRichHintEdit(&form);
    kept->SetaMasterName(QStringLiteral("Tips"));
    auto* reading = new TkvRichHint(&form);
    // While csLoading is set, a hint named Tips takes the existing box whose aMasterName is Tips
    // instead of making one.
    reading->SetStateFlag(csLoading, true);
    reading->SetName(QStringLiteral("Tips"));
    EXPECT_EQ(reading->RichHintEdit(), kept);

    // A hint that is not loading makes its own box named after it. Deleting that box clears the
    // hint's pointer.
    auto* fresh = new TkvRichHint(&form);
    fresh->SetName(QStringLiteral("Other"));
    ASSERT_NE(fresh->RichHintEdit(), nullptr);
    EXPECT_NE(fresh->RichHintEdit(), kept);
    EXPECT_EQ(fresh->RichHintEdit()->aMasterName(), "Other");
    delete fresh->RichHintEdit();
    EXPECT_EQ(fresh->RichHintEdit(), nullptr);
}

}  // namespace
