/*
 * Tests how the main window's message panel expands over the working area and collapses back: by
 * double click, by popup items, by splitter drags and when the window is resized. Each test shows
 * an 800x600 window. Now() gathers the working area, splitter and panel rectangles and the enabled
 * state of the two popup items into a Layout. That Layout is compared whole against the expected
 * ones.
 */
#include "app/MainForm.h"
#include "app/MessageWindow.h"
#include "app/ProgramEntry.h"
#include "controls/Panel.h"
#include "controls/PopupMenu.h"
#include "controls/RichEdit.h"
#include "controls/Splitter.h"
#include "MessageTestSupport.h"
#include "FormParts.h"

#include <QAction>
#include <QMenu>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace {

// The shown main window at 800x600: tool bands end at 56, the status bar starts at 581.
class MessagePanelTest : public ::testing::Test {
protected:
    void SetUp() override {
        StartMainUnit();
        main.SetClientWidth(800);
        main.SetClientHeight(600);
        main.Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
    }
    // Popup item 0 expands and item 1 collapses; value() yields null for a missing index.
    QAction* Item(int index) const { return Part<TPopupMenu>(main, "PppMnu_MsgWin")->Menu()->actions().value(index); }
    // Working area, splitter and message panel, top to bottom, and the enabled items.
    struct Layout {
        bool middleVisible;
        QRect middle, splitter, msgs;
        bool expandEnabled, collapseEnabled;
        bool operator==(const Layout&) const = default;
        // PrintTo lets gtest print a mismatched Layout as its rectangles and item flags.
        friend void PrintTo(const Layout& l, std::ostream* os) {
            const auto rect = [](const QRect& r) {
                return QStringLiteral("(%1,%2 %3x%4)").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()).toStdString();
            };
            *os << "middle " << (l.middleVisible ? "shown " : "hidden ") << rect(l.middle) << " splitter "
                << rect(l.splitter) << " msgs " << rect(l.msgs) << " items " << l.expandEnabled << l.collapseEnabled;
        }
    };
    Layout Now() const {
        return {Part<TPanel>(main, "Pnl_Middle")->Visible(),          Part<TPanel>(main, "Pnl_Middle")->BoundsRect(), Part<TSplitter>(main, "Spltr_MsgWin_GE")->BoundsRect(),
                Part<TPanel>(main, "Pnl_Msgs")->BoundsRect(),         Item(0)->isEnabled(),          Item(1)->isEnabled()};
    }
    // Collapsed: the working area runs from 56 to 478, the 3-pixel splitter to 481, and the panel
    // 100 high to 581; only Expand is enabled.
    const Layout collapsed{true, {0, 56, 800, 422}, {0, 478, 800, 3}, {0, 481, 800, 100}, true, false};
    // Expanded: the working area is hidden but keeps its rectangle, the splitter moves up to 56,
    // and the panel fills 59 to 581, 522 high; only Collapse is enabled.
    const Layout expanded{false, {0, 56, 800, 422}, {0, 56, 800, 3}, {0, 59, 800, 522}, false, true};

    T_Frm_Main main;
};

TEST_F(MessagePanelTest, DoubleClickAndPopupItemsExpandAndCollapseBackToTheSameLayout) {
    ASSERT_EQ(Part<TkvRichEdit>(main, "RchEdt_Msgs")->PopupMenu(), Part<TPopupMenu>(main, "PppMnu_MsgWin"));
    ASSERT_EQ(Item(0)->text(), "Expand (double click)");
    ASSERT_EQ(Item(1)->text(), "Collapse (double click)");
    ASSERT_TRUE(Part<TkvRichEdit>(main, "RchEdt_Msgs")->ReadOnly());
    EXPECT_EQ(Now(), collapsed);

    struct Way {
        const char* name;
        std::function<void()> expand, collapse;
    };
    const auto doubleClick = [this] { QTest::mouseDClick(Part<TkvRichEdit>(main, "RchEdt_Msgs")->viewport(), Qt::LeftButton, {}, {5, 5}); };
    const Way ways[] = {
        {"double click", doubleClick, doubleClick},
        {"popup items", [this] { Item(0)->trigger(); }, [this] { Item(1)->trigger(); }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        // Two rounds check that each way returns to exactly the same layouts more than once.
        for (int round = 0; round < 2; ++round) {
            way.expand();
            EXPECT_EQ(Now(), expanded);
            way.collapse();
            EXPECT_EQ(Now(), collapsed);
        }
    }
    // A right double click is no toggle.
    QTest::mouseDClick(Part<TkvRichEdit>(main, "RchEdt_Msgs")->viewport(), Qt::RightButton, {}, {5, 5});
    EXPECT_EQ(Now(), collapsed);
}

TEST_F(MessagePanelTest, ExpandingPutsTheCaretAtTheEnd) {
    for (const char* text : {"one", "two", "three"}) main.ShowMsg(etInfo, text);
    QTextCursor caret = Part<TkvRichEdit>(main, "RchEdt_Msgs")->textCursor();
    // Selecting from 2 to 5 makes Expand both move the caret to the end and drop the selection.
    caret.setPosition(2);
    caret.setPosition(5, QTextCursor::KeepAnchor);
    Part<TkvRichEdit>(main, "RchEdt_Msgs")->setTextCursor(caret);
    main.Messages().Expand();
    EXPECT_TRUE(Part<TkvRichEdit>(main, "RchEdt_Msgs")->textCursor().atEnd());
    EXPECT_FALSE(Part<TkvRichEdit>(main, "RchEdt_Msgs")->textCursor().hasSelection());
}

TEST_F(MessagePanelTest, DraggingTheSplitterWhileExpandedCollapsesAtTheSplitter) {
    main.Messages().Expand();
    Part<TSplitter>(main, "Spltr_MsgWin_GE")->DragTo(300);
    // The panel was expanded at drag time, so it collapses at the splitter: the working area takes
    // 56 to 300, 244 high, and the panel takes 303 to 581, 278 high.
    EXPECT_EQ(Now(), (Layout{true, {0, 56, 800, 244}, {0, 300, 800, 3}, {0, 303, 800, 278}, true, false}));
    // A drag of the collapsed panel only resizes it.
    Part<TSplitter>(main, "Spltr_MsgWin_GE")->DragTo(400);
    // From 400 on, the working area is 344 high and the panel 178, still collapsed with the same
    // items enabled.
    EXPECT_EQ(Now(), (Layout{true, {0, 56, 800, 344}, {0, 400, 800, 3}, {0, 403, 800, 178}, true, false}));
}

TEST_F(MessagePanelTest, AnExpandedPanelFollowsTheWindowSizeAndCollapsesToTheRest) {
    main.Messages().Expand();
    main.SetClientHeight(700);
    // At 700 high the status bar moves to 681, so the expanded panel spans 59 to 681, 622 high.
    EXPECT_EQ(Part<TPanel>(main, "Pnl_Msgs")->BoundsRect(), QRect(0, 59, 800, 622));
    main.Messages().Collapse();
    // Collapsing gives the working area its former 422 pixels, and the panel takes the rest, 481
    // to 681, 200 high.
    EXPECT_EQ(Now(), (Layout{true, {0, 56, 800, 422}, {0, 478, 800, 3}, {0, 481, 800, 200}, true, false}));
}

}  // namespace
