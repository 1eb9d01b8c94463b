/*
 * Wraps an owned QTimer whose timeout calls OnTimer through RunGuarded, with the timer as the
 * sender. Each setter that accepts a change calls Update, which stops the timer and restarts it
 * only when it is enabled, the interval is positive and a handler is assigned. Every accepted
 * change therefore starts the period from zero.
 */
#include "controls/Timer.h"

#include "controls/ControlEvents.h"
#include "kernel/ClassInfo.h"
#include "kernel/Exceptions.h"

#include <QTimer>

TTimer::TTimer(TComponent* owner) : TComponent(owner), timer_(std::make_unique<QTimer>()) {
    QObject::connect(timer_.get(), &QTimer::timeout, [this] { RunGuarded([this] { onTimer_({SenderArg(this)}); }); });
}

TTimer::~TTimer() = default;

void TTimer::SetEnabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    Update();
}

void TTimer::SetInterval(int interval) {
    // A negative value raises EPropertyError before any state changes; an equal value returns
    // early, so the running period is not reset.
    if (interval < 0) throw EPropertyError(QStringLiteral("Interval cannot be negative"));
    if (interval == interval_) return;
    interval_ = interval;
    Update();
}

void TTimer::SetOnTimer(const TMethod& handler) {
    onTimer_ = handler;
    Update();
}

bool TTimer::Running() const { return timer_->isActive(); }

void TTimer::Update() {
    timer_->stop();
    if (enabled_ && interval_ > 0 && onTimer_.Assigned()) timer_->start(interval_);
}

void RegisterTimerClass() {
    RegisterClass<TTimer, TComponent>(QStringLiteral("TTimer"))
        .Property(QStringLiteral("Enabled"), Types::Boolean(), &TTimer::Enabled, &TTimer::SetEnabled)
        .Default(1)
        .Property(QStringLiteral("Interval"), Types::Cardinal(), &TTimer::Interval, &TTimer::SetInterval)
        .Default(1000)
        .Property(QStringLiteral("OnTimer"), Types::Method(), &TTimer::OnTimer, &TTimer::SetOnTimer);
}
