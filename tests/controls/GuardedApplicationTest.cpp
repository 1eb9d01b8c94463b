#include "controls/Application.h"
#include "controls/GuardedQApplication.h"
#include "kernel/Exceptions.h"

#include <QTest>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>

namespace {

// A widget whose handler of a posted event runs `onEvent` straight from Qt's delivery,
// unguarded. (Not an input event: Qt's input dispatch holds copies and guarded pointers that an
// error unwinding through it leaves behind.)
class TThrowingWidget : public QWidget {
public:
    std::function<void()> onEvent;

protected:
    bool event(QEvent* event) override {
        if (event->type() != QEvent::User) return QWidget::event(event);
        onEvent();
        return true;
    }
};

// Errors that escape a slot or an event handler reach the application's error handler once
// each, and the event loop goes on delivering events afterwards.
TEST(GuardedApplicationTest, ErrorsEscapingHandlersAreReportedAndTheLoopGoesOn) {
    ASSERT_NE(dynamic_cast<TGuardedQApplication*>(QCoreApplication::instance()), nullptr);
    TApplication app;
    QStringList reported;
    app.OnException = [&](const std::exception& e) { reported << ErrorText(e); };

    struct Case {
        const char* name;
        std::function<void()> raise;
        QString expected;
    };
    const Case cases[] = {
        {"own error", [] { throw EComponentError("slot failed"); }, "slot failed"},
        {"standard error", [] { throw std::runtime_error("bad state"); }, "bad state"},
        {"anything else", [] { throw 42; }, "Unknown error"},
    };
    TThrowingWidget widget;
    widget.resize(50, 50);
    widget.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&widget));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reported.clear();
        bool later = false;
        QTimer::singleShot(0, c.raise);
        QTimer::singleShot(1, [&] { later = true; });
        EXPECT_TRUE(QTest::qWaitFor([&] { return later; }));
        widget.onEvent = c.raise;
        QCoreApplication::postEvent(&widget, new QEvent(QEvent::User));
        QCoreApplication::processEvents();
        EXPECT_EQ(reported, QStringList({c.expected, c.expected}));
    }
}

}  // namespace
