/*
 * Checks that mouse, resize and key input on a panel placed on a shown form reaches the panel's
 * published event handlers in order and with their arguments. It also checks that an exception
 * thrown by a handler goes to the application's OnException and the rest of the event still runs.
 * SetUp builds the form and panel and waits for the form to become active. Each test then assigns
 * handlers built by Logger, drives input through QTest and compares the collected log lines.
 */
#include "controls/Application.h"
#include "controls/Form.h"
#include "controls/Panel.h"
#include "kernel/Exceptions.h"

#include <QTest>

#include <gtest/gtest.h>

namespace {

// A shown form with one panel; handlers append what they saw to `log`.
class EventsTest : public ::testing::Test {
protected:
    void SetUp() override {
        form.SetName("Frm");
        form.SetBounds(0, 0, 200, 100);
        panel = new TPanel(&form);
        panel->SetName("Pnl");
        panel->SetBounds(10, 10, 50, 40);
        panel->SetParent(&form);
        form.Show();
        // The key test needs focus, which needs an active window, so SetUp stops here if the form
        // never becomes one.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    }
    // Logger returns a TMethod that writes one line "name sender args..." into log and returns
    // answer. The sender is the first argument read as a component, or "?" if it is not one, so
    // args {panel, 0, 3, 5, 6} give "down Pnl 0 3 5 6". The answer lets a handler hand back a
    // result, as the key preview case does with 0.
    TMethod Logger(const QString& name, QVariant answer = {}) {
        TMethod m;
        m.Name = name;
        m.Code = [this, name, answer](const QVariantList& args) {
            const TComponent* sender = args.value(0).value<TComponent*>();
            QStringList parts{name, sender ? sender->Name() : QStringLiteral("?")};
            for (qsizetype i = 1; i < args.size(); ++i) parts << args[i].toString();
            log << parts.join(' ');
            return answer;
        };
        return m;
    }
    TApplication app;
    TForm form;
    TPanel* panel = nullptr;
    QStringList log;
};

TEST_F(EventsTest, ClickReportsDownClickUpWithButtonShiftAndPosition) {
    panel->OnMouseDown = Logger("down");
    panel->OnClick = Logger("click");
    panel->OnMouseUp = Logger("up");
    // Down reports ssLeft in its shift state while up does not, because the button is already
    // released by then. The 0 after the sender is the button: left here, and right shows as 1 in
    // the next test.
    QTest::mouseClick(panel, Qt::LeftButton, Qt::ShiftModifier, QPoint(5, 6));
    const QString shiftLeft = QString::number(ShiftBit(ssShift) | ShiftBit(ssLeft));
    const QString shift = QString::number(ShiftBit(ssShift));
    EXPECT_EQ(log, QStringList({"down Pnl 0 " + shiftLeft + " 5 6", "click Pnl", "up Pnl 0 " + shift + " 5 6"}));
}

TEST_F(EventsTest, ReleaseOutsideOrWithAnotherButtonIsNoClick) {
    panel->OnClick = Logger("click");
    panel->OnMouseUp = Logger("up");
    QTest::mousePress(panel, Qt::LeftButton, {}, QPoint(5, 5));
    // Releasing at x=120, beyond the panel's 50-pixel width, still reports up to the panel with
    // that outside position, but no click follows. The right-button click below also reports only
    // up, with button 1.
    QTest::mouseRelease(panel, Qt::LeftButton, {}, QPoint(120, 5));
    QTest::mouseClick(panel, Qt::RightButton, {}, QPoint(5, 5));
    EXPECT_EQ(log, QStringList({"up Pnl 0 0 120 5", "up Pnl 1 0 5 5"}));
}

TEST_F(EventsTest, MouseMoveAndResizeAreReported) {
    panel->OnMouseMove = Logger("move");
    panel->OnResize = Logger("resize");
    QTest::mouseMove(panel, QPoint(7, 8));
    // The second SetWidth to the same 60 adds no second resize line, so OnResize fires only on a
    // real size change.
    panel->SetWidth(60);
    panel->SetWidth(60);
    EXPECT_EQ(log, QStringList({"move Pnl 0 7 8", "resize Pnl"}));
}

TEST_F(EventsTest, KeysGoToTheFocusedControlAndThroughTheFormWithKeyPreview) {
    struct Case {
        bool preview;
        QVariant formAnswer;
        QStringList expected;
    };
    // The first case has no preview, so only the panel sees key 65. With preview on, the form sees
    // the key first. When the form's handler answers 0 the key is consumed and the panel never
    // gets it.
    const Case cases[] = {
        {false, {}, {"panel Pnl 65 0"}},
        {true, {}, {"form Frm 65 0", "panel Pnl 65 0"}},
        {true, 0, {"form Frm 65 0"}},
    };
    panel->SetTabStop(true);
    panel->setFocus();
    ASSERT_TRUE(panel->hasFocus());
    panel->OnKeyDown = Logger("panel");
    for (const Case& c : cases) {
        log.clear();
        form.SetKeyPreview(c.preview);
        // Reassigning OnKeyDown each round replaces the previous case's answer.
        form.OnKeyDown = Logger("form", c.formAnswer);
        QTest::keyClick(panel, Qt::Key_A);
        EXPECT_EQ(log, c.expected) << "preview " << c.preview;
    }
}

TEST_F(EventsTest, HandlerErrorsReachTheApplicationAndTheEventGoesOn) {
    QStringList errors;
    app.OnException = [&](const std::exception& e) { errors << ErrorText(e); };
    // The throwing click handler does not abort the mouse click. The error reaches OnException
    // once and the up handler still runs after it.
    panel->OnClick.Code = [](const QVariantList&) -> QVariant { throw EComponentError("click failed"); };
    panel->OnMouseUp = Logger("up");
    QTest::mouseClick(panel, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(errors, QStringList({"click failed"}));
    EXPECT_EQ(log, QStringList({"up Pnl 0 0 5 5"}));
    // Calling Click directly, outside input dispatch, lets the exception propagate to the caller
    // instead.
    EXPECT_THROW(panel->Click(), EComponentError);
}

}  // namespace
