#include "controls/GuardedQApplication.h"

#include "controls/Application.h"
#include "kernel/Exceptions.h"

#include <QHelpEvent>
#include <QToolTip>
#include <QWidget>

namespace {

// Shows the hint of the widget, or of the nearest parent in its window that has one, for the
// application's hint hide pause; false when that is not ours to do (no hint, a hint timed by its
// widget, or no pause set).
bool ShowTimedHint(QObject* receiver, QEvent* event) {
    const TApplication* app = TApplication::Instance();
    if (!app || app->HintHidePause() <= 0) return false;
    for (auto* widget = qobject_cast<QWidget*>(receiver); widget;
         widget = widget->isWindow() ? nullptr : widget->parentWidget()) {
        if (widget->toolTip().isEmpty()) continue;
        if (widget->toolTipDuration() >= 0) return false;
        QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), widget->toolTip(), widget, {},
                           app->HintHidePause());
        return true;
    }
    return false;
}

}  // namespace

TGuardedQApplication::TGuardedQApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool TGuardedQApplication::notify(QObject* receiver, QEvent* event) {
    try {
        if (event->type() == QEvent::ToolTip && ShowTimedHint(receiver, event)) return true;
        return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
        HandleException(error);
    } catch (...) {
        HandleException(Exception(QStringLiteral("Unknown error")));
    }
    return false;
}
