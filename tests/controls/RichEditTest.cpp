/*
 * Tests the rich-edit pane: adding lines and appending to them, the optional line limit, colours
 * on character ranges, and the double-click event. Each test gets a fresh form with the pane
 * aligned to fill it. The Lines helper reads the pane back one line at a time through LineCount
 * and Line, so expectations compare whole line lists.
 */
#include "controls/Form.h"
#include "controls/RichEdit.h"
#include "kernel/Colors.h"
#include "kernel/Exceptions.h"

#include <QTest>
#include <QTextBlock>

#include <gtest/gtest.h>

namespace {

// The colour a character is painted with; the pane's text colour where it has none of its own.
QColor ColorAt(const TkvRichEdit& edit, int position) {
    QTextCursor cursor(edit.document());
    // QTextCursor::charFormat gives the format of the character before the cursor, so the cursor
    // is placed one past the character asked about.
    cursor.setPosition(position + 1);
    const QBrush brush = cursor.charFormat().foreground();
    return brush.style() == Qt::NoBrush ? edit.palette().color(QPalette::Text) : brush.color();
}

class RichEditTest : public ::testing::Test {
protected:
    void SetUp() override {
        form.SetBounds(0, 0, 300, 200);
        edit = new TkvRichEdit(&form);
        edit->SetName("RchEdt");
        edit->SetAlign(alClient);
        edit->SetParent(&form);
    }
    QStringList Lines() const {
        QStringList lines;
        for (int i = 0; i < edit->LineCount(); ++i) lines << edit->Line(i);
        return lines;
    }
    TForm form;
    TkvRichEdit* edit = nullptr;
};

TEST_F(RichEditTest, LinesAreAddedAtTheEndAndTextIsAppendedToAGivenLine) {
    EXPECT_EQ(edit->LineCount(), 0);
    EXPECT_EQ(edit->AddLine(""), 0);  // an empty line is a line
    EXPECT_EQ(edit->LineCount(), 1);
    EXPECT_EQ(edit->AddLine("second"), 1);
    EXPECT_EQ(edit->AddLine("third"), 2);
    edit->AppendToLine(0, "first");
    edit->AppendToLine(1, " OK");
    EXPECT_EQ(Lines(), QStringList({"first", "second OK", "third"}));
    EXPECT_EQ(edit->LineStart(0), 0);
    EXPECT_EQ(edit->LineStart(2), 16);  // line breaks count one character

    // -1 is below the range and 3 is one past the last of the three lines; both must raise, for
    // reading and for appending.
    for (const int bad : {-1, 3}) {
        EXPECT_THROW(edit->Line(bad), EListError) << bad;
        EXPECT_THROW(edit->AppendToLine(bad, "x"), EListError) << bad;
    }
    edit->Clear();
    EXPECT_EQ(edit->LineCount(), 0);
    EXPECT_THROW(edit->AppendToLine(0, "x"), EListError);
    EXPECT_EQ(edit->AddLine("again"), 0);
}

TEST_F(RichEditTest, AFullPaneRefusesLinesUntilCleared) {
    EXPECT_THROW(edit->SetMaxLines(-1), EPropertyError);
    edit->SetMaxLines(2);
    edit->AddLine("a");
    edit->AddLine("b");
    EXPECT_THROW(edit->AddLine("c"), ERichEditFull);
    EXPECT_EQ(Lines(), QStringList({"a", "b"}));
    edit->AppendToLine(1, "+");  // appending adds no line
    EXPECT_EQ(edit->Line(1), "b+");
    edit->Clear();
    EXPECT_EQ(edit->AddLine("c"), 0);
    // A limit of 0 lifts it: the one line left plus 50 more gives 51.
    edit->SetMaxLines(0);
    for (int i = 0; i < 50; ++i) edit->AddLine("more");
    EXPECT_EQ(edit->LineCount(), 51);
}

TEST_F(RichEditTest, RangesTakeTheirColourAndNewLinesStartPlain) {
    const QColor plain = edit->palette().color(QPalette::Text);
    edit->AddLine("red line");
    // The expectations show 0x0000FF painting red and 0xFF0000 blue, so red sits in the low byte;
    // positions 0 to 7 cover all of "red line".
    edit->SetTextColor(0, 8, 0x0000FF);
    edit->AppendToLine(0, " more");
    edit->AddLine("next");
    EXPECT_EQ(ColorAt(*edit, 0), QColor(Qt::red));
    EXPECT_EQ(ColorAt(*edit, 7), QColor(Qt::red));
    EXPECT_EQ(ColorAt(*edit, 9), QColor(Qt::red));  // appended text continues the line's colour
    // A line added after coloured text starts in the pane's own colour instead of carrying the red
    // on.
    EXPECT_EQ(ColorAt(*edit, edit->LineStart(1)), plain);
    // Colours only the second and third characters of "next", so its first and fourth stay plain.
    edit->SetTextColor(edit->LineStart(1) + 1, 2, 0xFF0000);
    EXPECT_EQ(ColorAt(*edit, edit->LineStart(1)), plain);
    EXPECT_EQ(ColorAt(*edit, edit->LineStart(1) + 1), QColor(Qt::blue));
    EXPECT_EQ(ColorAt(*edit, edit->LineStart(1) + 3), plain);
}

TEST_F(RichEditTest, LeftDoubleClickFiresOnDblClick) {
    form.Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    edit->SetReadOnly(true);
    edit->AddLine("text");
    QStringList log;
    edit->OnDblClick.Code = [&](const QVariantList& args) {
        log << args.value(0).value<TComponent*>()->Name();
        return QVariant();
    };
    // QTest counts the button of a double click as still held: release it, or later tests
    // see it in their shift states.
    QTest::mouseDClick(edit->viewport(), Qt::RightButton, {}, QPoint(5, 5));
    QTest::mouseRelease(edit->viewport(), Qt::RightButton, {}, QPoint(5, 5));
    // A right-button double click must not fire the event.
    EXPECT_TRUE(log.isEmpty());
    QTest::mouseDClick(edit->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseRelease(edit->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(log, QStringList({"RchEdt"}));
    EXPECT_EQ(edit->toPlainText(), "text");  // read-only: the click changed nothing
}

}  // namespace
